/*
 * Lets a window's key handler turn Enter or Return into a click on its focused, enabled push
 * button.
 */
#include "app/controls/EnterPressesButton.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

bool PressFocusedButton(QWidget* window, const QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(window->focusWidget());
    // Keypad Enter carries KeypadModifier, the only modifier let through.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) || !button || !button->isEnabled())
        return false;
    button->click();
    return true;
}
