#pragma once

#include "Calculos/Posicoes.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The thirteen columns of the positions table, in their default order; the
// enumerator is also the model's column. One table of their facts, read by
// the model, the view, the header and its menu.
enum class ColunaPosicao {
    ativo,
    classe,
    qtd,
    pm,
    preco,
    valor,
    peso,
    diaPct,
    diaReais,
    resultado,
    resultadoPct,
    proventos,
    yoc,
};

struct DescricaoColuna {
    ColunaPosicao coluna;
    QString id; // what the stored layout names it by
    QString titulo;
    int minimo;
    int ideal;
    int maximo;
    ChaveLinha chave; // what a click on its title sorts by
    bool visivelPadrao;
    bool ocultavel;
    bool aDireita; // figures: title and cells right-aligned
};

namespace ColunasPosicoes {

inline constexpr int quantidade = 13;

const std::array<DescricaoColuna, quantidade>& todas();
const DescricaoColuna& de(ColunaPosicao coluna);
const DescricaoColuna& de(int coluna);
std::optional<ColunaPosicao> porId(QStringView id);
// The column whose sort value is `chave`; none for the keys only the named
// orderings use (`chaveHoje`, `chaveValorizacao`, `gravidade`, …).
std::optional<ColunaPosicao> porChave(ChaveLinha chave);

} // namespace ColunasPosicoes

// Which columns show, their widths and their order, as the user left them.
// Stored as a small JSON text; reading it back is strict about what it
// accepts and falls back column by column, so a damaged or older layout never
// hides the asset column, gives a width outside a column's limits or loses a
// column.
struct LayoutColunas {
    struct Coluna {
        bool visivel = true;
        int largura = 0;
        bool operator==(const Coluna&) const = default;
    };
    // By column (the enumerator's value).
    std::array<Coluna, ColunasPosicoes::quantidade> colunas {};
    // The columns from left to right.
    std::array<ColunaPosicao, ColunasPosicoes::quantidade> ordem {};

    static QString chave(); // "carteira.tabela.colunas.v2"
    static LayoutColunas padrao();

    // Unknown ids are ignored; "ativo" always shows; widths are clamped to
    // their column's limits (a missing or bad one is the ideal width);
    // positions must be distinct whole numbers within the columns, else the
    // default order applies; columns the text does not name take their
    // defaults and the free places in their default order. Text that is not
    // such a record gives the default layout.
    static LayoutColunas ler(const QString& json);
    // {"colunas":[{"id":"ativo","visivel":true,"largura":118,"posicao":0},…]}
    QString json() const;

    // Where a column stands from the left.
    int posicao(ColunaPosicao coluna) const;

    bool operator==(const LayoutColunas&) const = default;
};
