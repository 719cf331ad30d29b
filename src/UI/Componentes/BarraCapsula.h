#pragma once

#include "Tokens/DovaTheme.h"

#include <QRectF>
#include <QWidget>

#include <optional>

// A progress capsule: a track of `controle` across the whole width and, from
// the leading edge, a fill in one colour or in the ribbon's gradient as wide
// as its fraction, never narrower than a minimum (which keeps an empty or
// tiny share visible as a dot); optionally a goal tick, 2 points wide and 14
// high, centred on its fraction (never left of the bar). Hidden from accessibility unless given a
// name, which a bar that is the only reading of a figure carries.
class BarraCapsula final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarraCapsula)

public:
    // How the fill's width comes from the fraction.
    struct Preenchimento {
        double fracao = 0; // clamped to 0…1; not a number is 0
        double minimo = 0; // the narrowest fill
        // The minimum only for a fraction above 0: an empty bar stays empty.
        bool minimoSoComValor = false;
        bool operator==(const Preenchimento&) const = default;
    };

    static constexpr double larguraMarca = 2;
    static constexpr double alturaMarca = 14;

    // `cor` empty: the ribbon's gradient, leading to trailing.
    BarraCapsula(double altura, std::optional<CorAdaptativa> cor, QWidget* pai = nullptr);

    void definir(const Preenchimento& preenchimento, std::optional<double> marca = std::nullopt);
    void definirCor(std::optional<CorAdaptativa> cor);
    // Read as one element with this name and value (a percentage).
    void definirAcessivel(const QString& nome, const QString& valor);

    const Preenchimento& preenchimento() const { return m_preenchimento; }
    std::optional<double> marca() const { return m_marca; }

    // The fill of a bar `largura` wide.
    static double larguraPreenchida(const Preenchimento& p, double largura);
    // The tick's rectangle in a bar `largura` wide whose capsule is centred
    // on `centroY`.
    static QRectF retanguloMarca(double fracao, double largura, double centroY);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    double alturaTotal() const;

    double m_altura;
    std::optional<CorAdaptativa> m_cor;
    Preenchimento m_preenchimento;
    std::optional<double> m_marca;
};
