#pragma once

#include "Componentes/Adiado.h"
#include "Registros/Proventos.h"
#include "Store/CarteiraStore.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

class BlocoAtencao;
class MetaResumo;
class NavegacaoJanela;
class Preferencias;
class ProximoPagamento;
class QScrollArea;

// What the inspector column shows on the Overview page while nothing is
// selected there: the day's attention items (when there are any), the
// progress toward the net-worth goal and the next dividend payments. It
// keeps the store's 7-day news summary fresh (the material facts come from
// it), asking again after every refresh of the store. With `preferencias`
// it follows the hidden-values switch by itself.
class InspectorResumo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorResumo)

public:
    static constexpr int maximoPagamentos = 3;
    static constexpr qint64 diasNoticias = 7;

    // The payments the panel shows: the first three still to come.
    static QList<EventoProvento> pagamentos(const ProventosResposta& proventos, const QDateTime& agora);

    InspectorResumo(CarteiraStore& store, NavegacaoJanela& navegacao, Preferencias* preferencias = nullptr,
        QWidget* pai = nullptr);
    ~InspectorResumo() override;

    // Null when absent (no attention item).
    BlocoAtencao* atencao() const { return m_atencao; }
    MetaResumo* meta() const { return m_meta; }
    ProximoPagamento* proximos() const { return m_proximos; }
    QScrollArea* rolagem() const { return m_rolagem; }

    // Draws everything again now (the hidden-values switch changed).
    void atualizar();

private:
    void montar();
    void pedirNoticias();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    QScrollArea* m_rolagem;
    QWidget* m_interior = nullptr;
    BlocoAtencao* m_atencao = nullptr;
    MetaResumo* m_meta = nullptr;
    ProximoPagamento* m_proximos = nullptr;
    TarefaStore<Vazio> m_noticias;
    Adiado m_redesenho { this, [this] { montar(); } };
};
