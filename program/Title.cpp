/*
 * Takes the executable path's last component, cut at its first dot, and lowercases all but its
 * first character, which may span several UTF-8 bytes.
 */
#include "program/Title.h"

#include <algorithm>
#include <cstddef>

namespace {

// The length of the UTF-8 sequence that `lead` starts; 1 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    // Bytes F8 to FF and continuation bytes start no sequence, so each counts as one byte.
    if (lead >= 0xF0 && lead <= 0xF7)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

} // namespace

std::string TitleFromExecutablePath(const std::string& path, char separator,
                                    std::string (*lowerCase)(const std::string&)) {
    const std::size_t lastSeparator = path.rfind(separator);
    std::string title = lastSeparator == std::string::npos ? path : path.substr(lastSeparator + 1);
    title = title.substr(0, title.find('.'));
    if (title.empty())
        return title;
    // A lead byte cut short, such as a lone E2 byte, clamps to the title's length, and the title
    // is returned whole.
    const std::size_t first =
        std::min(SequenceLength(static_cast<unsigned char>(title[0])), title.size());
    if (first == title.size())
        return title;
    return title.substr(0, first) + lowerCase(title.substr(first));
}
