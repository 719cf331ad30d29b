#pragma once

#include "Api/FalhaServico.h"
#include "Componentes/Adiado.h"
#include "Mercado/Mercado.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QTimer>
#include <QWidget>

#include <optional>

class AjustesDesktop;
class AlocacaoComMeta;
class CarteiraStore;
class ColunasProporcionais;
class LinhaMercado;
class NavegacaoJanela;
class Padroes;
class PalcoResumo;
class PesouHoje;
class QLabel;
class QScrollArea;

// The Overview page: the greeting and date beside the market strip, the
// header stage, and the day's movers beside the allocation against the goal
// (one under the other below 720 points). Before the portfolio is there it
// shows placeholder rows, or the load error with its retry; a portfolio with
// no positions shows the invitation to add one. On the page, Right and Down
// select the next heavier-to-lighter asset class for the inspector, Left and
// Up the previous, and Escape clears the selection.
class ResumoPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ResumoPage)

public:
    enum class Estado { erro, carregando, vazio, conteudo };
    static Estado estadoDe(const CarteiraStore& store);

    // "Terça-feira, 17 de novembro · updated 5 min ago": the day in the
    // user's zone, then the lower-cased last-update phrase when there is one.
    static QString linhaData(const QDateTime& agora, const std::optional<QDateTime>& atualizadoEm,
        const QTimeZone& zona = QTimeZone::systemTimeZone());
    // The class an arrow selects: `passo` +1 or −1 from `atual` in
    // `classes` (heaviest first), stopping at both ends; from no class (or
    // one not listed), +1 gives the heaviest and −1 nothing.
    static std::optional<QString> classeVizinha(
        const QStringList& classes, const std::optional<QString>& atual, int passo);

    ResumoPage(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes,
        const AjustesDesktop& desktop, QWidget* pai = nullptr);
    ~ResumoPage() override;

    Estado estado() const { return m_estado; }
    // The state's view (the content's parts are null in the other states).
    QWidget* vista() const { return m_vista; }
    QLabel* saudacao() const { return m_saudacao; }
    QLabel* data() const { return m_data; }
    LinhaMercado* mercado() const { return m_mercado; }
    PalcoResumo* palco() const { return m_palco; }
    PesouHoje* pesou() const { return m_pesou; }
    AlocacaoComMeta* alocacao() const { return m_alocacao; }
    QWidget* colunas() const { return m_colunas; }

    // The arrow keys' move: +1 (right, down) or −1 (left, up).
    void mover(int passo);

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void seguir();
    void montar(Estado estado);
    QWidget* montarConteudo();
    void atualizarCabecalho();
    void buscarMercado();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Padroes& m_padroes;
    const AjustesDesktop& m_desktop;
    Estado m_estado = Estado::carregando;
    bool m_montada = false;
    QWidget* m_vista = nullptr;
    QScrollArea* m_rolagem = nullptr;
    QLabel* m_saudacao = nullptr;
    QLabel* m_data = nullptr;
    LinhaMercado* m_mercado = nullptr;
    PalcoResumo* m_palco = nullptr;
    PesouHoje* m_pesou = nullptr;
    AlocacaoComMeta* m_alocacao = nullptr;
    QWidget* m_colunas = nullptr;
    QTimer m_relogioTela { this };
    std::optional<Mercado> m_valorMercado;
    TarefaServico<Mercado> m_busca;
    quint64 m_geracao = 0;
    Adiado m_redesenho { this, [this] { seguir(); } };
};
