/*
 * Keeps the window's navigation state and announces its changes. Each basic setter assigns through
 * Observavel::atribuir and emits its own signal only when that reports a change. Page, selection
 * and contexts also feed the derived ticker and inspector context, so their setters run inside
 * comDerivados, which compares both before and after. The larger actions are plain sequences of
 * these setters, so listeners are called between the steps and can see a state that is only partly
 * updated.
 */
#include "Navegacao/NavegacaoJanela.h"

#include "Base/Observavel.h"
#include "Base/Padroes.h"
#include "Memoria/DovaPaneMemory.h"

#include <algorithm>

namespace {

// Restoring and saving both come through here, so they use the same key.
DovaPaneMemory memoriaPagina()
{
    return DovaPaneMemory { NavegacaoJanela::chaveUltimaPagina(), std::nullopt };
}

} // namespace

QString NavegacaoJanela::chaveUltimaPagina()
{
    return QStringLiteral("carteira.janela.ultimaPagina");
}

// Members initialise in the order the class declares them: m_padroes and m_relogio must stay
// declared before m_pagina and m_anoProventos, whose initial values read them.
NavegacaoJanela::NavegacaoJanela(Padroes& padroes, Relogio relogio, QObject* pai)
    : QObject(pai), m_padroes(padroes), m_relogio(std::move(relogio)),
      m_pagina(memoriaPagina().restore(Pagina::todos(), Pagina(Pagina::carteira), m_padroes)),
      m_anoProventos(anoAtual())
{
}

int NavegacaoJanela::anoAtual() const
{
    // The local year can differ from the UTC one: 1 January 01:00 UTC is still 31 December of the
    // previous year at UTC-3.
    return m_relogio().toLocalTime().date().year();
}

// The change emits its own signal first and the derived ones follow. Going from {PETR4, VALE3} to
// {PETR4} signals the selection but not the ticker, because the smallest ticker is PETR4 both
// times.
template <class F> void NavegacaoJanela::comDerivados(F&& mudanca)
{
    const std::optional<QString> tickerAntes = tickerSelecionado();
    const std::optional<Contexto> contextoAntes = contexto();
    mudanca();
    if (tickerSelecionado() != tickerAntes)
        Q_EMIT tickerSelecionadoMudou();
    if (contexto() != contextoAntes)
        Q_EMIT contextoMudou();
}

void NavegacaoJanela::definirPagina(Pagina pagina)
{
    comDerivados([&] {
        if (Observavel::atribuir(m_pagina, pagina))
            Q_EMIT paginaMudou();
    });
    // Saves the member and not the argument: if a listener of the signals above navigated again,
    // the page that ended up on show is the one remembered.
    memoriaPagina().save(m_pagina, m_padroes);
}

void NavegacaoJanela::definirFiltroClasse(std::optional<QString> classe)
{
    if (Observavel::atribuir(m_filtroClasse, std::move(classe)))
        Q_EMIT filtroClasseMudou();
}

void NavegacaoJanela::definirFiltroDecisao(std::optional<FiltroDecisao> filtro)
{
    const bool mudou = Observavel::atribuir(m_filtroDecisao, filtro);
    if (mudou)
        Q_EMIT filtroDecisaoMudou();
    // A new filter shows other rows: a selection made under the old one would
    // point at rows that may be hidden now.
    if (mudou && m_filtroDecisao)
        definirSelecao({});
}

void NavegacaoJanela::definirBusca(QString busca)
{
    if (Observavel::atribuir(m_busca, std::move(busca)))
        Q_EMIT buscaMudou();
}

void NavegacaoJanela::definirSelecao(QSet<QString> selecao)
{
    comDerivados([&] {
        if (Observavel::atribuir(m_selecao, std::move(selecao)))
            Q_EMIT selecaoMudou();
    });
}

void NavegacaoJanela::definirFolha(std::optional<Folha> folha)
{
    if (Observavel::atribuir(m_folha, std::move(folha)))
        Q_EMIT folhaMudou();
}

void NavegacaoJanela::definirRemovendo(std::optional<QString> ticker)
{
    if (Observavel::atribuir(m_removendo, std::move(ticker)))
        Q_EMIT removendoMudou();
}

void NavegacaoJanela::definirErroAcao(std::optional<QString> mensagem)
{
    if (Observavel::atribuir(m_erroAcao, std::move(mensagem)))
        Q_EMIT erroAcaoMudou();
}

void NavegacaoJanela::definirContextos(QHash<Pagina, Contexto> contextos)
{
    comDerivados([&] {
        if (Observavel::atribuir(m_contextos, std::move(contextos)))
            Q_EMIT contextosMudou();
    });
}

void NavegacaoJanela::definirAnoProventos(int ano)
{
    if (Observavel::atribuir(m_anoProventos, ano))
        Q_EMIT anoProventosMudou();
}

std::optional<QString> NavegacaoJanela::tickerSelecionado() const
{
    // min_element returns the end iterator for an empty set, which must not be dereferenced.
    // Taking the smallest also gives a stable answer, since a QSet iterates in no fixed order:
    // {VALE3, ITUB4} yields ITUB4.
    if (m_selecao.isEmpty())
        return std::nullopt;
    // QString's < compares UTF-16 code units, which orders tickers (ASCII)
    // by code point.
    return *std::min_element(m_selecao.cbegin(), m_selecao.cend());
}

void NavegacaoJanela::definirTickerSelecionado(const std::optional<QString>& ticker)
{
    definirSelecao(ticker ? QSet<QString> { *ticker } : QSet<QString> {});
}

std::optional<NavegacaoJanela::Contexto> NavegacaoJanela::contexto() const
{
    // An entry for Portfolio in m_contextos has no effect here; contextoDe would still return it.
    if (m_pagina == Pagina::carteira) {
        if (const std::optional<QString> ticker = tickerSelecionado())
            return Contexto::ativo(*ticker);
        return std::nullopt;
    }
    return contextoDe(m_pagina);
}

std::optional<NavegacaoJanela::Contexto> NavegacaoJanela::contextoDe(Pagina pagina) const
{
    const auto it = m_contextos.constFind(pagina);
    if (it == m_contextos.cend())
        return std::nullopt;
    return *it;
}

void NavegacaoJanela::definirContexto(const std::optional<Contexto>& contexto)
{
    if (m_pagina == Pagina::carteira) {
        const Contexto::Ativo* ativo = contexto ? contexto->como<Contexto::Ativo>() : nullptr;
        definirTickerSelecionado(ativo ? std::optional<QString>(ativo->ticker) : std::nullopt);
        return;
    }
    // Edits a copy and hands it over whole, so that definirContextos can compare old with new and
    // signal. Changing m_contextos in place would leave it no difference to find.
    QHash<Pagina, Contexto> contextos = m_contextos;
    if (contexto)
        contextos.insert(m_pagina, *contexto);
    else
        contextos.remove(m_pagina);
    definirContextos(std::move(contextos));
}

void NavegacaoJanela::ir(Pagina pagina)
{
    definirPagina(pagina);
    if (pagina != Pagina::carteira) {
        definirFiltroClasse(std::nullopt);
        definirFiltroDecisao(std::nullopt);
    }
}

void NavegacaoJanela::abrir(const QString& ticker)
{
    definirFiltroClasse(std::nullopt);
    definirFiltroDecisao(std::nullopt);
    definirPagina(Pagina::carteira);
    definirTickerSelecionado(ticker);
    // Sent last, so that listeners already find the asset in contexto(), and sent even when the
    // same ticker is opened twice.
    Q_EMIT inspectorPedido();
}

void NavegacaoJanela::selecionar(const std::optional<Contexto>& contexto)
{
    definirContexto(contexto);
    if (contexto)
        Q_EMIT inspectorPedido();
}

void NavegacaoJanela::limparConta()
{
    // Both this and the next call are needed to empty the inspector: on Portfolio its context
    // comes from the selection, on the other pages from m_contextos.
    definirSelecao({});
    definirContextos({});
    definirFiltroClasse(std::nullopt);
    definirFiltroDecisao(std::nullopt);
    definirBusca({});
    definirFolha(std::nullopt);
    definirRemovendo(std::nullopt);
    definirErroAcao(std::nullopt);
    definirAnoProventos(anoAtual());
}
