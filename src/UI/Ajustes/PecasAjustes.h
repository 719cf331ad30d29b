#pragma once

#include "Enderecos/DovaAbridor.h"
#include "Tokens/DovaTheme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QProgressBar;

// A line of text under a settings form, in the row subtitle's font: in its
// own colour, or in the error colour while it reports a problem. Plain text
// that wraps; hidden while it has no text.
class TextoEstado final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextoEstado)

public:
    explicit TextoEstado(CorAdaptativa cor, QWidget* pai = nullptr);

    // None hides the line.
    void mostrar(const std::optional<QString>& texto, bool erro = false);
    void definirErro(bool erro);
    bool erro() const { return m_erro; }
    // The colour the text is drawn in now.
    QColor cor() const;

protected:
    void changeEvent(QEvent* evento) override;

private:
    void colorir();

    CorAdaptativa m_cor;
    bool m_erro = false;
    bool m_colorindo = false;
};

// The small busy indicator beside a confirming button.
QProgressBar* indicadorOcupado(const QString& nomeAcessivel, QWidget* pai = nullptr);

// One row of a settings link list: a symbol and a title (with, when given, a
// second line under it), then at the trailing edge a detail and an arrow. The
// whole row takes the click, which opens the address; the detail is also the
// row's accessible description, and the arrow is not read.
class LinhaLink final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaLink)

public:
    LinhaLink(const QString& titulo, QString simbolo, QUrl endereco, QString detalhe,
        std::optional<QString> prazo, std::function<bool(const QUrl&)> abrir, QWidget* pai = nullptr);

    const QUrl& endereco() const { return m_endereco; }
    const QString& detalhe() const { return m_detalhe; }
    const std::optional<QString>& prazo() const { return m_prazo; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString m_simbolo;
    QUrl m_endereco;
    QString m_detalhe;
    std::optional<QString> m_prazo;
};
