#pragma once

#include "Base/Enumeracao.h"

#include <QObject>
#include <QString>

#include <functional>

class Padroes;

// The settings that belong to this computer rather than to the account: what
// the tray shows beside the icon, the window lock, hidden values and whether
// account alerts are posted here. Read from the defaults store once, at
// construction; each assignment writes its key (also when the value is the
// same) and signals only a real change. The hidden-values switch is mirrored
// into `Privacidade`, which every formatting call reads.
class Preferencias final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Preferencias)

public:
    // What the tray's text shows. Exact and case-sensitive: "Reais" is none.
    class TextoBarra final : public Enumeracao::ComTexto<TextoBarra> {
    public:
        enum Caso { percentual, reais, nada };
        static constexpr Enumeracao::Tabela<Caso, 3> textos { {
            { percentual, u"percentual" },
            { reais, u"reais" },
            { nada, u"nada" },
        } };
        using ComTexto::ComTexto;

        QString id() const { return rawValue(); }
    };

    static QString chaveTextoBarra() { return QStringLiteral("carteira.barra.texto"); }
    // An older version's boolean: whether the tray showed the change at all. Read only.
    static QString chaveBarraVariacao() { return QStringLiteral("carteira.barra.variacao"); }
    static QString chaveTravar() { return QStringLiteral("carteira.touchID"); }
    static QString chaveOcultarValores() { return QStringLiteral("carteira.ocultarValores"); }
    static QString chaveAvisosNesteMac() { return QStringLiteral("carteira.avisos.nesteMac"); }

    // Reads the store and sets `Privacidade` to the hidden-values switch. Writes nothing.
    explicit Preferencias(Padroes& padroes, QObject* pai = nullptr);
    ~Preferencias() override;

    TextoBarra textoBarra() const { return m_textoBarra; }
    bool travarComTouchID() const { return m_travar; }
    bool ocultarValores() const { return m_ocultar; }
    bool avisosNesteMac() const { return m_avisosNesteMac; }

    void definirTextoBarra(TextoBarra valor);
    // Turning the lock off is refused (false, nothing written) while the
    // guard says the window is locked: only the lock itself, after the owner
    // proved who they are, turns it off then (`Bloqueio::desligarTrava`).
    bool definirTravarComTouchID(bool valor);
    // Showing values is refused (false, nothing written) while the window is
    // locked; hiding them always goes.
    bool definirOcultarValores(bool valor);
    void definirAvisosNesteMac(bool valor);

    // Installed by the window lock: answers whether the window is locked now.
    void definirGuardaTrava(std::function<bool()> travada);
    // What the lock allows now: showing values only while unlocked.
    bool podeMostrarValores() const;

Q_SIGNALS:
    void textoBarraMudou();
    void travarComTouchIDMudou();
    void ocultarValoresMudou();
    void avisosNesteMacMudou();

private:
    Padroes& m_padroes;
    TextoBarra m_textoBarra = TextoBarra::percentual;
    bool m_travar = false;
    bool m_ocultar = false;
    bool m_avisosNesteMac = true;
    std::function<bool()> m_guardaTrava;
};
