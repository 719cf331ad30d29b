#pragma once

#include "Componentes/TextoLinha.h"
#include "Tokens/DovaTheme.h"

#include <QAbstractButton>
#include <QString>

#include <optional>

class BarraCapsula;

// One asset class against its allocation goal, as a button: the class's dot
// and name, the current share and, with a goal, "goal 25%" and the
// difference, on one line over a capsule of the share with a tick at the
// goal. The pages that show it choose its spacing, how its line aligns and
// the background it draws while chosen.
class LinhaAlocacao final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinhaAlocacao)

public:
    struct Modelo {
        QString classe; // the raw class name, which gives the colour
        QString nome; // as shown
        QString atual; // "62%"
        std::optional<QString> meta; // "goal 50%"
        std::optional<QString> desvio; // "+12"
        // The difference's colour; none: the secondary text colour.
        std::optional<CorAdaptativa> corDesvio;
        bool desvioSemibold = false;
        double fracaoAtual = 0; // 0 to 1
        std::optional<double> fracaoMeta;
        QString acessivel;
        bool operator==(const Modelo&) const = default;
    };

    struct Medidas {
        double lados = 0; // around the content, left and right
        double topo = 0; // above and below
        double espacoBarra = 6; // between the line and the bar
        double larguraMinimaDesvio = 0; // the difference's column
        double minimoPreenchido = 0; // the narrowest share drawn
        // The line's parts centred on each other; else on the text baseline
        // with the dot sitting on it.
        bool centrada = false;
        double raioFundo = 5; // of the chosen background and the focus ring
    };

    static constexpr double espaco = 6;
    static constexpr double ponto = 8;
    static constexpr double alturaCapsula = 8;

    LinhaAlocacao(const Modelo& modelo, const Medidas& medidas, bool selecionada = false, QWidget* pai = nullptr);

    const Modelo& modelo() const { return m_modelo; }
    bool selecionada() const { return m_selecionada; }
    BarraCapsula* barra() const { return m_barra; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    double alturaTexto() const;
    // The width of the share, the goal and the difference, with their gaps.
    double larguraDireita() const;

    Modelo m_modelo;
    Medidas m_medidas;
    bool m_selecionada;
    TextoLinha m_nome;
    TextoLinha m_atual;
    std::optional<TextoLinha> m_meta;
    std::optional<TextoLinha> m_desvio;
    BarraCapsula* m_barra;
};
