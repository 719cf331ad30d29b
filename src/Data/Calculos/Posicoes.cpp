/*
 * Builds the positions table: each asset becomes a row with its figures worked out once, and the
 * rows are grouped by class, filtered, sorted and exported as text. The main path is grupos, which
 * places assets by normalised class, constructs rows against the portfolio total, applies the
 * search and the decision filter, then hands each group to ordenar. Both ordenar and
 * ComparadorLinha::comparar use one collator and must rank rows alike. Class names keep the
 * Portuguese form that classe returns until they are displayed, when nomeClasse translates them.
 */
#include "Calculos/Posicoes.h"

#include "Calculos/BuscaCarteira.h"
#include "Calculos/CalculosInterno.h"
#include "Calculos/Resumo.h"
#include "Formato/Decimal.h"
#include "Formato/Planilha.h"

#include <QCollator>
#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The mask has the same length for every amount, so it gives no hint of the size.
const QString& oculto()
{
    static const QString s = QStringLiteral("\u2022\u2022\u2022");
    return s;
}

// The names as people sort them: case ignored, "FII 2" before "FII 10". One
// collator for the whole program; it is made ready here, so later compares
// only read it.
const QCollator& colacao()
{
    static const QCollator c = [] {
        QLocale local;
        // The C locale compares code units and knows no numeric mode.
        if (local.language() == QLocale::C)
            local = QLocale(QLocale::Portuguese, QLocale::Brazil);
        QCollator c(local);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(true);
        (void)c.compare(u"a", u"b");
        return c;
    }();
    return c;
}

// Comparing instead of subtracting lets two infinite keys tie, where ∞ − ∞ would give no number.
// Rows without a value thus fall through to the next comparator or keep their order.
int compararNumeros(double a, double b)
{
    if (a < b)
        return -1;
    if (b < a)
        return 1;
    return 0;
}

// These are the spellings that Posicoes::classe produces; the lookup is exact, so a change in one
// place needs the same change in the other.
const std::array<QString, 8>& ordemDasClasses()
{
    static const std::array<QString, 8> ordem = { QStringLiteral("Ações"), QStringLiteral("FIIs"),
        QStringLiteral("ETFs"), QStringLiteral("BDRs"), QStringLiteral("Renda Fixa"),
        QStringLiteral("Fundos"), QStringLiteral("Cripto"), QStringLiteral("Outros") };
    return ordem;
}

int posicaoDaClasse(const QString& classe)
{
    const auto& ordem = ordemDasClasses();
    for (int i = 0; i < int(ordem.size()); ++i)
        if (ordem[i] == classe)
            return i;
    // An unknown class gets 8, one past the last known position, which puts all unknown classes in
    // a tie that classeAntes settles by name.
    return int(ordem.size());
}

// Known classes in their fixed order, any other after them by name.
bool classeAntes(const QString& a, const QString& b)
{
    const int pa = posicaoDaClasse(a);
    const int pb = posicaoDaClasse(b);
    if (pa != pb)
        return pa < pb;
    return a < b;
}

using CampoTexto = const QString& (*)(const LinhaAtivo&);

// The text a key sorts by; nothing for numeric keys.
CampoTexto textoDaChave(ChaveLinha chave)
{
    // The functions return references to the row's own fields, so no text is copied. The text keys
    // here match those that comparar sends to the collator; a null result tells ordenar to call
    // comparar instead.
    switch (chave) {
    case ChaveLinha::ticker:
        return [](const LinhaAtivo& l) -> const QString& { return l.ticker; };
    case ChaveLinha::nome:
        return [](const LinhaAtivo& l) -> const QString& { return l.nome; };
    case ChaveLinha::titulo:
        return [](const LinhaAtivo& l) -> const QString& { return l.titulo; };
    case ChaveLinha::classe:
        return [](const LinhaAtivo& l) -> const QString& { return l.classe; };
    default:
        return nullptr;
    }
}

bool altaGravidade(const Sinal& s)
{
    // Both the ordering of a row's signals and LinhaAtivo::gravidade rely on this test, so they
    // agree on what counts as high.
    return s.gravidade == u"alta";
}

} // namespace

RefAtivo::RefAtivo()
{
    // One blank asset shared by all default references gives them an element to refer to without
    // building a new list each time.
    static const QList<Ativo> vazio { Ativo {} };
    m_lista = vazio;
}

LinhaAtivo::LinhaAtivo(const Ativo& a, double total) : LinhaAtivo(QList<Ativo> { a }, 0, total)
{
}

// The other initialisers read through `ativo`, so it must stay declared ahead of those members in
// the class: members are initialised in declaration order, not in the order written here.
LinhaAtivo::LinhaAtivo(const QList<Ativo>& ativos, qsizetype i, double total)
    : ativo(ativos, i), ticker(ativo->ticker), nome(ativo->nomeExibicao().value_or(QString())),
      subtitulo(ativo->subtitulo().value_or(QString())), classe(Posicoes::classe(*ativo)),
      qtd(ativo->qtd.value_or(0)), pm(ativo->pm.value_or(0)), preco(ativo->preco.value_or(0)),
      valor(ativo->valorPosicao())
{
    const Ativo& a = *ativo;
    // Exchange assets and crypto are titled by ticker; the rest by display name, with the ticker
    // as fallback.
    switch (a.tipoCadastro().caso()) {
    case TipoCadastro::rendaFixa:
    case TipoCadastro::fundos:
    case TipoCadastro::outros:
        titulo = a.nomeExibicao().value_or(a.ticker);
        break;
    case TipoCadastro::bolsa:
    case TipoCadastro::cripto:
        titulo = a.ticker;
        break;
    }
    // A recorded invested amount wins; otherwise 10 units at an average price of 25 give 250. A
    // missing factor counts as 0.
    investido = a.investido ? *a.investido : a.qtd.value_or(0) * a.pm.value_or(0);
    peso = total > 0 ? valor / total * 100 : 0;

    // The day's percentage from varDia comes first, with impactoDia preferred for the reais. An
    // impact alone still marks the day as known, taking varPct or 0 as the percentage. In the last
    // branch diaReais is filled but temDia is not set, so chaveHoje and the export treat the day
    // as missing.
    if (const auto v = a.varDia()) {
        diaPct = *v;
        temDia = true;
        diaReais = a.impactoDia ? *a.impactoDia : a.variacaoDiaReais();
    } else if (a.impactoDia) {
        diaPct = a.varPct.value_or(0);
        diaReais = *a.impactoDia;
        temDia = true;
    } else {
        diaReais = a.variacaoDiaReais();
    }

    // Amount and percentage fall back separately. With a value of 1200 and 1000 invested, the
    // computed pair is 200 and 20%. Without a positive invested amount there is no division, and
    // the percentage keeps its initial value.
    resultado = a.lucroAbs ? *a.lucroAbs : valor - investido;
    if (a.lucroPct)
        resultadoPct = *a.lucroPct;
    else if (investido > 0)
        resultadoPct = (valor - investido) / investido * 100;

    // The asset holds income per unit, the row holds the total: 100 units at 1.20 give 120. With
    // an average price of 20, the yield on cost is 1.20 / 20 × 100 = 6%.
    if (a.qtd && a.proventos12m)
        proventos12m = *a.qtd * *a.proventos12m;
    if (a.yoc)
        yoc = *a.yoc;
    else if (a.proventos12m && a.pm && *a.pm > 0)
        yoc = *a.proventos12m / *a.pm * 100;

    if (a.sinais) {
        sinais = *a.sinais;
        // The partition is stable, so signals of equal gravity keep the order they came in. The
        // method gravidade looks at the first signal only and depends on this step.
        std::stable_partition(sinais.begin(), sinais.end(), altaGravidade);
    }
}

int LinhaAtivo::gravidade() const
{
    // Lower means more serious: 0 with a high signal, 1 with other signals only, 2 with none. An
    // ascending sort therefore brings the urgent rows up.
    if (sinais.isEmpty())
        return 2;
    return altaGravidade(sinais.first()) ? 0 : 1; // high ones lead the list
}

double LinhaAtivo::chaveValorizacao() const
{
    // Infinity puts these rows last in ascending order only; a reversed comparator brings them to
    // the front.
    return pm > 0 ? resultadoPct : std::numeric_limits<double>::infinity();
}

double LinhaAtivo::chaveHoje() const
{
    return temDia ? diaPct : std::numeric_limits<double>::infinity();
}

int ComparadorLinha::comparar(const LinhaAtivo& a, const LinhaAtivo& b) const
{
    int r = 0;
    // A key without a case would leave r at 0 and make all rows tie.
    switch (chave) {
    case ChaveLinha::ticker:
        r = colacao().compare(a.ticker, b.ticker);
        break;
    case ChaveLinha::nome:
        r = colacao().compare(a.nome, b.nome);
        break;
    case ChaveLinha::titulo:
        r = colacao().compare(a.titulo, b.titulo);
        break;
    case ChaveLinha::classe:
        r = colacao().compare(a.classe, b.classe);
        break;
    case ChaveLinha::qtd:
        r = compararNumeros(a.qtd, b.qtd);
        break;
    case ChaveLinha::pm:
        r = compararNumeros(a.pm, b.pm);
        break;
    case ChaveLinha::preco:
        r = compararNumeros(a.preco, b.preco);
        break;
    case ChaveLinha::valor:
        r = compararNumeros(a.valor, b.valor);
        break;
    case ChaveLinha::investido:
        r = compararNumeros(a.investido, b.investido);
        break;
    case ChaveLinha::peso:
        r = compararNumeros(a.peso, b.peso);
        break;
    case ChaveLinha::diaPct:
        r = compararNumeros(a.diaPct, b.diaPct);
        break;
    case ChaveLinha::diaReais:
        r = compararNumeros(a.diaReais, b.diaReais);
        break;
    case ChaveLinha::resultado:
        r = compararNumeros(a.resultado, b.resultado);
        break;
    case ChaveLinha::resultadoPct:
        r = compararNumeros(a.resultadoPct, b.resultadoPct);
        break;
    case ChaveLinha::proventos12m:
        r = compararNumeros(a.proventos12m, b.proventos12m);
        break;
    case ChaveLinha::yoc:
        r = compararNumeros(a.yoc, b.yoc);
        break;
    case ChaveLinha::gravidade:
        r = compararNumeros(a.gravidade(), b.gravidade());
        break;
    case ChaveLinha::chaveValorizacao:
        r = compararNumeros(a.chaveValorizacao(), b.chaveValorizacao());
        break;
    case ChaveLinha::chaveHoje:
        r = compararNumeros(a.chaveHoje(), b.chaveHoje());
        break;
    }
    // The collator promises only the sign of its result, so it is reduced to -1, 0 or 1 before the
    // direction may flip it.
    r = r < 0 ? -1 : (r > 0 ? 1 : 0);
    return sentido == SentidoOrdem::reversa ? -r : r;
}

namespace {

// Sorts the rows stably by the comparators (the first that tells two rows
// apart decides). Text keys are compared through collation keys made once per
// row, and the rows are moved once, into their places.
void ordenar(QList<LinhaAtivo>& linhas, const QList<ComparadorLinha>& comparadores)
{
    const qsizetype n = linhas.size();
    if (n < 2)
        return;
    // One list of collation keys per comparator, indexed by the row's original position. A list
    // left empty marks a numeric key; with at least two rows, a text key's list is never empty.
    std::vector<std::vector<QCollatorSortKey>> chaves(comparadores.size());
    for (qsizetype c = 0; c < comparadores.size(); ++c) {
        const CampoTexto campo = textoDaChave(comparadores[c].chave);
        if (!campo)
            continue;
        chaves[c].reserve(n);
        for (const LinhaAtivo& l : std::as_const(linhas))
            chaves[c].push_back(colacao().sortKey(campo(l)));
    }
    const auto antes = [&](qsizetype a, qsizetype b) {
        for (qsizetype c = 0; c < comparadores.size(); ++c) {
            const ComparadorLinha& comparador = comparadores[c];
            int r;
            if (chaves[c].empty()) {
                r = comparador.comparar(linhas[a], linhas[b]);
            } else {
                // The keys already hold the collation result, so the direction has to be applied
                // here, as comparar does for the numeric keys.
                r = chaves[c][a].compare(chaves[c][b]);
                if (comparador.sentido == SentidoOrdem::reversa)
                    r = -r;
            }
            if (r)
                return r < 0;
        }
        return false;
    };
    // Only indices are sorted. The rows must stay where they are until the sort ends, because
    // `antes` looks up rows and keys by original position.
    std::vector<qsizetype> ordem(n);
    for (qsizetype i = 0; i < n; ++i)
        ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), antes);

    // Position k takes the row that was at ordem[k]: follow each cycle.
    std::vector<bool> feito(n, false);
    // With rows A, B, C and ordem {2, 0, 1}, A is set aside, C moves to place 0, B to place 2, and
    // A fills place 1, giving C, A, B.
    for (qsizetype i = 0; i < n; ++i) {
        if (feito[i] || ordem[i] == i) {
            feito[i] = true;
            continue;
        }
        // The first row of a cycle is kept aside because its place is overwritten first; it goes
        // back in when the cycle returns to i.
        LinhaAtivo guardada = std::move(linhas[i]);
        qsizetype j = i;
        while (true) {
            feito[j] = true;
            const qsizetype k = ordem[j];
            if (k == i) {
                linhas[j] = std::move(guardada);
                break;
            }
            linhas[j] = std::move(linhas[k]);
            j = k;
        }
    }
}

} // namespace

namespace Posicoes {

// Folds variant spellings into one group name and sends a missing, empty or "Caixa" class to
// "Outros". Any other name passes unchanged and forms a group of its own.
QString classe(const Ativo& ativo)
{
    if (!ativo.classe || ativo.classe->isEmpty() || *ativo.classe == u"Caixa")
        return QStringLiteral("Outros");
    if (*ativo.classe == u"Renda fixa")
        return QStringLiteral("Renda Fixa");
    if (*ativo.classe == u"ETF")
        return QStringLiteral("ETFs");
    return *ativo.classe;
}

QString ajudaProventos12m()
{
    return QCoreApplication::translate(
        "Posicoes", "At today’s quantity: 12-month income per unit × quantity held");
}

QString ajudaYieldOnCost()
{
    return QCoreApplication::translate(
        "Posicoes", "At today’s quantity: 12-month income per unit ÷ average price");
}

// For display only: grouping, filtering and ordering work on the untranslated name.
QString nomeClasse(const QString& classe)
{
    if (classe == u"Ações")
        return QCoreApplication::translate("Posicoes", "Stocks");
    if (classe == u"FIIs")
        return QCoreApplication::translate("Posicoes", "REITs");
    if (classe == u"Renda Fixa")
        return QCoreApplication::translate("Posicoes", "Fixed Income");
    if (classe == u"Fundos")
        return QCoreApplication::translate("Posicoes", "Funds");
    if (classe == u"Cripto")
        return QCoreApplication::translate("Posicoes", "Crypto");
    if (classe == u"Outros")
        return QCoreApplication::translate("Posicoes", "Other");
    return classe; // "ETFs", "BDRs" and any other name as they are
}

// Works in two passes over the assets: the first assigns each one a group and counts the groups'
// sizes, the second builds the rows. Passing filters does not change a row's weight.
QList<GrupoClasse> grupos(const CarteiraResposta& carteira, const std::optional<QString>& classeFiltro,
    const QString& busca, std::optional<FiltroDecisao> decisao, const QList<ComparadorLinha>& ordem)
{
    // Weights are always against the whole portfolio.
    const double total = Resumo::patrimonio(carteira);
    const BuscaCarteira::Busca consulta(busca);

    // Rows are large: each group's list is sized once and its rows are
    // sorted where they lie.
    QList<GrupoClasse> saida;
    QHash<QString, qsizetype> indice;
    QList<qsizetype> tamanhos;
    QList<qsizetype> grupoDe;
    // For each asset, the index of its group in `saida`, or -1 when the class filter rejects it.
    // The filter is compared with the normalised class, so it must be given in that form.
    grupoDe.reserve(carteira.ativos.size());
    for (const Ativo& a : carteira.ativos) {
        const QString c = Posicoes::classe(a);
        if (classeFiltro && c != *classeFiltro) {
            grupoDe.append(-1);
            continue;
        }
        auto it = indice.constFind(c);
        if (it == indice.cend()) {
            it = indice.insert(c, saida.size());
            saida.append({ c, {} });
            tamanhos.append(0);
        }
        ++tamanhos[*it];
        grupoDe.append(*it);
    }
    // The counts are upper limits, as the search and the decision filter have not run yet.
    for (qsizetype g = 0; g < saida.size(); ++g)
        saida[g].linhas.reserve(tamanhos[g]);
    for (qsizetype i = 0; i < carteira.ativos.size(); ++i) {
        if (grupoDe[i] < 0)
            continue;
        // The row is built first because both the search and the decision filter take a finished
        // row.
        LinhaAtivo linha(carteira.ativos, i, total);
        if (!consulta.vazia() && !consulta.casa(linha))
            continue;
        if (decisao && !decisao->passa(linha))
            continue;
        saida[grupoDe[i]].linhas.append(std::move(linha));
    }
    // Removing and sorting groups must wait until the second pass is over, since both change the
    // positions that grupoDe refers to.
    saida.removeIf([](const GrupoClasse& g) { return g.linhas.isEmpty(); });
    std::sort(saida.begin(), saida.end(),
        [](const GrupoClasse& a, const GrupoClasse& b) { return classeAntes(a.classe, b.classe); });

    QList<ComparadorLinha> comparadores = ordem;
    // Under the signals filter gravity decides first, and the requested order only separates rows
    // of equal gravity.
    if (decisao == FiltroDecisao::sinais)
        comparadores.prepend({ ChaveLinha::gravidade, SentidoOrdem::direta });
    // Without any comparator the rows stay in portfolio order.
    if (comparadores.isEmpty())
        return saida;
    for (GrupoClasse& g : saida)
        ordenar(g.linhas, comparadores);
    return saida;
}

// Takes every asset, with no filter, so classes worth 0 are listed too. A class holding 300 of a
// total of 1200 weighs 25; a total that is not positive gives weights of 0.
QList<TotalClasse> classes(const CarteiraResposta& carteira)
{
    const double total = Resumo::patrimonio(carteira);
    QList<TotalClasse> saida;
    QHash<QString, qsizetype> indice;
    for (const Ativo& a : carteira.ativos) {
        const QString c = classe(a);
        auto it = indice.constFind(c);
        if (it == indice.cend()) {
            it = indice.insert(c, saida.size());
            saida.append({ c, 0, 0 });
        }
        saida[*it].valor += a.valorPosicao();
    }
    for (TotalClasse& t : saida)
        t.peso = total > 0 ? t.valor / total * 100 : 0;
    std::sort(saida.begin(), saida.end(),
        [](const TotalClasse& a, const TotalClasse& b) { return classeAntes(a.classe, b.classe); });
    return saida;
}

QString textoSeparado(const QList<LinhaAtivo>& linhas, bool ocultar, QChar sep)
{
    // The order of these headings must match the order of the cells written per row, and their
    // number the 14 in the loop below.
    static const char* const cabecalho[]
        = { "Ticker", "Name", "Class", "Qty.", "Avg. price", "Price", "Value", "Weight %", "Day %", "Day R$",
              "Appreciation R$", "Appreciation %", "Dividends 12m", "Yield on cost %" };
    const auto texto = [sep](const QString& t) { return Planilha::celula(t, sep); };
    // With `ocultar`, quantities and the holder's amounts become the mask, while the unit price
    // and the percentages stay readable.
    const auto numero = [ocultar, sep](double v, int casas, bool sigiloso) {
        return Planilha::numero(ocultar && sigiloso ? oculto() : numeroPlanilha(v, casas), sep);
    };

    QString saida;
    saida.reserve((linhas.size() + 1) * 128);
    for (int i = 0; i < 14; ++i) {
        if (i)
            saida += sep;
        saida += texto(QCoreApplication::translate("Posicoes", cabecalho[i]));
    }
    for (const LinhaAtivo& l : linhas) {
        // Each row starts with its line break, so the text ends without one. Both day cells stay
        // empty when the day is unknown, which keeps them apart from a real 0.
        saida += u'\n' % texto(l.ticker) % sep % texto(l.nome) % sep % texto(nomeClasse(l.classe)) % sep
            % numero(l.qtd, 8, true) % sep % numero(l.pm, 2, true) % sep % numero(l.preco, 2, false) % sep
            % numero(l.valor, 2, true) % sep % numero(l.peso, 2, false) % sep
            % (l.temDia ? numero(l.diaPct, 2, false) : QString()) % sep
            % (l.temDia ? numero(l.diaReais, 2, true) : QString()) % sep % numero(l.resultado, 2, true) % sep
            % numero(l.resultadoPct, 2, false) % sep % numero(l.proventos12m, 2, true) % sep
            % numero(l.yoc, 2, false);
    }
    return saida;
}

QString textoTabulado(const QList<LinhaAtivo>& linhas, bool oculto)
{
    return textoSeparado(linhas, oculto, u'\t');
}

QString numeroPlanilha(double valor, int casas)
{
    // A value that cannot be formatted is written as "0", so the cell is not left blank.
    return Decimal::ptBR(valor, 0, casas, false).value_or(QStringLiteral("0"));
}

DetalheClasse detalheClasse(const CarteiraResposta& carteira, const QString& classe)
{
    DetalheClasse d;
    // The class filter leaves at most one group, so first() is the whole answer. Its rows come
    // largest value first, which is what makes the first five the largest holdings.
    const QList<GrupoClasse> g
        = grupos(carteira, classe, QString(), std::nullopt, { { ChaveLinha::valor, SentidoOrdem::reversa } });
    if (g.isEmpty())
        return d;
    d.grupo = g.first();
    d.maiores = d.grupo->linhas.mid(0, 5);
    // The income is summed over the whole group, not just the five rows in `maiores`.
    for (const LinhaAtivo& l : d.grupo->linhas)
        d.proventos12m += l.proventos12m;
    return d;
}

} // namespace Posicoes
