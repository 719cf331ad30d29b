/*
 * Fills the About pane with the program's own name, tagline and links, shown by one DovaAboutView
 * that takes up the whole pane without margins.
 */
#include "Ajustes/AboutSettingsPane.h"

#include "Ajustes/DocumentosCarteira.h"
#include "Sobre/DovaAboutView.h"

#include <QVBoxLayout>

DovaAboutInfo AboutSettingsPane::info(const QString& versao)
{
    return { QStringLiteral("Dova Carteira"), QStringLiteral("Your portfolio, dividends and news in the tray."),
        versao, QStringLiteral("carteira"), {}, {}, {} };
}

AboutSettingsPane::AboutSettingsPane(DovaAbridor abrir, DovaLanguage lingua, Atualizacoes atualizacoes, QWidget* pai)
    : QWidget(pai)
{
    setObjectName(QStringLiteral("ajustes.sobre"));
    const DovaAboutInfo dados = info(DovaAboutInfo::bundleVersion());
    DovaAboutView::Atualizacoes linha;
    // Set even with no search to run, since the view leaves out its update row when this is empty;
    // a press then does nothing.
    linha.onCheckForUpdates = [procurar = std::move(atualizacoes.procurar)] {
        if (procurar)
            procurar();
    };
    linha.canCheckForUpdates = atualizacoes.podeProcurar;
    // dados is read twice in this call, in no fixed order, so it must not be moved.
    m_vista = new DovaAboutView(
        dados, lingua, DocumentosCarteira::links(dados.links(lingua)), std::move(abrir), std::move(linha), this);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->addWidget(m_vista);
}

AboutSettingsPane::AboutSettingsPane(DovaAbridor abrir, DovaLanguage lingua, QWidget* pai)
    : AboutSettingsPane(std::move(abrir), lingua, Atualizacoes(), pai)
{
}
