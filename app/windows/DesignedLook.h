// The look the design gives the windows and their controls (resources/DesignedWindows.h) in Qt's
// terms: fonts, colors and scroll bars.
#pragma once

#include "resources/WindowDesign.h"

#include <QColor>
#include <QFont>
#include <QPalette>

class QScrollArea;
class QWidget;

// The typeface the windows were designed with is not on Linux. Liberation Sans, one pixel taller
// than the designed character height (which leaves out the internal leading), comes closest to
// the designed widths of the captions: within 1.5 % on average, 5.2 % at worst. It also has the
// Greek letters.
QFont DesignFont(const design::Font& font);

// The palette role that stands for one of the desktop scheme's colors:
//   button shadow -> QPalette::Dark (the shade under a raised button);
//   active border -> QPalette::Button (the palette has no border role; in the classic desktop
//                    schemes the active window border and the button face share one grey);
//   highlight     -> QPalette::Highlight;
// and QPalette::Window for a fixed color.
QPalette::ColorRole RoleOf(const design::Color& color);

// A designed color; one of the desktop scheme's as the application's palette gives it now.
QColor DesignColor(const design::Color& color);

// Sets one role of a widget's own palette, in every color group.
void SetColor(QWidget* widget, QPalette::ColorRole role, const QColor& color);

// The window's font, and each control's, found by its name: labels become opaque and size
// themselves to their captions on one line.
void ApplyDesignedFonts(QWidget* window, const design::Window& design);

// The window's text color, and each label's and text box's colors; push buttons keep the
// desktop's.
void ApplyDesignedColors(QWidget* window, const design::Window& design);

// How far an arrow click scrolls, and which bar follows its thumb while it is dragged.
void ApplyDesignedScrolling(QScrollArea* box, const design::Scrolling& scrolling);
