#pragma once

#include <QWidget>

class QPainter;

// One sheet of everything the interface draws with, in the scheme of the
// widget's palette: the 17 tokens, gain and loss, the stage, the gradients,
// the 13 class colours, the 8 text styles and the kit's own tokens. Every
// colour and font comes from the theme and the kit.
class FolhaTokens final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolhaTokens)

public:
    explicit FolhaTokens(QWidget* pai = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    // Draws when given a painter; measures either way. Gives the height used.
    int desenhar(QPainter* p) const;
};
