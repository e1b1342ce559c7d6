/*
 * Acts on the events of type_ addressed to the application object itself, among all the events the
 * application-wide filter sees.
 */
#include "app/desktop/ApplicationEventWatch.h"

#include <QCoreApplication>

ApplicationEventWatch::ApplicationEventWatch(QEvent::Type type, std::function<void()> action,
                                             QObject* owner)
    : QObject(owner), type_(type), action_(std::move(action)) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ApplicationEventWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == type_)
        action_();
    // Returning false passes every event on unchanged.
    return false;
}
