/*
 * Builds one page for each family of components, filled with fixed values that bring out their
 * different states and limits. Pagina, linha and nota supply the common layout; each builder adds
 * its pieces to the column and ends with fim, which hands over the page. Components that need live
 * objects get them from StoreCena, TravaCena or a NavegacaoJanela, which are made children of the
 * page. Dates and ages are worked out from one fixed instant, agoraCena, through clocks passed to
 * the components.
 */
#include "CenasComponentes.h"

#include "Aparencia/Aparencia.h"
#include "Base/Padroes.h"
#include "Componentes/BarraAlocacao.h"
#include "Componentes/BarraProporcao.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/BotaoPrincipal.h"
#include "Componentes/Cartao.h"
#include "Componentes/Divisores.h"
#include "Componentes/ErroCarregamento.h"
#include "Componentes/EsqueletoLinhas.h"
#include "Componentes/EstiloEvolucao.h"
#include "Componentes/Etiqueta.h"
#include "Componentes/FaixaCinquentaDuasSemanas.h"
#include "Componentes/FaixaErro.h"
#include "Componentes/FluxoLayout.h"
#include "Componentes/ItemLegenda.h"
#include "Componentes/LadoALado.h"
#include "Componentes/LinhaEstatistica.h"
#include "Componentes/LinhaProvento.h"
#include "Componentes/MarcaClasse.h"
#include "Componentes/NumeroApoio.h"
#include "Componentes/Palco.h"
#include "Componentes/PecasGrafico.h"
#include "Componentes/PecasPalco.h"
#include "Componentes/Protegido.h"
#include "Componentes/Rodape.h"
#include "Componentes/Secao.h"
#include "Componentes/Variacao.h"
#include "Componentes/VazioCarteira.h"
#include "Formato/Formato.h"
#include "Navegacao/NavegacaoJanela.h"
#include "ServicoRoteirizado.h"
#include "Store/Bloqueio.h"
#include "Store/MonitorEnergia.h"
#include "Store/Preferencias.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The scenes' fixed "now", so the pictures do not change from day to day.
const QDateTime agoraCena(QDate(2026, 3, 6), QTime(15, 0), Qt::UTC);

// A clock that stands still. The store, the navigation and the dividend rows receive it, so they
// work from the same instant. The lambda needs no capture because agoraCena lives as long as the
// program.
Relogio relogioCena()
{
    return [] { return agoraCena; };
}

// Turns one plain colour into an adaptive one by giving it for both variants, for components that
// accept just the adaptive kind.
CorAdaptativa fixa(const QColor& c)
{
    return dovaAdaptive(c, c);
}

// A page of the window: the background and a column of pieces.
struct Pagina {
    // The widget is created by this initializer, before the constructor's body runs, so the layout
    // there can be installed on it.
    std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
    // Owned by the widget as its layout; this is just a way to reach it.
    QVBoxLayout* coluna;

    Pagina()
    {
        coluna = new QVBoxLayout(w.get());
        coluna->setContentsMargins(24, 24, 24, 24);
        coluna->setSpacing(16);
    }
    // Call this last. The stretch has to follow the final piece to keep the column at the top, and
    // the move leaves w empty.
    std::unique_ptr<QWidget> fim()
    {
        coluna->addStretch(1);
        return std::move(w);
    }
};

// Puts pieces side by side at their own width, centred on the row's height, with the spare width
// after the last one. The new row becomes their parent, so they can come straight from new.
QWidget* linha(std::initializer_list<QWidget*> pecas, int espaco = 12)
{
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(espaco);
    for (QWidget* p : pecas)
        l->addWidget(p, 0, Qt::AlignVCenter);
    l->addStretch(1);
    return w;
}

// A small caption in the palette's placeholder colour. It has no parent until a layout takes it.
QLabel* nota(const QString& texto)
{
    auto* l = new QLabel(texto);
    l->setFont(Tipo::legenda());
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

std::unique_ptr<QWidget> cartoes(ContextoCena&)
{
    Pagina pagina;
    auto* simples = new Cartao(20);
    simples->conteudo()->addWidget(
        nota(QStringLiteral("A card: padding 20, radius 16, content top-leading")));
    pagina.coluna->addWidget(simples);

    auto* detalhe = new Secao(QStringLiteral("Positions"), QStringLiteral("24 assets"));
    detalhe->adicionar(nota(QStringLiteral("A section with a detail in its header")));
    pagina.coluna->addWidget(detalhe);

    // This section is given both a detail and an action, so the page shows which of the two its
    // header keeps.
    auto* acao = new Secao(QStringLiteral("Dividends"), QStringLiteral("hidden by the action"),
        AcaoSecao { QStringLiteral("See all"), [] {} });
    acao->adicionar(nota(QStringLiteral("An action hides the detail")));
    pagina.coluna->addWidget(acao);

    auto* botoes = new Secao(QStringLiteral("Buttons"));
    auto* proeminente = new BotaoPrincipal(QStringLiteral("Save"), true);
    auto* normal = new BotaoPrincipal(QStringLiteral("Add Asset…"), false);
    auto* pequeno = new BotaoPrincipal(QStringLiteral("Try Again"), false);
    // The size is set after construction, unlike the look, which the constructor takes. The
    // buttons that skip this call show the default size.
    pequeno->definirTamanho(TamanhoControle::small);
    auto* grande = new BotaoPrincipal(QStringLiteral("Continue"), true);
    grande->definirTamanho(TamanhoControle::large);
    auto* inativo = new BotaoPrincipal(QStringLiteral("Disabled"), true);
    inativo->setEnabled(false);
    auto* link = new BotaoAcao(QStringLiteral("Show more"), Tipo::rotulo(), [] {});
    botoes->adicionar(linha({ proeminente, normal, pequeno, grande, inativo, link }));
    botoes->adicionar(
        nota(QStringLiteral("Prominent in light · plain in light · small · large · disabled · text action")));
    pagina.coluna->addWidget(botoes);
    // The button is already part of the page here. Qt remembers it as the focus widget and gives
    // it the focus when the window is activated, so the page shows a focus mark.
    proeminente->setFocus();
    return pagina.fim();
}

std::unique_ptr<QWidget> numeros(ContextoCena& c)
{
    Pagina pagina;
    // Needed by the statistic line below, which takes a concept along with the navigation. The
    // page is its parent and deletes it.
    auto* navegacao = new NavegacaoJanela(c.padroes, relogioCena(), pagina.w.get());

    auto* variacoes = new Secao(QStringLiteral("Changes"));
    // A rise, a fall and a zero, first with the flag false and then with it true. The text and the
    // number are separate arguments, so the same value has to be written in both or the sign would
    // not match the text.
    variacoes->adicionar(linha({
        new Variacao(Formato::percentualSeta(1.24, 2), 1.24, false, Tipo::base()),
        new Variacao(Formato::dinheiroSeta(-10, true, false), -10, false, Tipo::base()),
        new Variacao(Formato::percentualSeta(0, 1), 0, false, Tipo::base()),
        new Variacao(Formato::percentualSeta(3.5, 1), 3.5, true,
            Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold)),
        new Variacao(Formato::percentualSeta(-2.1, 1), -2.1, true,
            Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold)),
        new Variacao(
            Formato::percentualSeta(0, 1), 0, true, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold)),
    }));
    auto* apoio = new QWidget;
    auto* apoios = new QHBoxLayout(apoio);
    apoios->setContentsMargins(0, 0, 0, 0);
    apoios->setSpacing(24);
    // The first block has a note and no percentage, the other two the reverse, so they are aligned
    // by their tops.
    apoios->setAlignment(Qt::AlignTop);
    apoios->addWidget(new NumeroApoio(QStringLiteral("Invested"), Formato::dinheiro(184230.5, true, false),
        CarteiraTheme::tinta(), std::nullopt, QStringLiteral("since Jan 2021")));
    apoios->addWidget(new NumeroApoio(QStringLiteral("Return"), Formato::dinheiro(23110.2, true, false),
        CarteiraTheme::ganho(), Formato::percentual(12.5, 1, true)));
    apoios->addWidget(new NumeroApoio(QStringLiteral("Today"), Formato::dinheiro(-512.4, true, false),
        CarteiraTheme::perda(), Formato::percentual(-0.3, 1, true)));
    variacoes->adicionar(apoio);
    pagina.coluna->addWidget(variacoes);

    auto* barras = new Secao(QStringLiteral("Bars, tags and dots"));
    using S = BarraProporcao::Segmento;
    // Looks up a class's colour by its name as the data spells it. The names carry accents, which
    // is why they are read as UTF-8.
    const auto classe
        = [](const char* nome) { return fixa(CarteiraTheme::corDaClasse(QString::fromUtf8(nome))); };
    // The parts add up to 100. By proportion alone, the 0.2 of the fourth would get less than two
    // pixels on a page this wide, so it shows how a very thin part is drawn.
    barras->adicionar(new BarraProporcao({ S { QStringLiteral("Ações"), 42, classe("Ações") },
                                             S { QStringLiteral("FIIs"), 28, classe("FIIs") },
                                             S { QStringLiteral("Renda Fixa"), 20, classe("Renda Fixa") },
                                             S { QStringLiteral("Cripto"), 0.2, classe("Cripto") },
                                             S { QStringLiteral("Caixa"), 9.8, classe("Caixa") } },
        9));
    // These parts add up to 90 and not 100. The first and third set the segment's last flag, and
    // the middle one leaves it at its default.
    barras->adicionar(
        new BarraProporcao({ S { QStringLiteral("Ações"), 42, classe("Ações"), true },
                               S { QStringLiteral("FIIs"), 28, classe("FIIs") },
                               S { QStringLiteral("Renda Fixa"), 20, classe("Renda Fixa"), true } },
            9));
    // "Unknown" sits among the class names to show the mark for a name that is not a class.
    barras->adicionar(linha({ new Etiqueta(QStringLiteral("High"), CarteiraTheme::alerta()),
        new Etiqueta(QStringLiteral("Gain"), CarteiraTheme::ganho()),
        new Etiqueta(QStringLiteral("Stocks"), CarteiraTheme::alerta(), true),
        new MarcaClasse(QStringLiteral("Ações"), 8), new MarcaClasse(QStringLiteral("FIIs"), 8),
        new MarcaClasse(QStringLiteral("Unknown"), 8), new MarcaClasse(QStringLiteral("BDRs"), 12) }));
    barras->adicionar(new DivisorLinha);
    barras->adicionar(new DivisorSecao);
    pagina.coluna->addWidget(barras);

    auto* estatisticas = new Secao(QStringLiteral("Statistics"));
    // The values are ready-made texts, so the colour next to each is chosen by hand: gain for
    // +12,4%, loss for −0,3%, the plain ink for the rest.
    estatisticas->adicionar(new GradeEstatisticas({
        { QStringLiteral("Dividend yield"), QStringLiteral("6,2%"), CarteiraTheme::tinta() },
        { QStringLiteral("P/VP"), QStringLiteral("0,95"), CarteiraTheme::tinta() },
        { QStringLiteral("Return"), QStringLiteral("+12,4%"), CarteiraTheme::ganho() },
        { QStringLiteral("Today"), QStringLiteral("−0,3%"), CarteiraTheme::perda() },
        { QStringLiteral("Weight"), QStringLiteral("8%"), CarteiraTheme::tinta() },
    }));
    estatisticas->adicionar(new LinhaEstatistica(QStringLiteral("Yield on cost"), QStringLiteral("8,1%"),
        CarteiraTheme::tinta(), QStringLiteral("On what you paid"), Conceito::yoc, navegacao));
    pagina.coluna->addWidget(estatisticas);

    auto* proventos = new Secao(QStringLiteral("Dividend rows"));
    EventoProvento a;
    a.ticker = QStringLiteral("ITSA4");
    a.tipo = QStringLiteral("JCP");
    a.classe = QStringLiteral("Ações");
    a.valor_total = 123.4;
    a.data_pagto = QStringLiteral("2026-03-20");
    // A copy, so whatever is not overwritten below stays as in the first event.
    EventoProvento b = a;
    b.ticker = QStringLiteral("HGLG11");
    b.classe = QStringLiteral("FIIs");
    b.tipo = QStringLiteral("Rendimento");
    b.valor_total = 1520.75;
    // Without this reset the copy would keep the first event's payment date. The row is left with
    // the date in data_com and a payment marked as estimated.
    b.data_pagto.reset();
    b.data_com = QStringLiteral("2025-12-30");
    b.pagamento_estimado = true;
    // Nothing is filled in, so its row shows what is drawn for an event without ticker, date or
    // amount.
    EventoProvento vazio;
    // The first event appears twice, here with both flags on and again with both off, so the
    // effect of the flags shows on equal data.
    proventos->adicionar(new LinhaProvento(a, true, true, relogioCena()));
    proventos->adicionar(new LinhaProvento(b, true, false, relogioCena()));
    proventos->adicionar(new LinhaProvento(a, false, false, relogioCena()));
    proventos->adicionar(new LinhaProvento(vazio, true, false, relogioCena()));
    pagina.coluna->addWidget(proventos);
    return pagina.fim();
}

// A store in the demo mode over a scripted service, owned by the page.
struct StoreCena : QObject {
    // Kept here as well as in the store, so a scene can answer the store's requests by hand.
    std::shared_ptr<ServicoRoteirizado> servico = std::make_shared<ServicoRoteirizado>(false);
    std::unique_ptr<CarteiraStore> store;

    StoreCena(Padroes& padroes, CarteiraStore::Modo modo, QObject* pai) : QObject(pai)
    {
        servico->respostasPadrao();
        // The function at the end returns this same scripted service, so a service the store asks
        // for later is still under the scene's control. Its captured copy of the pointer keeps the
        // service alive.
        store = std::make_unique<CarteiraStore>(
            servico, modo, nullptr, std::nullopt, padroes, relogioCena(), [s = servico] { return s; });
    }
    // A load that ended a few minutes before the scenes' "now".
    void carregado()
    {
        // The load has to start first: the four answers that follow are for the requests it makes,
        // one for each part of the data.
        store->carregar();
        servico->carteiraR.responder(CarteiraResposta {});
        servico->proventosR.responder(ProventosResposta {});
        servico->noticiasR.responder(NoticiasResposta {});
        servico->metasR.responder(MetasCarteira {});
    }
};

std::unique_ptr<QWidget> estados(ContextoCena& c)
{
    Pagina pagina;
    // Both actions of the strip are empty functions, as nothing is pressed in a picture.
    pagina.coluna->addWidget(new FaixaErro(
        QStringLiteral("Couldn’t reach the server. Your last data is shown."), [] {}, [] {}));

    auto* compacto = new Secao(QStringLiteral("News"));
    compacto->adicionar(new ErroCarregamento(QStringLiteral("Couldn’t load the news."), true, [] {}));
    auto* cheio = new Cartao(20);
    // Gives the full-size error message room around it, whatever its own height would be.
    cheio->setMinimumHeight(250);
    cheio->conteudo()->addWidget(
        new ErroCarregamento(QStringLiteral("Couldn’t load dividends."), false, [] {}));
    // The page leaves 712 points inside its margins. A side of 300 and a main column of at least
    // 300 need 600, so 112 remain for the gap between them.
    pagina.coluna->addWidget(new LadoALado(300, 300, cheio, compacto));

    auto* esqueleto = new Cartao(0);
    esqueleto->conteudo()->addWidget(new EsqueletoLinhas(4));
    pagina.coluna->addWidget(esqueleto);

    // Three stores give the footers their states: this one has a load with no answer, the second
    // has finished loading, and the third is in account mode and has not loaded.
    auto* carregando = new StoreCena(c.padroes, CarteiraStore::Modo::demonstracao, pagina.w.get());
    carregando->store->carregar();
    auto* pronto = new StoreCena(c.padroes, CarteiraStore::Modo::demonstracao, pagina.w.get());
    pronto->carregado();
    auto* conta = new StoreCena(c.padroes, CarteiraStore::Modo::conta, pagina.w.get());
    auto* rodapes = new Secao(QStringLiteral("Footers"));
    rodapes->adicionar(new Rodape(*carregando->store, true, relogioCena()));
    // The store's own clock stands still at 15:00. A footer whose clock is seven minutes ahead,
    // and the next one three hours ahead, therefore show the same load at two different ages.
    rodapes->adicionar(new Rodape(*pronto->store, true, [] { return agoraCena.addSecs(7 * 60); }));
    rodapes->adicionar(new Rodape(*pronto->store, true, [] { return agoraCena.addSecs(3 * 3600); }));
    rodapes->adicionar(new Rodape(*conta->store, true, relogioCena()));
    pagina.coluna->addWidget(rodapes);
    return pagina.fim();
}

// An owner check that is available and never answers.
class AutenticadorCena final : public AutenticadorDono {
public:
    using AutenticadorDono::AutenticadorDono;
    bool disponivel() const override { return true; }
};

// The lock with its preference on, owned by the page.
struct TravaCena : QObject {
    // Members are built in this order and each depends on earlier ones: preferencias on padroes,
    // bloqueio on preferencias, autenticador and energia. Destruction runs in reverse, so the lock
    // goes first.
    Padroes padroes;
    Preferencias preferencias { padroes };
    AutenticadorCena autenticador;
    MonitorEnergia energia;
    Bloqueio bloqueio { preferencias, autenticador, energia };

    explicit TravaCena(QObject* pai) : QObject(pai)
    {
        // The preference comes before iniciar, so the lock starts with it already on.
        preferencias.definirTravarComTouchID(true);
        bloqueio.iniciar();
    }
};

std::unique_ptr<QWidget> bloqueio(ContextoCena&)
{
    auto w = std::make_unique<QWidget>();
    auto* linha = new QHBoxLayout(w.get());
    linha->setContentsMargins(0, 0, 0, 0);
    // A spacing of one leaves a thin line of the background between the two halves.
    linha->setSpacing(1);
    auto* trava = new TravaCena(w.get());
    // Makes real content with an amount in it for each half, because an empty page would look the
    // same locked or not.
    const auto conteudo = [](const QString& texto) {
        auto* cartao = new Secao(texto, QStringLiteral("R$ 184.230,50"));
        cartao->adicionar(nota(QStringLiteral("Nothing of this may show while locked")));
        auto* pagina = new QWidget;
        auto* coluna = new QVBoxLayout(pagina);
        coluna->addWidget(cartao);
        coluna->addStretch(1);
        return pagina;
    };
    // Both halves follow the same lock, so they are covered together. They differ in the flag,
    // false for the narrow side and true for the main part.
    auto* lateral = new Protegido(trava->bloqueio, false, conteudo(QStringLiteral("Sidebar")));
    lateral->setFixedWidth(220);
    linha->addWidget(lateral);
    linha->addWidget(new Protegido(trava->bloqueio, true, conteudo(QStringLiteral("Portfolio"))), 1);
    return w;
}

std::unique_ptr<QWidget> ladoALado(ContextoCena&)
{
    Pagina pagina;
    // The page's margins take 48, so the two cases have 712 and 512 points. A side of 260 next to
    // a main column of at least 300 needs 560 before any gap: the first case has room for that and
    // the second does not, so the page shows both arrangements.
    for (int largura : { 760, 560 }) {
        auto* principal = new Secao(QStringLiteral("Main column"));
        principal->adicionar(nota(QStringLiteral("Needs at least 300 points")));
        auto* lateral = new Secao(QStringLiteral("Side, 260"));
        lateral->adicionar(nota(QStringLiteral("Its natural width when below")));
        auto* lado = new LadoALado(260, 300, principal, lateral);
        // Fixed, because the page itself is 760 wide in both cases and would otherwise give them
        // the same width.
        lado->setFixedWidth(largura - 48);
        pagina.coluna->addWidget(lado);
        pagina.coluna->addWidget(nota(QStringLiteral("%1 points available").arg(largura - 48)));
    }
    return pagina.fim();
}

std::unique_ptr<QWidget> graficos(ContextoCena& c)
{
    Pagina pagina;
    auto* navegacao = new NavegacaoJanela(c.padroes, relogioCena(), pagina.w.get());

    auto* pontos = new Secao(QStringLiteral("Signal dots and 52-week ranges"));
    pontos->adicionar(linha({ new PontoSinal(true, 8), nota(QStringLiteral("high")), new PontoSinal(false, 8),
        nota(QStringLiteral("low")), new PontoSinal(true, 12), new PontoSinal(false, 12) }));
    // The price lies inside the range: (27.35 − 18.42) / (31.9 − 18.42) is about 0.66, two thirds
    // of the way up. The next price, 12, is below the low. In the third the low and high are
    // equal, so the same division would be by zero.
    pontos->adicionar(new FaixaCinquentaDuasSemanas({ 18.42, 31.9 }, 27.35));
    pontos->adicionar(new FaixaCinquentaDuasSemanas({ 18.42, 31.9 }, 12));
    pontos->adicionar(new FaixaCinquentaDuasSemanas({ 20, 20 }, 20));
    pagina.coluna->addWidget(pontos);

    auto* barras = new Secao(QStringLiteral("Part bars and the ribbon progress"));
    const auto classe
        = [](const char* nome) { return fixa(CarteiraTheme::corDaClasse(QString::fromUtf8(nome))); };
    // One part is negative. The signed sum is 50, while the sizes without their signs add up to
    // 100, so the two ways of totalling would give very different widths.
    barras->adicionar(new BarraPartes(
        { { QStringLiteral("a"), 45, classe("Ações") }, { QStringLiteral("b"), -25, classe("FIIs") },
            { QStringLiteral("c"), 20, classe("Renda Fixa") },
            { QStringLiteral("d"), 10, classe("Cripto") } },
        10, CarteiraTheme::controle()));
    // A single part of zero makes the total zero, the case where there is nothing to divide the
    // width by.
    barras->adicionar(
        new BarraPartes({ { QStringLiteral("a"), 0, classe("Ações") } }, 10, CarteiraTheme::controle()));
    // One progress within 0 to 1, then one above it and one below it, to show how the ends of the
    // ribbon behave.
    barras->adicionar(new BarraProgressoFita(0.62, 8));
    barras->adicionar(new BarraProgressoFita(1.4, 8));
    barras->adicionar(new BarraProgressoFita(-0.2, 8));
    pagina.coluna->addWidget(barras);

    auto* legendas = new Secao(QStringLiteral("Legends"));
    legendas->adicionar(
        linha({ new ItemLegenda(classe("Ações"), QStringLiteral("Stocks"), QStringLiteral("R$ 84.210,00")),
                  new ItemLegenda(classe("FIIs"), QStringLiteral("Return"), QStringLiteral("+12,4%"),
                      CarteiraTheme::ganho()),
                  new ItemLegenda(classe("Renda Fixa"), QStringLiteral("CDI"), QStringLiteral("98%"),
                      std::nullopt, Conceito::pctCDI, navegacao) },
            18));
    legendas->adicionar(new LegendaEvolucao(EstiloEvolucao::cartao()));
    pagina.coluna->addWidget(legendas);
    return pagina.fim();
}

// The stages complete at once, as a later showing looks.
SinaisPalco prontos()
{
    SinaisPalco s;
    s.fitaPronta = true;
    return s;
}

std::unique_ptr<QWidget> palcos(ContextoCena& c)
{
    Pagina pagina;
    auto* navegacao = new NavegacaoJanela(c.padroes, relogioCena(), pagina.w.get());

    // The stage takes the desktop from the scene's own appearance, and its signals start out
    // complete.
    auto* carteira
        = new Palco(QStringLiteral("carteira"), Palco::paddingCarteira(), c.aparencia.desktop(), prontos());
    auto* numeros = new QWidget;
    auto* linhaNumeros = new QHBoxLayout(numeros);
    linhaNumeros->setContentsMargins(0, 0, 0, 0);
    linhaNumeros->setSpacing(28);
    linhaNumeros->addWidget(
        new NumeroPalco(QStringLiteral("Portfolio"), Formato::dinheiro(184230.5, true, false)));
    linhaNumeros->addWidget(
        new NumeroPalco(QStringLiteral("Today"), Formato::dinheiro(-512.4, true, false), -512.4));
    // The third argument is 1.0 and not the amount; the text comes already formatted from the
    // value beside it.
    linhaNumeros->addWidget(new NumeroPalco(QStringLiteral("Return"), Formato::dinheiro(23110.2, true, false),
        1.0, Conceito::rentabilidade, navegacao));
    linhaNumeros->addStretch(1);
    carteira->conteudo()->addWidget(numeros);
    carteira->conteudo()->addSpacing(12);
    // The badges show a rise, a fall and a zero, each with its text and its number given
    // separately, so the two must be kept in step. The change after them takes the signals of the
    // stage it sits on, so the stage has to exist before this row.
    carteira->conteudo()->addWidget(linha(
        { new SeloPalco(QStringLiteral("▲ 2,5%"), 2.5), new SeloPalco(QStringLiteral("▼ R$ 512,40"), -512.4),
            new SeloPalco(QStringLiteral("0,0%"), 0),
            new Variacao(QStringLiteral("▲ 1,2%"), 1.2, false, Tipo::rotulo(), carteira->sinais()),
            new BotaoPalco(QStringLiteral("Edit goals")) },
        8));
    pagina.coluna->addWidget(carteira);

    auto* resumo
        = new Palco(QStringLiteral("resumo"), Palco::paddingAmplo(), c.aparencia.desktop(), prontos());
    auto* saudacao = new QLabel(QStringLiteral("Good afternoon"));
    saudacao->setFont(Tipo::saudacao());
    resumo->conteudo()->addWidget(saudacao);
    resumo->conteudo()->addSpacing(6);
    auto* frase = new QLabel(QStringLiteral("Your portfolio is up today, led by REITs. Two dividends are due "
                                            "this week and one alert needs a look."));
    // Lets the long sentence break at the stage's width instead of asking for a single very wide
    // line.
    frase->setWordWrap(true);
    frase->setForegroundRole(QPalette::PlaceholderText);
    resumo->conteudo()->addWidget(frase);
    resumo->conteudo()->addSpacing(16);
    resumo->conteudo()->addWidget(linha({ new SeloPalco(QStringLiteral("▲ 0,8%"), 0.8) }));
    pagina.coluna->addWidget(resumo);
    return pagina.fim();
}

std::unique_ptr<QWidget> alocacao(ContextoCena& c)
{
    Pagina pagina;
    auto* navegacao = new NavegacaoJanela(c.padroes, relogioCena(), pagina.w.get());
    CarteiraResposta carteira;
    // The five amounts add up to 184230, so the class chosen below, with 52100, is about 28% of
    // the whole.
    const std::pair<const char*, double> classes[] = { { "Ações", 84210 }, { "FIIs", 52100 },
        { "Renda Fixa", 30500 }, { "Cripto", 9800 }, { "BDRs", 7620 } };
    int i = 0;
    for (const auto& [classe, valor] : classes) {
        Ativo a;
        // The counter goes up before it is used, which gives the tickers T1 to T5, with no
        // repeats.
        a.ticker = QStringLiteral("T%1").arg(++i);
        a.classe = QString::fromUtf8(classe);
        a.valorAtual = valor;
        carteira.ativos.append(a);
    }
    auto* todas = new Secao(QStringLiteral("Allocation"));
    todas->adicionar(new BarraAlocacao(carteira, std::nullopt, std::nullopt, nullptr));
    pagina.coluna->addWidget(todas);
    auto* escolhida = new Secao(QStringLiteral("Allocation, REITs chosen"));
    // The same portfolio with one class picked. The text has to match the spelling in the assets'
    // classe.
    escolhida->adicionar(new BarraAlocacao(carteira, QStringLiteral("FIIs"), std::nullopt, nullptr));
    pagina.coluna->addWidget(escolhida);

    auto* chips = new Secao(QStringLiteral("Flow layout"));
    auto* fluxo = new QWidget;
    auto* layout = new FluxoLayout(6, 6, fluxo);
    // The labels vary in length and together are far wider than the page, so the layout has to
    // break them into rows. The test for "All" goes through string_view to compare the text, since
    // comparing the pointers would not.
    for (const char* t : { "All", "Stocks", "REITs", "Fixed Income", "Funds", "Crypto", "ETFs", "BDRs",
             "Attention needed", "Dividends this week", "Above target", "Below target", "High dividend yield",
             "Near the 52-week low", "Near the 52-week high", "Fixed income maturing", "Sold this month" })
        layout->addWidget(
            new Etiqueta(QString::fromUtf8(t), CarteiraTheme::acaoTexto(), std::string_view(t) == "All"));
    chips->adicionar(fluxo);
    pagina.coluna->addWidget(chips);

    auto* vazio = new Cartao(0);
    // Without a minimum the card would shrink to its message; this leaves the empty state some
    // space.
    vazio->setMinimumHeight(260);
    vazio->conteudo()->addWidget(new VazioCarteira(*navegacao));
    pagina.coluna->addWidget(vazio);
    return pagina.fim();
}

} // namespace

// The pages are 760 wide, which leaves 712 inside the margins of those built on Pagina. The
// heights are set for each page by how much it holds.
QList<Cena> cenasComponentes()
{
    return {
        { QStringLiteral("componentes-cartoes"), QSize(760, 560), cartoes },
        { QStringLiteral("componentes-numeros"), QSize(760, 900), numeros },
        { QStringLiteral("componentes-estados"), QSize(760, 820), estados },
        { QStringLiteral("componentes-bloqueio"), QSize(760, 360), bloqueio },
        { QStringLiteral("componentes-ladoalado"), QSize(760, 420), ladoALado },
        { QStringLiteral("componentes-graficos"), QSize(760, 640), graficos },
        { QStringLiteral("componentes-palco"), QSize(760, 520), palcos },
        { QStringLiteral("componentes-alocacao"), QSize(760, 900), alocacao },
    };
}
