/*
 * Stacks symbol, title, description and actions in a column whose equal stretches at both ends
 * keep the group centred vertically. The action row starts empty between two stretches of its own,
 * and buttons are added to it after construction.
 */
#include "Componentes/VistaIndisponivel.h"

#include "Base/Texto.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/RotuloQuebrado.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

VistaIndisponivel::VistaIndisponivel(
    const QString& simbolo, const QString& titulo, const QString& descricao, QWidget* pai)
    : QWidget(pai)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(24, 24, 24, 24);
    coluna->setSpacing(0);
    coluna->addStretch(1);

    auto* icone = new IconeSimbolo(simbolo, 44, std::nullopt, this);
    coluna->addWidget(icone, 0, Qt::AlignHCenter);
    coluna->addSpacing(14);

    // A search or a server's message may hold a word longer than the room.
    m_titulo = new RotuloQuebrado(titulo, this);
    // Plain text keeps markup in a search or a server's message from being rendered as formatting.
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setFont(Tipo::fonte(Tipo::Estilo::secao, Tipo::Peso::bold));
    m_titulo->setAlignment(Qt::AlignHCenter);
    m_titulo->setWordWrap(true);
    coluna->addWidget(m_titulo);
    coluna->addSpacing(6);

    m_descricao = new RotuloQuebrado(descricao, this);
    m_descricao->setTextFormat(Qt::PlainText);
    m_descricao->setFont(Tipo::base());
    m_descricao->setForegroundRole(QPalette::PlaceholderText);
    m_descricao->setAlignment(Qt::AlignHCenter);
    m_descricao->setWordWrap(true);
    // An empty description takes no line, though the spacings around it remain. Setting its text
    // later does not show it: the caller must also make it visible.
    m_descricao->setVisible(!descricao.isEmpty());
    coluna->addWidget(m_descricao);
    coluna->addSpacing(16);

    m_acoes = new QHBoxLayout;
    m_acoes->setSpacing(10);
    m_acoes->addStretch(1);
    m_acoes->addStretch(1);
    coluna->addLayout(m_acoes);
    coluna->addStretch(1);
}

void VistaIndisponivel::adicionarAcao(QWidget* acao)
{
    // Inserts before the closing stretch, so buttons stay centred and in the order added: the
    // first goes in at index 1 of 2 items, the second at index 2 of 3.
    m_acoes->insertWidget(m_acoes->count() - 1, acao);
}

QString VistaIndisponivel::tituloSemResultados(const QString& busca)
{
    if (busca.isEmpty())
        return QStringLiteral("No Results");
    // The search by its start: a pasted page of text is no title.
    return QStringLiteral("No Results for “%1”").arg(Texto::abreviado(busca, Texto::Limite::nome));
}

QString VistaIndisponivel::descricaoSemResultados()
{
    return QStringLiteral("Check the spelling or try a new search.");
}
