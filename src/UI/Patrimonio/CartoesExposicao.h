#pragma once

#include "Componentes/Cartao.h"
#include "Registros/Composicao.h"
#include "Tokens/DovaTheme.h"

#include <QList>
#include <QString>

#include <optional>

class LinhaComposicao;
class QLabel;

// "Fixed income by index": the fixed-income part split by the server's
// index names, a composition row each.
class CartaoIndexadores final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoIndexadores)

public:
    explicit CartaoIndexadores(QWidget* pai = nullptr);

    void definir(const std::optional<ComposicaoCarteira::Indexadores>& indexadores);
    QList<LinhaComposicao*> linhas() const { return m_linhas; }

private:
    std::optional<std::optional<ComposicaoCarteira::Indexadores>> m_mostrados;
    QList<LinhaComposicao*> m_linhas;
};

// "FGC guarantee": the bonds the deposit guarantee covers, per issuing
// institution, with how much of the per-institution limit each uses.
class CartaoFGC final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoFGC)

public:
    explicit CartaoFGC(QWidget* pai = nullptr);

    void definir(const std::optional<ComposicaoCarteira::FGC>& fgc);

    // The usage bar's colour: loss for "acima", alert for "perto", else gain
    // (compared exactly).
    static CorAdaptativa cor(const std::optional<QString>& alerta);
    // The used share of the limit as a bar fraction: 0 to 1.
    static double fracao(std::optional<double> uso);
    // "42,0% of R$ 250 mil per institution · alert at 80% and 100%".
    static QString rodape(const ComposicaoCarteira::FGC& fgc);
    static QString acimaDoTeto(); // "Covered total above the FGC’s R$ 1 million ceiling."

    QList<LinhaComposicao*> linhas() const { return m_linhas; }
    QLabel* rotuloRodape() const { return m_rodape; }
    QLabel* rotuloTeto() const { return m_teto; }

private:
    std::optional<std::optional<ComposicaoCarteira::FGC>> m_mostrado;
    QList<LinhaComposicao*> m_linhas;
    QLabel* m_rodape = nullptr;
    QLabel* m_teto = nullptr;
};

// "Concentration": how much of the portfolio its largest positions take,
// whether one is above the threshold, and those positions' weights.
class CartaoConcentracao final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoConcentracao)

public:
    struct Modelo {
        std::optional<QString> mensagem;
        QString soma; // "38,2%"
        QString limiar; // "the 5 largest add up to · PETR4 above 20%"
        bool alerta = false;
        QString posicoes; // "PETR4 12,3 · VALE3 9,8"
        bool operator==(const Modelo&) const = default;
    };

    explicit CartaoConcentracao(QWidget* pai = nullptr);

    void definir(const std::optional<ComposicaoCarteira::Concentracao>& concentracao);
    static Modelo modelo(const std::optional<ComposicaoCarteira::Concentracao>& concentracao);

    const Modelo& mostrado() const { return m_mostrado; }

private:
    Modelo m_mostrado;
    bool m_feito = false;
};
