/*
 * Builds two strips: an error strip that shows a message and hands its two buttons to the caller's
 * callbacks, and a footer that rewrites its line from the store's state whenever the store signals
 * a change.
 */
#include "Janela/Provisorios.h"

#include "Store/CarteiraStore.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>

FaixaErroProvisoria::FaixaErroProvisoria(
    std::function<void()> tentar, std::function<void()> fechar, QWidget* pai)
    : QWidget(pai)
{
    setObjectName(QStringLiteral("carteira.faixaErro"));
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(14, 9, 14, 9);
    linha->setSpacing(10);
    m_mensagem = new QLabel(this);
    // Markup characters in an error message are then shown as they are, not interpreted.
    m_mensagem->setTextFormat(Qt::PlainText);
    m_mensagem->setWordWrap(true);
    // The stretch gives the message all the spare width, where it wraps, while the buttons keep
    // their own size.
    linha->addWidget(m_mensagem, 1);
    auto* botaoTentar = new QPushButton(QStringLiteral("Try Again"), this);
    botaoTentar->setObjectName(QStringLiteral("tentar"));
    linha->addWidget(botaoTentar);
    auto* botaoFechar = new QToolButton(this);
    botaoFechar->setObjectName(QStringLiteral("fechar"));
    botaoFechar->setText(QStringLiteral("✕"));
    botaoFechar->setToolTip(QStringLiteral("Dismiss"));
    botaoFechar->setAccessibleName(QStringLiteral("Dismiss"));
    botaoFechar->setAutoRaise(true);
    linha->addWidget(botaoFechar);
    // Each callback is copied into its connection and called unchecked, so both must be set:
    // calling an empty `std::function` throws.
    connect(botaoTentar, &QPushButton::clicked, this, [tentar] { tentar(); });
    connect(botaoFechar, &QToolButton::clicked, this, [fechar] { fechar(); });
}

void FaixaErroProvisoria::definirMensagem(const QString& mensagem)
{
    m_mensagem->setText(mensagem);
}

QString FaixaErroProvisoria::mensagem() const
{
    return m_mensagem->text();
}

RodapeProvisorio::RodapeProvisorio(CarteiraStore& store, QWidget* pai) : QWidget(pai), m_store(store)
{
    setObjectName(QStringLiteral("carteira.rodape"));
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(0, 0, 0, 0);
    m_texto = new QLabel(this);
    m_texto->setFont(Tipo::legenda());
    // A palette role, not a fixed colour, so the text follows palette changes by itself.
    m_texto->setForegroundRole(QPalette::PlaceholderText);
    linha->addWidget(m_texto, 1);
    connect(&m_store, &CarteiraStore::carregandoMudou, this, &RodapeProvisorio::atualizar);
    connect(&m_store, &CarteiraStore::atualizadoEmMudou, this, &RodapeProvisorio::atualizar);
    connect(&m_store, &CarteiraStore::modoMudou, this, &RodapeProvisorio::atualizar);
    // The signals report changes only, so the first text has to be set here.
    atualizar();
}

void RodapeProvisorio::definirMostrarAtualizado(bool mostrar)
{
    m_mostrarAtualizado = mostrar;
    atualizar();
}

// Rebuilds the whole line each time. Loading in demonstration mode gives "Updating… · Demo data ·
// B3 · information, not investment advice"; otherwise the parts that do not apply drop out with
// their separators.
void RodapeProvisorio::atualizar()
{
    QStringList partes;
    if (m_store.carregando())
        partes << QStringLiteral("Updating…");
    if (m_store.modo() == CarteiraStore::Modo::demonstracao)
        partes << QStringLiteral("Demo data");
    partes << QStringLiteral("B3 · information, not investment advice");
    m_texto->setText(partes.join(QStringLiteral(" · ")));
}
