#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// What a slot of the window shows until the view that belongs there exists:
// the slot's title, centred, in the secondary colour. Pages, the inspector
// column and sheets come from their own parts of the program; the window
// takes them through `ServicosJanela::Fabricas`.
class SlotPendente final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SlotPendente)

public:
    SlotPendente(const QString& titulo, QWidget* pai = nullptr);

    QString titulo() const;

protected:
    void changeEvent(QEvent* evento) override;

private:
    void aplicarCor();
    QLabel* m_titulo;
};
