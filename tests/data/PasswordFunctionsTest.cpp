/*
 * Tests how clsPasswordFunctions hides a password in a line of random letters and reads it back. A
 * saved line holds 30001 letters from A–Y or a–y. At index 15786 it holds one digit for the
 * password's length, then the password itself, and it ends with CR LF. Saving tests fix the random
 * draws with a seeded source or a scripted sequence, and each test works in its own temporary
 * folder. Loading clears the password when the file is missing, but keeps it when the file is
 * damaged or is a named pipe.
 */
#include "data/clsPasswordFunctions.h"
#include "platform/RandomSource.h"
#include "platform/RuntimeError.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ScriptedRandom.h"
#include "tests/support/TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// For "abc" the line is 15786 letters, then "3abc", then 14215 letters; 15786 + 14215 gives the
// 30001 letters.
constexpr int kDigitIndex = 15786; // character 15787

QString fileLine(const TempProgramFolder& folder)
{
    // Checks that the line ends in CR LF, strips it, and decodes the rest as UTF-8.
    const QByteArray bytes = folder.read("password.apw");
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    return QString::fromUtf8(bytes.left(bytes.size() - 2));
}

// A file as the program has always written it, with the given text after the letters.
QString oldFile(const TempProgramFolder& folder, const QByteArray& middle, const QByteArray& tail = "xyz")
{
    // The 14215 'Q's bring the letters to 30001, and the tail adds text after them; the path of
    // the written file is returned.
    return folder.write("password.apw", QByteArray(kDigitIndex, 'q') + middle + QByteArray(14215, 'Q') + tail + "\r\n");
}

} // namespace

TEST(PasswordFunctions, SavedPasswordsReadBackAndHideAmongLettersAToY)
{
    MersenneRandomSource random(7);
    Random::Scoped scope(random);
    for (const QString& password : {QString(), QStringLiteral("abc"), QStringLiteral("Z9z8Y7x6W"),
                                    QStringLiteral("Müller")}) {
        SCOPED_TRACE(password.toStdString());
        TempProgramFolder folder;
        clsPasswordFunctions p;
        p.SetPassword(password);
        p.SaveIntoFile(folder.file("password.apw"));

        const QString line = fileLine(folder);
        // For "abc" this is 30001 + 1 + 3 = 30005; "Müller" counts as 6 because the line is
        // decoded before it is measured.
        ASSERT_EQ(line.size(), 30001 + 1 + password.size());
        EXPECT_EQ(QString(line[kDigitIndex]), QString::number(password.size()));
        EXPECT_EQ(line.mid(kDigitIndex + 1, password.size()), password);
        // Cuts out the digit and the password, leaving only the filler letters.
        const QString letters = line.left(kDigitIndex) + line.mid(kDigitIndex + 1 + password.size());
        ASSERT_EQ(letters.size(), 30001);
        for (const QChar c : letters)
            ASSERT_TRUE((c >= u'A' && c <= u'Y') || (c >= u'a' && c <= u'y')) << int(c.unicode());
        // With seed 7 the draws reach both ends of the range in both cases.
        EXPECT_TRUE(letters.contains(u'A') && letters.contains(u'y')); // both cases, both ends

        clsPasswordFunctions back;
        // A prior value shows that loading replaces it, even with an empty password.
        back.SetPassword(QStringLiteral("old"));
        back.LoadFromFile(folder.file("password.apw"));
        EXPECT_EQ(back.GetPassword(), password);
    }
}

TEST(PasswordFunctions, FirstNumberChoosesTheCaseSecondTheLetter)
{
    // 0.5 is not above the half: small; 0.51 capital; Int(0.96 * 25) = 24 is "Y".
    ScriptedRandom random{0.5, 0.0, 0.51, 0.96};
    TempProgramFolder folder;
    clsPasswordFunctions p;
    p.SaveIntoFile(folder.file("password.apw"));
    const QString line = fileLine(folder);
    EXPECT_EQ(line.left(4), "aYYY");
}

TEST(PasswordFunctions, MissingFileMeansNoPassword)
{
    TempProgramFolder folder;
    clsPasswordFunctions p;
    p.SetPassword(QStringLiteral("old"));
    EXPECT_NO_THROW(p.LoadFromFile(folder.file("password.apw")));
    // A missing file is no error; it leaves an empty password.
    EXPECT_EQ(p.GetPassword(), QString());
}

TEST(PasswordFunctions, ANamedPipeIsNoMissingFileAndStopsTheReading)
{
    TempProgramFolder folder;
    const NamedPipe pipe(folder.file("password.apw"));
    clsPasswordFunctions p;
    p.SetPassword(QStringLiteral("keep"));
    // The pipe is refused with its own message rather than being read, and the password stays
    // unchanged.
    EXPECT_EQ(errorDetailOf([&] { p.LoadFromFile(pipe.path()); }), pipe.refusal());
    EXPECT_EQ(p.GetPassword(), "keep");
}

TEST(PasswordFunctions, ExistingFilesReadAsBefore)
{
    TempProgramFolder folder;
    clsPasswordFunctions p;
    p.LoadFromFile(oldFile(folder, "9abcdefghi"));
    EXPECT_EQ(p.GetPassword(), "abcdefghi");
    // The digit 0 with no text after it gives an empty password.
    p.LoadFromFile(oldFile(folder, "0"));
    EXPECT_EQ(p.GetPassword(), QString());
    // Written by the Windows program in its code page.
    p.LoadFromFile(oldFile(folder, "3M\xFCh"));
    // The single byte 0xFC in the file decodes to one character.
    EXPECT_EQ(p.GetPassword(), QStringLiteral("Müh"));
    // The line is one delimited item: it ends at a comma.
    p.LoadFromFile(oldFile(folder, "4ab,cd"));
    EXPECT_EQ(p.GetPassword(), "ab");
}

TEST(PasswordFunctions, DamagedFileFailsNamingTheFileAndKeepsThePassword)
{
    // The cases are an empty file, a bare line end, a line too short to reach the digit, a
    // non-digit at the digit index, and a comma there.
    const QByteArray damaged[] = {QByteArray(), QByteArray("\r\n"), QByteArray(100, 'a') + "\r\n",
                                  QByteArray(kDigitIndex, 'a') + "xabc\r\n", QByteArray(kDigitIndex, 'a') + ",3abc\r\n"};
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        TempProgramFolder folder;
        clsPasswordFunctions p;
        p.SetPassword(QStringLiteral("keep"));
        try {
            p.LoadFromFile(folder.write("password.apw", bytes));
            ADD_FAILURE() << "read a damaged file";
        } catch (const RuntimeError& e) {
            // The start-up shows this text.
            EXPECT_TRUE(e.message().contains(folder.file("password.apw") + QStringLiteral(" is damaged"))) << e.what();
        }
        // A failed load leaves the held password untouched.
        EXPECT_EQ(p.GetPassword(), "keep");
    }
}

TEST(PasswordFunctions, FileIsReadableByItsOwnerOnly)
{
    MersenneRandomSource random(5);
    Random::Scoped scope(random);
    TempProgramFolder folder;
    const QString path = folder.file("password.apw");
    clsPasswordFunctions p;
    p.SetPassword(QStringLiteral("abc"));
    // On the second pass the file was opened to others, and the save must bring it back to 0600.
    for (const char* what : {"new file", "rewrite of a file others could read"}) {
        SCOPED_TRACE(what);
        p.SaveIntoFile(path);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    }
    clsPasswordFunctions back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.GetPassword(), "abc");
}

TEST(PasswordFunctions, PasswordTheFileCannotHoldIsRefusedAndTheOldFileStays)
{
    MersenneRandomSource random(3);
    Random::Scoped scope(random);
    TempProgramFolder folder;
    const QString path = folder.file("password.apw");
    clsPasswordFunctions p;
    p.SetPassword(QStringLiteral("secret1"));
    p.SaveIntoFile(path);
    const QByteArray before = folder.read("password.apw");

    // Refused cases are ten characters (more than one digit can count), a comma, a space, a dollar
    // sign, a quote, and a character outside the basic plane.
    for (const QString& bad : {QStringLiteral("abcdefghij"), QStringLiteral("ab,c"), QStringLiteral("a b"),
                               QStringLiteral("pa$s"), QStringLiteral("\"abc"), QStringLiteral("😀")}) {
        EXPECT_FALSE(clsPasswordFunctions::isStorable(bad)) << bad.toStdString();
        p.SetPassword(bad);
        try {
            p.SaveIntoFile(path);
            ADD_FAILURE() << "saved " << bad.toStdString();
        } catch (const RuntimeError& e) {
            // The refusal is an Argument error, not an input-output one.
            EXPECT_EQ(e.kind(), ErrorKind::Argument);
        }
        // A refused save leaves the earlier file byte for byte as it was.
        EXPECT_EQ(folder.read("password.apw"), before);
    }
    clsPasswordFunctions back;
    back.LoadFromFile(path);
    EXPECT_EQ(back.GetPassword(), "secret1");
}
