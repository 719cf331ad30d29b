#pragma once

#include "Base/Relogio.h"
#include "Calculos/FiltroDecisao.h"
#include "Navegacao/Contexto.h"
#include "Navegacao/Folha.h"
#include "Navegacao/Pagina.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

class Padroes;

// The one navigation state of the main window: the page on show, the
// Portfolio page's filters, the search text, the selected tickers, the sheet
// to present, the asset whose removal awaits confirmation, the last failed
// action, the inspector context of each page and the Dividends year.
// Everything that navigates writes here and every view reads from here; each
// property signals only when its value really changes. Only the page outlives
// the process (under `carteira.janela.ultimaPagina`).
class NavegacaoJanela final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NavegacaoJanela)

public:
    using Contexto = ContextoInspector;

    static QString chaveUltimaPagina(); // "carteira.janela.ultimaPagina"

    // Opens on the remembered page (Portfolio when none is, or when what is
    // stored is no page); the Dividends year is the current year of `relogio`
    // in the local time zone.
    NavegacaoJanela(Padroes& padroes, Relogio relogio, QObject* pai = nullptr);

    Pagina pagina() const { return m_pagina; }
    // Saves the page on every call, also when it is the page on show.
    void definirPagina(Pagina pagina);

    const std::optional<QString>& filtroClasse() const { return m_filtroClasse; }
    void definirFiltroClasse(std::optional<QString> classe);

    std::optional<FiltroDecisao> filtroDecisao() const { return m_filtroDecisao; }
    // Choosing a filter other than the one on empties the selection; the same
    // filter again, or none, keeps it.
    void definirFiltroDecisao(std::optional<FiltroDecisao> filtro);

    const QString& busca() const { return m_busca; }
    void definirBusca(QString busca);

    const QSet<QString>& selecao() const { return m_selecao; }
    void definirSelecao(QSet<QString> selecao);

    const std::optional<Folha>& folha() const { return m_folha; }
    void definirFolha(std::optional<Folha> folha);

    const std::optional<QString>& removendo() const { return m_removendo; }
    void definirRemovendo(std::optional<QString> ticker);

    const std::optional<QString>& erroAcao() const { return m_erroAcao; }
    void definirErroAcao(std::optional<QString> mensagem);

    // The inspector context kept for each page other than Portfolio.
    const QHash<Pagina, Contexto>& contextos() const { return m_contextos; }
    void definirContextos(QHash<Pagina, Contexto> contextos);

    int anoProventos() const { return m_anoProventos; }
    void definirAnoProventos(int ano);

    // The first selected ticker in code-point order; writing one makes it the
    // whole selection, writing none empties it.
    std::optional<QString> tickerSelecionado() const;
    void definirTickerSelecionado(const std::optional<QString>& ticker);

    // The inspector context of the page on show. On Portfolio it is the
    // selection: an asset context selects exactly its ticker, anything else
    // empties the selection and is not kept. On every other page it is that
    // page's entry of `contextos` (none removes it).
    std::optional<Contexto> contexto() const;
    // A page's entry of `contextos`, on show or not.
    std::optional<Contexto> contextoDe(Pagina pagina) const;
    void definirContexto(const std::optional<Contexto>& contexto);

    // Goes to a page; leaving for any page but Portfolio clears both filters.
    void ir(Pagina pagina);
    // Shows one asset: no filters, the Portfolio page, only that ticker
    // selected, and the inspector asked for.
    void abrir(const QString& ticker);
    // Writes `contexto`; a context (not none) also asks for the inspector.
    void selecionar(const std::optional<Contexto>& contexto);
    // Forgets what belongs to the account: everything but the page.
    void limparConta();

Q_SIGNALS:
    void paginaMudou();
    void filtroClasseMudou();
    void filtroDecisaoMudou();
    void buscaMudou();
    void selecaoMudou();
    void folhaMudou();
    void removendoMudou();
    void erroAcaoMudou();
    void contextosMudou();
    void anoProventosMudou();
    // The derived properties, when their value changed.
    void tickerSelecionadoMudou();
    void contextoMudou();
    // Something was chosen for the inspector: the main window opens its
    // inspector column when it is collapsed.
    void inspectorPedido();
    // A view asks the main window to show its inspector column when it is
    // collapsed and to collapse it when it shows.
    void alternarInspectorPedido();

private:
    // Runs a change and then signals the derived properties that changed.
    template <class F> void comDerivados(F&& mudanca);
    int anoAtual() const;

    Padroes& m_padroes;
    Relogio m_relogio;
    Pagina m_pagina = Pagina::carteira;
    std::optional<QString> m_filtroClasse;
    std::optional<FiltroDecisao> m_filtroDecisao;
    QString m_busca;
    QSet<QString> m_selecao;
    std::optional<Folha> m_folha;
    std::optional<QString> m_removendo;
    std::optional<QString> m_erroAcao;
    QHash<Pagina, Contexto> m_contextos;
    int m_anoProventos = 0;
};
