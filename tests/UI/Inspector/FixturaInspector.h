/*
 * Sets up what the inspector's tests run on, with no network and a clock that moves when a test
 * tells it to. FixturaInspector begins without a store, so carregar() has to run before servicos()
 * or abrirColuna(), which both dereference `store`. FixturaDemoInspector loads its store in the
 * constructor, and its mostrar() sets the page and the selection before it builds the column.
 * Within a fixture, the store, the navigation, the preferences and the column share one Padroes,
 * so what a test writes there is what they read.
 */
#pragma once

#include "Amostras.h"
#include "Base/Padroes.h"
#include "Esperar.h"
#include "Inspector/InspectorJanela.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/CacheSeries.h"
#include "Patrimonio/PatrimonioDados.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/Preferencias.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// Waits through esperarAte, then evaluates the condition again for the report, so `c` must have no
// side effects. A failure prints the condition's text and lets the test go on.
#define ESPERAR_QUE(c)                                                                                       \
    do {                                                                                                     \
        esperarAte([&] { return bool(c); });                                                                 \
        EXPECT_TRUE(c) << #c;                                                                                \
    } while (0)

// The São Paulo day "2026-03-10" of an instant at 15:00 UTC (12:00 there).
inline QDateTime diaSP(int ano, int mes, int dia)
{
    return QDateTime(QDate(ano, mes, dia), QTime(15, 0), Qt::UTC);
}

// Every label text shown inside `w`, in no set order.
inline QStringList textosVisiveis(QWidget* w)
{
    QStringList r;
    // isVisibleTo(w) asks whether the label would show if `w` did, so this also works on a widget
    // that was never shown.
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->isVisibleTo(w) && !l->text().isEmpty())
            r << l->text();
    return r;
}

// A list of texts written as literals.
inline QStringList textos(std::initializer_list<const char*> lista)
{
    QStringList r;
    for (const char* t : lista)
        r << QString::fromUtf8(t);
    return r;
}

// Small records for the inspector's tests.
namespace Registro {

inline Ativo ativo(
    const char* ticker, const char* classe, double qtd = 100, double pm = 10, double preco = 12)
{
    Ativo a = Amostras::ativo(ticker, qtd, pm, preco);
    a.classe = QString::fromUtf8(classe);
    return a;
}

// A null text leaves that field at the record's own default, which is how a test builds an event
// with no ticker, day, status or type.
inline EventoProvento evento(
    const char* ticker, const char* dia, const char* status, double total, const char* tipo = "DIVIDENDO")
{
    EventoProvento e;
    if (ticker)
        e.ticker = QString::fromUtf8(ticker);
    if (dia)
        e.data_pagto = QString::fromUtf8(dia);
    if (status)
        e.status = QString::fromUtf8(status);
    e.valor_total = total;
    if (tipo)
        e.tipo = QString::fromUtf8(tipo);
    return e;
}

} // namespace Registro

// A store in the account mode over a scripted service that answers at once
// with what the test gives it, the navigation state, the preferences, the
// series cache and the net-worth data over an in-memory defaults store, and
// a link opener that records what it opens.
class FixturaInspector : public ::testing::Test {
protected:
    FixturaInspector() { api->respostasPadrao(); }
    // The column was built over *store, so it goes first. Resetting the store here also ends it
    // while the series cache, declared after it, is still alive.
    ~FixturaInspector() override
    {
        coluna.reset();
        store.reset();
    }

    // Scripts the answers, builds a store over them and returns once its first load has succeeded.
    // Call it before building widgets: it destroys the former store, and with `grava` false it
    // also replaces `api`, losing whatever was scripted on the old service.
    CarteiraStore& carregar(const CarteiraResposta& carteira, const ProventosResposta& proventos = {},
        const NoticiasResposta& noticias = {}, bool grava = true)
    {
        if (!grava)
            api = std::make_shared<ServicoRoteirizado>(false);
        api->respostasPadrao();
        api->carteiraR.sempre(carteira);
        api->proventosR.sempre(proventos);
        api->noticiasR.sempre(noticias);
        api->metasR.sempre(MetasCarteira {});
        api->escritaR.sempre(Vazio {});
        store = std::make_unique<CarteiraStore>(api,
            grava ? CarteiraStore::Modo::conta : CarteiraStore::Modo::demonstracao, nullptr, std::nullopt,
            padroes, relogio.relogio(), [this] { return api; });
        series.acompanhar(*store);
        EXPECT_TRUE(esperar(store->carregar()).ok());
        return *store;
    }

    ServicosInspector servicos()
    {
        ServicosInspector s { *store, navegacao, preferencias, padroes };
        s.series = &series;
        s.patrimonio = &patrimonio;
        // Reports success without opening a browser. It captures the fixture, so the services must
        // not outlive it.
        s.abrir = [this](const QUrl& url) {
            abertos.append(url);
            return true;
        };
        return s;
    }

    InspectorJanela& abrirColuna()
    {
        coluna = std::make_unique<InspectorJanela>(servicos());
        coluna->resize(310, 900);
        coluna->show();
        passarEventos();
        return *coluna;
    }

    // The widget of that class and name inside `w`, or null.
    template <class W = QWidget> static W* achar(QWidget* w, const QString& nome)
    {
        return w ? w->findChild<W*>(nome) : nullptr;
    }

    // Declaration order matters from here on: the clock and `padroes` come first because later
    // members are initialised from them.
    RelogioTeste relogio { QDateTime(QDate(2026, 3, 10), QTime(15, 0), Qt::UTC) };
    Padroes padroes;
    Preferencias preferencias { padroes };
    NavegacaoJanela navegacao { padroes, relogio.relogio() };
    std::shared_ptr<ServicoRoteirizado> api = std::make_shared<ServicoRoteirizado>(true);
    std::unique_ptr<CarteiraStore> store;
    CacheSeries series { relogio.relogio() };
    PatrimonioDados patrimonio { padroes };
    QList<QUrl> abertos;
    std::unique_ptr<InspectorJanela> coluna;
};

// The column over the demo's sample files at a fixed instant.
class FixturaDemoInspector : public ::testing::Test {
protected:
    FixturaDemoInspector()
    {
        EXPECT_TRUE(esperar(store.carregar()).ok());
        navegacao.ir(Pagina::resumo);
    }

    // Unlike abrirColuna(), this leaves the column unshown and gives it neither the net-worth data
    // nor a link opener.
    InspectorJanela& abrir()
    {
        ServicosInspector s { store, navegacao, preferencias, padroes };
        s.series = &series;
        coluna = std::make_unique<InspectorJanela>(s);
        coluna->resize(310, 900);
        return *coluna;
    }

    // Returns null when the column's view for that page and selection is not a `Painel`, so
    // callers should check it.
    template <class Painel> Painel* mostrar(Pagina pagina, const ContextoInspector& contexto)
    {
        navegacao.ir(pagina);
        navegacao.selecionar(contexto);
        return qobject_cast<Painel*>(abrir().vista());
    }

    QDateTime agora() const { return relogio.agora(); }

    RelogioTeste relogio { QDateTime(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC) };
    Padroes padroes;
    // Has to precede `store`, whose initialiser calls it. Each call makes a new service on the
    // shared clock.
    CarteiraStore::FabricaDemo fabrica
        = [this] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
    CarteiraStore store { fabrica(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes,
        relogio.relogio(), fabrica };
    Preferencias preferencias { padroes };
    NavegacaoJanela navegacao { padroes, relogio.relogio() };
    CacheSeries series { relogio.relogio() };
    std::unique_ptr<InspectorJanela> coluna;
};
