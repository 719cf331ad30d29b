#pragma once

#include "Componentes/TextoLinha.h"
#include "Registros/Ativo.h"

#include <QWidget>

// An asset's 52-week price range: an 11-point bar with a track shading from
// loss through neutral to gain and a marker at today's price, and under it
// the lowest and highest prices (money with cents, hidden when values are
// hidden). It speaks one sentence.
class FaixaCinquentaDuasSemanas final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FaixaCinquentaDuasSemanas)

public:
    static constexpr double alturaBarra = 11;
    static constexpr double alturaTrilho = 4;
    static constexpr double diametro = 11;
    static constexpr double espaco = 5;

    FaixaCinquentaDuasSemanas(const Faixa52& faixa, double preco, QWidget* pai = nullptr);

    void definir(const Faixa52& faixa, double preco);

    // Where the price lies in the range: clamped to 0…1, 0.5 for an empty
    // range, 0 when it is not a number.
    static double fracao(const Faixa52& faixa, double preco);
    // The marker's leading edge in a bar `largura` wide: its centre on the
    // price, never past either end.
    static double xMarcador(double fracao, double largura);
    // "52-week range from R$ 10,00 to R$ 20,00; today R$ 15,00".
    static QString frase(const Faixa52& faixa, double preco, bool oculto);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    void preparar();

    Faixa52 m_faixa;
    double m_preco;
    bool m_oculto = false;
    TextoLinha m_minima;
    TextoLinha m_maxima;
};
