#pragma once

#include "Base/Enumeracao.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class Aparencia;
class AjustesDesktop;
class DovaSettingsWindowController;
class Padroes;
class QWidget;

// The settings window's tabs, in order; a tab's raw value is its pane's id.
class SettingsTab final : public Enumeracao::ComTexto<SettingsTab> {
public:
    enum Caso { account, general, notifications, support, about };
    static constexpr Enumeracao::Tabela<Caso, 5> textos { {
        { account, u"0" },
        { general, u"1" },
        { notifications, u"2" },
        { support, u"3" },
        { about, u"4" },
    } };
    using ComTexto::ComTexto;

    QString titulo() const; // "Account", "General", "Notifications", "Support", "About"
};

// Opens the settings window: built once, on the tab when one is given (else
// on the remembered one), brought to the front.
using AbrirAjustes = std::function<void(std::optional<SettingsTab>)>;

// STAND-IN for the settings window until its panes exist: the kit's window
// with the five tabs, the appearance choice on General, the kit's About box
// on About, and the other panes naming what will be there. Owned by the
// application.
class AjustesApp final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AjustesApp)

public:
    AjustesApp(Padroes& padroes, Aparencia& aparencia, const AjustesDesktop& desktop, QObject* pai = nullptr);
    ~AjustesApp() override;

    void show(std::optional<SettingsTab> aba = std::nullopt);
    // Null until the first `show`.
    QWidget* janela() const;

private:
    Padroes& m_padroes;
    Aparencia& m_aparencia;
    const AjustesDesktop& m_desktop;
    QPointer<DovaSettingsWindowController> m_janela;
};
