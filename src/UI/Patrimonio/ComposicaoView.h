#pragma once

#include "Componentes/Adiado.h"
#include "Registros/Composicao.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <optional>

class CarteiraStore;
class CartaoAlocacaoMeta;
class CartaoConcentracao;
class CartaoFGC;
class CartaoIndexadores;
class CartaoProximoAporte;
class CartaoVencimentos;
class CartoesLiquidez;
class NavegacaoJanela;
class PatrimonioDados;
class QLabel;
class QVBoxLayout;

// The "Composition" section of the Net worth page: allocation against goal
// and the next contribution, the liquidity cards, then maturities, indexers,
// FGC and concentration, all from the composition the page data hold; or
// one card saying the composition is loading, failed or is not there.
class ComposicaoView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ComposicaoView)

public:
    ComposicaoView(CarteiraStore& store, NavegacaoJanela& navegacao, PatrimonioDados& dados, int pausaAporteMs = 500,
        QWidget* pai = nullptr);

    // The next-contribution card's goal flag and goal map from the allocation block.
    static bool temMeta(const std::optional<ComposicaoCarteira::Alocacao>& alocacao);
    static QMap<QString, double> meta(const std::optional<ComposicaoCarteira::Alocacao>& alocacao);
    // The placeholder's text; none while loading (a progress indicator).
    static std::optional<QString> textoSemComposicao(bool carregando, bool falhou);

    CartaoAlocacaoMeta* alocacao() const { return m_alocacao; }
    CartaoProximoAporte* proximoAporte() const { return m_proximo; }
    CartoesLiquidez* liquidez() const { return m_liquidez; }
    CartaoVencimentos* vencimentos() const { return m_vencimentos; }
    CartaoIndexadores* indexadores() const { return m_indexadores; }
    CartaoFGC* fgc() const { return m_fgc; }
    CartaoConcentracao* concentracao() const { return m_concentracao; }
    // The placeholder card, while no composition is held.
    QWidget* espera() const { return m_espera; }

private:
    void renderizar();

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    PatrimonioDados& m_dados;
    int m_pausaAporte;
    QVBoxLayout* m_corpo;
    QWidget* m_cartoes = nullptr;
    QWidget* m_espera = nullptr;
    std::optional<QString> m_textoEspera;
    CartaoAlocacaoMeta* m_alocacao = nullptr;
    CartaoProximoAporte* m_proximo = nullptr;
    CartoesLiquidez* m_liquidez = nullptr;
    CartaoVencimentos* m_vencimentos = nullptr;
    CartaoIndexadores* m_indexadores = nullptr;
    CartaoFGC* m_fgc = nullptr;
    CartaoConcentracao* m_concentracao = nullptr;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
