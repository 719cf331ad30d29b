#pragma once

#include "Enderecos/DovaAbridor.h"
#include "Sobre/DovaAboutInfo.h"
#include "Textos/DovaLanguage.h"

#include <QWidget>

class DovaAboutView;

// The settings' About pane: the kit's About page for this program (icon,
// name, tagline, version, the maker's links with the program's own privacy
// policy and terms, the developer line). No update framework exists here,
// so it has no update row.
class AboutSettingsPane final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutSettingsPane)

public:
    AboutSettingsPane(DovaAbridor abrir, DovaLanguage lingua, QWidget* pai = nullptr);

    // The program's About data for a version text.
    static DovaAboutInfo info(const QString& versao);

    DovaAboutView* vista() const { return m_vista; }

private:
    DovaAboutView* m_vista;
};
