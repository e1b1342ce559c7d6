#include "app/failure/StartupFailure.h"

#include "app/desktop/ApplicationTitle.h"
#include "app/failure/ErrorBox.h"
#include "app/failure/FailureDescription.h"

#include <QFileInfo>

bool RunStartupStep(const char* where, const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (...) {
        const FailureDescription failure = DescribeCurrentFailure();
        const QString text =
            QStringLiteral("Exception %1 in module %2 at %3.\n%4.")
                .arg(QString::fromStdString(failure.className),
                     QFileInfo(ExecutablePath()).fileName(), QString::fromUtf8(where),
                     QString::fromStdString(failure.message));
        ErrorBox box(QStringLiteral("Application Error"), text);
        box.exec();
        return false;
    }
}
