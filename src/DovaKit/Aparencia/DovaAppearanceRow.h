#pragma once

#include "Ajustes/DovaRowLabel.h"
#include "Textos/DovaLanguage.h"

class Aparencia;
class DovaPicker;
class Padroes;
class QLabel;

// The settings row of the appearance choice: the title "Appearance" and a
// picker of Light, Dark and Auto, in the kit's language. The picker shows what
// is stored under `dova.appearance` each time the row is shown (anything but
// "light" or "dark" shows Auto); picking stores the choice and applies it at
// once.
class DovaAppearanceRow final : public DovaRowWithControl {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaAppearanceRow)

public:
    DovaAppearanceRow(Padroes& padroes, Aparencia& aparencia, DovaLanguage lingua, QWidget* pai = nullptr);

    QLabel* titulo() const;
    DovaPicker* seletor() const;

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void lerEscolha();
    void escolher(const QVariant& valor);

    Padroes& m_padroes;
    Aparencia& m_aparencia;
};
