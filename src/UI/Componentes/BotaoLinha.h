#pragma once

#include <QAbstractButton>
#include <QString>

class QBoxLayout;

// A row that is one button: whatever its layout holds (labels that wrap,
// dots), its whole rectangle takes the click, it is read as one element
// named by `acessivel`, and it draws the focus ring while it has the focus.
// The rows of the inspector's panels are built on it.
class BotaoLinha : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BotaoLinha)

public:
    BotaoLinha(const QString& acessivel, QWidget* pai = nullptr);

    // Its children only draw: they take no click and are not read on their
    // own (call once the layout is filled).
    void conteudoSoDesenha();

    bool hasHeightForWidth() const override;
    int heightForWidth(int largura) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    // Rounding of the focus ring (and of a background a subclass draws).
    virtual double raio() const { return 6; }
};
