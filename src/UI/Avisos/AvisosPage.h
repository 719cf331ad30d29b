#pragma once

#include "Avisos/AvisosCalc.h"
#include "Componentes/Adiado.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class CarteiraStore;
class LinhaAviso;
class NavegacaoJanela;
class Preferencias;
class QStackedLayout;
class RolagemPagina;
class Secao;
class VistaIndisponivel;

// The Alerts page: the account's alerts in sections of one São Paulo day,
// newest first, each row opening where its alert points. While the server
// offers no alerts, or none came, a notice says so. When the list (or the
// empty notice) shows, and again whenever a new alert heads it, the page tags
// the alerts still unseen as "Unread" for the rest of the visit and tells the
// store they were seen: all of them when the server counts unseen alerts the
// list lacks, else by their ids, so an alert that reached the server after
// the last load is not marked seen before anyone saw it. It redraws once per
// turn of the event loop when the alerts, their availability or the
// hidden-values switch change.
class AvisosPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AvisosPage)

public:
    enum class Estado { indisponivel, vazio, lista };

    AvisosPage(CarteiraStore& store, NavegacaoJanela& navegacao, Preferencias& preferencias,
        AvisosCalc::Calendario calendario = AvisosCalc::Calendario::padrao(), QWidget* pai = nullptr);
    ~AvisosPage() override;

    static Estado estadoPara(const CarteiraStore& store);
    static QString tituloIndisponivel(); // "Alerts aren’t available yet"
    static QString descricaoIndisponivel();
    static QString tituloVazio(); // "No alerts in the last 30 days"
    static QString descricaoVazio();

    Estado estado() const { return m_estado; }
    // The ids tagged "Unread" on this visit.
    const QSet<QString>& novos() const { return m_novos; }
    // What shows: the notice, or the sections and their rows in order.
    VistaIndisponivel* aviso() const { return m_aviso; }
    RolagemPagina* rolagem() const { return m_rolagem; }
    const QList<Secao*>& secoes() const { return m_secoes; }
    const QList<LinhaAviso*>& linhas() const { return m_linhas; }

    // Runs the pending redraw now (tests, the screenshots).
    void renderizarAgora();

protected:
    void showEvent(QShowEvent* evento) override;

private:
    // What the list was last drawn from.
    struct Modelo {
        QList<AvisosCalc::Dia> dias;
        QSet<QString> novos;
        bool oculto = false;
        bool operator==(const Modelo&) const = default;
    };

    void renderizar();
    void mostrarAviso(const QString& titulo, const QString& descricao);
    void marcarVistos();
    void montarLista(const Modelo& modelo);

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Preferencias& m_preferencias;
    AvisosCalc::Calendario m_calendario;
    Estado m_estado = Estado::indisponivel;
    QSet<QString> m_novos;
    // The first alert's id when the alerts were last marked seen (empty for
    // an empty list); none until the page shows them.
    std::optional<QString> m_marcadoCom;
    QStackedLayout* m_pilha;
    VistaIndisponivel* m_aviso = nullptr;
    RolagemPagina* m_rolagem = nullptr;
    std::optional<Modelo> m_modelo;
    QList<Secao*> m_secoes;
    QList<LinhaAviso*> m_linhas;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
