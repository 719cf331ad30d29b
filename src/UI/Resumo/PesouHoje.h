#pragma once

#include "Base/Enumeracao.h"
#include "Calculos/ResumoDia.h"
#include "Componentes/Adiado.h"
#include "Componentes/Cartao.h"
#include "Componentes/TextoLinha.h"
#include "Mercado/TopMovimentos.h"
#include "Navegacao/Contexto.h"
#include "Store/CarteiraStore.h"

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <optional>

class BotaoAcao;
class NavegacaoJanela;
class Padroes;
class QLabel;
class QVBoxLayout;
class SeletorSegmentado;

// One position's row in the day's movers: its name, its weight, a bar of
// what it moved the net worth by against the largest of the list, the
// amount in reais and the day's change. Read as one element.
class LinhaImpacto final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaImpacto)

public:
    static constexpr double altura = 36;
    static constexpr double lados = 4;
    static constexpr double espaco = 10;
    static constexpr double larguraNome = 72;
    // In a narrow room the name gives way first, down to this.
    static constexpr double larguraNomeMinima = 56;
    static constexpr double larguraPeso = 78;
    static constexpr double larguraValor = 84;
    static constexpr double larguraVariacao = 64;

    struct Textos {
        QString nome;
        QString peso; // "weight 8,2%", empty without a weight
        QString valor; // "+R$ 120", "−R$ 45", "R$ •••"
        double sinal = 0; // the amount's sign colours it, hidden or not
        QString variacao; // "▲ 1,25%"
        bool operator==(const Textos&) const = default;
    };
    static Textos textos(const ResumoDia::Barra& barra, const QString& titulo, bool oculto);

    LinhaImpacto(const ResumoDia::Barra& barra, const QString& titulo, double escala, bool selecionada,
        QWidget* pai = nullptr);

    const ResumoDia::Barra& barra() const { return m_barra; }
    const Textos& textosAtuais() const { return m_textos; }
    bool selecionada() const { return m_selecionada; }
    double escala() const { return m_escala; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    // Every column but the name's, with the sides and gaps.
    double larguraSemNome() const;

    ResumoDia::Barra m_barra;
    double m_escala;
    bool m_selecionada;
    Textos m_textos;
    // The weight and amount columns: their widths, or wider where the
    // interface face needs it for a usual figure.
    double m_larguraPeso;
    double m_larguraValor;
    // The name's room at the current width (set on resize).
    double m_larguraNome = larguraNome;
    TextoLinha m_nome;
    TextoLinha m_peso;
    TextoLinha m_valor;
    TextoLinha m_variacao;
};

// One mover of the market: the ticker (with a dot when the user holds it),
// the company or position name, and the day's change.
class LinhaMovimentoMercado final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaMovimentoMercado)

public:
    static constexpr double altura = 36;
    static constexpr double lados = 4;
    static constexpr double espaco = 12;
    static constexpr double larguraTicker = 72;
    static constexpr double ponto = 6;

    // `posicao` is the user's position in that ticker, when there is one.
    LinhaMovimentoMercado(const TopMovimentosResposta::Movimentacao& mover,
        const std::optional<Ativo>& posicao, bool selecionada, QWidget* pai = nullptr);

    bool naCarteira() const { return m_naCarteira; }
    bool selecionada() const { return m_selecionada; }
    const QString& ticker() const { return m_ticker.texto(); }
    const QString& subtitulo() const { return m_subtitulo.texto(); }
    const QString& variacao() const { return m_variacao.texto(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    bool m_naCarteira;
    bool m_selecionada;
    double m_delta;
    TextoLinha m_ticker;
    TextoLinha m_subtitulo;
    TextoLinha m_variacao;
};

// The Overview card of what weighed most today, in two scopes the user
// picks and the program remembers: the portfolio (the five positions whose
// change moved the net worth most in reais) or the market (the five listed
// assets that moved most, fetched anew after every refresh of the store).
// A row of a held asset shows it in the inspector; a second click clears it.
class PesouHoje final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PesouHoje)

public:
    class Escopo final : public Enumeracao::ComTexto<Escopo> {
    public:
        enum Caso { carteira, mercado };
        static constexpr Enumeracao::Tabela<Caso, 2> textos { {
            { carteira, u"carteira" },
            { mercado, u"mercado" },
        } };
        using ComTexto::ComTexto;

        QString rotulo() const; // "Portfolio", "Market"
    };

    static QString chave(); // "carteira.resumo.movimentos"
    // The stored scope: the market only for exactly "mercado".
    static Escopo escopoDe(const std::optional<QString>& bruto);
    // Largest absolute change first (none counts as 0); ties keep the answer's order.
    static QList<TopMovimentosResposta::Movimentacao> ordenar(
        QList<TopMovimentosResposta::Movimentacao> lista);
    static QString textoVazio(); // "No moves yet."

    PesouHoje(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes, QWidget* pai = nullptr);
    ~PesouHoje() override;

    Escopo escopo() const;
    const QList<TopMovimentosResposta::Movimentacao>& mercado() const { return m_mercado; }
    const std::optional<QString>& rotuloMercado() const { return m_rotuloMercado; }

    QLabel* titulo() const { return m_titulo; }
    SeletorSegmentado* seletor() const { return m_seletor; }
    // The rows on show, top to bottom (impact or market rows).
    QList<QAbstractButton*> linhas() const;
    // The portfolio footer's parts; null in the market scope.
    QLabel* contagem() const { return m_contagem; }
    BotaoAcao* verNaCarteira() const { return m_verNaCarteira; }
    QLabel* vazio() const { return m_vazio; }
    QLabel* legenda() const { return m_legenda; }

private:
    void escolher(const QString& bruto);
    void buscar();
    void montar();
    void seguirSelecao();
    std::optional<ContextoInspector> contextoDaPagina() const;
    void montarCarteira();
    void montarMercado();
    void alternar(const QString& ticker);
    QLabel* rotulo(const QString& texto, const QFont& fonte);

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Padroes& m_padroes;
    QLabel* m_titulo;
    SeletorSegmentado* m_seletor;
    QWidget* m_corpo = nullptr;
    QVBoxLayout* m_colunaCorpo;
    QLabel* m_contagem = nullptr;
    BotaoAcao* m_verNaCarteira = nullptr;
    QLabel* m_vazio = nullptr;
    QLabel* m_legenda = nullptr;
    QList<QAbstractButton*> m_linhas;

    QList<TopMovimentosResposta::Movimentacao> m_mercado;
    std::optional<QString> m_rotuloMercado;
    TarefaServico<TopMovimentosResposta> m_busca;
    quint64 m_geracao = 0;
    Adiado m_redesenho { this, [this] { montar(); } };
    // The selection the rows show: a change of context builds them anew only
    // when it changes that (not on the way to another page and back).
    std::optional<ContextoInspector> m_contextoMontado;
    Adiado m_selecao { this, [this] { seguirSelecao(); } };
    // A refresh asks again once per turn, and not while the page is out of
    // sight (then once it shows).
    Adiado m_novaBusca { this, [this] { buscar(); } };
};
