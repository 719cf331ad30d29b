#pragma once

#include "Componentes/Cartao.h"
#include "Componentes/LinhaAlocacao.h"
#include "Registros/Composicao.h"
#include "Tokens/DovaTheme.h"

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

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

    void definir(const std::optional<ComposicaoCarteira::Alocacao>& alocacao);

    // "+2,5", "−1,0", "0,0": one decimal, the minus sign U+2212, "+" above 0.
    static QString textoDesvio(double desvio);
    static LinhaAlocacao::Modelo linha(const ComposicaoCarteira::Alocacao::Linha& linha, bool temMeta);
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
    std::optional<std::optional<ComposicaoCarteira::Alocacao>> m_mostrada;
    QList<LinhaAlocacao*> m_linhas;
    QAbstractButton* m_botao = nullptr;
};
