#include "Bandeja/ConteudoPopover.h"

#include "Bandeja/StatusItemController.h"
#include "Calculos/Resumo.h"
#include "Formato/Formato.h"
#include "Store/CarteiraStore.h"
#include "Store/Preferencias.h"
#include "Tema/Tipo.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

ConteudoPopover::ConteudoPopover(CarteiraStore& store, Preferencias& preferencias, QWidget* convite,
    std::function<void()> abrirJanela, QWidget* pai)
    : QWidget(pai), m_store(store), m_preferencias(preferencias), m_pilha(new QStackedLayout(this)),
      m_convite(convite), m_resumo(new QWidget(this)), m_patrimonio(new QLabel), m_dia(new QLabel)
{
    m_convite->setParent(this);
    m_pilha->addWidget(m_convite);

    auto* coluna = new QVBoxLayout(m_resumo);
    coluna->setContentsMargins(20, 20, 20, 20);
    coluna->setSpacing(8);
    auto* titulo = new QLabel(QStringLiteral("Dova Carteira"));
    titulo->setFont(Tipo::fonte(Tipo::Estilo::secao));
    coluna->addWidget(titulo);
    m_patrimonio->setObjectName(QStringLiteral("carteira.popover.patrimonio"));
    m_patrimonio->setFont(Tipo::fonte(Tipo::Estilo::titulo, Tipo::Peso::semibold));
    coluna->addWidget(m_patrimonio);
    m_dia->setObjectName(QStringLiteral("carteira.popover.dia"));
    coluna->addWidget(m_dia);
    coluna->addStretch(1);
    auto* abrir = new QPushButton(QStringLiteral("Open Portfolio"));
    connect(abrir, &QPushButton::clicked, this, [abrirJanela] {
        if (abrirJanela)
            abrirJanela();
    });
    coluna->addWidget(abrir, 0, Qt::AlignRight);
    m_pilha->addWidget(m_resumo);

    connect(&m_store, &CarteiraStore::modoMudou, this, &ConteudoPopover::atualizar);
    connect(&m_store, &CarteiraStore::carteiraMudou, this, &ConteudoPopover::atualizar);
    connect(&m_preferencias, &Preferencias::ocultarValoresMudou, this, &ConteudoPopover::atualizar);
    atualizar();
}

QWidget* ConteudoPopover::atual() const
{
    return m_pilha->currentWidget();
}

void ConteudoPopover::atualizar()
{
    if (m_store.modo() == CarteiraStore::Modo::semConta) {
        m_pilha->setCurrentWidget(m_convite);
        return;
    }
    m_pilha->setCurrentWidget(m_resumo);
    const CarteiraResposta& carteira = m_store.carteira();
    const bool oculto = m_preferencias.ocultarValores();
    m_patrimonio->setText(Formato::dinheiro(Resumo::patrimonio(carteira), true, oculto));
    const auto dia = StatusItemController::texto(carteira, Preferencias::TextoBarra::percentual, oculto);
    m_dia->setText(dia ? QStringLiteral("Today %1").arg(*dia) : QString());
}
