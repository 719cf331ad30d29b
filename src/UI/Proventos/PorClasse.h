#pragma once

#include "Componentes/TextoLinha.h"
#include "Registros/Proventos.h"

#include <QDateTime>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

class BarraProporcao;

// How the 12 months' dividends split across asset classes: "By class", one
// proportion bar in the class colours and a legend of each class with its
// share. In one row when it fits (the bar at least 120 points); otherwise the
// label and the bar over the legend. One element for assistive technology.
class PorClasse final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PorClasse)

public:
    struct Item {
        QString classe;
        QString nome; // "Stocks", "REITs" …
        double valor = 0;
        QString parte; // "60%", "—" when the total is not above 0
        bool operator==(const Item&) const = default;
    };
    // The window's classes, largest first (equal totals in the calculator's
    // order), each share rounded on its own.
    static QList<Item> itens(const QList<EventoProvento>& eventos,
        const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje);

    // Where the pieces go in `largura`: the label, the bar and each legend
    // entry of the given widths, all `altura` high.
    struct Disposicao {
        bool largo = true;
        QRectF rotulo;
        QRectF barra;
        QList<QRectF> entradas;
        double altura = 0;
        bool operator==(const Disposicao&) const = default;
    };
    static Disposicao dispor(double largura, double rotulo, const QList<double>& entradas, double altura);

    explicit PorClasse(QWidget* pai = nullptr);

    void definir(const QList<EventoProvento>& eventos, const std::optional<ProventosResposta::Resumo>& resumo,
        const QDateTime& hoje);

    const QList<Item>& itensAtuais() const { return m_itens; }
    const Disposicao& disposicao() const { return m_disposicao; }
    BarraProporcao* barra() const { return m_barra; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    static constexpr double espaco = 18;
    static constexpr double barraMinima = 120;
    static constexpr double entreEntradas = 14;
    static constexpr double marca = 8;
    static constexpr double dentroEntrada = 6;

    struct Entrada {
        TextoLinha nome;
        TextoLinha parte;
        double largura() const { return marca + dentroEntrada + nome.larguraNatural() + dentroEntrada + parte.larguraNatural(); }
    };
    QList<double> largurasEntradas() const;
    double alturaLinha() const;
    void posicionar();

    QList<Item> m_itens;
    TextoLinha m_rotulo;
    QList<Entrada> m_entradas;
    BarraProporcao* m_barra;
    Disposicao m_disposicao;
};
