/*
 * Builds one of two layouts once, at construction, and wires its retry button to the caller's
 * callback. Both branches must set `m_mensagem` and `m_tentar`, since the connection at the end
 * and the accessors use them whichever form was chosen. The form cannot change afterwards.
 */
#include "Componentes/ErroCarregamento.h"

#include "Componentes/BotaoPrincipal.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/VistaIndisponivel.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ErroCarregamento::ErroCarregamento(
    const QString& mensagem, bool compacto, std::function<void()> tentar, QWidget* pai)
    : QWidget(pai), m_compacto(compacto)
{
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    if (compacto) {
        coluna->setSpacing(8);
        auto* linha = new QHBoxLayout;
        linha->setSpacing(6);
        // Top alignment keeps the symbol beside the first line when the message wraps.
        linha->addWidget(
            new IconeSimbolo(QStringLiteral("exclamationmark.triangle.fill"), 14, std::nullopt, this), 0,
            Qt::AlignTop);
        m_mensagem = new QLabel(mensagem, this);
        // Markup in the message is shown literally, not rendered.
        m_mensagem->setTextFormat(Qt::PlainText);
        m_mensagem->setWordWrap(true);
        m_mensagem->setFont(Tipo::rotulo());
        m_mensagem->setForegroundRole(QPalette::PlaceholderText);
        linha->addWidget(m_mensagem, 1);
        coluna->addLayout(linha);
        m_tentar = new QPushButton(QStringLiteral("Try Again"), this);
        m_tentar->setFont(DovaFonte::fonte(BotaoPrincipalEscuro::tamanhoFonte(TamanhoBase::small)));
        coluna->addWidget(m_tentar, 0, Qt::AlignLeft);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    } else {
        coluna->setSpacing(0);
        auto* vista
            = new VistaIndisponivel(QStringLiteral("exclamationmark.triangle"), mensagem, descricao(), this);
        // In the full form the label is the notice's own, so it lives only as long as `vista`.
        m_mensagem = vista->titulo();
        m_tentar = new QPushButton(QStringLiteral("Try Again"), vista);
        vista->adicionarAcao(m_tentar);
        coluna->addWidget(vista);
    }
    // The connection owns the callback, so the caller need not keep it; with an empty one a click
    // does nothing.
    connect(m_tentar, &QPushButton::clicked, this, [tentar = std::move(tentar)] {
        if (tentar)
            tentar();
    });
}

QString ErroCarregamento::descricao()
{
    return QStringLiteral("Check your connection and try again.");
}
