#pragma once

#include "Componentes/TextoLinha.h"
#include "Patrimonio/Conceito.h"
#include "Tokens/DovaTheme.h"

#include <QWidget>

#include <optional>

class NavegacaoJanela;
class RotuloConceito;

// A legend row in `legenda`: a 7-point dot of `cor`, the label (secondary,
// or the term the inspector explains) and the value in `corValor` or the
// primary text colour, 6 points apart on one line. Read as one element.
class ItemLegenda final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ItemLegenda)

public:
    static constexpr double ponto = 7;
    static constexpr double espaco = 6;

    ItemLegenda(const CorAdaptativa& cor, const QString& rotulo, const QString& valor,
        std::optional<CorAdaptativa> corValor = std::nullopt, std::optional<Conceito> conceito = std::nullopt,
        NavegacaoJanela* navegacao = nullptr, QWidget* pai = nullptr);

    void definirValor(const QString& valor, std::optional<CorAdaptativa> corValor = std::nullopt);

    QColor corDoValor() const;
    RotuloConceito* rotuloConceito() const { return m_conceito; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    double larguraRotulo() const;
    void nomear();

    CorAdaptativa m_cor;
    TextoLinha m_rotulo;
    TextoLinha m_valor;
    std::optional<CorAdaptativa> m_corValor;
    RotuloConceito* m_conceito = nullptr;
};
