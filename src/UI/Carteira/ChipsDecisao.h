#pragma once

#include "Calculos/FiltroDecisao.h"
#include "Calculos/OrdemCarteira.h"
#include "Calculos/Posicoes.h"
#include "Componentes/TextoLinha.h"

#include <QAbstractButton>
#include <QList>
#include <QToolButton>
#include <QWidget>

#include <functional>
#include <optional>

class CarteiraStore;
class FluxoLayout;
class NavegacaoJanela;
class Padroes;
class QActionGroup;
class QLabel;

// The look of a chip, on any label: one line in `base` medium, 12 points each
// side, 28 high, on a capsule of `tinta` with the same line when on, of
// `cartao` with a `divisor` line when off.
namespace FormaChip {

inline constexpr double altura = 28;
inline constexpr double lados = 12;

// Paints the capsule of a chip filling `quadro`.
void desenhar(QPainter& p, const QRectF& quadro, bool ligado, const QWidget& widget);
// The keyboard focus ring around a chip.
void desenharFoco(QPainter& p, const QRectF& quadro, const QWidget& widget);
QFont fonte();

} // namespace FormaChip

// One decision filter chip: its title and, 6 points after, the number of
// positions it keeps (semibold). Dims to 70 % while pressed.
class ChipFiltro final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChipFiltro)

public:
    static constexpr double espaco = 6;

    ChipFiltro(QWidget* pai = nullptr);

    void definir(const QString& titulo, qsizetype contagem, bool ligado);
    bool ligado() const { return m_ligado; }
    const QString& titulo() const { return m_titulo.texto(); }
    const QString& contagem() const { return m_contagem.texto(); }
    // The label's colour and the count's, in this widget's palette.
    QColor corTexto() const;
    QColor corContagem() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;
    bool hitButton(const QPoint& ponto) const override;

private:
    TextoLinha m_titulo;
    TextoLinha m_contagem;
    bool m_ligado = false;
};

// Above the positions table: the decision filter chips on the left (with
// "All" first), wrapping onto more rows when narrow, and the sort menu on the
// right that puts the table in a named order and remembers it.
class ChipsDecisao final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChipsDecisao)

public:
    static QString chaveOrdem(); // "carteira.tabela.ordem"
    // The stored ordering; weight when none or not one of the four.
    static OrdemCarteira ordemGuardada(const Padroes& padroes);
    // The sort menu's label: the ordering's title, "Column" when the table
    // was sorted by a column title that matches none.
    static QString rotuloOrdem(const QList<ComparadorLinha>& ordem);
    static QString ajudaOrdem(); // "Weight: largest first. Appreciation and Today: worst first."

    ChipsDecisao(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes,
        std::function<void(QList<ComparadorLinha>)> definirOrdem, QWidget* pai = nullptr);

    // Shows the counts of the store's portfolio and the current order. The
    // page may hand its groups when they hold every position, which saves
    // making the rows again.
    void mostrar(const QList<ComparadorLinha>& ordem, const QList<GrupoClasse>* todas = nullptr);
    // The portfolio changed: the counts are made again at the next showing.
    void esquecerContagens() { m_contagens.reset(); }
    // Installs an ordering in the table and stores it; none does nothing.
    void escolher(std::optional<OrdemCarteira> ordem);

    // "All", then one chip per filter in declaration order.
    QList<ChipFiltro*> chips() const { return m_chips; }
    QToolButton* botaoOrdem() const { return m_ordem; }

private:
    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Padroes& m_padroes;
    std::function<void(QList<ComparadorLinha>)> m_definirOrdem;
    QList<ChipFiltro*> m_chips;
    // The counts of the portfolio last counted (a search does not change them).
    std::optional<QHash<FiltroDecisao, qsizetype>> m_contagens;
    QToolButton* m_ordem;
    QActionGroup* m_opcoes;
};
