#pragma once

#include "Componentes/Adiado.h"
#include "Componentes/Cartao.h"
#include "Registros/Composicao.h"
#include "Store/CarteiraStore.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTimer>

#include <optional>

class BotaoAcao;
class PatrimonioDados;
class NavegacaoJanela;
class QLineEdit;
class QVBoxLayout;

// "Next contribution": the user types what they will invest next and sees
// how the server splits it over the classes below their allocation goal.
// Typing restarts a half-second pause; only an amount left alone that long
// is simulated (Return simulates at once). Without an allocation goal it
// invites the user to set one.
class CartaoProximoAporte final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoProximoAporte)

public:
    // One row of the result.
    struct Linha {
        QString classe; // the class mark's
        QString titulo;
        QString valor;
        bool forte = true;
        bool operator==(const Linha&) const = default;
    };

    // What the result area shows.
    struct Resultado {
        std::optional<QString> mensagem;
        bool progresso = false;
        QList<Linha> linhas;
        bool operator==(const Resultado&) const = default;
    };

    static constexpr int pausaPadraoMs = 500;

    CartaoProximoAporte(CarteiraStore& store, PatrimonioDados& dados, NavegacaoJanela& navegacao, bool temMeta,
        QMap<QString, double> meta, int pausaMs = pausaPadraoMs, QWidget* pai = nullptr);
    ~CartaoProximoAporte() override;

    // The goal changed with a new composition; the typed text stays.
    void definirMeta(bool temMeta, QMap<QString, double> meta);

    // Whether the pause's simulation is skipped: the typed amount is the one
    // stored and either it is none or its split is held.
    static bool pular(std::optional<double> valor, std::optional<double> guardado, bool temResultado);
    static Resultado resultado(std::optional<double> valor, bool simulando,
        const std::optional<ComposicaoCarteira::ProximoAporte>& proximo, const QMap<QString, double>& meta,
        bool oculto);

    QLineEdit* campo() const { return m_campo; }
    const Resultado& mostrado() const { return m_mostrado; }
    BotaoAcao* botao() const { return m_botao; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void montar();
    void renderizar();
    void textoMudou();
    void pausaTerminou();

    CarteiraStore& m_store;
    PatrimonioDados& m_dados;
    NavegacaoJanela& m_navegacao;
    bool m_temMeta;
    QMap<QString, double> m_meta;
    QString m_texto;
    QTimer m_pausa;
    // The simulation the pause started; a new text cancels it.
    TarefaStore<Vazio> m_simulacao;
    QLineEdit* m_campo = nullptr;
    QVBoxLayout* m_resultado = nullptr;
    BotaoAcao* m_botao = nullptr;
    Resultado m_mostrado;
    bool m_mostradoValido = false;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
