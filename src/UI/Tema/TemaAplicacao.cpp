#include "Tema/TemaAplicacao.h"

#include "Aparencia/Aparencia.h"
#include "Tema/CarteiraTheme.h"
#include "Tema/EstiloAplicacao.h"
#include "Tema/Tipo.h"

#include <QApplication>
#include <QToolTip>

TemaAplicacao::TemaAplicacao(Aparencia& aparencia, QApplication& app, QObject* pai) : QObject(pai), m_app(app)
{
    aplicar(m_app, aparencia.escuro());
    connect(&aparencia, &Aparencia::escuroMudou, this, [this](bool escuro) { aplicar(m_app, escuro); });
}

QPalette TemaAplicacao::paleta(bool escuro)
{
    using namespace CarteiraTheme;
    const auto c = [escuro](const CorAdaptativa& cor) { return escuro ? cor.escuro : cor.claro; };

    const QColor janela = c(fundo());
    const QColor botao = c(escuro ? cartaoInterno() : cartao());
    // The derived bevel colours (light, mid, dark, shadow) come from the button
    // and window colours; the roles the interface reads are set below.
    QPalette p(botao, janela);
    const QColor texto = c(tinta());
    const QColor secundario = c(mudo());
    const QColor destaque = escuro ? DovaTheme::accent() : DovaTheme::accentDeep();

    p.setColor(QPalette::Window, janela);
    p.setColor(QPalette::WindowText, texto);
    p.setColor(QPalette::Base, c(cartao()));
    p.setColor(QPalette::AlternateBase, c(cartaoInterno()));
    p.setColor(QPalette::Text, texto);
    p.setColor(QPalette::Button, botao);
    p.setColor(QPalette::ButtonText, texto);
    p.setColor(QPalette::BrightText, botaoTinta());
    p.setColor(QPalette::Highlight, destaque);
    p.setColor(QPalette::HighlightedText, botaoTinta());
    p.setColor(QPalette::Link, c(acaoTexto()));
    p.setColor(QPalette::LinkVisited, c(acaoTexto()));
    p.setColor(QPalette::ToolTipBase, c(cartao()));
    p.setColor(QPalette::ToolTipText, texto);
    p.setColor(QPalette::PlaceholderText, secundario);

    // Disabled: the text at 0.4 of its opacity, as the kit's controls are,
    // so a disabled toolbar item or field reads as one; a disabled field
    // sits flat on the window.
    QColor apagada = texto;
    apagada.setAlphaF(0.4f);
    for (QPalette::ColorRole papel : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, papel, apagada);
    QColor indicativoApagado = secundario;
    indicativoApagado.setAlphaF(0.4f);
    p.setColor(QPalette::Disabled, QPalette::PlaceholderText, indicativoApagado);
    p.setColor(QPalette::Disabled, QPalette::Base, janela);
    p.setColor(QPalette::Disabled, QPalette::Highlight, secundario);
    return p;
}

void TemaAplicacao::aplicar(QApplication& app, bool escuro)
{
    if (!qobject_cast<EstiloAplicacao*>(app.style()))
        app.setStyle(new EstiloAplicacao);
    app.setFont(Tipo::base());
    const QPalette p = paleta(escuro);
    app.setPalette(p);
    // Tooltips keep a palette and font of their own.
    QToolTip::setPalette(p);
    QToolTip::setFont(Tipo::rotulo());
}
