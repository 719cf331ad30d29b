#pragma once

#include "Componentes/TextoLinha.h"
#include "Tokens/DovaTheme.h"

#include <QWidget>

#include <optional>

// A labelled supporting number: the label in `rotulo` (secondary), the
// number in `apoio` with an optional complement after it in `rotulo`
// semibold, both in `cor`, shrinking to 70 % before they are cut, and an
// optional caption in `legenda` (secondary). Leading-aligned, 4 points apart,
// read as one element.
class NumeroApoio final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NumeroApoio)

public:
    NumeroApoio(const QString& rotulo, const QString& valor, const CorAdaptativa& cor,
        const std::optional<QString>& complemento = std::nullopt,
        const std::optional<QString>& legenda = std::nullopt, QWidget* pai = nullptr);

    void definir(const QString& valor, const CorAdaptativa& cor, const std::optional<QString>& complemento,
        const std::optional<QString>& legenda);

    // The size the number and complement are drawn at, as a fraction.
    double escalaValor() const { return m_valor.escala(); }
    QString valorVisivel() const { return m_valor.visivel(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    static constexpr double espaco = 4;
    static constexpr double escalaMinima = 0.7;

    void preparar();
    void nomear();
    double larguraValor() const;

    TextoLinha m_rotulo;
    TextoLinha m_valor;
    std::optional<TextoLinha> m_complemento;
    std::optional<TextoLinha> m_legenda;
    CorAdaptativa m_cor;
};
