#pragma once

#include "Componentes/Adiado.h"
#include "Patrimonio/BlocoRentabilidade.h"
#include "Patrimonio/RentabilidadeMeses.h"
#include "Tokens/DovaTheme.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class CarteiraStore;
class NavegacaoJanela;
class PatrimonioDados;
class QLabel;
class QVBoxLayout;

// What the inspector column shows on the Net worth page while no month is
// selected: the period's highlights from the returns block ("Positive
// months", best and worst month, contributions, the initial registration)
// under "In the period" and the period's first and last month, or one line
// saying why there is nothing to sum up.
class InspectorPatrimonio final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorPatrimonio)

public:
    // One statistic row.
    struct Item {
        QString rotulo;
        QString valor;
        CorAdaptativa cor;
        bool operator==(const Item&) const = default;
    };

    // The rows, or the one line shown instead.
    struct Conteudo {
        QList<Item> itens;
        std::optional<QString> mensagem;
        bool operator==(const Conteudo&) const = default;
    };

    InspectorPatrimonio(
        CarteiraStore& store, NavegacaoJanela& navegacao, PatrimonioDados& dados, QWidget* pai = nullptr);

    static QString titulo(); // "In the period"
    static QString dica(); // "Click a month in the chart or a card in Composition to see the detail here."
    // "mar/23 – fev/25", from two months on.
    static std::optional<QString> subtitulo(const QList<Rentabilidade::Mes>& meses);
    // The highlights' rows in order, each only with the data it needs.
    static QList<Item> itens(const BlocoRentabilidade::Destaques& destaques, bool oculto);
    static Conteudo conteudo(const QList<Rentabilidade::Mes>& meses,
        const std::optional<BlocoRentabilidade>& rentabilidade, bool carregando, bool oculto);

    QLabel* rotuloSubtitulo() const { return m_subtitulo; }

private:
    void renderizar();

    PatrimonioDados& m_dados;
    QLabel* m_subtitulo;
    QVBoxLayout* m_corpo;
    std::optional<Conteudo> m_mostrado;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
