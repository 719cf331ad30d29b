#pragma once

#include "Tokens/DovaTheme.h"

#include <QFont>
#include <QPalette>

class QWidget;

// The shared measures and colours of the settings components. Lengths are
// device-independent pixels; the colours follow the appearance of the widget
// that draws them.
namespace DovaSettingsMetrics {

CorAdaptativa textPrimary();
CorAdaptativa textSecondary();
CorAdaptativa textTertiary();
CorAdaptativa neutralButtonFill();
CorAdaptativa pickerPillFill();
CorAdaptativa rowColor();
CorAdaptativa rowBorder();

inline constexpr int rowHeight = 44;
inline constexpr int rowRadius = 16;
inline constexpr int rowBorderWidth = 1;
// Between a row's label and its control, and between the sections of a page.
inline constexpr int rowSpacing = 12;
// A row's horizontal padding and its divider's inset.
inline constexpr int rowHorizontalInset = 14;
inline constexpr int rowVerticalInset = 8;
QFont sectionTitleFont();
inline constexpr int sectionTitleHorizontalInset = 10;
inline constexpr int contentHorizontalPadding = 16;
inline constexpr int pageMaxWidth = 640;

// Keeps one colour role of a widget (its text, by default) in an adaptive
// colour: set now and again after every palette change, so the widget
// follows the appearance. A disabled widget draws the colour at 0.4 of its
// opacity.
void tingir(QWidget& widget, const CorAdaptativa& cor, QPalette::ColorRole papel = QPalette::WindowText);

} // namespace DovaSettingsMetrics
