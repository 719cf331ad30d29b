#pragma once

// Shared by the application's tests: fakes of the platform and the main
// window, and a store over the demo's sample files (or a folder of the
// test's own) in any mode.

#include "Base/Padroes.h"
#include "Esperar.h"
#include "Exportacao/Exportacao.h"
#include "Janela/AcessoJanela.h"
#include "Navegacao/NavegacaoJanela.h"
#include "PerguntaSalvarFalsa.h"
#include "RelogioTeste.h"
#include "Store/AutenticacaoDono.h"
#include "Store/Bloqueio.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <memory>

// Proves the owner at once (or refuses), and is always available.
class AutenticadorFalso final : public AutenticadorDono {
public:
    bool aceitar = true;
    bool disponivel() const override { return true; }
    TarefaAutenticacao autenticar(const QString&) override
    {
        Promessa<Vazio, FalhaAutenticacao> p;
        if (aceitar)
            p.cumprir(Vazio {});
        else
            p.cumprir(falha(FalhaAutenticacao::cancelamento()));
        return p.tarefa();
    }
};

// The main window as the commands see it: a real window (a table and a
// search field in it) and a record of what was asked of it.
class JanelaFalsa final : public AcessoJanela {
public:
    explicit JanelaFalsa(NavegacaoJanela& navegacao) : m_navegacao(navegacao) { }
    ~JanelaFalsa() override { delete m_janela; }

    QStringList chamadas;
    bool inspector = true;
    bool recolhido = true;
    bool barraRecolhida = false;
    QListWidget* tabela = nullptr;
    QLineEdit* busca = nullptr;

    void show(std::optional<Pagina> pagina = std::nullopt) override
    {
        chamadas.append(QStringLiteral("show:") + (pagina ? pagina->rawValue() : QString()));
        if (!m_janela) {
            m_janela = new QMainWindow;
            auto* centro = new QWidget;
            auto* coluna = new QVBoxLayout(centro);
            busca = new QLineEdit;
            tabela = new QListWidget;
            coluna->addWidget(busca);
            coluna->addWidget(tabela);
            m_janela->setCentralWidget(centro);
            Q_EMIT janelaCriada(m_janela);
        }
        if (pagina)
            m_navegacao.ir(*pagina);
        m_janela->show();
        m_janela->activateWindow();
        QApplication::setActiveWindow(m_janela);
    }
    QWidget* window() const override { return m_janela; }
    bool temInspector() const override { return m_janela && inspector; }
    bool inspectorRecolhido() const override { return recolhido; }
    void alternarInspector() override
    {
        chamadas.append(QStringLiteral("inspector"));
        recolhido = !recolhido;
    }
    bool barraLateralRecolhida() const override { return !m_janela || barraRecolhida; }
    void alternarBarraLateral() override
    {
        chamadas.append(QStringLiteral("barra"));
        barraRecolhida = !barraRecolhida;
    }
    bool buscar() override
    {
        chamadas.append(QStringLiteral("buscar"));
        return true;
    }
    void novoAtivo() override { chamadas.append(QStringLiteral("novoAtivo")); }
    void registrar() override { chamadas.append(QStringLiteral("registrar")); }

    void fechar()
    {
        if (m_janela)
            m_janela->hide();
    }

private:
    NavegacaoJanela& m_navegacao;
    QMainWindow* m_janela = nullptr;
};

// A folder of sample files: the demo's own, with `carteira-get.json`
// replaced by positions of the given tickers and classes when given.
inline QString pastaComAtivos(QTemporaryDir& pasta, const QList<std::pair<QString, QString>>& ativos)
{
    for (const QString& nome : QDir(FixtureCarteiraService::pastaPadrao()).entryList(QDir::Files))
        QFile::copy(FixtureCarteiraService::pastaPadrao() + u'/' + nome, pasta.filePath(nome));
    QJsonArray lista;
    for (const auto& [ticker, classe] : ativos)
        lista.append(QJsonObject { { QStringLiteral("ticker"), ticker },
            { QStringLiteral("nome"), QString(ticker + QStringLiteral(" S.A.; ON")) },
            { QStringLiteral("classe"), classe }, { QStringLiteral("qtd"), 10 },
            { QStringLiteral("pm"), 10.0 }, { QStringLiteral("preco"), 12.0 },
            { QStringLiteral("valorAtual"), 120.0 } });
    QFile::remove(pasta.filePath(QStringLiteral("carteira-get.json")));
    QFile arquivo(pasta.filePath(QStringLiteral("carteira-get.json")));
    if (arquivo.open(QIODevice::WriteOnly))
        arquivo.write(QJsonDocument(QJsonObject { { QStringLiteral("ativos"), lista } }).toJson());
    return pasta.path();
}

// Everything the application's parts need, over in-memory defaults.
struct Mundo {
    Padroes padroes;
    RelogioTeste relogio { QDateTime(QDate(2026, 11, 17), QTime(22, 0), Qt::UTC) };
    QString pasta = FixtureCarteiraService::pastaPadrao();
    std::unique_ptr<CarteiraStore> store;
    Preferencias preferencias { padroes };
    NavegacaoJanela navegacao { padroes, relogio.relogio() };
    AutenticadorFalso autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };
    JanelaFalsa janela { navegacao };
    PerguntaFalsa pergunta;
    Exportacao exportacao { pergunta, navegacao, [this] { return janela.window(); } };

    explicit Mundo(
        CarteiraStore::Modo modo = CarteiraStore::Modo::semConta, const QString& pastaAmostras = {})
    {
        if (!pastaAmostras.isEmpty())
            pasta = pastaAmostras;
        const auto demo
            = [r = relogio.relogio(), p = pasta] { return std::make_shared<FixtureCarteiraService>(r, p); };
        store = std::make_unique<CarteiraStore>(
            demo(), modo, nullptr, std::nullopt, padroes, relogio.relogio(), demo);
    }

    // Loads the store's portfolio (in its current mode).
    void carregar() { EXPECT_TRUE(esperar(store->carregar())); }
    void verDemo() { EXPECT_TRUE(esperar(store->verDemonstracao())); }
    // Locks the window: the lock preference on, then the lock started.
    void travar()
    {
        preferencias.definirTravarComTouchID(true);
        bloqueio.iniciar();
        bloqueio.travar();
    }
};
