#pragma once

#include "Tema/Palco.h"

#include <QMarginsF>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include <optional>

class AjustesDesktop;
class FitaPalco;
class QVBoxLayout;

// The dark header card of the Portfolio, Overview and Net worth pages: a
// deep blue gradient in a rounded card (radius 24) with a soft shadow, and
// the ribbon that sweeps up through its bottom-right corner, drawing itself
// the first time a stage of its id is shown. Its content is always in the
// dark scheme, in the stage's light text colours; a short card keeps its
// content clear of the ribbon.
class Palco final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Palco)

public:
    static constexpr double raio = 24;
    // Room under the card for its shadow (12 down, blurred 14).
    static constexpr int margemSombra = 26;

    // The insets of the Portfolio stage (18 above and below, 24 at the
    // sides) and of the Overview and Net worth stages (24 and 28).
    static QMarginsF paddingCarteira();
    static QMarginsF paddingAmplo();

    Palco(const QString& id, const QMarginsF& padding, const AjustesDesktop& desktop, SinaisPalco sinais = {},
        QWidget* pai = nullptr);
    ~Palco() override;

    // The content column: the page adds its pieces here.
    QVBoxLayout* conteudo() const { return m_colunaConteudo; }
    QWidget* areaConteudo() const { return m_areaConteudo; }
    // The flags the content is drawn with (on the stage).
    SinaisPalco sinais() const { return m_sinais.noPalco(); }
    FitaPalco& fita() const { return *m_fita; }

    // Whether the content keeps clear of the ribbon, and the card height it
    // was decided at.
    bool reservando() const { return m_reservando; }
    double altura() const { return m_altura; }
    // The card within the widget (the shadow takes the rest).
    QRectF cartao() const;

    // Keeping clear of the ribbon, from the last decision and a new height:
    // once reserving, until past 192 points; otherwise from 168 down.
    static bool reservar(bool atual, double altura);
    // The same for content whose height depends on the reserve: the card
    // `semReserva` high without it and `comReserva` high with it. A card
    // that is short only without the reserve (its content takes a taller
    // arrangement in the narrower room) keeps the whole width, the ribbon
    // behind it: deciding by one height alone would flip between the two
    // for ever.
    static bool reservar(bool atual, double semReserva, double comReserva);
    // The extra trailing inset while reserving, for a card `altura` high.
    static double recuoExtra(double altura, double trailing);

    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    // The height the card takes at this width, with the reserve it would
    // decide on there (and the room for its shadow).
    int heightForWidth(int largura) const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    // The card's height its content asks for at `largura`, with or without
    // the reserve.
    double alturaNatural(int largura, bool reservando) const;
    // Whether to reserve at this width for a card `altura` high (its natural
    // height when absent).
    bool decidir(int largura, std::optional<double> altura = std::nullopt) const;
    void aplicarMargens();
    void prepararFundo();
    // The background goes stale; it is made again when next painted (a
    // layout may resize the stage several times before a frame).
    void esquecerFundo();
    QPixmap fazerFundo(const QRectF& cartao, qreal razao, const QSize& pixels) const;
    void pintarFitaEBorda(QPainter& p) const;

    QMarginsF m_padding;
    SinaisPalco m_sinais;
    FitaPalco* m_fita;
    QWidget* m_areaConteudo;
    QVBoxLayout* m_colunaConteudo;
    bool m_reservando = false;
    double m_altura = 0;
    // Shadow and gradient, and the whole background once the ribbon is done;
    // both null until painted at the current size and colours.
    QPixmap m_base;
    QPixmap m_completo;
};
