#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPainter;

// A view drawn as placeholders while its data has not arrived: it keeps its
// layout, but none of it is drawn or clickable, and each piece of it shows
// as a rounded bar the size of its text. Read as "Loading" while on.
class Redigido final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Redigido)

public:
    explicit Redigido(QWidget* conteudo, QWidget* pai = nullptr);

    static QString textoAcessivel(); // "Loading"

    void definirAtivo(bool ativo);
    bool ativo() const { return m_ativo; }
    QWidget* conteudo() const { return m_conteudo; }

    // The bars of `conteudo` as laid out now, in its coordinates: one per
    // visible widget that holds no other visible widget, as wide as a
    // label's text (a whole widget otherwise) and one line high.
    static QList<QRectF> formas(const QWidget* conteudo);
    // One bar as the placeholders draw it, in `pintor`'s coordinates, in
    // the foreground colour of `referencia`.
    static void pintarForma(QPainter& pintor, const QWidget& referencia, const QRectF& forma);

private:
    QWidget* m_conteudo;
    QWidget* m_cobertura;
    bool m_ativo = false;
};

// A line whose data has not arrived, drawn only as its placeholder bar, as
// wide as `amostra` would be in `fonte`. The sample sets the size alone: the
// line holds no text, neither on screen nor for a screen reader ("Loading").
class LinhaRedigida final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaRedigida)

public:
    LinhaRedigida(const QString& amostra, const QFont& fonte, QWidget* pai = nullptr);

    QSize sizeHint() const override { return m_tamanho; }
    QSize minimumSizeHint() const override { return { 0, m_tamanho.height() }; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QSize m_tamanho;
};
