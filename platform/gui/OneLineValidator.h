#pragma once

#include <QValidator>

class QLineEdit;

// Keeps a one-line box on one line at once, whether its text is typed,
// pasted, dropped or written: what would break the line becomes a blank, as
// OneLine makes it in the files.
class OneLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override;

    // Gives the box this validator.
    static void keep(QLineEdit* box);
};
