/*
 * Builds the world in which the Dividends page tests run: a fixed clock, in-memory settings, a
 * scripted service, a store and the page over them. A test calls carregar, or scripts the service
 * and calls criar, and only then abrir, because the page is built on a reference to the store.
 * From there clicar and tecla deliver input, and contexto reads what the page put into the shared
 * navigation. Answers set on servico stay in force for later loads, so a test changes them and
 * loads again to simulate a refresh.
 */
#pragma once

#include "Amostras.h"
#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Esperar.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Proventos/ProventosPage.h"
#include "ProventosTeste.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

// The condition is evaluated again after the wait, so it must have no side effects. A failure is
// reported with the condition's text and the test goes on.
#define ESPERAR_QUE(c)                                                                                       \
    do {                                                                                                     \
        esperarAte([&] { return bool(c); });                                                                 \
        EXPECT_TRUE(c) << #c;                                                                                \
    } while (0)

// Leaves the hidden-values switch as it found it.
struct OcultoProventos {
    // The old value is read in the initialiser, before the body sets the new one; the other way
    // round the destructor would restore v.
    explicit OcultoProventos(bool v) : antes(Privacidade::ativo()) { Privacidade::definir(v); }
    ~OcultoProventos() { Privacidade::definir(antes); }
    bool antes;
};

// The Dividends page over a store whose service the test scripts, on
// Monday 16 March 2026 at noon in São Paulo, with the Dividends page as the
// navigation's page.
class FixturaProventos : public ::testing::Test {
protected:
    // 15:00 UTC is noon in São Paulo, three hours behind, so the day and the month are the same in
    // both zones.
    static QDateTime agora() { return ProventosTeste::utc(2026, 3, 16, 15); }

    FixturaProventos()
    {
        desktop.definirReduzirMovimento(true);
        navegacao.definirPagina(Pagina::proventos);
        // The defaults come first and the two specific answers after them, so these win. A test
        // that needs a goal replaces the metasR answer before it loads.
        servico->respostasPadrao();
        servico->noticiasR.sempre(NoticiasResposta {});
        servico->metasR.sempre(MetasCarteira {});
    }
    ~FixturaProventos() override
    {
        // The page was built over *store, so it has to go first.
        pagina.reset();
        store.reset();
    }

    // Positions: a stock with a name, a fixed-income bond with its own name
    // and a REIT.
    static CarteiraResposta carteira()
    {
        Ativo petr = Amostras::ativo("PETR4");
        petr.nome = QStringLiteral("Petrobras");
        petr.classe = QStringLiteral("Ações");
        Ativo cdb = Amostras::ativo("CDB1");
        cdb.nome = QStringLiteral("CDB Banco X");
        cdb.classe = QStringLiteral("Renda Fixa");
        Ativo hglg = Amostras::ativo("HGLG11");
        hglg.classe = QStringLiteral("FIIs");
        CarteiraResposta c;
        c.ativos = { petr, cdb, hglg };
        return c;
    }

    // Works on its own copy of e and returns it, so calls nest around evento and receber.
    static EventoProvento com(EventoProvento e, const char* tipo, const char* classe = nullptr)
    {
        e.tipo = ProventosTeste::texto(tipo);
        e.classe = ProventosTeste::texto(classe);
        return e;
    }

    // Six payers in the 12-month window (PETR4 150, CDB1 30, HGLG11 20,
    // VALE3 10, BBAS3 8, ITSA4 5), one payment to come this month and one
    // in 75 days whose date is an estimate.
    static ProventosResposta proventos()
    {
        using namespace ProventosTeste;
        EventoProvento estimado = com(receber("HGLG11", 25, "2026-05-30"), "Rendimento", "FIIs");
        estimado.pagamento_estimado = true;
        ProventosResposta p;
        // Tests rely on this order: at(0) is a payment of the current month and last() is the
        // estimate. PETR4's 150 is 100 + 50; its 70 of May 2024 falls outside the 12 months but
        // gives the year table a third year.
        p.eventos = {
            com(evento("PETR4", 100, "2026-03-02"), "Dividendo", "Ações"),
            com(evento("PETR4", 50, "2025-12-15"), "JCP", "Ações"),
            com(evento("CDB1", 30, "2026-02-10"), "Juros", "Renda Fixa"),
            com(evento("HGLG11", 20, "2026-01-14"), "Rendimento", "FIIs"),
            com(evento("ITSA4", 5, "2025-06-10"), "Dividendo", "Ações"),
            com(evento("VALE3", 10, "2026-01-05"), "Dividendo", "Ações"),
            com(evento("BBAS3", 8, "2025-11-20"), "JCP", "Ações"),
            com(evento("PETR4", 70, "2024-05-10"), "Dividendo", "Ações"),
            com(receber("PETR4", 40, "2026-03-27"), "JCP", "Ações"),
            estimado,
        };
        return p;
    }

    // The store in the account mode, loaded with these answers (also what
    // every later load answers).
    CarteiraStore& carregar(const CarteiraResposta& c, const ProventosResposta& p)
    {
        // Both answers have to be in place before the load starts.
        servico->carteiraR.sempre(c);
        servico->proventosR.sempre(p);
        criar();
        EXPECT_TRUE(esperar(store->carregar()).ok());
        return *store;
    }

    void criar()
    {
        // The last argument hands back the same scripted service, so answers set later also reach
        // a service the store asks for anew.
        store = std::make_unique<CarteiraStore>(servico, CarteiraStore::Modo::conta, nullptr, std::nullopt, padroes,
            relogio.relogio(), [s = servico] { return s; });
    }

    // Needs a store. Each call replaces the page with a new one that reads the settings afresh;
    // the size is set before the show, and pending events run before the page is returned.
    ProventosPage& abrir(int largura = 1100, int altura = 900)
    {
        pagina = std::make_unique<ProventosPage>(*store, navegacao, padroes, desktop, exportacao, nullptr);
        pagina->resize(largura, altura);
        pagina->show();
        passarEventos();
        return *pagina;
    }

    static void clicar(QWidget& w, QPointF ponto, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        const QPointF global = w.mapToGlobal(ponto);
        // Sent straight to the widget, so both events are handled before clicar returns. The
        // release lists no held button, as Qt reports the state after the event.
        QMouseEvent press(QEvent::MouseButtonPress, ponto, global, Qt::LeftButton, Qt::LeftButton, mod);
        QApplication::sendEvent(&w, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, ponto, global, Qt::LeftButton, Qt::NoButton, mod);
        QApplication::sendEvent(&w, &release);
    }

    static void tecla(QWidget& w, int t)
    {
        QKeyEvent press(QEvent::KeyPress, t, Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
    }

    // The page's inspector context.
    std::optional<ContextoInspector> contexto() const { return navegacao.contexto(); }

    // Declaration order matters: navegacao is initialised from padroes and relogio, so both must
    // stand above it.
    RelogioTeste relogio { agora() };
    Padroes padroes;
    AjustesDesktopFixos desktop;
    NavegacaoJanela navegacao { padroes, relogio.relogio() };
    std::shared_ptr<ServicoRoteirizado> servico = std::make_shared<ServicoRoteirizado>(true);
    std::unique_ptr<CarteiraStore> store;
    // Null unless a test sets it, which must happen before abrir, when the page receives the
    // pointer.
    Exportacao* exportacao = nullptr;
    std::unique_ptr<ProventosPage> pagina;
};
