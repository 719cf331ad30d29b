#pragma once

#include "Componentes/TextoLinha.h"

#include <QAbstractButton>

// The alerts bell of the tray popover: the bell (with a red badge and the
// count beside it while there are unseen alerts) on a soft capsule, which
// is the whole button. Read as "Alerts" or "12 unseen alerts".
class SinoAvisos final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SinoAvisos)

public:
    static constexpr double lados = 8;
    static constexpr double topo = 3;
    static constexpr double espaco = 4;
    static constexpr double lado = 14;

    explicit SinoAvisos(QWidget* pai = nullptr);

    static QString rotulo(qint64 naoVistos);
    // The capsule's opacity of the secondary colour: 0.15 with unseen alerts.
    static double opacidade(qint64 naoVistos);

    void definir(qint64 naoVistos);
    qint64 naoVistos() const { return m_naoVistos; }
    // The digits beside the bell; empty without unseen alerts.
    const QString& contagem() const { return m_contagem.texto(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    qint64 m_naoVistos = -1;
    TextoLinha m_contagem;
};
