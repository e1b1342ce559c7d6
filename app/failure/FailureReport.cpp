#include "app/failure/FailureReport.h"

#include "app/desktop/Activation.h"
#include "app/desktop/ApplicationTitle.h"
#include "app/failure/ErrorBox.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <vector>

void ReportFailure(const Exception& failure) {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    // Disabling a window takes the focus from its controls; each gets it back afterwards.
    struct Disabled {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
    };
    // A window the program has just brought to the front counts, even before the desktop has
    // activated it.
    QPointer<QWidget> wasActive = activation::ActiveWindow();
    // All are chosen before any is disabled: disabling the main window disables the graph
    // window, its child, too.
    std::vector<Disabled> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isEnabled())
            disabled.push_back({window, window->focusWidget()});
    }
    // Each window keeps its look while disabled (its palette's disabled colors are the inactive
    // ones).
    for (const Disabled& entry : disabled)
        entry.window->setEnabled(false);

    ErrorBox box(ApplicationTitle, QString::fromStdString(ErrorBoxText(failure.Message())));
    box.exec();

    for (const Disabled& entry : disabled) {
        if (!entry.window)
            continue;
        entry.window->setEnabled(true);
        if (entry.focus)
            entry.focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (wasActive)
        activation::GiveBack(wasActive);
}
