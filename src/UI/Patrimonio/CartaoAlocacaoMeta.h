#pragma once

#include "Componentes/Cartao.h"
#include "Componentes/TextoLinha.h"
#include "Registros/Composicao.h"
#include "Tokens/DovaTheme.h"

#include <QAbstractButton>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class BarraCapsula;
class NavegacaoJanela;
class QGridLayout;
class QVBoxLayout;

// One class of the allocation card: its dot, name, current share and, with
// a goal, "goal 25%" and the deviation in points over a bar of the share
// with the goal's tick. The whole row is a button.
class LinhaAlocacaoPatrimonio final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaAlocacaoPatrimonio)

public:
    struct Modelo {
        QString classe;
        QString atual; // "27,5%"
        std::optional<QString> meta; // "goal 25%"
        std::optional<QString> desvio; // "+2,5"
        CorAdaptativa corDesvio;
        double fracaoAtual = 0; // 0 to 1
        std::optional<double> fracaoMeta;
        QString acessivel;
        bool operator==(const Modelo&) const = default;
    };

    static constexpr double espacoLinha = 6;
    static constexpr double marca = 8;

    LinhaAlocacaoPatrimonio(const Modelo& modelo, std::function<void()> acao, QWidget* pai = nullptr);

    const Modelo& modelo() const { return m_modelo; }
    BarraCapsula* barra() const { return m_barra; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    double alturaTexto() const;

    Modelo m_modelo;
    TextoLinha m_nome;
    TextoLinha m_atual;
    std::optional<TextoLinha> m_meta;
    std::optional<TextoLinha> m_desvio;
    BarraCapsula* m_barra;
};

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
    static LinhaAlocacaoPatrimonio::Modelo linha(const ComposicaoCarteira::Alocacao::Linha& linha, bool temMeta);
    static QString acessivel(const ComposicaoCarteira::Alocacao::Linha& linha, std::optional<double> meta,
        double desvio);
    static QString legenda(bool temMeta);

    QList<LinhaAlocacaoPatrimonio*> linhas() const { return m_linhas; }
    QAbstractButton* botao() const { return m_botao; }

private:
    NavegacaoJanela& m_navegacao;
    std::optional<std::optional<ComposicaoCarteira::Alocacao>> m_mostrada;
    QList<LinhaAlocacaoPatrimonio*> m_linhas;
    QAbstractButton* m_botao = nullptr;
};
