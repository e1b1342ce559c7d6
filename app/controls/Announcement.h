// Spoken news that no control holds: an accessible notification of a window, with no widget
// and nothing drawn, so that a screen reader says it wherever the focus is.
#pragma once

#include <QString>

class QWidget;

// Tells screen readers `text` as a notification belonging to `window`.
void Announce(QWidget* window, const QString& text);
