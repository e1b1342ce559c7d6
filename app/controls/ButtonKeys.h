// The arrows on a push button move the focus as Tab (right, down) and Shift+Tab (left, up) do.
// (Enter on a focused button: EnterPressesButton.)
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
