/*
 * Rewrites any box text to its one-line form and always accepts it, mapping the cursor to the same
 * point in the rewritten text.
 */
#include "platform/gui/OneLineValidator.h"

#include "platform/OneLine.h"

#include <QLineEdit>

#include <algorithm>

QValidator::State OneLineValidator::validate(QString& input, int& pos) const
{
    const QString line = OneLine::of(input);
    if (line != input) {
        // The cursor stays behind what was typed or pasted.
        pos = static_cast<int>(std::min(OneLine::of(input.left(pos)).size(), line.size()));
        input = line;
    }
    return Acceptable;
}

void OneLineValidator::keep(QLineEdit* box) { box->setValidator(new OneLineValidator(box)); }
