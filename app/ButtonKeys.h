// The keys of a push button outside a dialog: Enter presses the focused button as Space does,
// and the arrows move the focus as Tab (right, down) and Shift+Tab (left, up) do.
#pragma once

#include <QObject>

class QPushButton;

class ButtonKeys : public QObject {
public:
    // Watches `button`, which owns the filter.
    static void Install(QPushButton* button);

protected:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
