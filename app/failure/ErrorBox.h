// The program's one error box: the error icon, one OK button, the text shown as it stands, modal
// for the whole program, and Ctrl+C copies its text as desktop error boxes do.
#pragma once

#include <QMessageBox>

class ErrorBox : public QMessageBox {
public:
    ErrorBox(const QString& caption, const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
