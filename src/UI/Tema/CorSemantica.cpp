#include "Tema/CorSemantica.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {

constexpr QPalette::ColorRole papeisTexto[] = { QPalette::WindowText, QPalette::ButtonText, QPalette::Text };

// Keeps the control's text roles in its colour: set now and again after
// every palette change (a change of scheme reaches it as one). Only a real
// difference is written, so its own write ends the round.
class Tinta final : public QObject {
public:
    Tinta(QWidget& controle, const CorAdaptativa& cor) : QObject(&controle), m_controle(controle), m_cor(cor)
    {
        controle.installEventFilter(this);
    }

    const CorAdaptativa& cor() const { return m_cor; }
    void definir(const CorAdaptativa& cor)
    {
        m_cor = cor;
        aplicar();
    }

    bool eventFilter(QObject* objeto, QEvent* evento) override
    {
        if (objeto == &m_controle && evento->type() == QEvent::PaletteChange && !m_aplicando)
            aplicar();
        return false;
    }

    void aplicar()
    {
        // The scheme is read from the window colour, which stays inherited.
        QPalette paleta = m_controle.palette();
        const QColor cor = m_cor.em(paleta);
        QColor apagada = cor;
        apagada.setAlphaF(cor.alphaF() * 0.4f);
        bool igual = true;
        for (QPalette::ColorRole papel : papeisTexto)
            igual = igual && paleta.color(QPalette::Active, papel) == cor
                && paleta.color(QPalette::Inactive, papel) == cor
                && paleta.color(QPalette::Disabled, papel) == apagada;
        if (igual)
            return;
        for (QPalette::ColorRole papel : papeisTexto) {
            paleta.setColor(QPalette::Active, papel, cor);
            paleta.setColor(QPalette::Inactive, papel, cor);
            paleta.setColor(QPalette::Disabled, papel, apagada);
        }
        m_aplicando = true;
        m_controle.setPalette(paleta);
        m_aplicando = false;
    }

private:
    QWidget& m_controle;
    CorAdaptativa m_cor;
    bool m_aplicando = false;
};

Tinta* tintaDe(const QWidget* controle)
{
    if (!controle)
        return nullptr;
    for (QObject* filho : controle->children())
        if (auto* tinta = dynamic_cast<Tinta*>(filho))
            return tinta;
    return nullptr;
}

} // namespace

namespace CorSemantica {

void definir(QWidget& controle, const CorAdaptativa& cor)
{
    Tinta* tinta = tintaDe(&controle);
    if (!tinta)
        tinta = new Tinta(controle, cor);
    tinta->definir(cor);
    controle.update();
}

std::optional<CorAdaptativa> de(const QWidget* controle)
{
    if (const Tinta* tinta = tintaDe(controle))
        return tinta->cor();
    return std::nullopt;
}

} // namespace CorSemantica
