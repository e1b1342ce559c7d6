/*
 * Runs one startup step. If the step throws anything, shows the failure, with the executable's
 * file name and `where`, in a modal error box and returns false.
 */
#include "app/failure/StartupFailure.h"

#include "app/desktop/ApplicationTitle.h"
#include "app/failure/ErrorBox.h"
#include "program/FailureText.h"

#include <QFileInfo>

bool RunStartupStep(const char* where, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        // Called inside the catch, as DescribeCurrentFailure requires.
        const std::string text = StartupFailureText(
            DescribeCurrentFailure(), QFileInfo(ExecutablePath()).fileName().toStdString(), where);
        ErrorBox box(QString::fromUtf8(kStartupFailureCaption), QString::fromStdString(text));
        box.exec();
        return false;
    }
}
