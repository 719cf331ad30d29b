#pragma once

#include "Componentes/TextoLinha.h"
#include "Tokens/DovaTheme.h"

#include <QWidget>

// A tag pill: its text in `mini` at its ideal size, 6 points each side and 2
// above and below, on a rounded rectangle (radius 6) of its colour at 14 %
// with the text in that colour, brought toward the ink as far as it takes to
// read at 4.5 : 1; a neutral tag is primary text on `selecao`.
class Etiqueta final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Etiqueta)

public:
    Etiqueta(const QString& texto, const CorAdaptativa& cor, bool neutra = false, QWidget* pai = nullptr);

    const QString& texto() const { return m_texto.texto(); }
    // The text and background colours, in this widget's palette.
    QColor corTexto() const;
    QColor corFundo() const;

    // The widest a tag's text is drawn, in points.
    static constexpr double larguraMaximaTexto = 100;

    // The height of every tag: one line of `mini` and its insets.
    static int altura();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // What the widget paints, for lists that draw many tags without a widget
    // each: a tag's size, its colours in a palette, and the tag at `origem`.
    static QSizeF medir(const TextoLinha& texto);
    static QColor corTexto(const CorAdaptativa& cor, bool neutra, const QPalette& paleta);
    static QColor corFundo(const CorAdaptativa& cor, bool neutra, const QPalette& paleta);
    static void pintar(QPainter& p, const QPointF& origem, const TextoLinha& texto, const QColor& corTexto,
        const QColor& corFundo);

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    static constexpr double lados = 6;
    static constexpr double topoBase = 2;
    static constexpr double raio = 6;

    TextoLinha m_texto;
    CorAdaptativa m_cor;
    bool m_neutra;
};
