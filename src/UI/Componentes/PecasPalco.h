#pragma once

#include "Componentes/TextoLinha.h"
#include "Patrimonio/Conceito.h"

#include <QPushButton>
#include <QWidget>

#include <cmath>
#include <optional>

class NavegacaoJanela;
class RotuloConceito;

// The change badge of a stage: an up-right or down-right arrow (none for
// zero) and the text without its triangles, bold, on a capsule 24 points
// high tinted by the sign. It speaks the change.
class SeloPalco final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SeloPalco)

public:
    static constexpr double altura = 24;
    static constexpr double lados = 10;
    static constexpr double espaco = 4;
    static constexpr double seta = 10;

    SeloPalco(const QString& texto, double valor, QWidget* pai = nullptr);

    void definir(const QString& texto, double valor);

    // The text with every "▲ ", "▼ ", "▲" and "▼" removed, in that order.
    static QString semTriangulos(const QString& texto);

    const QString& textoVisivel() const { return m_texto.texto(); }
    bool temSeta() const { return m_valor != 0 && !std::isnan(m_valor); }
    QColor corTexto() const;
    QColor corFundo() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    TextoLinha m_texto;
    double m_valor = 0;
};

// A big number of a stage: the label (secondary, or the term the inspector
// explains) and, 3 points below, the value in `secao`, coloured by `sinal`
// when given, shrinking to 70 % before it is cut. Read as one element.
class NumeroPalco final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NumeroPalco)

public:
    static constexpr double espaco = 3;

    NumeroPalco(const QString& rotulo, const QString& valor, std::optional<double> sinal = std::nullopt,
        std::optional<Conceito> conceito = std::nullopt, NavegacaoJanela* navegacao = nullptr,
        QWidget* pai = nullptr);

    void definir(const QString& valor, std::optional<double> sinal);

    QColor corValor() const;
    // The colour of a value by its sign: the stage's text colour without
    // one, gain or loss by its sign, #EEF2F8 at zero.
    static QColor corDoSinal(std::optional<double> sinal);
    RotuloConceito* rotuloConceito() const { return m_conceito; }
    double escalaValor() const { return m_valor.escala(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    double alturaRotulo() const;
    void nomear();

    TextoLinha m_rotulo;
    TextoLinha m_valor;
    std::optional<double> m_sinal;
    RotuloConceito* m_conceito = nullptr;
};

// The capsule button of a stage: its title in `rotulo` medium in the stage's
// text colour, after a kit symbol when it has one, 24 points high, on white at
// 12 % (22 % while pressed) with a white line at 16 % inside its edge.
class BotaoPalco final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BotaoPalco)

public:
    static constexpr double altura = 24;
    static constexpr double lados = 10;
    static constexpr double ladoSimbolo = 12;
    static constexpr double depoisSimbolo = 5;

    explicit BotaoPalco(const QString& titulo, QWidget* pai = nullptr);
    BotaoPalco(const QString& titulo, const QString& simbolo, QWidget* pai = nullptr);

    const QString& simbolo() const { return m_simbolo; }
    void definirSimbolo(const QString& simbolo);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hitButton(const QPoint& ponto) const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QString m_simbolo;
};
