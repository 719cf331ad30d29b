#include "Componentes/VistaIndisponivel.h"

#include "Componentes/IconeSimbolo.h"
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

    m_titulo = new QLabel(titulo, this);
    m_titulo->setTextFormat(Qt::PlainText);
    m_titulo->setFont(Tipo::fonte(Tipo::Estilo::secao, Tipo::Peso::bold));
    m_titulo->setAlignment(Qt::AlignHCenter);
    m_titulo->setWordWrap(true);
    coluna->addWidget(m_titulo);
    coluna->addSpacing(6);

    m_descricao = new QLabel(descricao, this);
    m_descricao->setTextFormat(Qt::PlainText);
    m_descricao->setFont(Tipo::base());
    m_descricao->setForegroundRole(QPalette::PlaceholderText);
    m_descricao->setAlignment(Qt::AlignHCenter);
    m_descricao->setWordWrap(true);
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
    m_acoes->insertWidget(m_acoes->count() - 1, acao);
}

QString VistaIndisponivel::tituloSemResultados(const QString& busca)
{
    if (busca.isEmpty())
        return QStringLiteral("No Results");
    return QStringLiteral("No Results for “%1”").arg(busca);
}

QString VistaIndisponivel::descricaoSemResultados()
{
    return QStringLiteral("Check the spelling or try a new search.");
}
