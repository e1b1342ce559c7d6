/*
 * An event filter owned by a push button turns plain arrow keys into Tab or Backtab presses sent
 * to that same button, so Qt's usual focus chain moves the focus.
 */
#include "app/controls/ButtonKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

void ButtonKeys::Install(QPushButton* button) {
    button->installEventFilter(new ButtonKeys(button));
}

bool ButtonKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* button = static_cast<QPushButton*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier but the keypad one leaves the key to the button, so Shift with an arrow acts as
    // usual.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Up: {
        const bool next = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
        QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        QCoreApplication::sendEvent(button, &tab);
        // The arrow is consumed: the button never sees it.
        return true;
    }
    default:
        return false;
    }
}
