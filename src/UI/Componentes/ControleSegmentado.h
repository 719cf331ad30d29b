#pragma once

#include <QAbstractButton>
#include <QList>
#include <QRectF>
#include <QStringList>
#include <QWidget>

// A segmented picker: one choice among a few short labels, side by side and
// equally wide across the width it is given, on a `controle` track; the
// chosen one is a card-coloured chip. Each segment is a checkable button
// (Tab reaches the group, the arrows move the choice), so assistive
// technology reads every label and which one is checked.
class ControleSegmentado final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControleSegmentado)

public:
    static constexpr double altura = 24;
    static constexpr double folga = 2; // the track around the chips
    static constexpr double raio = 7;

    ControleSegmentado(const QStringList& rotulos, int escolhido, QWidget* pai = nullptr);

    int escolhido() const { return m_escolhido; }
    // Shows a choice without signalling it.
    void definirEscolhido(int indice);
    QAbstractButton* segmento(int indice) const { return m_segmentos.value(indice); }
    int quantidade() const { return int(m_segmentos.size()); }

    // Where each of `n` segments lies in a control `largura` wide.
    static QList<QRectF> retangulos(int n, double largura);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The user picked a segment other than the one chosen.
    void escolhidoMudou(int indice);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void posicionar();
    void escolher(int indice);

    QList<QAbstractButton*> m_segmentos;
    int m_escolhido = 0;
};
