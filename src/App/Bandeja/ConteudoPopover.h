#pragma once

#include "Api/FalhaServico.h"
#include "Componentes/Adiado.h"
#include "Registros/Carteira.h"
#include "Registros/Evolucao.h"

#include <QList>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

class BotaoPrincipal;
class CarteiraStore;
class CurvaPopover;
class ErroCarregamento;
class Etiqueta;
class LinhaProvento;
class Preferencias;
class QLabel;
class QStackedLayout;
class QVBoxLayout;
class LinhaRedigida;
class Redigido;
class SinoAvisos;

// "Analyze with Your AI" ("Your AI" compact): copies the AI-analysis text of
// the portfolio, with a note under the button. Off while there is no
// position.
class BotaoAnaliseIA final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BotaoAnaliseIA)

public:
    BotaoAnaliseIA(CarteiraStore& store, bool compacto, QWidget* pai = nullptr);

    static QString ajuda(); // "Copies your portfolio, ready to paste …"

private:
    void seguir();

    CarteiraStore& m_store;
};

// What the tray popover shows: while signed out the compact sign-in
// invitation; otherwise the day at a glance (net worth and today's change,
// the six-month curve, the two largest rises and falls of the day, the next
// three payments, the alerts bell) over "Open Portfolio" and the AI button.
// Built once, at the popover's first opening, it follows the store and the
// hidden-values switch by itself, and asks for the six-month evolution again
// after every refresh of the store. Return opens the window.
class ConteudoPopover final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConteudoPopover)

public:
    static constexpr int margem = 18;
    static constexpr int maximoMovimentos = 2;
    static constexpr int maximoPagamentos = 3;

    // What the popover's buttons do; each closes the popover first itself
    // where it should (the shell's window and alert commands).
    struct Acoes {
        std::function<void()> abrirJanela; // close, then the window on its page
        std::function<void()> abrirAvisos; // close, then the window on Alerts
    };

    // Today's biggest moves: listed positions with a live change, two that
    // rose most and two that fell most, ties in portfolio order.
    struct Movimentos {
        QList<Ativo> subiram;
        QList<Ativo> cairam;
    };
    static Movimentos movimentos(const CarteiraResposta& carteira);

    // The day-change line: "+R$ 1.234" (or "R$ •••") and "(+0,85%)", or
    // only "—" without a change to show; `sinal` colours the whole line.
    struct LinhaDia {
        QString valor;
        QString percentual;
        double sinal = 0;
        bool operator==(const LinhaDia&) const = default;
    };
    static LinhaDia linhaDia(const CarteiraResposta& carteira, bool oculto);

    ConteudoPopover(CarteiraStore& store, Preferencias& preferencias, QWidget* convite, Acoes acoes,
        QWidget* pai = nullptr);
    ~ConteudoPopover() override;

    QWidget* convite() const { return m_convite; }
    QWidget* resumo() const { return m_resumo; }
    // The view on show.
    QWidget* atual() const;

    // The signed-in view's parts.
    SinoAvisos* sino() const { return m_sino; }
    Etiqueta* selo() const { return m_selo; }
    QLabel* atualizado() const { return m_atualizado; }
    QLabel* patrimonio() const { return m_patrimonio; }
    QLabel* valorDia() const { return m_valorDia; }
    QLabel* percentualDia() const { return m_percentualDia; }
    QLabel* sufixoDia() const { return m_sufixoDia; }
    QWidget* curva() const { return m_blocoCurva; }
    CurvaPopover* desenhoCurva() const { return m_curva; }
    QLabel* semMovimentos() const { return m_semMovimentos; }
    // The move rows' texts, "PETR4 +2,50%", per column.
    QStringList linhasSubiram() const { return linhas(0); }
    QStringList linhasCairam() const { return linhas(1); }
    QLabel* total12m() const { return m_total12m; }
    QLabel* avisoProventos() const { return m_avisoProventos; }
    // The placeholder of a payment row while the dividends have not arrived.
    LinhaRedigida* exemploProvento() const { return m_exemploProvento; }
    QList<LinhaProvento*> pagamentos() const;
    Redigido* grupo() const { return m_grupo; }
    ErroCarregamento* erro() const { return m_erro; }
    BotaoPrincipal* abrir() const { return m_abrir; }
    BotaoAnaliseIA* analise() const { return m_analise; }
    const QList<EvolucaoResposta::Mes>& serie() const { return m_serie; }

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    QStringList linhas(int coluna) const;
    QWidget* montarResumo();
    QWidget* montarCabecalho(QWidget* pai);
    QWidget* montarHoje(QWidget* pai);
    QWidget* montarProventos(QWidget* pai);
    void atualizar();
    void atualizarHora(const QDateTime& agora);
    void atualizarMovimentos(const CarteiraResposta& carteira);
    void atualizarProventos(const QDateTime& agora, bool oculto);
    void carregarSerie();
    void abrirJanela();

    CarteiraStore& m_store;
    Preferencias& m_preferencias;
    Acoes m_acoes;
    QStackedLayout* m_pilha;
    QWidget* m_convite;
    QWidget* m_resumo;

    QWidget* m_tituloErro = nullptr;
    ErroCarregamento* m_erro = nullptr;
    QVBoxLayout* m_colunaResumo = nullptr;
    Redigido* m_grupo = nullptr;
    SinoAvisos* m_sino = nullptr;
    Etiqueta* m_selo = nullptr;
    QLabel* m_atualizado = nullptr;
    QLabel* m_patrimonio = nullptr;
    QWidget* m_cabecalho = nullptr;
    QLabel* m_valorDia = nullptr;
    QLabel* m_percentualDia = nullptr;
    QLabel* m_sufixoDia = nullptr;
    QWidget* m_blocoCurva = nullptr;
    CurvaPopover* m_curva = nullptr;
    QLabel* m_semMovimentos = nullptr;
    QVBoxLayout* m_colunas[2] = { nullptr, nullptr };
    QLabel* m_total12m = nullptr;
    QLabel* m_avisoProventos = nullptr;
    LinhaRedigida* m_exemploProvento = nullptr;
    QVBoxLayout* m_linhasProventos = nullptr;
    BotaoPrincipal* m_abrir = nullptr;
    BotaoAnaliseIA* m_analise = nullptr;

    QList<EvolucaoResposta::Mes> m_serie;
    TarefaServico<EvolucaoResposta> m_busca;
    quint64 m_geracao = 0;
    QTimer m_relogioTela { this };
    Adiado m_redesenho { this, [this] { atualizar(); } };
};
