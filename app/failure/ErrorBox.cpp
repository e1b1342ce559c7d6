#include "app/failure/ErrorBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

ErrorBox::ErrorBox(const QString& caption, const QString& text)
    : QMessageBox(QMessageBox::Critical, caption, text, QMessageBox::Ok) {
    // A message may hold "<" or "&": show it as it stands, never as markup.
    setTextFormat(Qt::PlainText);
    setWindowModality(Qt::ApplicationModal);
}

void ErrorBox::keyPressEvent(QKeyEvent* event) {
    // Qt's box copies its text with Ctrl+C on one platform only.
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(text());
        return;
    }
    QMessageBox::keyPressEvent(event);
}
