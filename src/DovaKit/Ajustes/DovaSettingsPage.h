#pragma once

#include <QScrollArea>

class QVBoxLayout;

// A settings page: a vertically scrolling column of sections, 12 apart, at
// most 640 wide and centred, with 16 of padding around it. Buttons on a page
// are `DovaBotao`s, the kit's capsule.
class DovaSettingsPage final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaSettingsPage)

public:
    explicit DovaSettingsPage(QWidget* pai = nullptr);

    // Adds a section (or any widget) at the end of the column; the page takes
    // it.
    void adicionar(QWidget* secao);

    QWidget* coluna() const { return m_coluna; }

private:
    QWidget* m_coluna;
    QVBoxLayout* m_pilha;
};
