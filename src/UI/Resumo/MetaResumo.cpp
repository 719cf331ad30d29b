/*
 * Shows how far the net worth is along the way to the current goal or milestone, as a title with
 * its percentage, a bar, one sentence and a button to edit the goals. The constructor builds the
 * column once, and atualizar() then fills it from the store's goals and net worth. titulo() and
 * texto() are static and work from their arguments alone. No signal is connected here, so the
 * owner calls atualizar() after a change; the store and the navigation are held by reference and
 * must outlive the widget.
 */
#include "Resumo/MetaResumo.h"

#include "Calculos/Resumo.h"
#include "Componentes/Acessivel.h"
#include "Componentes/BotaoAcao.h"
#include "Componentes/PecasGrafico.h"
#include "Formato/Formato.h"
#include "Formato/Privacidade.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Store/CarteiraStore.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QString MetaResumo::titulo(const ResumoDia::Meta& meta)
{
    const QString valor = Formato::dinheiroCompacto(meta.alvo, false);
    return meta.marco ? QStringLiteral("Next milestone: ") + valor : QStringLiteral("Goal of ") + valor;
}

QString MetaResumo::lembrete()
{
    return QStringLiteral("It’s saved in your account, the same as on iPhone.");
}

QString MetaResumo::texto(const std::optional<ProjecaoMeta>& projecao, bool oculto)
{
    if (!projecao)
        return lembrete();
    // Zero months has to be caught before the pace sentence, which would otherwise read "In about
    // 0 months".
    if (projecao->meses && *projecao->meses == 0)
        return QStringLiteral("Goal reached. Set a new one to keep tracking.");
    // The pace needs both the months and the typical contribution; with one missing, the
    // projection's own notice is used, if it has one. With 14 months and 1500 the sentence starts
    // "In about 14 months, at a pace of R$ 1.500 a month." Hiding values masks the contribution
    // but leaves the months.
    if (projecao->meses && projecao->aporte_tipico) {
        const QString aporte = Formato::dinheiro(*projecao->aporte_tipico, false, oculto);
        const QString ritmo = *projecao->meses == 1
            ? QStringLiteral("In about 1 month, at a pace of %1 a month.").arg(aporte)
            : QStringLiteral("In about %1 months, at a pace of %2 a month.")
                  .arg(*projecao->meses)
                  .arg(aporte);
        return ritmo + QLatin1Char(' ') + lembrete();
    }
    if (projecao->aviso)
        return *projecao->aviso + QLatin1Char(' ') + lembrete();
    return lembrete();
}

MetaResumo::MetaResumo(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai)
    : QWidget(pai), m_store(store)
{
    setObjectName(QStringLiteral("carteira.resumo.meta"));
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(8);

    auto* cabecalho = new QHBoxLayout;
    cabecalho->setSpacing(6);
    const QFont forte = Tipo::fonte(Tipo::Estilo::tituloCartao, Tipo::Peso::bold);
    m_titulo = new QLabel(this);
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setFont(forte);
    Acessivel::definirPapel(m_titulo, QAccessible::Heading);
    m_percentual = new QLabel(this);
    m_percentual->setTextFormat(Qt::PlainText);
    m_percentual->setFont(forte);
    cabecalho->addWidget(m_titulo, 0, Qt::AlignBaseline);
    cabecalho->addStretch(1);
    cabecalho->addWidget(m_percentual, 0, Qt::AlignBaseline);
    coluna->addLayout(cabecalho);

    // The bar draws itself hidden from accessibility; its frame is read.
    m_progresso = new QWidget(this);
    m_progresso->setAccessibleName(QStringLiteral("Progress toward the goal"));
    Acessivel::definirPapel(m_progresso, QAccessible::ProgressBar);
    auto* moldura = new QVBoxLayout(m_progresso);
    moldura->setContentsMargins(0, 0, 0, 0);
    m_barra = new BarraProgressoFita(0, 6, m_progresso);
    moldura->addWidget(m_barra);
    coluna->addWidget(m_progresso);

    m_frase = new QLabel(this);
    m_frase->setTextFormat(Qt::PlainText);
    m_frase->setFont(Tipo::rotulo());
    m_frase->setForegroundRole(QPalette::PlaceholderText);
    m_frase->setWordWrap(true);
    coluna->addWidget(m_frase);

    m_editar = new BotaoAcao(
        QStringLiteral("Edit Goals…"), Tipo::rotulo(),
        [&navegacao] { navegacao.definirFolha(Folha::metas(AbaMetas::patrimonio)); }, this);
    coluna->addWidget(m_editar, 0, Qt::AlignLeft);
    // Comes last because it writes to the labels and the bar created above.
    atualizar();
}

void MetaResumo::atualizar()
{
    // The progress is a fraction: 0.42 fills the bar to 0.42 and is multiplied by 100 for the text
    // "42%". That text also becomes the frame's accessible description.
    const ResumoDia::Meta meta = ResumoDia::meta(m_store.metas(), Resumo::patrimonio(m_store.carteira()));
    m_titulo->setText(titulo(meta));
    const QString pct = Formato::percentual(meta.progresso * 100, 0, false);
    m_percentual->setText(pct);
    m_barra->definirFracao(meta.progresso);
    m_progresso->setAccessibleDescription(pct);
    m_frase->setText(texto(ResumoDia::projecaoValida(m_store.metas()), Privacidade::ativo()));
}
