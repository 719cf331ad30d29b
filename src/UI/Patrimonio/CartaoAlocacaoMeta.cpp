/*
 * Lays out class rows with their shares and goals, and rebuilds them whole when the figures
 * change. definir compares the input with what is shown, empties the layout and puts back the
 * heading with its button, the rows and the legend. linha turns each composition row into the
 * texts, bar fractions and colours its widget draws. Clicks on a row or the button go to the
 * NavegacaoJanela given at construction, which is held by reference and must outlive the card.
 */
#include "Patrimonio/CartaoAlocacaoMeta.h"

#include "Calculos/Posicoes.h"

#include "Componentes/BotaoAcao.h"
#include "Componentes/Secao.h"
#include "Formato/Formato.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/TextoCartao.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Percent to a bar fraction from 0 to 1: 37.5 gives 0.375 and 140 gives 1. Zero, negative,
// infinite and NaN values give 0.
double parteAlocacao(double x)
{
    if (!std::isfinite(x) || x <= 0)
        return 0;
    return std::min(x, 100.0) / 100.0;
}

} // namespace

CartaoAlocacaoMeta::CartaoAlocacaoMeta(NavegacaoJanela& navegacao, QWidget* pai)
    : Cartao(20, pai), m_navegacao(navegacao)
{
    conteudo()->setSpacing(14);
    // Nothing is recorded as shown yet, so this first call gets past the comparison in definir and
    // builds the empty card.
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
    const QString nome = Posicoes::nomeClasse(linha.classe);
    if (!meta)
        return nome + QStringLiteral(", ") + atual;
    return QStringLiteral("%1, %2, goal %3, off by %4 points")
        .arg(nome, atual, Formato::percentual(*meta, 0, false), Formato::numero(desvio, 1));
}

LinhaAlocacao::Modelo CartaoAlocacaoMeta::linha(
    const ComposicaoCarteira::Alocacao::Linha& recebida, bool temMeta, std::optional<double> peso)
{
    ComposicaoCarteira::Alocacao::Linha l = recebida;
    // A non-finite weight is ignored. The deviation is redone only where the class has a goal: a
    // weight of 27.4 against a goal of 30 gives −2.6, whatever the composition said.
    if (peso && std::isfinite(*peso)) {
        l.atual = *peso;
        if (l.meta)
            l.desvio = *peso - *l.meta;
    }
    LinhaAlocacao::Modelo m;
    m.classe = l.classe;
    m.nome = Posicoes::nomeClasse(l.classe);
    m.desvioSemibold = true;
    m.atual = Formato::percentual(l.atual, 1, false);
    m.fracaoAtual = parteAlocacao(l.atual);
    const double desvio = l.desvio.value_or(0);
    std::optional<double> meta;
    // An account with goals may have none for this class, which then counts as a goal of 0.
    // Without goals, the goal text, deviation text and goal fraction keep the model's defaults.
    if (temMeta) {
        meta = l.meta.value_or(0);
        m.meta = QStringLiteral("goal ") + Formato::percentual(*meta, 0, false);
        m.desvio = textoDesvio(desvio);
        m.fracaoMeta = parteAlocacao(*meta);
    }
    // na_meta decides before the sign: a class the composition marks as on its goal is muted,
    // though its deviation is still written.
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

LinhaAlocacao::Medidas CartaoAlocacaoMeta::medidas()
{
    LinhaAlocacao::Medidas m;
    m.minimoPreenchido = 4;
    return m;
}

void CartaoAlocacaoMeta::definir(
    const std::optional<ComposicaoCarteira::Alocacao>& alocacao, const QMap<QString, double>& pesos)
{
    // The same input keeps the existing rows, and with them a keyboard focus that a rebuild would
    // lose.
    if (m_mostrada && m_mostrada->first == alocacao && m_mostrada->second == pesos)
        return;
    m_mostrada = std::pair(alocacao, pesos);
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
            // Copied for the click handler, which can run after the local list is gone.
            const QString classe = linhas.at(i).classe;
            const auto peso = pesos.constFind(classe);
            auto* l = new LinhaAlocacao(
                linha(linhas.at(i), temMeta, peso != pesos.cend() ? std::optional<double>(*peso) : std::nullopt),
                medidas(), false, this);
            l->setFocusPolicy(Qt::StrongFocus);
            connect(l, &QAbstractButton::clicked, this,
                [this, classe] { m_navegacao.selecionar(ContextoInspector::classe(classe)); });
            grade->addWidget(l, int(i / 2), int(i % 2), Qt::AlignTop);
            m_linhas.append(l);
        }
        conteudo()->addLayout(grade);
    }
    conteudo()->addWidget(new TextoCartao(legenda(temMeta), Tipo::legenda(), TextoCartao::Tom::secundario, true, this));
}
