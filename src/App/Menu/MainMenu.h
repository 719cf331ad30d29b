#pragma once

class MenuActions;
class QMenuBar;
class QWidget;

// The main window's menu bar: the application menu ("Dova Carteira"), File,
// Edit, View and Window, built once; no Help menu. The application's own
// items carry identifiers ("carteira.menu.…", their object names) and go to
// `MenuActions`; the standard ones (hide, quit, close, editing, sidebar,
// minimise, zoom) go to the window or the widget with the keyboard focus.
// Every menu validates its items as it opens; the Window menu then also
// lists the open windows.
namespace MainMenu {

QMenuBar* make(MenuActions& acoes, QWidget* pai = nullptr);

} // namespace MainMenu
