#pragma once

#include "Componentes/Adiado.h"
#include "Componentes/Cartao.h"
#include "Patrimonio/RentabilidadeMeses.h"
#include "Registros/Metas.h"

#include <QString>

#include <optional>

class BarraCapsula;
class BotaoAcao;
class CarteiraStore;
class NavegacaoJanela;
class PatrimonioDados;
class QVBoxLayout;

// The "Goal" card: the server's projection toward the net-worth goal (or an
// automatic milestone) with what is left, a progress ribbon, when the pace
// gets there, and the typical and average monthly contributions; or why
// there is no projection, with "Set Goal…" where no goal of the user's own
// is behind it.
class CartaoMetaPatrimonio final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoMetaPatrimonio)

public:
    // What the forecast line says.
    enum class Previsao { nenhuma, alcancada, mes, aviso };

    struct Modelo {
        bool botao = false; // "Set Goal…"
        std::optional<QString> mensagem; // instead of the projection
        QString alvo;
        QString restante;
        double progresso = 0;
        QString progressoAcessivel;
        Previsao previsao = Previsao::nenhuma;
        QString textoPrevisao; // the month label ("mar/2027") or the server's notice
        QString tipico;
        QString media;
        bool operator==(const Modelo&) const = default;
    };

    CartaoMetaPatrimonio(
        CarteiraStore& store, PatrimonioDados& dados, NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    // From the goals held, the saved net-worth goal, the net worth now and
    // the last 12 months.
    static Modelo modelo(const std::optional<MetasCarteira>& metas, std::optional<double> metaPatrimonio,
        double patrimonio, const QList<Rentabilidade::Mes>& meses12, bool oculto);
    // "mar/2027": the pt_BR month abbreviation, "/", the year.
    static QString mesAno(const Rentabilidade::ChaveMes& chave);

    const Modelo& mostrado() const { return m_mostrado; }
    BotaoAcao* botao() const { return m_botao; }
    BarraCapsula* fita() const { return m_fita; }

private:
    void renderizar();

    CarteiraStore& m_store;
    PatrimonioDados& m_dados;
    NavegacaoJanela& m_navegacao;
    Modelo m_mostrado;
    bool m_feito = false;
    QVBoxLayout* m_corpo;
    QWidget* m_cabecalho = nullptr;
    BotaoAcao* m_botao = nullptr;
    BarraCapsula* m_fita = nullptr;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
