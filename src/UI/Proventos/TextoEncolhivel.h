#pragma once

#include "Componentes/TextoLinha.h"
#include "Tokens/DovaTheme.h"

#include <QWidget>

#include <optional>

// One line of a figure that shrinks, down to `escalaMinima` of its size,
// before it would be cut (and only then ends in an ellipsis). In the primary
// text colour, or `cor`. Its accessible name is its text.
class TextoEncolhivel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextoEncolhivel)

public:
    TextoEncolhivel(const QFont& fonte, double escalaMinima, QWidget* pai = nullptr);

    void definir(const QString& texto, std::optional<CorAdaptativa> cor = std::nullopt);
    // Letter spacing in points (the large figures are set tighter).
    void definirEspacamento(double pontos);

    const QString& texto() const { return m_texto.texto(); }
    double escala() const { return m_texto.escala(); }
    QString visivel() const { return m_texto.visivel(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    TextoLinha m_texto;
    QFont m_fonte;
    double m_escalaMinima;
    std::optional<CorAdaptativa> m_cor;
};
