#pragma once

#include "Calculos/Posicoes.h"
#include "Carteira/CelulasPosicoes.h"
#include "Carteira/ColunasPosicoes.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <memory>
#include <optional>

// The positions as a two-level model: one top-level row per class group (its
// subtotal row, never selectable), and under it the group's positions, one
// row each, with the thirteen columns. A new set of groups arrives whole at
// every update; the model tells its views only what changed: changed rows in
// place, a new order as a layout change that keeps persistent indexes, and a
// reset only when rows come or go. Cell texts are made on first use.
class ModeloPosicoes final : public QAbstractItemModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModeloPosicoes)

public:
    enum Papel {
        PapelTicker = Qt::UserRole + 1, // a position's ticker
        PapelClasse, // the class of a group row or a position
    };

    explicit ModeloPosicoes(QObject* pai = nullptr);
    ~ModeloPosicoes() override;

    // The groups in display order, what their cells read, and the classes
    // whose groups show collapsed.
    void definir(QList<GrupoClasse> grupos, CelulasPosicoes::Contexto contexto, QSet<QString> recolhidos);

    const QList<GrupoClasse>& grupos() const { return m_grupos; }
    const CelulasPosicoes::Contexto& contexto() const { return m_contexto; }
    bool recolhido(int grupo) const;

    bool ehGrupo(const QModelIndex& indice) const;
    // The group row of a group row or of a position.
    int grupoDe(const QModelIndex& indice) const;
    const LinhaAtivo* linha(const QModelIndex& indice) const;
    const CelulasPosicoes::Celula& celula(int grupo, int linha, ColunaPosicao coluna) const;
    const CelulasPosicoes::Subtotal& subtotal(int grupo) const;
    // Column 0 of a position, or of a group row; invalid when not shown.
    QModelIndex indiceDe(const QString& ticker) const;
    QModelIndex indiceGrupo(const QString& classe) const;

    QModelIndex index(int linha, int coluna, const QModelIndex& pai = {}) const override;
    QModelIndex parent(const QModelIndex& indice) const override;
    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    bool hasChildren(const QModelIndex& pai = {}) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

private:
    using CelulasLinha = std::array<CelulasPosicoes::Celula, ColunasPosicoes::quantidade>;

    void reconstruirIndices();
    void refazerSubtotais();

    QList<GrupoClasse> m_grupos;
    CelulasPosicoes::Contexto m_contexto;
    QSet<QString> m_recolhidos;
    QList<CelulasPosicoes::Subtotal> m_subtotais;
    // Per group, per row: made on first use (a row never painted costs a
    // null pointer, not room for its thirteen cells).
    mutable QList<QList<std::shared_ptr<CelulasLinha>>> m_celulas;
    // Ticker → (group, row).
    QHash<QString, std::pair<int, int>> m_posicao;
};
