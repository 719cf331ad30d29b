#include "Patrimonio/CartaoAlocacaoMeta.h"

#include "Componentes/Acessivel.h"
#include "Componentes/BarraCapsula.h"
#include "Componentes/PrimeiroPlano.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/Secao.h"
#include "Formato/Formato.h"
#include "Janela/NavegacaoJanela.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

double parteAlocacao(double x)
{
    if (!std::isfinite(x) || x <= 0)
        return 0;
    return std::min(x, 100.0) / 100.0;
}

} // namespace

LinhaAlocacaoPatrimonio::LinhaAlocacaoPatrimonio(const Modelo& modelo, std::function<void()> acao, QWidget* pai)
    : QAbstractButton(pai), m_modelo(modelo), m_nome(modelo.classe, Tipo::rotulo()),
      m_atual(modelo.atual, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold))
{
    if (modelo.meta)
        m_meta.emplace(*modelo.meta, Tipo::rotulo());
    if (modelo.desvio)
        m_desvio.emplace(*modelo.desvio, Tipo::fonte(Tipo::Estilo::rotulo, Tipo::Peso::semibold));
    setAccessibleName(modelo.acessivel);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_barra = new BarraCapsula(8, CorAdaptativa { CarteiraTheme::corDaClasse(modelo.classe),
                                       CarteiraTheme::corDaClasse(modelo.classe) },
        this);
    m_barra->definir({ modelo.fracaoAtual, 4, false }, modelo.fracaoMeta);
    connect(this, &QAbstractButton::clicked, this, [acao = std::move(acao)] {
        if (acao)
            acao();
    });
}

double LinhaAlocacaoPatrimonio::alturaTexto() const
{
    return std::max(m_nome.altura(), m_atual.altura());
}

QSize LinhaAlocacaoPatrimonio::sizeHint() const
{
    double w = marca + espacoLinha + m_nome.larguraNatural() + espacoLinha + m_atual.larguraNatural();
    if (m_meta)
        w += espacoLinha + m_meta->larguraNatural();
    if (m_desvio)
        w += espacoLinha + m_desvio->larguraNatural();
    return { int(std::ceil(w)), int(std::ceil(alturaTexto() + espacoLinha + m_barra->sizeHint().height())) };
}

QSize LinhaAlocacaoPatrimonio::minimumSizeHint() const
{
    return { 10, sizeHint().height() };
}

void LinhaAlocacaoPatrimonio::resizeEvent(QResizeEvent*)
{
    double direita = m_atual.larguraNatural();
    if (m_meta)
        direita += espacoLinha + m_meta->larguraNatural();
    if (m_desvio)
        direita += espacoLinha + m_desvio->larguraNatural();
    m_nome.limitar(std::max(0.0, width() - marca - 2 * espacoLinha - direita));
    const int topo = int(std::ceil(alturaTexto() + espacoLinha));
    m_barra->setGeometry(0, topo, width(), m_barra->sizeHint().height());
}

void LinhaAlocacaoPatrimonio::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double base = m_nome.ascendente();
    p.setPen(Qt::NoPen);
    p.setBrush(CarteiraTheme::corDaClasse(m_modelo.classe));
    p.drawEllipse(QRectF(0, base - marca, marca, marca));
    const QColor primaria = PrimeiroPlano::primario(*this);
    const QColor secundaria = PrimeiroPlano::secundario(*this);
    m_nome.desenhar(p, QPointF(marca + espacoLinha, 0), primaria);
    double x = width();
    if (m_desvio) {
        x -= m_desvio->larguraNatural();
        m_desvio->desenhar(p, QPointF(x, base - m_desvio->ascendente()), m_modelo.corDesvio.em(*this));
        x -= espacoLinha;
    }
    if (m_meta) {
        x -= m_meta->larguraNatural();
        m_meta->desenhar(p, QPointF(x, base - m_meta->ascendente()), secundaria);
        x -= espacoLinha;
    }
    x -= m_atual.larguraNatural();
    m_atual.desenhar(p, QPointF(x, base - m_atual.ascendente()), primaria);
    if (hasFocus()) {
        p.setPen(QPen(CarteiraTheme::anelFoco(palette()), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(-0, 0, 0, 0).adjusted(1, 1, -1, -1), 4, 4);
    }
}

CartaoAlocacaoMeta::CartaoAlocacaoMeta(NavegacaoJanela& navegacao, QWidget* pai)
    : Cartao(20, pai), m_navegacao(navegacao)
{
    conteudo()->setSpacing(14);
    definir(std::nullopt);
}

QString CartaoAlocacaoMeta::textoDesvio(double desvio)
{
    QString t = Formato::numero(desvio, 1);
    t.replace(u'-', QChar(0x2212));
    if (desvio > 0)
        t.prepend(u'+');
    return t;
}

QString CartaoAlocacaoMeta::acessivel(
    const ComposicaoCarteira::Alocacao::Linha& linha, std::optional<double> meta, double desvio)
{
    const QString atual = Formato::percentual(linha.atual, 1, false);
    if (!meta)
        return linha.classe + QStringLiteral(", ") + atual;
    return QStringLiteral("%1, %2, goal %3, off by %4 points")
        .arg(linha.classe, atual, Formato::percentual(*meta, 0, false), Formato::numero(desvio, 1));
}

LinhaAlocacaoPatrimonio::Modelo CartaoAlocacaoMeta::linha(const ComposicaoCarteira::Alocacao::Linha& l, bool temMeta)
{
    LinhaAlocacaoPatrimonio::Modelo m;
    m.classe = l.classe;
    m.atual = Formato::percentual(l.atual, 1, false);
    m.fracaoAtual = parteAlocacao(l.atual);
    const double desvio = l.desvio.value_or(0);
    std::optional<double> meta;
    if (temMeta) {
        meta = l.meta.value_or(0);
        m.meta = QStringLiteral("goal ") + Formato::percentual(*meta, 0, false);
        m.desvio = textoDesvio(desvio);
        m.fracaoMeta = parteAlocacao(*meta);
    }
    if (l.na_meta.value_or(false))
        m.corDesvio = CarteiraTheme::mudo();
    else
        m.corDesvio = desvio > 0 ? CarteiraTheme::alerta() : CarteiraTheme::acaoTexto();
    m.acessivel = acessivel(l, meta, desvio);
    return m;
}

QString CartaoAlocacaoMeta::legenda(bool temMeta)
{
    return temMeta ? QStringLiteral("Orange = above the goal · blue = below · tick = your account’s goal")
                   : QStringLiteral("Set a goal for each class to see how far you are from it.");
}

void CartaoAlocacaoMeta::definir(const std::optional<ComposicaoCarteira::Alocacao>& alocacao)
{
    if (m_mostrada && *m_mostrada == alocacao)
        return;
    m_mostrada = alocacao;
    esvaziar(conteudo());
    m_linhas.clear();

    const bool temMeta = alocacao && alocacao->tem_meta.value_or(false);
    AcaoSecao acao { temMeta ? QStringLiteral("Edit Goal…") : QStringLiteral("Set Goal…"),
        [this] { m_navegacao.definirFolha(Folha::metas(AbaMetas::alocacao)); } };
    auto* cabecalho = new CabecalhoSecao(QStringLiteral("Allocation × goal"), std::nullopt, acao, Tipo::tituloCartao(), this);
    m_botao = cabecalho->acao();
    conteudo()->addWidget(cabecalho);

    const QList<ComposicaoCarteira::Alocacao::Linha> linhas
        = alocacao ? alocacao->linhas : QList<ComposicaoCarteira::Alocacao::Linha> {};
    if (linhas.isEmpty()) {
        conteudo()->addWidget(new TextoCartao(
            QStringLiteral("Not enough history yet."), Tipo::base(), TextoCartao::Tom::secundario, true, this));
    } else {
        auto* grade = new QGridLayout;
        grade->setHorizontalSpacing(28);
        grade->setVerticalSpacing(14);
        grade->setColumnStretch(0, 1);
        grade->setColumnStretch(1, 1);
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const QString classe = linhas.at(i).classe;
            auto* l = new LinhaAlocacaoPatrimonio(linha(linhas.at(i), temMeta),
                [this, classe] { m_navegacao.selecionar(ContextoInspector::classe(classe)); }, this);
            grade->addWidget(l, int(i / 2), int(i % 2), Qt::AlignTop);
            m_linhas.append(l);
        }
        conteudo()->addLayout(grade);
    }
    conteudo()->addWidget(new TextoCartao(legenda(temMeta), Tipo::legenda(), TextoCartao::Tom::secundario, true, this));
}
