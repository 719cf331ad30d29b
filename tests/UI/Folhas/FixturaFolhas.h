/*
 * Builds the surroundings that the sheets' tests share: a store over a scripted service, a
 * navigation state, a fixed clock and a factory that makes the sheets. A test calls conta() or
 * demonstracao() first, or sets the store and calls criarFabrica() itself, because abrir() needs
 * the factory. Opened sheets have no parent, so they are kept in a list and deleted before the
 * factory, and the factory goes before the store it was made from. The file dialog only records
 * the request and holds its callback until the test answers.
 */
#pragma once

#include "Amostras.h"
#include "Base/Padroes.h"
#include "Componentes/BotaoPrincipal.h"
#include "Esperar.h"
#include "Folhas/DialogoFolha.h"
#include "Folhas/EscolhaArquivo.h"
#include "Folhas/FabricaFolhas.h"
#include "Folhas/MolduraFolha.h"
#include "Navegacao/NavegacaoJanela.h"
#include "RelogioTeste.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The condition is evaluated many times while events run and once more in the expectation, so it
// must have no side effects. A timeout shows as a failure with the condition's text, but the test
// goes on.
#define ESPERAR_QUE(c)                                                                                       \
    do {                                                                                                     \
        esperarAte([&] { return bool(c); });                                                                 \
        EXPECT_TRUE(c) << #c;                                                                                \
    } while (0)

// The statement file dialog as a test answers it.
class EscolhaTeste final : public EscolhaArquivo {
public:
    int pedidos = 0;
    std::function<void(const QString&)> pendente;

    void escolher(QWidget*, std::function<void(const QString&)> escolhido) override
    {
        ++pedidos;
        pendente = std::move(escolhido);
    }
    void responder(const QString& caminho)
    {
        // The callback is moved out and the member emptied before the call, so a callback that
        // asks for another file can store a new one without losing it. A second answer with
        // nothing pending does nothing.
        auto f = std::move(pendente);
        pendente = {};
        if (f)
            f(caminho);
    }
};

// Positions of the sheets' tests.
namespace PosicaoFolha {

inline Ativo bolsa(const char* ticker, double qtd = 100, double pm = 30, double preco = 31.5)
{
    return Amostras::ativo(ticker, qtd, pm, preco);
}

inline Ativo deClasse(const char* ticker, const char* classe, std::optional<QString> nome = std::nullopt)
{
    Ativo a = Amostras::ativo(ticker, 1, 1000, 1000);
    a.classe = QString::fromUtf8(classe);
    a.nome = std::move(nome);
    return a;
}

inline CarteiraResposta carteira(QList<Ativo> ativos)
{
    CarteiraResposta c;
    c.ativos = std::move(ativos);
    return c;
}

} // namespace PosicaoFolha

// A store over the scripted service (answers at once unless a test holds
// them), the navigation state and the sheet builder; sheets are opened
// the way the page host opens them, without the window.
class FixturaFolhas : public ::testing::Test {
protected:
    FixturaFolhas() = default;
    ~FixturaFolhas() override
    {
        // A sheet already deleted elsewhere leaves a null pointer here, and deleting null does
        // nothing.
        for (const QPointer<QDialog>& d : std::as_const(abertas))
            delete d.data();
        fabrica.reset();
        store.reset();
    }

    static void servir(ServicoRoteirizado& s, const CarteiraResposta& carteira)
    {
        s.respostasPadrao();
        s.carteiraR.sempre(carteira);
        s.proventosR.sempre(ProventosResposta {});
        s.noticiasR.sempre(NoticiasResposta {});
        s.metasR.sempre(MetasCarteira {});
        s.escritaR.sempre(Vazio {});
        s.lancamentoR.sempre(Vazio {});
        s.salvarMetasR.sempre(MetasCarteira {});
    }

    // The store in the account mode over `api`, loaded with `carteira`.
    CarteiraStore& conta(const CarteiraResposta& carteira = {})
    {
        // The old sheets and factory go before `store` is replaced below, since they were built on
        // the store that the assignment destroys.
        criarFabricaVazia();
        servir(*api, carteira);
        store = std::make_unique<CarteiraStore>(
            api, CarteiraStore::Modo::conta, nullptr, std::nullopt, padroes, relogio.relogio(), demo);
        // An expectation is used because a fatal assertion returns void and can't stand in a
        // function that returns a reference.
        EXPECT_TRUE(esperar(store->carregar()).ok());
        criarFabrica();
        return *store;
    }

    // The store in the demo mode over the bundled sample files.
    CarteiraStore& demonstracao()
    {
        criarFabricaVazia();
        store = std::make_unique<CarteiraStore>(
            demo(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt, padroes, relogio.relogio(), demo);
        EXPECT_TRUE(esperar(store->carregar()).ok());
        criarFabrica();
        return *store;
    }

    void criarFabricaVazia()
    {
        for (const QPointer<QDialog>& d : std::as_const(abertas))
            delete d.data();
        abertas.clear();
        fabrica.reset();
    }

    void criarFabrica()
    {
        // Sheets of an earlier store go with it.
        for (const QPointer<QDialog>& d : std::as_const(abertas))
            delete d.data();
        abertas.clear();
        fabrica.reset();
        auto e = std::make_unique<EscolhaTeste>();
        // The plain pointer is taken before ownership moves to the factory. It is valid only until
        // the next criarFabrica() or reset.
        escolha = e.get();
        fabrica = std::make_unique<FabricaFolhas>(
            *store, navegacao, padroes, relogio.relogio(), nullptr, std::move(e));
    }

    // Opens the sheet as the page host does: the state names it, the
    // builder makes it, and it shows.
    template <class F = DialogoFolha> F* abrir(const Folha& folha)
    {
        navegacao.definirFolha(folha);
        DialogoFolha* d = fabrica->criar(folha, nullptr);
        abertas.append(d);
        d->show();
        passarEventos();
        // A sheet of another type gives a failed expectation and a null result.
        F* f = qobject_cast<F*>(d);
        EXPECT_NE(f, nullptr) << folha.id().toStdString();
        return f;
    }

    // Types into a field as the user does (textEdited fires).
    static void digitar(QWidget* folha, const char* campo, const QString& texto)
    {
        // A missing field ends only this helper; the calling test carries on.
        auto* c = folha->findChild<QLineEdit*>(QString::fromLatin1(campo));
        ASSERT_NE(c, nullptr) << campo;
        c->setFocus();
        // With the old text selected, the first key replaces it. An empty text would send no key
        // at all, so Backspace removes the selection instead.
        c->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(c, Qt::Key_Backspace);
        else
            QTest::keyClicks(c, texto);
    }

    static MolduraFolha* moldura(QWidget* folha) { return folha->findChild<MolduraFolha*>(); }
    static QString mensagem(QWidget* folha) { return moldura(folha)->linhaMensagem()->text(); }
    static bool confirmavel(QWidget* folha)
    {
        // Pending events run first, so a button state updated on a later turn is seen.
        passarEventos();
        return moldura(folha)->confirmar()->isEnabled();
    }

    // Members are built in the order they are declared: the navigation takes the settings and the
    // clock, so both must stand above it.
    RelogioTeste relogio { QDateTime(QDate(2026, 3, 6), QTime(15, 0), Qt::UTC) };
    Padroes padroes;
    NavegacaoJanela navegacao { padroes, relogio.relogio() };
    std::shared_ptr<ServicoRoteirizado> api = std::make_shared<ServicoRoteirizado>(true);
    CarteiraStore::FabricaDemo demo
        = [this] { return std::make_shared<FixtureCarteiraService>(relogio.relogio()); };
    std::unique_ptr<CarteiraStore> store;
    EscolhaTeste* escolha = nullptr;
    std::unique_ptr<FabricaFolhas> fabrica;
    QList<QPointer<QDialog>> abertas;
};
