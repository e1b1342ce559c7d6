/*
 * Reads the running executable's path from /proc/self/exe and derives the program title from a
 * path, lowering letters by Unicode rules.
 */
#include "app/desktop/ApplicationTitle.h"

#include "program/Title.h"

#include <QFile>

#include <unistd.h>

QString ApplicationTitle;

QString ExecutablePath() {
    constexpr std::size_t kMaxPath = 255;
    char buffer[kMaxPath];
    // readlink adds no terminator, so only the returned length bounds the name; a failure gives an
    // empty path.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length <= 0)
        return {};
    return QFile::decodeName(QByteArray(buffer, static_cast<qsizetype>(length)));
}

namespace {

std::string LowerCase(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

} // namespace

QString ProgramTitle(const QString& path) {
    return QString::fromStdString(TitleFromExecutablePath(path.toStdString(), '/', LowerCase));
}
