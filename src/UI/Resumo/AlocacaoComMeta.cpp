#include "Resumo/AlocacaoComMeta.h"

#include "Calculos/Posicoes.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BarraAlocacao.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/FormaPronta.h"
#include "Componentes/FundoLinha.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/Secao.h"
#include "Formato/Formato.h"
#include "Janela/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// LinhaAlocacaoMeta

LinhaAlocacaoMeta::Barra LinhaAlocacaoMeta::barra(int atual, qint64 meta, double largura)
{
    const double w = std::max(0.0, largura);
    const double a = std::clamp(double(atual), 0.0, 100.0);
    const double m = std::clamp(double(meta), 0.0, 100.0);
    return { a * w / 100, std::max(m * w / 100 - larguraMarca / 2, 0.0) };
}

QString LinhaAlocacaoMeta::diferenca(qint64 d)
{
    if (d == 0)
        return QStringLiteral("0");
    if (d > 0)
        return QStringLiteral("+%1").arg(d);
    return QStringLiteral("−%1").arg(-d);
}

LinhaAlocacaoMeta::CorDiferenca LinhaAlocacaoMeta::corDiferenca(qint64 d)
{
    if (d >= 1)
        return CorDiferenca::acima;
    if (d == 0)
        return CorDiferenca::igual;
    return CorDiferenca::abaixo;
}

QString LinhaAlocacaoMeta::acessivel(const ResumoDia::LinhaAlocacao& linha)
{
    return QStringLiteral("%1: %2, goal %3")
        .arg(Posicoes::nomeClasse(linha.classe), Formato::percentual(linha.atual, 0, false),
            Formato::percentual(double(linha.meta), 0, false));
}

LinhaAlocacaoMeta::LinhaAlocacaoMeta(const ResumoDia::LinhaAlocacao& linha, bool selecionada, QWidget* pai)
    : QAbstractButton(pai), m_linha(linha), m_selecionada(selecionada)
{
    m_nome.definir(Posicoes::nomeClasse(linha.classe), Tipo::rotulo());
    m_atual.definir(
        Formato::percentual(linha.atual, 0, false), Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold));
    m_meta.definir(
        QStringLiteral("goal %1").arg(Formato::percentual(double(linha.meta), 0, false)), Tipo::rotulo());
    m_diferenca.definir(diferenca(qint64(linha.atual) - linha.meta), Tipo::rotulo());
    setText(m_nome.texto());
    setAccessibleName(acessivel(linha));
    Acessivel::definirSelecionado(this, selecionada);
    setToolTip(AlocacaoComMeta::ajuda());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(std::ceil(sizeHint().height())));
}

double LinhaAlocacaoMeta::alturaTexto() const
{
    return std::max({ m_nome.altura(), m_atual.altura(), ponto });
}

QSize LinhaAlocacaoMeta::sizeHint() const
{
    const double largura = 2 * lados + ponto + espaco + m_nome.larguraNatural() + espaco + espaco
        + m_atual.larguraNatural() + espaco + m_meta.larguraNatural() + espaco
        + std::max(larguraDiferenca, m_diferenca.larguraNatural());
    return { int(std::ceil(largura)), int(std::ceil(2 * topo + alturaTexto() + espacoBarra + alturaBarra)) };
}

QSize LinhaAlocacaoMeta::minimumSizeHint() const
{
    const QSize s = sizeHint();
    return { int(std::ceil(s.width() - m_nome.larguraNatural())), s.height() };
}

void LinhaAlocacaoMeta::resizeEvent(QResizeEvent*)
{
    const double resto = width() - (sizeHint().width() - m_nome.larguraNatural());
    m_nome.limitar(std::max(0.0, resto));
}

void LinhaAlocacaoMeta::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    FundoLinha::pintar(p, *this, rect(), 6, m_selecionada);
    const QColor corClasse = CarteiraTheme::corDaClasse(m_linha.classe);
    const double h = alturaTexto();
    const auto y = [&](const TextoLinha& t) { return topo + (h - t.altura()) / 2; };
    const QColor primaria = PrimeiroPlano::primario(*this);
    const QColor secundaria = PrimeiroPlano::secundario(*this);
    double x = lados;
    FormaPronta::circulo(p, QPointF(x, topo + (h - ponto) / 2), ponto, corClasse);
    x += ponto + espaco;
    m_nome.desenhar(p, QPointF(x, y(m_nome)), primaria);

    QColor corDif = secundaria;
    switch (corDiferenca(qint64(m_linha.atual) - m_linha.meta)) {
    case CorDiferenca::acima:
        corDif = CarteiraTheme::alerta().em(*this);
        break;
    case CorDiferenca::igual:
        break;
    case CorDiferenca::abaixo:
        corDif = CarteiraTheme::acaoTexto().em(*this);
        break;
    }
    double fim = width() - lados;
    m_diferenca.desenhar(p, QPointF(fim - m_diferenca.largura(), y(m_diferenca)), corDif);
    fim -= std::max(larguraDiferenca, m_diferenca.larguraNatural()) + espaco;
    m_meta.desenhar(p, QPointF(fim - m_meta.largura(), y(m_meta)), secundaria);
    fim -= m_meta.largura() + espaco;
    m_atual.desenhar(p, QPointF(fim - m_atual.largura(), y(m_atual)), primaria);

    const double larguraBarra = width() - 2 * lados;
    const double yBarra = topo + h + espacoBarra;
    const Barra b = barra(m_linha.atual, m_linha.meta, larguraBarra);
    p.setPen(Qt::NoPen);
    const double yTrilho = yBarra + (alturaBarra - alturaTrilho) / 2;
    p.setBrush(CarteiraTheme::controle().em(*this));
    p.drawRoundedRect(QRectF(lados, yTrilho, larguraBarra, alturaTrilho), alturaTrilho / 2, alturaTrilho / 2);
    if (b.larguraAtual > 0) {
        p.setBrush(corClasse);
        p.drawRoundedRect(
            QRectF(lados, yTrilho, b.larguraAtual, alturaTrilho), alturaTrilho / 2, alturaTrilho / 2);
    }
    p.fillRect(QRectF(lados + b.xMarca, yBarra, larguraMarca, alturaBarra), CarteiraTheme::tinta().em(*this));
}

// AlocacaoComMeta

QString AlocacaoComMeta::ajuda()
{
    return QStringLiteral("Show the class in the inspector");
}

QString AlocacaoComMeta::nota()
{
    return QStringLiteral("The mark is your account’s goal, the same as on iPhone.");
}

std::optional<QString> AlocacaoComMeta::classeSelecionada(const NavegacaoJanela& navegacao)
{
    const std::optional<NavegacaoJanela::Contexto> c = navegacao.contexto();
    if (!c)
        return std::nullopt;
    if (const auto* classe = c->como<ContextoInspector::Classe>())
        return classe->nome;
    return std::nullopt;
}

AlocacaoComMeta::AlocacaoComMeta(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai)
    : Cartao(22, pai), m_store(store), m_navegacao(navegacao)
{
    setObjectName(QStringLiteral("carteira.resumo.alocacao"));
    conteudo()->setSpacing(14);
    m_cabecalho = new CabecalhoSecao(QStringLiteral("Allocation"), std::nullopt,
        AcaoSecao { QStringLiteral("See breakdown"), [this] { m_navegacao.ir(Pagina::patrimonio); } },
        Tipo::tituloCartao(), this);
    conteudo()->addWidget(m_cabecalho);
    for (auto sinal : { &CarteiraStore::carteiraMudou, &CarteiraStore::metasMudou })
        connect(&m_store, sinal, this, [this] { m_redesenho.pedir(); });
    connect(&m_navegacao, &NavegacaoJanela::contextoMudou, this, [this] { m_redesenho.pedir(); });
    montar();
}

void AlocacaoComMeta::alternar(const QString& classe)
{
    if (classeSelecionada(m_navegacao) == classe)
        m_navegacao.selecionar(std::nullopt);
    else
        m_navegacao.selecionar(NavegacaoJanela::Contexto::classe(classe));
}

void AlocacaoComMeta::montar()
{
    QWidget* anterior = m_corpo;
    m_linhas.clear();
    m_nota = nullptr;
    m_barra = nullptr;
    m_definirMeta = nullptr;
    m_corpo = new QWidget(this);
    auto* coluna = new QVBoxLayout(m_corpo);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(14);

    const std::optional<QString> selecionada = classeSelecionada(m_navegacao);
    const QList<ResumoDia::LinhaAlocacao> linhas
        = ResumoDia::alocacaoComMeta(m_store.carteira(), m_store.metaAlocacao());
    if (!linhas.isEmpty()) {
        auto* lista = new QVBoxLayout;
        lista->setSpacing(12);
        for (const ResumoDia::LinhaAlocacao& l : linhas) {
            auto* linha = new LinhaAlocacaoMeta(l, selecionada == l.classe, m_corpo);
            connect(linha, &QAbstractButton::clicked, this, [this, c = l.classe] { alternar(c); });
            lista->addWidget(linha);
            m_linhas.append(linha);
        }
        coluna->addLayout(lista);
        m_nota = new QLabel(nota(), m_corpo);
        m_nota->setTextFormat(Qt::PlainText);
        m_nota->setFont(Tipo::rotulo());
        m_nota->setForegroundRole(QPalette::PlaceholderText);
        m_nota->setWordWrap(true);
        coluna->addWidget(m_nota);
    } else {
        m_barra = new BarraAlocacao(
            m_store.carteira(), selecionada, ajuda(), [this](const QString& classe) { alternar(classe); },
            m_corpo);
        coluna->addWidget(m_barra);
        m_definirMeta = new BotaoAcao(
            QStringLiteral("Set Goal…"), Tipo::rotulo(),
            [this] { m_navegacao.definirFolha(Folha::metas(AbaMetas::alocacao)); }, m_corpo);
        coluna->addWidget(m_definirMeta, 0, Qt::AlignLeft);
    }
    coluna->addStretch(1);
    // Replaced in the same turn and shown at once: no frame without it.
    delete anterior;
    conteudo()->addWidget(m_corpo);
    m_corpo->show();
}
