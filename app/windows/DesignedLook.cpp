#include "app/windows/DesignFont.h"

QFont DesignFont(int characterHeight, bool bold, bool italic) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(characterHeight + 1);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}
