#pragma once

#include "Ajustes/DovaButtonStyle.h"

#include <QPushButton>
#include <QRectF>

// A control's size, as a page asks for it.
enum class TamanhoControle { mini, small, regular, large, extraLarge };

// The sizes the desktop's push button is measured at; large and extra large
// share one.
enum class TamanhoBase { regular = 0, small = 1, mini = 2, large = 3 };

// A push button at a control size: its label's font of that size (mini 9,
// small 11, regular 13, large 15), which the application's style measures
// and pads its capsule by, so buttons of one size are alike whatever draws
// them.
void definirTamanhoControle(QPushButton& botao, TamanhoControle tamanho);

// The dark primary button: a capsule of `gradienteBotao` exactly as tall as
// the desktop's own push button of the same size, its label semibold in
// `botaoTinta`, darker while pressed, a focus ring just outside the capsule
// and 45 % opacity while disabled.
namespace BotaoPrincipalEscuro {

// The space around the capsule that the focus ring takes.
inline constexpr double margemAnel = DovaButtonStyle::margemFoco;

TamanhoBase base(TamanhoControle tamanho);
// The label's size in points at a base size: mini 9, small 11, regular 13,
// large 15.
double tamanhoFonte(TamanhoBase base);
// Leading and trailing padding of the label: 10 when small or mini, else 14.
double preenchimento(TamanhoControle tamanho);
// The capsule's height: the height of a push button titled "Salvar" at the
// base size, measured once per base size for the life of the process.
double altura(TamanhoControle tamanho);
// How many push buttons `altura` has measured so far.
int medicoes();

// The capsule and the focus ring's centre line in a button of `tamanho`
// (which includes the ring's margin on every side): the kit's capsule.
using Geometria = DovaButtonStyle::Geometria;
Geometria geometria(const QSizeF& tamanho);

// A colour with `brilho` (−1 to 1) added to each channel.
QColor comBrilho(const QColor& cor, double brilho);

} // namespace BotaoPrincipalEscuro

// The primary button of a page or card, in the capsule every button of the
// program has. In the dark appearance it is always the dark capsule; in the
// light appearance it is the accent-filled capsule when `proeminenteNoClaro`
// is true, else a plain push button like those around it (which the
// application's style draws in the same capsule).
class BotaoPrincipal final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BotaoPrincipal)

public:
    enum class Estilo { escuro, proeminente, padrao };

    BotaoPrincipal(const QString& texto, bool proeminenteNoClaro, QWidget* pai = nullptr);

    bool proeminenteNoClaro() const { return m_proeminente; }
    TamanhoControle tamanho() const { return m_tamanho; }
    void definirTamanho(TamanhoControle tamanho);
    // A kit symbol after the title, 6 points from it, in the label's colour
    // (the title-then-icon label); none by default.
    void definirSimboloDepois(const QString& simbolo);
    const QString& simboloDepois() const { return m_simbolo; }

    // The look of the current appearance.
    Estilo estilo() const;
    static Estilo estiloPara(bool escuro, bool proeminenteNoClaro);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool hitButton(const QPoint& ponto) const override;

private:
    void pintarEscuro();
    void pintarProeminente();
    void pintar(const QBrush& fundo, const QColor& tinta);

    bool m_proeminente;
    QString m_simbolo;
    TamanhoControle m_tamanho = TamanhoControle::regular;
};
