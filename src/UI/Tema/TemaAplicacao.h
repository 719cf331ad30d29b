#pragma once

#include <QObject>
#include <QPalette>

class Aparencia;
class QApplication;

// Keeps the whole application in the appearance's scheme: the application's
// style over Fusion (the same look under every desktop theme), the interface
// typeface, and our own palette built from the colour tokens. Setting the
// application palette sends every widget a palette change, so everything
// repaints at once.
class TemaAplicacao final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TemaAplicacao)

public:
    // Applies the current scheme now and follows `aparencia` from then on.
    TemaAplicacao(Aparencia& aparencia, QApplication& app, QObject* pai = nullptr);

    // The palette of a scheme.
    static QPalette paleta(bool escuro);
    // Style, typeface and palette of a scheme, applied to `app`.
    static void aplicar(QApplication& app, bool escuro);

private:
    QApplication& m_app;
};
