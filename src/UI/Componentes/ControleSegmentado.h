#pragma once

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QButtonGroup;

// One choice among a few short titles side by side, as one capsule 24
// points high: the track in the primary text colour at 10 %, the chosen
// segment at 20 %, titles in `rotulo` medium. It draws in the text colours
// of its palette, so it reads on a card and on the dark stage alike. One tab
// stop; the left and right arrows move the choice, and the segments are
// radio buttons for assistive technology.
class ControleSegmentado final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControleSegmentado)

public:
    static constexpr double altura = 24;
    static constexpr double recuo = 2;
    static constexpr double lados = 10;

    // `selecao` outside the titles: no segment chosen.
    ControleSegmentado(const QString& nome, const QStringList& titulos, int selecao, QWidget* pai = nullptr);

    int selecao() const { return m_selecao; }
    // Changes the choice without signalling.
    void definirSelecao(int selecao);
    QAbstractButton* segmento(int indice) const;
    int quantos() const { return int(m_segmentos.size()); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

Q_SIGNALS:
    // The user chose a segment (not signalled for the one already chosen).
    void escolhido(int indice);

protected:
    void paintEvent(QPaintEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;

private:
    void escolher(int indice);

    QList<QAbstractButton*> m_segmentos;
    int m_selecao;
};
