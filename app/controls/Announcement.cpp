#include "app/controls/Announcement.h"

#include <QAccessibleObject>
#include <QWidget>
#include <QWindow>

namespace {

// Screen readers that ignore text and value changes away from the focus (Orca among them) do
// speak a notification when it comes into view: a "showing" state change. So each announcement
// names the notification and shows it again.
class Notification : public QAccessibleObject {
public:
    Notification(QObject* anchor, QWidget* window) : QAccessibleObject(anchor), owner(window) {}

    QWindow* window() const override { return owner->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(owner);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? said : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invisible = said.isEmpty();
        return s;
    }

    QString said;

private:
    QWidget* owner;
};

constexpr char kAnchorName[] = "risonanzaAnnouncement";

} // namespace

void Announce(QWidget* window, const QString& text) {
    // The notification hangs on a plain child object, so it goes when the window goes.
    QObject* anchor = window->findChild<QObject*>(kAnchorName, Qt::FindDirectChildrenOnly);
    if (!anchor) {
        anchor = new QObject(window);
        anchor->setObjectName(kAnchorName);
        QAccessible::registerAccessibleInterface(new Notification(anchor, window));
    }
    auto* notification = static_cast<Notification*>(QAccessible::queryAccessibleInterface(anchor));
    notification->said = text;
    QAccessibleEvent named(notification, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent shown(notification, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}
