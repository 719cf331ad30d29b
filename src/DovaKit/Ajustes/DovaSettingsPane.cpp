#include "Ajustes/DovaSettingsPane.h"

DovaSettingsNavigationStyle::Caso DovaSettingsNavigationStyle::recommended(
    qsizetype pageCount, bool hasDrillDown)
{
    return pageCount > maxToolbarTabs || hasDrillDown ? sidebar : toolbarTabs;
}

std::unique_ptr<QWidget> DovaSettingsPane::makeView() const
{
    std::unique_ptr<QWidget> vista = content ? content() : nullptr;
    // A pane always has a widget, if only an empty one.
    return vista ? std::move(vista) : std::make_unique<QWidget>();
}
