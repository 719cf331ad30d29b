#pragma once

#include "FixturaJanela.h"
#include "TesteJson.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>

// A position of a class, worth `valor`, that moved `varPct` today.
inline Ativo posicao(
    const char* ticker, const char* classe, double valor, std::optional<double> varPct = std::nullopt)
{
    Ativo a;
    a.ticker = QString::fromUtf8(ticker);
    a.classe = QString::fromUtf8(classe);
    a.qtd = 1;
    a.preco = valor;
    a.pm = valor;
    a.varPct = varPct;
    return a;
}

// A left click in the middle of a widget, as the user makes it.
inline void clicarEm(QWidget* w)
{
    const QPointF meio = QRectF(w->rect()).center();
    const QPointF global = w->mapToGlobal(meio);
    QMouseEvent press(QEvent::MouseButtonPress, meio, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, meio, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

inline void tecla(QWidget* w, int codigo)
{
    QKeyEvent e(QEvent::KeyPress, codigo, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

inline QString nomeAcessivel(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

// The store and the window's navigation state of the window's tests, with
// what the Overview needs besides: the store loaded from a script whose
// first answer the test may hold back.
class FixturaResumo : public FixturaJanela {
protected:
    // The account store over the script, not loaded: dividends, news and
    // goals answer at once (empty), the portfolio when the test answers.
    CarteiraStore& storeRoteirizado()
    {
        api->respostasPadrao();
        api->proventosR.sempre(ProventosResposta {});
        api->noticiasR.sempre(NoticiasResposta {});
        api->metasR.sempre(MetasCarteira {});
        store = std::make_unique<CarteiraStore>(std::shared_ptr<CarteiraService>(api),
            CarteiraStore::Modo::conta, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
        return *store;
    }

    // That store with its first load waiting for the portfolio.
    CarteiraStore& storeEsperando()
    {
        storeRoteirizado().carregar();
        passarEventos();
        return *store;
    }

    // A new load (a refresh) that publishes a new update time.
    void recarregar()
    {
        relogio.avancar(60);
        EXPECT_TRUE(esperar(store->carregar()).ok());
        passarEventos();
    }

    static CarteiraResposta carteiraDoDia()
    {
        return Posicao::carteira({
            posicao("PETR4", "Ações", 4000, 2.0), // +78,4
            posicao("VALE3", "Ações", 3000, -3.0), // −92,8
            posicao("HGLG11", "FIIs", 2000, 1.0), // +19,8
            posicao("ITUB4", "Ações", 1000, -0.5), // −5
            posicao("MXRF11", "FIIs", 500, 4.0), // +19,2
            posicao("BBAS3", "Ações", 400, 0.3), // +1,2
            posicao("TESOURO", "Renda Fixa", 6000),
        });
    }
};
