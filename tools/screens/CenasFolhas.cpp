/*
 * Builds the list of picture scenes for the sheets, each one a sheet already brought to a given
 * state. A scene keeps a recipe that runs when its widget is asked for: it creates a scenario,
 * lets a small script open the sheet and act on it, settles the layout and hands over the widget.
 * The scenario owns the store, navigation and factory the sheet works with, and waits for
 * asynchronous work by pumping the event loop. Value hiding is a process-wide setting that the
 * scenario sets on construction and switches off on destruction, so scenarios that overlap in time
 * would disturb each other.
 */
#include "CenasFolhas.h"

#include "Base/Padroes.h"
#include "Base/Relogio.h"
#include "Componentes/BotaoPrincipal.h"
#include "ExtratoExemplo.h"
#include "Folhas/DialogoFolha.h"
#include "Folhas/FabricaFolhas.h"
#include "Folhas/FolhaBuscaAtivo.h"
#include "Folhas/FolhaImportar.h"
#include "Folhas/FolhaMetas.h"
#include "Folhas/MolduraFolha.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Nothing is chosen: the pictures never open a file dialog.
class EscolhaNenhuma final : public EscolhaArquivo {
public:
    // The callback is dropped uncalled, so the caller gets no answer at all rather than an empty
    // path.
    void escolher(QWidget*, std::function<void(const QString&)>) override { }
};

// A sheet over the demo (or over an account whose writes fail), shown in
// place inside this widget, with everything it needs alive beside it.
class CenarioFolha final : public QWidget {
public:
    // The choice also decides whether `api` exists: it is created for contaQueFalha only, and
    // `recusar` depends on it.
    enum class Base { demonstracao, contaQueFalha };

    explicit CenarioFolha(Base base = Base::demonstracao, bool oculto = false) : m_oculto(oculto)
    {
        // Set before the store and the sheet are built, so both start under the right setting.
        Privacidade::definir(oculto);
        auto demo = [] { return std::make_shared<FixtureCarteiraService>(Relogios::sistema()); };
        if (base == Base::demonstracao) {
            // The fixture goes in twice: `demo()` is the service in use, while `demo` itself is
            // passed as a maker of fresh ones.
            store = std::make_unique<CarteiraStore>(demo(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt,
                padroes, Relogios::sistema(), demo);
        } else {
            // The demo's portfolio and goals, served as an account's whose
            // writes the scene refuses.
            api = std::make_shared<ServicoRoteirizado>(true);
            api->respostasPadrao();
            FixtureCarteiraService amostra(Relogios::sistema());
            const auto carteira = amostra.carteira();
            const auto metas = amostra.metas();
            // The results are dereferenced just below, so both requests must have finished first.
            esperarQue([&] { return carteira.concluida() && metas.concluida(); });
            api->carteiraR.sempre(*carteira.resultado());
            api->metasR.sempre(*metas.resultado());
            api->proventosR.sempre(ProventosResposta {});
            api->noticiasR.sempre(NoticiasResposta {});
            store = std::make_unique<CarteiraStore>(
                api, CarteiraStore::Modo::conta, nullptr, std::nullopt, padroes, Relogios::sistema(), demo);
        }
        bool pronto = false;
        // The condition itself starts the load, so `carregar` is called again on each pass until a
        // first answer arrives. The answer is not inspected: a failed load ends the wait as well
        // as a good one.
        esperarQue([&] {
            if (!pronto)
                store->carregar().entao([&pronto](const auto&) { pronto = true; });
            return pronto;
        });
        fabrica = std::make_unique<FabricaFolhas>(
            *store, navegacao, padroes, Relogios::sistema(), nullptr, std::make_unique<EscolhaNenhuma>());
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
    }
    ~CenarioFolha() override
    {
        // The sheet is a child widget, so Qt would otherwise delete it in the base destructor,
        // after the store and factory members are gone. Deleting it here also removes it from the
        // parent's children, so it is not deleted twice.
        delete folha;
        Privacidade::definir(false);
    }

    // Meant to be called once per scenario: `folha` remembers the latest sheet only, and that is
    // the one the destructor deletes ahead of the store.
    DialogoFolha* abrir(const Folha& f)
    {
        navegacao.definirFolha(f);
        folha = fabrica->criar(f, nullptr);
        // Qt::Widget drops the dialog's window flags, so the sheet is laid out inside this widget
        // instead of opening as a window. Reparenting hides a widget, hence the `show` that
        // follows.
        folha->setParent(this, Qt::Widget);
        layout()->addWidget(folha);
        folha->show();
        QCoreApplication::processEvents();
        return folha;
    }

    // Runs the event loop until `condicao` holds (briefly at most).
    static void esperarQue(const std::function<bool()>& condicao)
    {
        // The limit is five seconds, and running out of time is not reported: the caller simply
        // continues. A condition that already holds skips the loop, and one with side effects
        // repeats them on each turn.
        const QDeadlineTimer limite(5000);
        while (!condicao() && !limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // One more pass, for events posted while the condition was becoming true.
        QCoreApplication::processEvents();
    }

    // Finds the field by its object name; a name that matches nothing types nothing, silently.
    static void digitar(QWidget* folha, const char* campo, const QString& texto)
    {
        if (auto* c = folha->findChild<QLineEdit*>(QString::fromLatin1(campo))) {
            c->setText(texto);
            // `setText` emits textChanged but not textEdited, which Qt reserves for typing by the
            // user. Emitting it by hand wakes the code that listens for edits.
            Q_EMIT c->textEdited(texto);
        }
        QCoreApplication::processEvents();
    }

    // The import sheet reading `caminho` (a sheet shown inside another widget
    // only shows with it, so the file is not left to its first showing).
    FolhaImportar* importar(const QString& caminho)
    {
        auto* f = static_cast<FolhaImportar*>(abrir(Folha::importar()));
        f->carregar(caminho);
        return f;
    }

    // Every write of the account is refused with `erro`.
    void recusar(const ApiErro& erro)
    {
        // Needs the contaQueFalha base, since `api` is null in the demo. Call it before
        // confirming, so the refusal is in place when the write goes out.
        api->escritaR.sempre(falha(FalhaServico(erro)));
        api->lancamentoR.sempre(falha(FalhaServico(erro)));
    }

    static void confirmar(QWidget* folha)
    {
        folha->findChild<MolduraFolha*>()->confirmar()->click();
        // If the click starts no save, `salvando` is already false and the wait ends at once.
        esperarQue([folha] { return !static_cast<DialogoFolha*>(folha)->salvando(); });
    }

    // The file is closed when `f` goes out of scope, so its content is written out before the
    // caller uses the path. Each scenario has its own temporary folder, which lets two scenes use
    // the same file name.
    QString arquivo(const char* nome, const QByteArray& dados)
    {
        const QString caminho = m_pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(dados);
        return caminho;
    }

    // Declaration order matters: members are destroyed in reverse, so the factory goes before the
    // store, and the store before the navigation and preferences.
    Padroes padroes;
    NavegacaoJanela navegacao { padroes, Relogios::sistema() };
    std::shared_ptr<ServicoRoteirizado> api;
    std::unique_ptr<CarteiraStore> store;
    std::unique_ptr<FabricaFolhas> fabrica;
    DialogoFolha* folha = nullptr;

private:
    bool m_oculto;
    QTemporaryDir m_pasta;
};

// Takes the first match in portfolio order, so the store must be loaded. With no asset of that
// type the ticker is empty.
QString primeiroDa(const CarteiraStore& store, TipoCadastro tipo)
{
    for (const Ativo& a : store.carteira().ativos)
        if (a.tipoCadastro() == tipo)
            return a.ticker;
    return QString();
}

using Criar = std::function<void(CenarioFolha&)>;

Cena cena(const char* nome, CenarioFolha::Base base, bool oculto, Criar criar)
{
    return { QString::fromLatin1(nome), {}, [base, oculto, criar](ContextoCena&) -> std::unique_ptr<QWidget> {
                auto c = std::make_unique<CenarioFolha>(base, oculto);
                // The script must open a sheet, because `folha` is dereferenced right after it.
                criar(*c);
                // The sheet's last redraw, so the picture is sized to it.
                QCoreApplication::processEvents();
                // Not shown yet: every part states its size before the sheet's is read.
                for (QWidget* w : c->folha->findChildren<QWidget*>())
                    w->updateGeometry();
                c->folha->ajustarTamanho();
                // Layout requests are normally delivered on a later loop turn; sending them now,
                // then invalidating the outer layout, makes the widget's size hint follow the
                // adjusted sheet.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                c->layout()->invalidate();
                return c;
            } };
}

Cena cena(const char* nome, Criar criar)
{
    return cena(nome, CenarioFolha::Base::demonstracao, false, std::move(criar));
}

} // namespace

QList<Cena> cenasFolhas()
{
    using B = CenarioFolha::Base;
    return {
        cena("folha-busca", [](CenarioFolha& c) { c.abrir(Folha::adicionar(TipoCadastro::bolsa)); }),
        cena("folha-busca-resultados",
            [](CenarioFolha& c) {
                auto* f = static_cast<FolhaBuscaAtivo*>(c.abrir(Folha::adicionar(TipoCadastro::bolsa)));
                f->definirTermo(QStringLiteral("ba"));
                CenarioFolha::esperarQue([f] { return !f->buscando(); });
            }),
        cena("folha-adicionar-rf", [](CenarioFolha& c) { c.abrir(Folha::adicionar(TipoCadastro::rendaFixa)); }),
        cena("folha-adicionar-rf-preenchida",
            [](CenarioFolha& c) {
                DialogoFolha* f = c.abrir(Folha::adicionar(TipoCadastro::rendaFixa));
                CenarioFolha::digitar(f, "rfEmissor", QStringLiteral("Banco Inter"));
                CenarioFolha::digitar(f, "rfTaxa", QStringLiteral("110"));
                CenarioFolha::digitar(f, "rfValor", QStringLiteral("25.000"));
            }),
        cena("folha-adicionar-fundo-problema",
            [](CenarioFolha& c) {
                DialogoFolha* f = c.abrir(Folha::adicionar(TipoCadastro::fundos));
                CenarioFolha::digitar(f, "fundoNome", QStringLiteral("XP Macro Plus FIC"));
                // Nothing is confirmed here, so whatever the sheet shows comes from typing alone.
                CenarioFolha::digitar(f, "fundoValor", QStringLiteral("10.000"));
            }),
        cena("folha-adicionar-cripto-erro", B::contaQueFalha, false,
            [](CenarioFolha& c) {
                c.recusar(ApiErro::http(400, QStringLiteral("You can hold up to 3 cryptocurrencies.")));
                DialogoFolha* f = c.abrir(Folha::adicionar(TipoCadastro::cripto));
                CenarioFolha::digitar(f, "criptoQtd", QStringLiteral("0,015"));
                CenarioFolha::digitar(f, "criptoPM", QStringLiteral("350.000"));
                CenarioFolha::confirmar(f);
            }),
        cena("folha-editar-rf",
            [](CenarioFolha& c) { c.abrir(Folha::editarAtivo(primeiroDa(*c.store, TipoCadastro::rendaFixa))); }),
        cena("folha-editar-acao",
            [](CenarioFolha& c) { c.abrir(Folha::editarAtivo(primeiroDa(*c.store, TipoCadastro::bolsa))); }),
        cena("folha-registrar", [](CenarioFolha& c) { c.abrir(Folha::registrar(std::nullopt, Movimento::Tipo::compra)); }),
        cena("folha-registrar-preenchida",
            [](CenarioFolha& c) {
                DialogoFolha* f = c.abrir(Folha::registrar(primeiroDa(*c.store, TipoCadastro::bolsa), Movimento::Tipo::compra));
                CenarioFolha::digitar(f, "quantidade", QStringLiteral("100"));
            }),
        cena("folha-registrar-oculto", B::demonstracao, true,
            [](CenarioFolha& c) {
                DialogoFolha* f = c.abrir(Folha::registrar(primeiroDa(*c.store, TipoCadastro::bolsa), Movimento::Tipo::venda));
                CenarioFolha::digitar(f, "quantidade", QStringLiteral("100000"));
            }),
        cena("folha-lancamento-erro",
            [](CenarioFolha& c) {
                DialogoFolha* f = c.abrir(Folha::editarLancamento(primeiroDa(*c.store, TipoCadastro::bolsa),
                    Lancamento { QStringLiteral("1"), QStringLiteral("venda"), 100, 31.456, std::nullopt,
                        QStringLiteral("2026-03-02"), QStringLiteral("Sold half") }));
                // No refusal is scripted, as this scene runs on the demo: the outcome comes from
                // the sheet and the demo store themselves.
                CenarioFolha::confirmar(f);
            }),
        cena("folha-evento",
            [](CenarioFolha& c) { c.abrir(Folha::evento(primeiroDa(*c.store, TipoCadastro::bolsa))); }),
        cena("folha-evento-nao-confirmado", B::contaQueFalha, false,
            [](CenarioFolha& c) {
                c.recusar(ApiErro::http(409, QStringLiteral("No split or reverse split of this asset was announced."),
                    QStringLiteral("evento_nao_confirmado")));
                DialogoFolha* f = c.abrir(Folha::evento(primeiroDa(*c.store, TipoCadastro::bolsa)));
                CenarioFolha::confirmar(f);
            }),
        cena("folha-importar", [](CenarioFolha& c) { c.abrir(Folha::importar()); }),
        cena("folha-importar-previa",
            [](CenarioFolha& c) {
                const QString caminho = c.arquivo("posicao-consolidada.xlsx", ExtratoExemplo::realista());
                auto* f = c.importar(caminho);
                CenarioFolha::esperarQue([f] { return f->estado().previa && f->estado().plano; });
            }),
        cena("folha-importar-substituir",
            [](CenarioFolha& c) {
                // Semicolons separate the fields, leaving the comma free for decimals: the first
                // row is PETR4, 200 units at 31,50. The second row has an average price of 0.
                const QString caminho = c.arquivo("carteira.csv", "ticker;qtd;pm\nPETR4;200;31,50\nBBAS3;50;0\nXPML11;20;98\n");
                auto* f = c.importar(caminho);
                CenarioFolha::esperarQue([f] { return f->estado().previa.has_value(); });
                f->definirModo(ModoImportacao::replace);
                CenarioFolha::esperarQue([f] { return f->estado().plano.has_value(); });
            }),
        cena("folha-importar-erro",
            [](CenarioFolha& c) {
                const QString caminho = c.arquivo("linhas-ruins.csv", "ticker;qtd\nX1;1\n;2\nPETROBRAS;3\n");
                auto* f = c.importar(caminho);
                // Waits for the reading to end rather than for a preview, which rows like these
                // may never produce: a very short code, an empty one and a name in place of a
                // ticker.
                CenarioFolha::esperarQue([f] { return !f->estado().lendo; });
            }),
        cena("folha-importar-resultado",
            [](CenarioFolha& c) {
                const QString caminho = c.arquivo("posicao-consolidada.xlsx", ExtratoExemplo::realista());
                auto* f = c.importar(caminho);
                // The plan must exist before the import is confirmed, and the result before the
                // picture is taken.
                CenarioFolha::esperarQue([f] { return f->estado().plano.has_value(); });
                f->confirmar();
                CenarioFolha::esperarQue([f] { return f->estado().resultado.has_value(); });
            }),
        cena("folha-metas-patrimonio", [](CenarioFolha& c) { c.abrir(Folha::metas(AbaMetas::patrimonio)); }),
        cena("folha-metas-alocacao", [](CenarioFolha& c) { c.abrir(Folha::metas(AbaMetas::alocacao)); }),
        cena("folha-metas-alocacao-rascunho",
            [](CenarioFolha& c) {
                auto* f = static_cast<FolhaMetas*>(c.abrir(Folha::metas(AbaMetas::alocacao)));
                // The new target and income are left unsaved, so the sheet is pictured as a draft.
                f->definirMeta(QStringLiteral("Ações"), 45);
                CenarioFolha::digitar(f, "renda", QStringLiteral("8.000"));
                QCoreApplication::processEvents();
            }),
        cena("folha-metas-renda-oculto", B::demonstracao, true,
            [](CenarioFolha& c) { c.abrir(Folha::metas(AbaMetas::renda)); }),
    };
}
