#pragma once

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

// The small segmented picker of the Dividends page's windows: the labels
// side by side on a `controle` track, the chosen one on a card-coloured
// chip; possibly none chosen. Each segment is a checkable button (Tab
// reaches it, Left and Right move the choice), so assistive technology reads
// every label and which one is checked.
class SegmentosProventos final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SegmentosProventos)

public:
    static constexpr double altura = 22;
    static constexpr double folga = 2;
    static constexpr double raio = 6;
    static constexpr double lados = 9;

    // `escolhido` outside the labels: none chosen.
    SegmentosProventos(const QString& nome, const QStringList& rotulos, int escolhido, QWidget* pai = nullptr);

    int escolhido() const { return m_escolhido; }
    // Shows a choice (or none) without signalling it.
    void definirEscolhido(int indice);
    QAbstractButton* segmento(int indice) const { return m_segmentos.value(indice); }
    int quantidade() const { return int(m_segmentos.size()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // The user picked a segment other than the one chosen.
    void escolhidoMudou(int indice);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void escolher(int indice);

    QList<QAbstractButton*> m_segmentos;
    int m_escolhido = -1;
};
