#pragma once

#include <QAbstractButton>
#include <QString>

#include <optional>

// The chrome of a sidebar row: a 32-point row whose highlight is drawn by the
// row itself (a rounded rectangle in the selection colour), with an optional
// symbol, the title, and a count at the trailing end. The whole row takes the
// click. Whether it is highlighted comes from outside: a click does not
// change it.
class ItemLateral final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemLateral)

public:
    struct Conteudo {
        QString titulo;
        std::optional<QString> simbolo; // none: no icon (filter rows)
        std::optional<QString> contagem; // shown at the trailing end
        bool tituloApagado = false; // the title in the secondary colour
        bool operator==(const Conteudo&) const = default;
    };

    ItemLateral(Conteudo conteudo, bool selecionado, QWidget* pai = nullptr);

    bool selecionado() const { return m_selecionado; }
    void definirSelecionado(bool selecionado);
    const Conteudo& conteudo() const { return m_conteudo; }
    void definirConteudo(Conteudo conteudo);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int altura = 32;
    static constexpr double raio = 10;
    static constexpr int margem = 8; // left and right, inside the highlight
    static constexpr int quadroSimbolo = 18;
    static constexpr int espaco = 8;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void nextCheckState() override { }

private:
    Conteudo m_conteudo;
    bool m_selecionado;
};
