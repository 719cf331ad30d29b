#pragma once

#include "Componentes/TextoLinha.h"
#include "Tema/Palco.h"

#include <QWidget>

// A signed change as coloured text ("▲ 1,2%"): gain, loss or neutral colour
// (the stage variants on the stage), one line; as a pill it is 24 points
// high with 9 points each side on a capsule of its colour at 14 %. Its
// accessible name is the spoken form of the change.
class Variacao final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Variacao)

public:
    Variacao(const QString& texto, double valor, bool pilula, const QFont& fonte, SinaisPalco sinais = {},
        QWidget* pai = nullptr);

    void definir(const QString& texto, double valor);

    const QString& texto() const { return m_texto.texto(); }
    double valor() const { return m_valor; }
    bool pilula() const { return m_pilula; }
    // The colour the text is drawn in, in this widget's palette.
    QColor cor() const;

    // The spoken form of a change: the arrows "▲ " and "▼ " removed, then
    // "up …" above zero, "down …" below, the cleaned text otherwise.
    static QString acessivel(const QString& texto, double valor);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    static constexpr double alturaPilula = 24;
    static constexpr double margemPilula = 9;

    double margem() const;

    TextoLinha m_texto;
    double m_valor;
    bool m_pilula;
    SinaisPalco m_sinais;
};
