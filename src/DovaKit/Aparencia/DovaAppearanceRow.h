#pragma once

#include "Textos/DovaLanguage.h"

#include <QWidget>

class Aparencia;
class Padroes;
class QComboBox;
class QLabel;

// The settings row of the appearance choice: the title "Appearance" and a
// picker of Light, Dark and Auto, in the kit's language. The picker shows what
// is stored under `dova.appearance` each time the row is shown (anything but
// "light" or "dark" shows Auto); picking stores the choice and applies it at
// once.
class DovaAppearanceRow final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DovaAppearanceRow)

public:
    DovaAppearanceRow(Padroes& padroes, Aparencia& aparencia, DovaLanguage lingua, QWidget* pai = nullptr);

    QLabel* titulo() const { return m_titulo; }
    QComboBox* seletor() const { return m_seletor; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void lerEscolha();
    void escolher(int indice);

    Padroes& m_padroes;
    Aparencia& m_aparencia;
    QLabel* m_titulo;
    QComboBox* m_seletor;
};
