// Runs an action whenever the application object receives a given kind of event: the
// announcements that concern the whole program (a new locale, a new color scheme) reach it
// alone.
#pragma once

#include <QEvent>
#include <QObject>
#include <functional>

class ApplicationEventWatch : public QObject {
public:
    // The watch belongs to `owner` and ends with it.
    ApplicationEventWatch(QEvent::Type type, std::function<void()> action, QObject* owner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const QEvent::Type type_;
    const std::function<void()> action_;
};
