#include "app/desktop/ApplicationTitle.h"

#include <QFile>

#include <unistd.h>

QString ApplicationTitle;

QString ExecutablePath() {
    constexpr std::size_t kMaxPath = 255;
    char buffer[kMaxPath];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0)
        return {};
    return QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(length)));
}

QString TitleFromExecutablePath(const QString& path) {
    QString title = path.mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = title.indexOf(u'.');
    if (dot >= 0)
        title.truncate(dot);
    if (title.size() > 1)
        title = title.left(1) + title.mid(1).toLower();
    return title;
}
