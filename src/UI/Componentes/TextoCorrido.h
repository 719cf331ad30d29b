#pragma once

#include "Tokens/DovaTheme.h"

#include <QList>
#include <QTextEdit>

#include <optional>
#include <utility>

// A paragraph of plain text (it may come from a server: nothing in it is
// read as markup) that wraps over as many lines as its width asks, with
// extra space between the lines, which a label cannot give. Its height
// follows its width and it never scrolls; the wheel goes to the page
// around it. Selectable with the mouse when asked, like a label. Its colour
// is the primary or secondary text colour of its palette, or a token.
class TextoCorrido final : public QTextEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TextoCorrido)

public:
    enum class Tom { primario, secundario };

    TextoCorrido(const QString& texto, const QFont& fonte, double entrelinha, Tom tom, bool selecionavel,
        QWidget* pai = nullptr);

    void definirCor(const CorAdaptativa& cor);
    QString texto() const { return toPlainText(); }
    // The space added between two lines, in points.
    double entrelinha() const { return m_entrelinha; }
    QColor cor() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void wheelEvent(QWheelEvent* evento) override;

private:
    void aplicarCor();

    double m_entrelinha;
    Tom m_tom;
    std::optional<CorAdaptativa> m_cor;
    bool m_aplicando = false;
    // Heights already measured, by width: a layout asks for the same few.
    mutable QList<std::pair<int, int>> m_alturas;
    // The width of the text on one line, once measured (-1: not yet).
    mutable int m_natural = -1;
};
