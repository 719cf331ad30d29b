#pragma once

#include "Enderecos/DovaAbridor.h"
#include "Sobre/DovaAboutInfo.h"
#include "Textos/DovaLanguage.h"

#include <QWidget>

#include <functional>

class DovaAboutView;

// The settings' About pane: the kit's About page for this program (icon,
// name, tagline, version, the update row, the maker's links with the
// program's own privacy policy and terms, the developer line). The update
// row is always there; its button works only while an updater can check,
// which none can here: the system's software updates bring new versions.
class AboutSettingsPane final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutSettingsPane)

public:
    struct Atualizacoes {
        std::function<void()> procurar; // none: the button does nothing
        bool podeProcurar = false;
    };

    AboutSettingsPane(DovaAbridor abrir, DovaLanguage lingua, Atualizacoes atualizacoes, QWidget* pai = nullptr);
    // With the button never enabled.
    AboutSettingsPane(DovaAbridor abrir, DovaLanguage lingua, QWidget* pai = nullptr);

    // The program's About data for a version text.
    static DovaAboutInfo info(const QString& versao);

    DovaAboutView* vista() const { return m_vista; }

private:
    DovaAboutView* m_vista;
};
