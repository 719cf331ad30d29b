#pragma once

#include "Calculos/Isentometro.h"
#include "Componentes/Adiado.h"
#include "Componentes/Cartao.h"
#include "Componentes/TarefaChaveada.h"
#include "Store/CarteiraStore.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class CabecalhoSecao;
class CargaIsentometro;
class QVBoxLayout;

// The "Exemption tracker" card: this month's stock sales against the
// R$ 20,000 monthly limit below which their gains are exempt, possible day
// trades, and the earlier months with sales marked exempt or above the
// limit. It loads the transactions itself (`CargaIsentometro`) under a key
// of the store's mode, last update and stocks held.
class CartaoIsentometro final : public Cartao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CartaoIsentometro)

public:
    static constexpr double limite = 20000;
    static constexpr int mesesAnteriores = 5;

    // The current month's block.
    struct Atual {
        QString vendido;
        QString limite; // "/ R$ 20.000", never hidden
        double progresso = 0; // 0 to 1; 0 while values are hidden
        bool isento = true;
        QString acessivelBarra; // "62%", "•••" hidden
        QString status; // what is left, the warning, or "•••"
        std::optional<QString> dayTrade;
        bool operator==(const Atual&) const = default;
    };

    // An earlier month's row.
    struct Linha {
        QString rotulo; // "jun 2025"
        bool dayTrade = false;
        QString valor;
        std::optional<QString> etiqueta; // "exempt", "above the limit"; none while hidden
        bool isento = true;
        bool operator==(const Linha&) const = default;
    };

    CartaoIsentometro(CarteiraStore& store, QWidget* pai = nullptr);
    ~CartaoIsentometro() override;

    // The header's month ("jun 2025", São Paulo); none signed out.
    static std::optional<QString> detalhe(CarteiraStore::Modo modo, const QDateTime& agora);
    // A month key's label, "jun 2025"; the key itself when it is no month.
    static QString rotuloMes(const QString& mes);
    static Atual atual(const Isentometro::Mes& mes, bool oculto);
    static Linha linha(const Isentometro::Mes& mes, bool oculto);
    // The earlier months shown: the current one left out, the five most recent.
    static QList<Isentometro::Mes> anteriores(const Isentometro::Resultado& resultado);
    static QString rodape();
    static QString avisoIncompleto();

    CargaIsentometro& carga() const { return *m_carga; }
    CabecalhoSecao* cabecalho() const { return m_cabecalho; }
    // Starts the forced load of the retry.
    void tentarDeNovo();
    // Out of sight, what the first showing would start: the load for the
    // current key (a kept result with that key loads nothing).
    void preparar();

protected:
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void renderizar();
    void acompanharChave();

    CarteiraStore& m_store;
    CargaIsentometro* m_carga;
    TarefaChaveada m_tarefa;
    TarefaStore<Vazio> m_retentativa;
    CabecalhoSecao* m_cabecalho;
    QVBoxLayout* m_bloco;
    Adiado m_redesenho { this, [this] { renderizar(); } };
    Adiado m_chave { this, [this] { acompanharChave(); } };
};
