#include "app/controls/SingleLineInput.h"

#include <QLineEdit>
#include <algorithm>

namespace {

qsizetype FirstLineBreak(const QString& text) {
    const auto at =
        std::find_if(text.cbegin(), text.cend(), [](QChar c) { return c == u'\n' || c == u'\r'; });
    return at == text.cend() ? -1 : at - text.cbegin();
}

} // namespace

bool KeepFirstLineOfInsertion(QString& text, int& cursor) {
    const qsizetype lineBreak = FirstLineBreak(text);
    if (lineBreak < 0)
        return false;
    // The box never holds a line break, so the first one lies in what was just inserted, which
    // ends at the cursor: drop the rest of the insertion and keep what followed it.
    if (lineBreak < cursor)
        text.remove(lineBreak, cursor - lineBreak);
    // Anything still after the cut has come from elsewhere than a paste: one line all the same.
    if (const qsizetype more = FirstLineBreak(text); more >= 0)
        text.truncate(more);
    cursor = int(lineBreak);
    return true;
}

QValidator::State SingleLineValidator::validate(QString& text, int& cursor) const {
    KeepFirstLineOfInsertion(text, cursor);
    return Acceptable;
}

void KeepSingleLine(QLineEdit* edit) {
    edit->setValidator(new SingleLineValidator(edit));
}
