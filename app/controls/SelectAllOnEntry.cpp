#include "app/controls/SelectAllOnEntry.h"

#include <QFocusEvent>
#include <QLineEdit>

void SelectAllOnEntry::Install(QLineEdit* edit) {
    edit->installEventFilter(new SelectAllOnEntry(edit));
}

bool SelectAllOnEntry::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The window coming back to the front, or a menu closing, gives the focus back: the box
        // is not entered anew, and its selection stays as the user left it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
            reason != Qt::PopupFocusReason)
            static_cast<QLineEdit*>(watched)->selectAll();
    }
    return false;
}
