#pragma once

#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// The kit's advice on how a settings window should navigate: toolbar tabs
// for a few flat pages, a sidebar for many or for pages that drill down. The
// kit's own window always shows toolbar tabs.
struct DovaSettingsNavigationStyle {
    enum Caso { toolbarTabs, sidebar };
    static constexpr qsizetype maxToolbarTabs = 7;

    static Caso recommended(qsizetype pageCount, bool hasDrillDown);
};

// One pane of the settings window: its id (unique in the window, and what the
// pane memory keeps), the title of its tab and of the window, the symbol of
// its tab, the exact size of its content, and how to make its widget (run on
// the UI thread, once, when the window is built).
struct DovaSettingsPane {
    QString id;
    QString title;
    QString systemImage;
    QSize contentSize;
    std::function<std::unique_ptr<QWidget>()> content;

    std::unique_ptr<QWidget> makeView() const;
};
