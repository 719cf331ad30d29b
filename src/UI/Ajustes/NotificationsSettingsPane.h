#pragma once

#include "Api/Avisos.h"
#include "Base/Tarefa.h"
#include "Componentes/Adiado.h"
#include "Store/CarteiraStore.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DovaBotao;
class DovaRowWithControl;
class DovaSection;
class DovaToggleRow;
class Preferencias;
class QLabel;
class TextoEstado;

// One account switch of the Notifications pane.
struct LinhaPrefNotificacao {
    PrefNotificacoes::Chave chave;
    QString titulo;
    QString subtitulo;

    QString id() const { return chave.rawValue(); }
    bool operator==(const LinhaPrefNotificacao&) const = default;
};

// A group of account switches under one header.
struct GrupoPrefNotificacao {
    QString id;
    QString titulo;
    QList<LinhaPrefNotificacao> linhas;

    // The five groups and nine switches, in the pane's order; the amounts
    // switch (`mostrar_valores`) belongs to none.
    static const QList<GrupoPrefNotificacao>& todos();
    bool operator==(const GrupoPrefNotificacao&) const = default;
};

// The settings' Notifications pane: alerts on this computer (with a warning
// when no notification can be shown here), one switch per kind of account
// alert (kept in the account, through the store), the amounts switch and the
// delivery rules. Signed out the account switches are off limits. Each time
// the pane shows it loads the account's switches and asks whether
// notifications can be shown.
class NotificationsSettingsPane final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NotificationsSettingsPane)

public:
    struct Servicos {
        CarteiraStore& store;
        Preferencias& preferencias;
        // Whether notifications can be shown here (a notification service
        // answers); none: they can.
        std::function<TarefaStore<bool>()> podeNotificar;
        // Asks for the right to notify; called when the user turns the
        // alerts on this computer on.
        std::function<void()> pedirPermissao;
    };

    explicit NotificationsSettingsPane(Servicos servicos, QWidget* pai = nullptr);

    // The rows of a group the pane shows: all of them until the account's
    // switches are loaded, then those the server offers, in table order.
    static QList<LinhaPrefNotificacao> linhas(
        const GrupoPrefNotificacao& grupo, const std::optional<PrefNotificacoes>& pref);
    // A switch's value: its stored value, else on for every key but `data_com`.
    static bool valor(PrefNotificacoes::Chave chave, const std::optional<PrefNotificacoes>& pref);
    // Whether the amounts switch shows: until loaded, or while offered.
    static bool mostraValores(const std::optional<PrefNotificacoes>& pref);
    // The sentence under the last section.
    static QString rodape(CarteiraStore::Modo modo, const std::optional<PrefNotificacoes>& pref);

    bool permissaoNegada() const { return m_permissaoNegada; }

    DovaToggleRow* linhaNesteComputador() const { return m_nesteComputador; }
    DovaRowWithControl* linhaPermissao() const { return m_permissao; }
    DovaToggleRow* linha(PrefNotificacoes::Chave chave) const;
    DovaSection* secao(const QString& grupo) const { return m_secoes.value(grupo); }
    QLabel* textoRodape() const { return m_rodape; }
    TextoEstado* textoErro() const { return m_erro; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void atualizar();
    void carregar();
    void verificarPermissao(quint64 geracao);

    Servicos m_servicos;
    Adiado m_redesenho;
    bool m_permissaoNegada = false;
    quint64 m_geracao = 0;
    DovaToggleRow* m_nesteComputador;
    DovaRowWithControl* m_permissao;
    QMap<QString, DovaSection*> m_secoes;
    QMap<PrefNotificacoes::Chave, DovaToggleRow*> m_linhas;
    TextoEstado* m_erro;
    QLabel* m_rodape;
};
