#include "Ajustes/DovaSettingsPage.h"

#include "Ajustes/DovaSettingsMetrics.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The page's column asks for its full width, so the centring layout gives it
// the whole room up to its maximum.
class Coluna final : public QWidget {
public:
    explicit Coluna(QWidget* pai) : QWidget(pai) { }

    QSize sizeHint() const override
    {
        QSize tamanho = QWidget::sizeHint();
        tamanho.setWidth(DovaSettingsMetrics::pageMaxWidth);
        return tamanho;
    }
};

} // namespace

DovaSettingsPage::DovaSettingsPage(QWidget* pai) : QScrollArea(pai)
{
    setObjectName(QStringLiteral("dova.settings.page"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(false);

    auto* fundo = new QWidget;
    fundo->setObjectName(QStringLiteral("dova.settings.page.content"));
    fundo->setAutoFillBackground(false);
    auto* centro = new QHBoxLayout(fundo);
    const int margem = DovaSettingsMetrics::contentHorizontalPadding;
    centro->setContentsMargins(margem, margem, margem, margem);
    centro->setSpacing(0);

    // Centred at its maximum width on a wide page; on a narrow one, the whole
    // width less the padding.
    m_coluna = new Coluna(fundo);
    m_coluna->setObjectName(QStringLiteral("dova.settings.page.column"));
    m_coluna->setMaximumWidth(DovaSettingsMetrics::pageMaxWidth);
    m_coluna->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pilha = new QVBoxLayout(m_coluna);
    m_pilha->setContentsMargins(0, 0, 0, 0);
    m_pilha->setSpacing(DovaSettingsMetrics::rowSpacing);
    m_pilha->addStretch(1);
    centro->addWidget(m_coluna, 0, Qt::AlignHCenter);

    setWidget(fundo);
}

void DovaSettingsPage::adicionar(QWidget* secao)
{
    if (!secao)
        return;
    secao->setParent(m_coluna);
    m_pilha->insertWidget(m_pilha->count() - 1, secao);
}
