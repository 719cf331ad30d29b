#pragma once

#include "Navegacao/Pagina.h"

#include <QObject>

#include <optional>

class QWidget;

// What the menus, the tray and the start-up need of the main window. The
// application gives them one; tests give a fake.
class AcessoJanela : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AcessoJanela)

public:
    explicit AcessoJanela(QObject* pai = nullptr) : QObject(pai) { }
    ~AcessoJanela() override = default;

    // Makes the window when there is none yet, goes to `pagina` when given,
    // brings the window to the front and asks the lock to open.
    virtual void show(std::optional<Pagina> pagina = std::nullopt) = 0;
    // Null until the first `show`.
    virtual QWidget* window() const = 0;

    // Whether the window has its inspector column, and whether it is collapsed.
    virtual bool temInspector() const = 0;
    virtual bool inspectorRecolhido() const = 0;
    virtual void alternarInspector() = 0;
    // Whether the sidebar column is collapsed (or the window not made yet).
    virtual bool barraLateralRecolhida() const = 0;
    virtual void alternarBarraLateral() = 0;
    // Starts the toolbar search; false when the window has no search field.
    virtual bool buscar() = 0;
    // The window's own commands: the add-asset sheet on exchange-listed
    // assets, and the purchase-or-sale sheet.
    virtual void novoAtivo() = 0;
    virtual void registrar() = 0;
    // Builds the pages not shown yet out of sight, so a first visit only
    // shows them; for a window made later, once it is made.
    virtual void prepararPaginas() { }
    // Lays them out ahead from what the window shows now (a snapshot), while
    // the first load runs; only a window already made.
    virtual void adiantarPaginas() { }

Q_SIGNALS:
    // The window was made (once); the main menu goes onto it.
    void janelaCriada(QWidget* janela);
    // The user closed the window (it is hidden, not destroyed).
    void fechada();
};
