#pragma once

#include "Componentes/Cartao.h"
#include "Componentes/LinhaAlocacao.h"
#include "Registros/Composicao.h"
#include "Tokens/DovaTheme.h"

#include <QAbstractButton>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class NavegacaoJanela;
class QGridLayout;
class QVBoxLayout;

// "Allocation × goal": each class's share of the portfolio against the
// account's goal, two classes to a line, with the button that opens the goals
// sheet on its allocation tab. A class row shows that class in the inspector.
class CartaoAlocacaoMeta final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoAlocacaoMeta)

public:
    CartaoAlocacaoMeta(NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    // `pesos`: each class's share of the portfolio, in percent, as every
    // other page has it (`Posicoes::classes`); a class it lacks shows the
    // composition's own share.
    void definir(
        const std::optional<ComposicaoCarteira::Alocacao>& alocacao, const QMap<QString, double>& pesos = {});

    // "+2,5", "−1,0", "0,0": one decimal, the minus sign U+2212, "+" above 0.
    static QString textoDesvio(double desvio);
    // With `peso`, the share shown is that one, unrounded, and the deviation
    // is taken from it; the composition's share comes already rounded to
    // two decimals, and rounding it again to one can differ from the share
    // the other pages show (2,25 reads 2,3 where they read 2,2).
    static LinhaAlocacao::Modelo linha(
        const ComposicaoCarteira::Alocacao::Linha& linha, bool temMeta, std::optional<double> peso = std::nullopt);
    static QString acessivel(const ComposicaoCarteira::Alocacao::Linha& linha, std::optional<double> meta,
        double desvio);
    static QString legenda(bool temMeta);
    // A class row's spacing: no padding, the line on its baseline, a share
    // never narrower than a dot.
    static LinhaAlocacao::Medidas medidas();

    QList<LinhaAlocacao*> linhas() const { return m_linhas; }
    QAbstractButton* botao() const { return m_botao; }

private:
    NavegacaoJanela& m_navegacao;
    std::optional<std::pair<std::optional<ComposicaoCarteira::Alocacao>, QMap<QString, double>>> m_mostrada;
    QList<LinhaAlocacao*> m_linhas;
    QAbstractButton* m_botao = nullptr;
};
