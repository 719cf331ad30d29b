#pragma once

#include <QLabel>

// One line of plain text (a name, a title, a source from the server, a file
// or the user) that never asks for the room of a long text: it shows as much
// as its width holds and ends in "…", with its whole text in the tooltip
// (and, as any label, in its accessible name). It asks for its text's width
// up to `larguraPreferida` and gives way down to the ellipsis alone.
class RotuloElidido : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RotuloElidido)

public:
    explicit RotuloElidido(QWidget* pai = nullptr);
    explicit RotuloElidido(const QString& texto, QWidget* pai = nullptr);

    // The widest it asks to be (its text permitting), in points.
    void definirLarguraPreferida(int largura);
    int larguraPreferida() const { return m_preferida; }

    // Whether the text is cut at the width it has now.
    bool elidido() const;
    // The text as drawn at the width it has now.
    QString visivel() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    double larguraNatural() const;
    // The width the text has: the contents less the label's margin and indent.
    int disponivel() const;
    void atualizarDica();

    int m_preferida = 480;
    // The text and font last measured, and the width found.
    mutable QString m_medido;
    mutable QFont m_fonteMedida;
    mutable double m_natural = 0;
    // The text as cut for a width (-1: not cut yet for this text and font).
    mutable QString m_visivel;
    mutable int m_larguraVisivel = -1;
    // The tooltip is ours to change only while the caller set none.
    bool m_dicaPropria = false;
    bool m_mudandoDica = false;
};
