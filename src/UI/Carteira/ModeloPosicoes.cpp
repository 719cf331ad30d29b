/*
 * Serves grouped positions to Qt views as a tree two levels deep. `definir` is where new data
 * enters: it compares the incoming groups with the held ones and picks the narrowest notification,
 * after which views read back through `index`, `parent`, `rowCount` and `data`. The internal id of
 * an index tells the levels apart: 0 for a group row, the group number plus one for a position.
 * The cell cache, the subtotals and the ticker lookup mirror `m_grupos`, so they have to be
 * refreshed before views read again.
 */
#include "Carteira/ModeloPosicoes.h"

#include <algorithm>

namespace {

// The same groups holding the same tickers in the same order.
bool mesmaForma(const QList<GrupoClasse>& a, const QList<GrupoClasse>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype g = 0; g < a.size(); ++g) {
        // The row counts must match before the inner loop, which uses one row number for both
        // lists.
        if (a[g].classe != b[g].classe || a[g].linhas.size() != b[g].linhas.size())
            return false;
        for (qsizetype r = 0; r < a[g].linhas.size(); ++r)
            if (a[g].linhas[r].ticker != b[g].linhas[r].ticker)
                return false;
    }
    return true;
}

// The same groups holding the same tickers, in any order within a group.
bool mesmosMembros(const QList<GrupoClasse>& a, const QList<GrupoClasse>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype g = 0; g < a.size(); ++g) {
        if (a[g].classe != b[g].classe || a[g].linhas.size() != b[g].linhas.size())
            return false;
        // Sorting copies makes row order irrelevant: B, A and A, B both compare as A, B. The
        // groups themselves must still stand in the same places.
        QStringList ta, tb;
        for (const LinhaAtivo& l : a[g].linhas)
            ta.append(l.ticker);
        for (const LinhaAtivo& l : b[g].linhas)
            tb.append(l.ticker);
        std::sort(ta.begin(), ta.end());
        std::sort(tb.begin(), tb.end());
        if (ta != tb)
            return false;
    }
    return true;
}

// A difference here makes `definir` drop the cached cells of every row, since their texts were
// made from the old context.
bool mesmoContexto(const CelulasPosicoes::Contexto& a, const CelulasPosicoes::Contexto& b)
{
    return a.oculto == b.oculto && a.mantidos == b.mantidos && a.pesoMaximo == b.pesoMaximo;
}

} // namespace

ModeloPosicoes::ModeloPosicoes(QObject* pai) : QAbstractItemModel(pai)
{
}

ModeloPosicoes::~ModeloPosicoes() = default;

// Tries three cases from cheapest to costliest: same shape, same members in another order,
// anything else. The order matters, because an unchanged shape would also pass the members test
// and cause a needless layout change. Two empty lists count as the same shape and emit nothing.
void ModeloPosicoes::definir(
    QList<GrupoClasse> grupos, CelulasPosicoes::Contexto contexto, QSet<QString> recolhidos)
{
    // Both comparisons must come before the moves below, which overwrite the old values. The new
    // context and collapsed set are then in place for whichever branch rebuilds the subtotals.
    const bool outroContexto = !mesmoContexto(contexto, m_contexto);
    const bool outrosRecolhidos = recolhidos != m_recolhidos;
    m_contexto = std::move(contexto);
    m_recolhidos = std::move(recolhidos);

    if (mesmaForma(grupos, m_grupos)) {
        // Rows stay where they are: say which changed.
        const int ultima = ColunasPosicoes::quantidade - 1;
        for (int g = 0; g < m_grupos.size(); ++g) {
            QList<LinhaAtivo>& antigas = m_grupos[g].linhas;
            const QList<LinhaAtivo>& novas = grupos[g].linhas;
            const QModelIndex pai = index(g, 0);
            int primeira = -1, fim = -1;
            for (int r = 0; r < antigas.size(); ++r) {
                // An equal row keeps its cached cells unless the context changed. Otherwise the
                // row is replaced and its cache entry emptied, so the next `celula` call makes the
                // texts anew.
                if (!outroContexto && antigas[r] == novas[r])
                    continue;
                antigas[r] = novas[r];
                m_celulas[g][r].reset();
                if (primeira < 0)
                    primeira = r;
                fim = r;
            }
            // One signal covers the span from the first to the last changed row. If rows 1 and 4
            // changed, rows 1 to 4 are announced, including the unchanged 2 and 3. A group with no
            // change keeps `primeira` at -1 and stays silent.
            if (primeira >= 0)
                Q_EMIT dataChanged(index(primeira, 0, pai), index(fim, ultima, pai));
        }
        // The old subtotals are kept for comparison. Both lists have the same length here, as the
        // number of groups did not change. A change in the collapsed set announces every group
        // row, not just the one that toggled.
        const QList<CelulasPosicoes::Subtotal> antes = m_subtotais;
        refazerSubtotais();
        for (int g = 0; g < m_subtotais.size(); ++g)
            if (outrosRecolhidos || outroContexto || m_subtotais[g] != antes[g])
                Q_EMIT dataChanged(index(g, 0), index(g, ultima));
        return;
    }

    if (mesmosMembros(grupos, m_grupos)) {
        // A new order: persistent indexes follow their tickers.
        Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        // The tickers have to be read now, while `m_grupos` still has the order the old indexes
        // refer to. Group rows are marked with a null string.
        const QModelIndexList antigos = persistentIndexList();
        QStringList tickers;
        for (const QModelIndex& i : antigos)
            tickers.append(ehGrupo(i) ? QString() : linha(i)->ticker);
        m_grupos = std::move(grupos);
        reconstruirIndices();
        refazerSubtotais();
        QModelIndexList novos;
        for (int k = 0; k < antigos.size(); ++k) {
            const QModelIndex& i = antigos[k];
            if (tickers[k].isNull()) {
                // A group row's index stays valid as it is, because this branch requires the
                // groups to keep their order.
                novos.append(i);
                continue;
            }
            // The lookup was rebuilt just above, so it gives the new place. A ticker that moved
            // from row 0 to row 3 of group 1 gets row 3 and internal id 2, with its column kept.
            const auto [g, r] = m_posicao.value(tickers[k]);
            novos.append(createIndex(r, i.column(), quintptr(g + 1)));
        }
        changePersistentIndexList(antigos, novos);
        Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
        return;
    }

    // Rows or groups came or went, so old indexes cannot be mapped. The data must change between
    // the begin and end calls, and the caches must be complete before the end call lets views
    // read.
    beginResetModel();
    m_grupos = std::move(grupos);
    reconstruirIndices();
    refazerSubtotais();
    endResetModel();
}

bool ModeloPosicoes::recolhido(int grupo) const
{
    return grupo >= 0 && grupo < m_grupos.size() && m_recolhidos.contains(m_grupos[grupo].classe);
}

// Must run whenever rows move or the groups are replaced. Each group gets a list of null pointers
// as long as its rows, which discards the cached cells.
void ModeloPosicoes::reconstruirIndices()
{
    m_posicao.clear();
    m_celulas.clear();
    for (int g = 0; g < m_grupos.size(); ++g) {
        const QList<LinhaAtivo>& linhas = m_grupos[g].linhas;
        m_celulas.append(QList<std::shared_ptr<CelulasLinha>>(linhas.size()));
        for (int r = 0; r < linhas.size(); ++r)
            m_posicao.insert(linhas[r].ticker, { g, r }); // keeps the first of a repeated ticker
    }
}

// Reads the groups, the collapsed set and the context's `oculto`, so all three must be current
// before the call.
void ModeloPosicoes::refazerSubtotais()
{
    m_subtotais.clear();
    for (int g = 0; g < m_grupos.size(); ++g)
        m_subtotais.append(CelulasPosicoes::subtotal(m_grupos[g], recolhido(g), m_contexto.oculto));
}

bool ModeloPosicoes::ehGrupo(const QModelIndex& indice) const
{
    return indice.isValid() && indice.internalId() == 0;
}

// Undoes the id encoding: a position with internal id 3 belongs to group 2. An invalid index gives
// -1.
int ModeloPosicoes::grupoDe(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return -1;
    return ehGrupo(indice) ? indice.row() : int(indice.internalId()) - 1;
}

// The pointer leads into `m_grupos`, so it should not be kept across a call to `definir`. Group
// rows and invalid indexes give null.
const LinhaAtivo* ModeloPosicoes::linha(const QModelIndex& indice) const
{
    if (!indice.isValid() || ehGrupo(indice))
        return nullptr;
    const int g = grupoDe(indice);
    return &m_grupos[g].linhas[indice.row()];
}

// Fills the whole row on the first request for any of its cells, then answers from the cache. The
// group and row are not checked, so they must be in range. The reference lasts only until
// `definir` drops that row's cells.
const CelulasPosicoes::Celula& ModeloPosicoes::celula(int grupo, int linha, ColunaPosicao coluna) const
{
    std::shared_ptr<CelulasLinha>& feitas = m_celulas[grupo][linha];
    if (!feitas) {
        feitas = std::make_shared<CelulasLinha>();
        const LinhaAtivo& l = m_grupos[grupo].linhas[linha];
        for (int c = 0; c < ColunasPosicoes::quantidade; ++c)
            (*feitas)[size_t(c)] = CelulasPosicoes::celula(l, ColunaPosicao(c), m_contexto);
    }
    return (*feitas)[size_t(coluna)];
}

const CelulasPosicoes::Subtotal& ModeloPosicoes::subtotal(int grupo) const
{
    return m_subtotais[grupo];
}

QModelIndex ModeloPosicoes::indiceDe(const QString& ticker) const
{
    const auto it = m_posicao.constFind(ticker);
    if (it == m_posicao.cend())
        return {};
    // The stored pair is (group, row): {2, 5} becomes row 5 with internal id 3.
    return createIndex(it->second, 0, quintptr(it->first + 1));
}

QModelIndex ModeloPosicoes::indiceGrupo(const QString& classe) const
{
    for (int g = 0; g < m_grupos.size(); ++g)
        if (m_grupos[g].classe == classe)
            return createIndex(g, 0, quintptr(0));
    return {};
}

QModelIndex ModeloPosicoes::index(int linha, int coluna, const QModelIndex& pai) const
{
    if (coluna < 0 || coluna >= ColunasPosicoes::quantidade || linha < 0)
        return {};
    if (!pai.isValid())
        return linha < m_grupos.size() ? createIndex(linha, coluna, quintptr(0)) : QModelIndex();
    // Only group rows can be parents, so asking for a child of a position gives an invalid index.
    if (!ehGrupo(pai) || pai.row() >= m_grupos.size() || linha >= m_grupos[pai.row()].linhas.size())
        return {};
    return createIndex(linha, coluna, quintptr(pai.row() + 1));
}

QModelIndex ModeloPosicoes::parent(const QModelIndex& indice) const
{
    if (!indice.isValid() || ehGrupo(indice))
        return {};
    // The parent is always given in column 0, whichever column the child is in, as Qt expects of
    // tree models.
    return createIndex(int(indice.internalId()) - 1, 0, quintptr(0));
}

int ModeloPosicoes::rowCount(const QModelIndex& pai) const
{
    if (!pai.isValid())
        return int(m_grupos.size());
    // Only column 0 of a group row has children; the other columns report none, so a view does not
    // see the same rows repeated under each column.
    if (ehGrupo(pai) && pai.column() == 0)
        return int(m_grupos[pai.row()].linhas.size());
    return 0;
}

int ModeloPosicoes::columnCount(const QModelIndex&) const
{
    return ColunasPosicoes::quantidade;
}

bool ModeloPosicoes::hasChildren(const QModelIndex& pai) const
{
    return rowCount(pai) > 0;
}

Qt::ItemFlags ModeloPosicoes::flags(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return Qt::NoItemFlags;
    // Leaving out the selectable flag keeps subtotal rows out of selections while they remain
    // enabled.
    if (ehGrupo(indice))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant ModeloPosicoes::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    const ColunaPosicao coluna = ColunaPosicao(indice.column());
    if (ehGrupo(indice)) {
        const CelulasPosicoes::Subtotal& s = m_subtotais[indice.row()];
        // The name and accessible texts come from the first column alone, so they are not repeated
        // thirteen times; the tooltip answers in every column.
        const bool primeira = indice.column() == 0;
        switch (papel) {
        case Qt::DisplayRole:
            return primeira ? s.nome : QVariant();
        case Qt::AccessibleTextRole:
            return primeira ? s.acessivel : QVariant();
        case Qt::AccessibleDescriptionRole:
            return primeira ? s.acessivelValor : QVariant();
        case Qt::ToolTipRole:
            return s.ajuda;
        case PapelClasse:
            return m_grupos[indice.row()].classe;
        default:
            return {};
        }
    }

    const int g = grupoDe(indice);
    // The cell is fetched before the role is examined, so even a request for the ticker fills the
    // row's cache.
    const CelulasPosicoes::Celula& c = celula(g, indice.row(), coluna);
    switch (papel) {
    case Qt::DisplayRole:
        return c.texto;
    case Qt::AccessibleTextRole:
        // A cell without a spoken form of its own is read out as its visible text.
        return c.acessivel.isEmpty() ? c.texto : c.acessivel;
    case Qt::AccessibleDescriptionRole:
        return c.acessivelValor.isEmpty() ? QVariant() : c.acessivelValor;
    case Qt::ToolTipRole:
        return coluna == ColunaPosicao::ativo ? QVariant(c.texto) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment(ColunasPosicoes::de(coluna).aDireita ? Qt::AlignRight : Qt::AlignLeft)
            | Qt::AlignVCenter);
    case PapelTicker:
        return m_grupos[g].linhas[indice.row()].ticker;
    case PapelClasse:
        return m_grupos[g].classe;
    default:
        return {};
    }
}

QVariant ModeloPosicoes::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    // The range check protects the column lookup that follows.
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= ColunasPosicoes::quantidade)
        return {};
    const DescricaoColuna& d = ColunasPosicoes::de(secao);
    switch (papel) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return d.titulo;
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        // The two income columns say which figure they hold.
        if (d.coluna == ColunaPosicao::proventos)
            return Posicoes::ajudaProventos12m();
        if (d.coluna == ColunaPosicao::yoc)
            return Posicoes::ajudaYieldOnCost();
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            Qt::Alignment(d.aDireita ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}
