// A text box entered other than by a mouse click selects its whole text, so that typing
// replaces it.
#pragma once

#include <QObject>

class QLineEdit;

class SelectAllOnEntry : public QObject {
public:
    // Watches `edit`, which owns the filter.
    static void Install(QLineEdit* edit);

protected:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
