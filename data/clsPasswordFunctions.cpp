/*
 * Keeps the start-up password in a file as one line of random letters. The password's length, as
 * one digit, and then its characters are placed after the first 15786 letters. SaveIntoFile
 * refuses what isStorable rejects, builds that line and writes it into an owner-only file.
 * LoadFromFile reads the digit at that place and takes that many characters after it. A missing
 * file gives the empty password, and a damaged one a conversion error.
 */
#include "data/clsPasswordFunctions.h"

#include "data/clsPathFunctions.h"
#include "platform/FileLimits.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/RandomSource.h"
#include "platform/RegularFile.h"
#include "platform/RuntimeError.h"
#include "platform/SequentialFile.h"

namespace {

// Index of the length digit in the saved line: characters 0 to 15785 are random filler.
constexpr int kLettersBefore = 15786;
// Random letters written in all; the length digit and the password are inserted among them.
constexpr int kLettersInAll = 30001;

QChar randomLetter(RandomSource& random)
{
    // The offset from 'A' or 'a' is the floor of next() times 25, so 0.4 gives 10, that is 'K' or
    // 'k'.
    const bool capital = random.next() > 0.5;
    const int index = static_cast<int>(Numbers::intFloor(random.next() * 25));
    return QChar((capital ? u'A' : u'a') + index);
}

} // namespace

bool clsPasswordFunctions::isStorable(const QString& password)
{
    if (password.size() > kMaxLength)
        return false;
    for (const QChar c : password) {
        if (!c.isLetter() && !c.isDigit())
            return false;
    }
    return true;
}

void clsPasswordFunctions::SaveIntoFile(const QString& path) const
{
    if (!isStorable(m_password))
        throw RuntimeError(ErrorKind::Argument,
                           QStringLiteral("A password can hold at most %1 letters or digits; the old password is kept.")
                               .arg(kMaxLength));
    RandomSource& random = Random::get();
    QString line;
    // One character for the length is enough because isStorable caps the length at 9.
    line.reserve(kLettersInAll + 1 + m_password.size());
    for (int i = 0; i < kLettersInAll; ++i) {
        // The digit and password go in before letter 15786. For "abc" the line is 15786 letters,
        // "3abc", then 15215 letters.
        if (i == kLettersBefore)
            line += QString::number(m_password.size()) + m_password;
        line += randomLetter(random);
    }
    SequentialFile file(path, SequentialFile::Mode::Output);
    file.restrictToOwner();
    file.writeLine(line);
    file.close();
}

void clsPasswordFunctions::LoadFromFile(const QString& path)
{
    // Only a missing file means no password: a pipe or a folder in its place
    // stops the start-up, named, as a damaged file does.
    RegularFile::refuseOther(path);
    if (!clsPathFunctions::checkIfFileExists(path, 0)) {
        m_password.clear();
        return;
    }
    // The start-up stops on this error and shows its text: it names the file.
    const auto damaged = [&path](const QString& why) {
        return RuntimeError(ErrorKind::Conversion,
                            QStringLiteral("The password file %1 is damaged: %2.").arg(Paths::resolve(path), why));
    };
    SequentialFile file(path, SequentialFile::Mode::Input, FileLimits::kPassword);
    if (file.eof())
        throw damaged(QStringLiteral("it is empty"));
    QString line = file.readLine();
    file.close();
    // The line is one delimited item: it ends at a comma.
    const qsizetype comma = line.indexOf(u',');
    if (comma >= 0)
        line.truncate(comma);
    // isDigit also accepts digits of other scripts, which the subtraction below would turn into a
    // wrong length. The unicode() check lets only '0' to '9' through.
    if (line.size() <= kLettersBefore || !line[kLettersBefore].isDigit() || line[kLettersBefore].unicode() > u'9')
        throw damaged(QStringLiteral("there is no password length at character %1").arg(kLettersBefore + 1));
    const int n = line[kLettersBefore].unicode() - u'0';
    // With "3abc" at index 15786, n is 3 and mid returns "abc"; a digit 0 gives the empty
    // password.
    m_password = line.mid(kLettersBefore + 1, n);
}
