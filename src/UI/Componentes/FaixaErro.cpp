/*
 * Lays out an error strip with a message and two buttons, and paints its tinted background behind
 * them. Each button only runs the callback it was given: the strip neither hides nor deletes
 * itself, so dismissing it is up to the caller. The message can be replaced later without
 * rebuilding the row.
 */
#include "Componentes/FaixaErro.h"

#include "Componentes/BotaoPrincipal.h"
#include "Componentes/IconeSimbolo.h"
#include "Componentes/PrimeiroPlano.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/Tipo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

FaixaErro::FaixaErro(
    const QString& mensagem, std::function<void()> tentar, std::function<void()> fechar, QWidget* pai)
    : QWidget(pai)
{
    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(14, 9, 14, 9);
    linha->setSpacing(10);

    linha->addWidget(
        new IconeSimbolo(QStringLiteral("exclamationmark.triangle.fill"), 15, CarteiraTheme::alerta(), this));

    m_mensagem = new QLabel(mensagem, this);
    // Replacement messages are shown as plain text too, since the format stays with the label.
    m_mensagem->setTextFormat(Qt::PlainText);
    m_mensagem->setWordWrap(true);
    m_mensagem->setFont(Tipo::rotulo());
    // The stretch gives spare width to the message, which pushes both buttons to the trailing
    // edge.
    linha->addWidget(m_mensagem, 1);

    m_tentar = new QPushButton(QStringLiteral("Try Again"), this);
    m_tentar->setFont(DovaFonte::fonte(BotaoPrincipalEscuro::tamanhoFonte(TamanhoBase::small)));
    linha->addWidget(m_tentar);

    m_fechar = new BotaoSimbolo(QStringLiteral("xmark"), 10, this);
    m_fechar->setToolTip(QStringLiteral("Dismiss"));
    m_fechar->setAccessibleName(QStringLiteral("Dismiss"));
    linha->addWidget(m_fechar);

    // Each callback is moved into its connection and lives as long as it does; an empty one makes
    // the click do nothing.
    connect(m_tentar, &QPushButton::clicked, this, [tentar = std::move(tentar)] {
        if (tentar)
            tentar();
    });
    connect(m_fechar, &QToolButton::clicked, this, [fechar = std::move(fechar)] {
        if (fechar)
            fechar();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void FaixaErro::definirMensagem(const QString& mensagem)
{
    m_mensagem->setText(mensagem);
}

void FaixaErro::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor alerta = CarteiraTheme::alerta().em(*this);
    p.setPen(Qt::NoPen);
    p.setBrush(PrimeiroPlano::comOpacidade(alerta, 0.1));
    p.drawRoundedRect(QRectF(rect()), raio, raio);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(PrimeiroPlano::comOpacidade(alerta, 0.22), 1));
    // A 1-point pen straddles its path, so insetting by half a point keeps the whole border inside
    // the widget. The radius shrinks by the same half to keep the corners parallel to the fill's.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), raio - 0.5, raio - 0.5);
}
