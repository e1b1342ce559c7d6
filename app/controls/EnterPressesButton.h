// Enter or Return on a focused push button presses it, as Space does. A text box keeps Enter to
// itself, so Enter there presses nothing: no button is a default button.
#pragma once

class QKeyEvent;
class QWidget;

// For a key press that reached `window` untaken by its focused control: presses that control if
// it is an enabled push button and the key is Enter or Return without modifiers. Returns whether
// it did.
bool PressFocusedButton(QWidget* window, const QKeyEvent* event);
