#pragma once

#include "Componentes/TextoLinha.h"
#include "Patrimonio/Conceito.h"

#include <QAbstractButton>

class NavegacaoJanela;

// A term that the inspector can explain: its text in the secondary style (on
// at most two lines when narrowed) followed by the information symbol, at
// 40 % until the pointer is over it, with no bezel. Pressing it makes the
// concept the inspector's context, so the column on the right explains it.
class RotuloConceito final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RotuloConceito)

public:
    RotuloConceito(const QString& texto, Conceito conceito, const QFont& fonte, NavegacaoJanela& navegacao,
        QWidget* pai = nullptr);

    static QString dica(); // "What is this? Opens the explanation on the right"
    static QString dicaAcessivel(); // "Opens the explanation on the right"

    Conceito conceito() const { return m_conceito; }
    bool sobre() const { return m_sobre; }
    // The symbol's opacity: full while hovered or focused, else 0.4.
    double opacidadeSimbolo() const;
    // Its text's baseline from its top.
    int linhaDeBase() const;
    // The caption's lines in a label `largura` wide (two at most).
    QStringList linhas(double largura) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    static constexpr double espaco = 4;

    double ladoSimbolo() const;

    Conceito m_conceito;
    NavegacaoJanela& m_navegacao;
    TextoLinha m_texto;
    bool m_sobre = false;
};
