/*
 * Builds the pictures of the dividends page, each as a recipe that makes its widget only when
 * asked. A CenarioProventos holds everything the page is given: defaults, navigation, a service
 * and a store. Demo scenes wait for the store to load, build the page, and may then act on it;
 * scripted scenes let a callback choose the answers and start the load before the page is built.
 * The hidden-values switch lives outside the scene, so it is saved at the start and put back at
 * the end.
 */
#include "CenasProventos.h"

#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Base/Relogio.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Proventos/BarrasProventos.h"
#include "Proventos/CartaoEventos.h"
#include "Proventos/ProventosPage.h"
#include "ServicoRoteirizado.h"
#include "Store/CarteiraStore.h"
#include "Store/FixtureCarteiraService.h"

#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The page over the demo's sample files (or a scripted service), with a
// navigation state and defaults of its own. Values hidden for the scene are
// shown again when it goes.
class CenarioProventos final : public QWidget {
public:
    // Scenes fill this by position, so the order of the three fields must stay. A scene that gives
    // nothing gets "doze", "esteMes" and visible values.
    struct Opcoes {
        QString periodo = QStringLiteral("doze");
        QString prazo = QStringLiteral("esteMes");
        bool oculto = false;
    };

    // The demo portfolio.
    explicit CenarioProventos(const Opcoes& o) : m_antes(Privacidade::ativo())
    {
        // Must come before the store and the page, which are both built over these defaults. The
        // switch it changes was already saved in the initializer list.
        preparar(o);
        const auto fabrica = [] { return std::make_shared<FixtureCarteiraService>(Relogios::sistema()); };
        store = std::make_unique<CarteiraStore>(fabrica(), CarteiraStore::Modo::demonstracao, nullptr, std::nullopt,
            padroes, Relogios::sistema(), fabrica);
        esperar(store->carregar());
        montar();
    }

    // A scripted service: `roteiro` answers (or not) what the test wants.
    CenarioProventos(const Opcoes& o, const std::function<void(CenarioProventos&)>& roteiro)
        : m_antes(Privacidade::ativo())
    {
        preparar(o);
        servico->respostasPadrao();
        servico->carteiraR.sempre(CarteiraResposta {});
        servico->noticiasR.sempre(NoticiasResposta {});
        servico->metasR.sempre(MetasCarteira {});
        store = std::make_unique<CarteiraStore>(servico, CarteiraStore::Modo::demonstracao, nullptr, std::nullopt,
            padroes, Relogios::sistema(), [s = servico] { return s; });
        // Runs after the default answers, so whatever the script sets replaces them, and before
        // montar(), so the script may use the store but not pagina, which is still null.
        roteiro(*this);
        montar();
    }

    ~CenarioProventos() override
    {
        // Left to the base class, the page would be deleted only after the members were gone.
        // Deleting it here keeps the store, navigation and defaults it refers to alive until it is
        // done.
        delete pagina;
        Privacidade::definir(m_antes);
    }

    template <class T> static void esperar(const TarefaStore<T>& tarefa)
    {
        // quit() does nothing to a loop that has not started, so a task that is already finished
        // must skip exec() or the wait would last the full ten seconds. A timeout returns just as
        // a finished task does.
        QEventLoop laco;
        tarefa.entao(&laco, [&laco](const auto&) { laco.quit(); });
        QTimer::singleShot(10000, &laco, &QEventLoop::quit);
        if (!tarefa.concluida())
            laco.exec();
    }

    // Declaration order matters: navegacao is built from padroes, and the store, declared after
    // both the defaults and the service it is given, is destroyed before them.
    Padroes padroes;
    AjustesDesktopFixos desktop;
    NavegacaoJanela navegacao { padroes, Relogios::sistema() };
    std::shared_ptr<ServicoRoteirizado> servico = std::make_shared<ServicoRoteirizado>(false);
    std::unique_ptr<CarteiraStore> store;
    ProventosPage* pagina = nullptr;

private:
    void preparar(const Opcoes& o)
    {
        desktop.definirReduzirMovimento(true);
        padroes.definirTexto(BarrasProventos::chavePeriodo(), o.periodo);
        padroes.definirTexto(CartaoEventos::chavePrazo(), o.prazo);
        navegacao.definirPagina(Pagina::proventos);
        Privacidade::definir(o.oculto);
    }
    void montar()
    {
        auto* coluna = new QVBoxLayout(this);
        coluna->setContentsMargins(0, 0, 0, 0);
        pagina = new ProventosPage(*store, navegacao, padroes, desktop, nullptr, this);
        coluna->addWidget(pagina);
        setAutoFillBackground(true);
        setBackgroundRole(QPalette::Window);
    }

    bool m_antes;
};

Cena demo(const QString& nome, QSize tamanho, CenarioProventos::Opcoes o = {},
    std::function<void(CenarioProventos&)> depois = nullptr)
{
    // Captures by value because the recipe runs long after this function has returned, once for
    // each colour scheme, and every run builds a new scenario.
    return { nome, tamanho, [o, depois](ContextoCena&) {
                auto c = std::make_unique<CenarioProventos>(o);
                if (depois)
                    depois(*c);
                return std::unique_ptr<QWidget>(std::move(c));
            } };
}

Cena roteirizada(const QString& nome, QSize tamanho, std::function<void(CenarioProventos&)> roteiro)
{
    return { nome, tamanho, [roteiro](ContextoCena&) {
                return std::unique_ptr<QWidget>(std::make_unique<CenarioProventos>(CenarioProventos::Opcoes {}, roteiro));
            } };
}

} // namespace

QList<Cena> cenasProventos()
{
    const QSize alta(1100, 2150);
    QList<Cena> cenas {
        demo(QStringLiteral("proventos"), alta),
        demo(QStringLiteral("proventos-oculto"), alta, { QStringLiteral("doze"), QStringLiteral("dias90"), true }),
        demo(QStringLiteral("proventos-tres"), alta, { QStringLiteral("tres"), QStringLiteral("dias60"), false }),
        demo(QStringLiteral("proventos-seis"), alta, { QStringLiteral("seis"), QStringLiteral("dias90"), false }),
        demo(QStringLiteral("proventos-tudo"), QSize(1100, 4200), { QStringLiteral("tudo"), QStringLiteral("pagos"), false }),
        demo(QStringLiteral("proventos-estreito"), QSize(460, 3000)),
        // A month selected (the others dimmed), the balloon over another.
        demo(QStringLiteral("proventos-mes"), QSize(1100, 900), {}, [](CenarioProventos& c) {
            // Counts from the end, so it works for any number of bars: with 12, index 9 is
            // selected and index 10 gets the balloon. With fewer than three, nothing is selected
            // and the page stays plain.
            GraficoProventos* g = c.pagina->barras()->grafico();
            const auto& barras = g->barras();
            if (barras.size() >= 3) {
                c.navegacao.selecionar(ContextoInspector::mesProventos(barras.at(barras.size() - 3).mes));
                g->passarSobre(int(barras.size()) - 2);
            }
            // One turn of the loop lets work queued by the selection run before the widget is
            // handed over.
            QEventLoop laco;
            QTimer::singleShot(0, &laco, &QEventLoop::quit);
            laco.exec();
        }),
        roteirizada(QStringLiteral("proventos-carregando"), QSize(1000, 600),
            [](CenarioProventos& c) { c.store->carregar(); }),
        roteirizada(QStringLiteral("proventos-erro"), QSize(1000, 600), [](CenarioProventos& c) {
            c.servico->proventosR.sempre(falha(FalhaServico(ApiErro::http(500))));
            CenarioProventos::esperar(c.store->carregar());
        }),
        // No events and no positions: the empty state offers "Add Asset…".
        roteirizada(QStringLiteral("proventos-vazio"), QSize(1000, 600), [](CenarioProventos& c) {
            // Only the events are set here; the lack of positions comes from the empty
            // CarteiraResposta the scripted constructor has already put in place.
            c.servico->proventosR.sempre(ProventosResposta {});
            CenarioProventos::esperar(c.store->carregar());
        }),
    };
    return cenas;
}
