#pragma once

#include "Calculos/ResumoDiaMeta.h"

#include <QString>
#include <QWidget>

#include <optional>

class BarraProgressoFita;
class BotaoAcao;
class CarteiraStore;
class NavegacaoJanela;
class QLabel;

// The goal summary of the Overview's inspector: the goal (or the next
// automatic milestone) with the share reached, a thin progress bar, one
// sentence on the pace to the goal, and "Edit Goals…".
class MetaResumo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MetaResumo)

public:
    // "Goal of R$ 500 mil" or "Next milestone: R$ 200 mil"; the amount is
    // never hidden.
    static QString titulo(const ResumoDia::Meta& meta);
    // The sentence under the bar for a usable projection (or none).
    static QString texto(const std::optional<ProjecaoMeta>& projecao, bool oculto);
    static QString lembrete(); // "It’s saved in your account, the same as on iPhone."

    MetaResumo(CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    QLabel* rotuloTitulo() const { return m_titulo; }
    QLabel* percentual() const { return m_percentual; }
    BarraProgressoFita* barra() const { return m_barra; }
    // The bar's frame, read as the progress with its percentage.
    QWidget* progresso() const { return m_progresso; }
    QLabel* frase() const { return m_frase; }
    BotaoAcao* editar() const { return m_editar; }

    void atualizar();

private:
    CarteiraStore& m_store;
    QLabel* m_titulo;
    QLabel* m_percentual;
    QWidget* m_progresso;
    BarraProgressoFita* m_barra;
    QLabel* m_frase;
    BotaoAcao* m_editar;
};
