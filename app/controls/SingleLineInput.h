// Text boxes hold one line. What is pasted or dropped into one keeps its first line only: a line
// feed, a carriage return or both end it, as in any single-line box of the desktop.
#pragma once

#include <QValidator>

class QLineEdit;

// Cuts a box's new text, whose cursor stands at the end of what was just inserted, at the first
// line break of that insertion; the text after the cursor, which the box held before, stays.
// The cursor moves to the cut. Returns whether anything was cut.
bool KeepFirstLineOfInsertion(QString& text, int& cursor);

// Keeps every change to the box's text to its first line; accepts every text.
class SingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& cursor) const override;
};

// Gives the box a SingleLineValidator of its own.
void KeepSingleLine(QLineEdit* edit);
