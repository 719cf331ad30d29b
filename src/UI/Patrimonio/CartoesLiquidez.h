#pragma once

#include "Componentes/Cartao.h"
#include "Registros/Ativo.h"
#include "Registros/Composicao.h"
#include "Tokens/DovaTheme.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class LinhaComposicao;
class NavegacaoJanela;

// How much of the portfolio turns into cash, and when: three equal cards
// (redeemable within 2 days, waiting for a maturity, funds and others), each
// with its amount, its share and a bar in its colour.
class CartoesLiquidez final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartoesLiquidez)

public:
    struct Modelo {
        QString titulo;
        bool temValor = false;
        QString valor; // the amount, or "—"
        QString linha; // "12,5% · stocks, Treasury…", or "Nothing in this range"
        double fracao = 0;
        CorAdaptativa cor;
        bool operator==(const Modelo&) const = default;
    };

    explicit CartoesLiquidez(QWidget* pai = nullptr);

    // `rapidos`: the tickers the first card counts (Treasury bonds), whose
    // maturities the second card's detail leaves out.
    void definir(const std::optional<ComposicaoCarteira::Liquidez>& liquidez,
        const std::optional<ComposicaoCarteira::Vencimentos>& vencimentos, const QSet<QString>& rapidos = {});

    static QList<Modelo> modelos(const std::optional<ComposicaoCarteira::Liquidez>& liquidez,
        const std::optional<ComposicaoCarteira::Vencimentos>& vencimentos, bool oculto,
        const QSet<QString>& rapidos = {});
    // "CDB Banco X, 5 jan 2027": the first maturity's name (else its ticker)
    // and its day with the year, of a holding that waits for its maturity
    // (not one of `rapidos`); none without such a maturity.
    static std::optional<QString> proximoVencimento(
        const std::optional<ComposicaoCarteira::Vencimentos>& vencimentos, const QSet<QString>& rapidos = {});
    // A Treasury bond: sold back any day, so it is quick redemption even
    // though it has a maturity.
    static bool resgateRapido(const Ativo& ativo);
    // A maturity's day with the year ("5 jan 2027"), or the text as sent
    // when it is no day.
    static QString dataVencimento(const QString& data);

    const QList<Modelo>& mostrados() const { return m_mostrados; }

private:
    QList<Modelo> m_mostrados;
    bool m_feito = false;
};

// "Maturities": the fixed-income maturities the server reports for the next
// 12 months; a row shows its asset in the inspector.
class CartaoVencimentos final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoVencimentos)

public:
    explicit CartaoVencimentos(NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    void definir(const std::optional<ComposicaoCarteira::Vencimentos>& vencimentos);
    QList<LinhaComposicao*> linhas() const { return m_linhas; }

private:
    NavegacaoJanela& m_navegacao;
    std::optional<std::optional<ComposicaoCarteira::Vencimentos>> m_mostrados;
    QList<LinhaComposicao*> m_linhas;
};
