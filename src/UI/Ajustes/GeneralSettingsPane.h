#pragma once

#include "Textos/DovaLanguage.h"

#include <QWidget>

#include <functional>

class Aparencia;
class AutenticadorDono;
class Bloqueio;
class DovaBotao;
class DovaPicker;
class DovaSection;
class DovaToggleRow;
class Padroes;
class Preferencias;

// The settings' General pane: the appearance, what the tray icon's tooltip
// tells of today's change, hidden values, the window lock (only where the system can check the
// computer's owner) and the introduction again. Every control writes its
// setting at once and follows it when it changes elsewhere (the menu's Hide
// Values). Behind the window's lock, values stay hidden and turning the lock
// off asks for the owner first.
class GeneralSettingsPane final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GeneralSettingsPane)

public:
    struct Servicos {
        Preferencias& preferencias;
        Bloqueio& bloqueio;
        // Whether the system offers a fingerprint (the lock's words).
        const AutenticadorDono& autenticador;
        Padroes& padroes;
        Aparencia& aparencia;
        std::function<void()> mostrarIntroducao;
        std::function<DovaLanguage()> lingua = &DovaLanguage::current;
    };

    explicit GeneralSettingsPane(Servicos servicos, QWidget* pai = nullptr);

    // The row of what the tray icon's tooltip tells: "In the tray icon’s
    // tooltip", "Shown when you point at the icon, like +0,8% or +R$ 1.204."
    static QString tituloBarra();
    static QString subtituloBarra();
    // The lock's row, by what the system offers: "Require your password …"
    // or the fingerprint's words.
    static QString tituloTrava(bool digital);
    static QString subtituloTrava(bool digital);
    // "Your amounts become ••• (Ctrl+Shift+H). Quotes stay visible."
    static QString subtituloOcultar();

    DovaPicker* seletorBarra() const { return m_barra; }
    DovaToggleRow* linhaOcultar() const { return m_ocultar; }
    DovaToggleRow* linhaTrava() const { return m_trava; }
    DovaSection* secaoTrava() const { return m_secaoTrava; }
    DovaBotao* botaoIntroducao() const { return m_introducao; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void atualizar();
    void verificarTrava();

    Servicos m_servicos;
    DovaPicker* m_barra;
    DovaToggleRow* m_ocultar;
    DovaToggleRow* m_trava;
    DovaSection* m_secaoTrava;
    DovaBotao* m_introducao;
    bool m_travaDisponivel = false;
};
