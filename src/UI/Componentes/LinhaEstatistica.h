#pragma once

#include "Componentes/TextoLinha.h"
#include "Patrimonio/Conceito.h"
#include "Tokens/DovaTheme.h"

#include <QList>
#include <QWidget>

#include <optional>

class NavegacaoJanela;
class RotuloConceito;

// A statistic row: the label (secondary, or the term the inspector explains)
// and, at least 8 points away on the trailing side, the value at medium
// weight in `cor`, on one line in `base` with 8 points above and below, then
// a row divider. Read as one element; `dica` is its tooltip.
class LinhaEstatistica final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaEstatistica)

public:
    // With a concept, `navegacao` receives it when the label is pressed.
    LinhaEstatistica(const QString& rotulo, const QString& valor, const CorAdaptativa& cor,
        const std::optional<QString>& dica = std::nullopt, std::optional<Conceito> conceito = std::nullopt,
        NavegacaoJanela* navegacao = nullptr, QWidget* pai = nullptr);

    void definir(const QString& rotulo, const QString& valor, const CorAdaptativa& cor);

    const QString& rotulo() const { return m_rotulo.texto(); }
    const QString& valor() const { return m_valor.texto(); }
    QColor cor() const { return m_cor.em(*this); }
    // The term label, when the row has a concept.
    RotuloConceito* rotuloConceito() const { return m_conceito; }

    static constexpr double margem = 8;
    static constexpr double espacoMinimo = 8;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void preparar();
    double larguraRotulo() const;
    double alturaLinha() const;

    TextoLinha m_rotulo;
    TextoLinha m_valor;
    CorAdaptativa m_cor;
    RotuloConceito* m_conceito = nullptr;
};

// Statistics in two columns 18 points apart when both fit side by side at
// their ideal widths (the left column takes the extra row of an odd count),
// else in one column. The grid draws its rows itself, as statistic rows
// without hint or concept: a page of them costs one widget, not one each.
// Each row is still one element for accessibility.
class GradeEstatisticas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GradeEstatisticas)

public:
    struct Item {
        QString rotulo;
        QString valor;
        CorAdaptativa cor;
        bool operator==(const Item&) const = default;
    };

    static constexpr double espacoColunas = 18;
    // The narrowest a value gives way to (a kind from the server ends in
    // "…"; the row still reads whole).
    static constexpr double larguraMinimaValor = 120;

    explicit GradeEstatisticas(const QList<Item>& itens = {}, QWidget* pai = nullptr);

    void definir(const QList<Item>& itens);
    const QList<Item>& itens() const { return m_itens; }
    bool duasColunas() const { return m_duas; }
    // Where each row is drawn, in the grid's order.
    const QList<QRectF>& retangulos() const { return m_retangulos; }
    // What a row reads as: "label, value".
    QString textoLinha(int indice) const;
    // Every row's height.
    double alturaLinha() const;

    // How many of `n` items the left column holds.
    static int naEsquerda(int n);
    // Whether two columns of rows with these ideal widths fit in `largura`.
    static bool cabemDuas(const QList<double>& ideais, double largura);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    struct Linha {
        TextoLinha rotulo;
        TextoLinha valor;
    };
    QList<double> ideais() const;
    void posicionar();

    QList<Item> m_itens;
    QList<Linha> m_linhas;
    QList<QRectF> m_retangulos;
    bool m_duas = true;
};
