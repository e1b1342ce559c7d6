#include "app/failure/ErrorBox.h"

#include "app/desktop/FocusWatch.h"
#include "app/desktop/WaylandDialogFrame.h"
#include "app/desktop/WaylandModal.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

QPointer<ErrorBox> shown;

} // namespace

ErrorBox::ErrorBox(QWidget* parent, const QString& caption, const QString& text)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent) {
    // A message may hold "<" or "&": show it as it stands, never as markup.
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
    // A child window takes its parent's disabled state unless told otherwise.
    setEnabled(true);
    // Qt hands the focus of a blocked window on to the box only while the box is on the screen,
    // and on X11 alone; a Wayland compositor may give such a window the keyboard (kwin, which
    // knows no modal dialog; mutter, for a window the box does not belong to).
    WatchFocus([] { BringShownToFront(); });
    DeclareModalOnWayland(this);
    DrawOwnFrameOnWayland(this);
}

ErrorBox* ErrorBox::Shown() {
    return shown && shown->isVisible() ? shown.data() : nullptr;
}

void ErrorBox::BringShownToFront() {
    ErrorBox* box = Shown();
    if (!box || (box->isActiveWindow() && !box->isMinimized()))
        return;
    box->setWindowState(box->windowState() & ~Qt::WindowMinimized);
    box->raise();
    box->activateWindow();
    PresentModalOnWayland(box);
}

void ErrorBox::MinimizeShown() {
    if (ErrorBox* box = Shown())
        box->setWindowState(box->windowState() | Qt::WindowMinimized);
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
    // Qt's box copies its text with Ctrl+C on one platform only.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void ErrorBox::showEvent(QShowEvent* event) {
    shown = this;
    QMessageBox::showEvent(event);
}
