#pragma once

#include <QScrollArea>

class QVBoxLayout;

// A page's content that scrolls vertically: a frameless scroll area whose
// column takes the page's width, inset 28 points on the sides and 24 above
// and below, `espaco` points between its pieces, on the page's own
// background.
class RolagemPagina final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RolagemPagina)

public:
    explicit RolagemPagina(int espaco, QWidget* pai = nullptr);

    QWidget* coluna() const { return m_coluna; }
    // Where the pieces go, top to bottom; a stretch after them keeps them at the top.
    QVBoxLayout* conteudo() const { return m_conteudo; }

private:
    QWidget* m_coluna;
    QVBoxLayout* m_conteudo;
};
