#include "app/FailureReport.h"

#include "app/Application.h"
#include "app/ErrorBox.h"

#include <QApplication>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace {

// The palette of a window disabled while the error box shows: drawn as it is while another
// window is active, not greyed. Roles a control sets for itself are the same in every group.
QPalette LookKeptWhenDisabled(const QPalette& palette) {
    QPalette kept = palette;
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        if (colorRole != QPalette::NoRole)
            kept.setBrush(QPalette::Disabled, colorRole,
                          palette.brush(QPalette::Inactive, colorRole));
    }
    return kept;
}

} // namespace

void ReportFailure(const Exception& failure) {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();

    // Disabling a window takes the focus from its controls; each gets it back afterwards.
    struct Disabled {
        QPointer<QWidget> window;
        QPointer<QWidget> focus;
        QPalette palette;
    };
    // A window the program has just brought to the front counts, even before the desktop has
    // activated it.
    QPointer<QWidget> wasActive = TForm::ActiveWindow();
    // All are chosen before any is disabled: disabling the main window disables the graph
    // window, its child, too.
    std::vector<Disabled> disabled;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isEnabled())
            disabled.push_back({window, window->focusWidget(), window->palette()});
    }
    for (const Disabled& entry : disabled) {
        entry.window->setPalette(LookKeptWhenDisabled(entry.palette));
        entry.window->setEnabled(false);
    }

    ErrorBox box(ApplicationTitle, QString::fromStdString(failure.Message()) + u'.');
    box.exec();

    for (const Disabled& entry : disabled) {
        if (!entry.window)
            continue;
        entry.window->setEnabled(true);
        entry.window->setPalette(entry.palette);
        if (entry.focus)
            entry.focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    if (wasActive)
        TForm::GiveActivationBack(wasActive);
}
