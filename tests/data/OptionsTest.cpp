/*
 * Tests how clsOptions reads a fifteen-line settings file and the design file it names, and when
 * it may write the settings file back. Each test builds files in a TempProgramFolder, calls Load,
 * and checks the values read, the defaults taken when reading fails, and the boxes recorded by
 * ScriptedMessages, which is primed with expectMessage wherever one box is due. A settings file
 * that fails to read leaves settingsFromFile false. Save then raises an InputOutput error and
 * leaves the file as it was, unless markSettingsChosen was called or the file was missing. A
 * design file that fails to read keeps the settings and takes the design defaults.
 */
#include "data/clsOptions.h"
#include "platform/RuntimeError.h"
#include "tests/support/ErrorKindOf.h"
#include "tests/support/NamedPipe.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The box says what happens: the defaults stand in, the file stays until the user saves settings.
const QString kFormatMessage =
    QStringLiteral("Falsches Einstellungsdateiformat. Es werden Standardwerte verwendet; die Datei bleibt "
                   "unver\u00e4ndert, bis Sie die Einstellungen speichern oder eine Liste \u00fcbernehmen.");

// A settings file that reads without a box, in file order: language, list path, notes path, design
// path, form width and height, trailer width and height, shelf width and height, cover format, own
// label caption, currency sign, shortcuts and sound. Tests replace single entries by index, e.g.
// index 0 for the language and index 4 for the form width.
QStringList settingsLines()
{
    // Numbers are padded with spaces as Save writes them, and the paths are relative with
    // backslashes, which Load turns into full paths under the folder.
    return {QStringLiteral(" 1 "),
            QStringLiteral("lists\\a.adl"),
            QStringLiteral("notes.txt"),
            QStringLiteral("designs\\x.asd"),
            QStringLiteral(" 800 "),
            QStringLiteral(" 700 "),
            QStringLiteral(" 480 "),
            QStringLiteral(" 420 "),
            QStringLiteral(" 1024 "),
            QStringLiteral(" 768 "),
            QStringLiteral("BluRay"),
            QStringLiteral("Notiz"),
            QStringLiteral("$"),
            QStringLiteral(" 0 "),
            QStringLiteral(" 1 ")};
}

// A design file that reads without a box: background picture, click, start and alert sounds, then
// the font, background, entry font, entry background and rating colours, and a tenth line the
// cases below call the protection flag. The colours are in file order, which differs from the
// order expectDesignDefaults checks them in.
QStringList designLines()
{
    return {QStringLiteral("pictures\\bg.jpg"), QStringLiteral("sounds\\click.wav"), QStringLiteral("sounds\\start.wav"),
            QStringLiteral("/abs/alert.wav"),   QStringLiteral("255"),              QStringLiteral("65280"),
            QStringLiteral("-2147483643"),      QStringLiteral("16711680"),         QStringLiteral("128"),
            QStringLiteral("0")};
}

// Sizes: main window width and height, trailer, shelf (each width and height).
struct Sizes {
    // Each of trailer and regal stands for both the width and the height of that area; only the
    // form has separate values.
    std::int16_t formWidth, formHeight, trailer, regal;
};

// Checks every settings value against the default it takes when the file gives nothing. The sizes
// and cover format are passed in because they differ between a missing file ({10000, 10000, 10000,
// 10000} and "DVD2") and an unreadable one ({700, 666, 666, 666} and "1").
void expectSettingsDefaults(const clsOptions& o, Sizes size, const QString& coverformat)
{
    EXPECT_EQ(o.Language(), 0);
    EXPECT_EQ(o.CurrencyChar(), QStringLiteral("\u20AC"));
    EXPECT_EQ(o.DvdListpath(), QString());
    EXPECT_EQ(o.Noticepath(), QString());
    EXPECT_EQ(o.DesignPath(), QString());
    EXPECT_EQ(o.FormWidth(), size.formWidth);
    EXPECT_EQ(o.FormHeight(), size.formHeight);
    EXPECT_EQ(o.TrailerWidth(), size.trailer);
    EXPECT_EQ(o.TrailerHeight(), size.trailer);
    EXPECT_EQ(o.RegalWidth(), size.regal);
    EXPECT_EQ(o.RegalHeight(), size.regal);
    EXPECT_EQ(o.coverformat(), coverformat);
    EXPECT_EQ(o.OwnLabelCaption(), QStringLiteral("Sonstiges"));
    EXPECT_EQ(o.Shortcuts(), 1);
    EXPECT_EQ(o.Sound(), 0);
}

// Design defaults are black font (0) on white (16777215), with no picture, no sounds and a rating
// colour of 0. They are the same whether the design file is missing, damaged or a pipe.
void expectDesignDefaults(const clsOptions& o)
{
    EXPECT_EQ(o.BGpath(), QString());
    EXPECT_EQ(o.SoundClick(), QString());
    EXPECT_EQ(o.SoundStart(), QString());
    EXPECT_EQ(o.SoundAlert(), QString());
    EXPECT_EQ(o.ColorFont(), 0);
    EXPECT_EQ(o.ColorEntryFont(), 0);
    EXPECT_EQ(o.ColorBG(), 16777215);
    EXPECT_EQ(o.ColorEntryBG(), 16777215);
    EXPECT_EQ(o.ColorRating(), 0);
}

} // namespace

// A missing settings file gives exactly one box, naming the path, with an empty title. Load
// creates no file.
TEST(Options, MissingSettingsFileShowsItsPathAndGivesDefaultsWithoutWriting)
{
    TempProgramFolder folder;
    ScriptedMessages boxes;
    boxes.expectMessage();
    const QString path = folder.file("settings.aef");

    clsOptions o;
    // These values are set before Load, so the checks below show that Load replaces earlier values
    // with defaults instead of keeping them.
    o.setDesignPath(QStringLiteral("/somewhere"));
    o.setColorBG(5);
    o.Load(path);

    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0], QStringLiteral("Folgende Datei fehlt: \r\n") + path);
    EXPECT_EQ(boxes.titles[0], QString());
    // A missing file gives sizes of 10000, while an unreadable one gives the least sizes 700 and
    // 666.
    expectSettingsDefaults(o, {10000, 10000, 10000, 10000}, QStringLiteral("DVD2"));
    expectDesignDefaults(o);
    EXPECT_FALSE(QFile::exists(path));
}

// Relative paths from both files are joined to the folder's path with '\\' turned into '/'. An
// absolute path such as '/abs/alert.wav' is kept as it stands.
TEST(Options, ReadsSettingsAndDesignMakingRelativePathsFull)
{
    TempProgramFolder folder;
    const QString path = folder.writeLines("settings.aef", settingsLines());
    folder.writeLines("designs/x.asd", designLines());

    clsOptions o;
    o.Load(path);

    const QString root = folder.path();
    EXPECT_EQ(o.Language(), 1);
    EXPECT_EQ(o.DvdListpath(), root + "/lists/a.adl");
    EXPECT_EQ(o.Noticepath(), root + "/notes.txt");
    EXPECT_EQ(o.DesignPath(), root + "/designs/x.asd");
    EXPECT_EQ(o.FormWidth(), 800);
    EXPECT_EQ(o.FormHeight(), 700);
    EXPECT_EQ(o.TrailerWidth(), 480);
    EXPECT_EQ(o.TrailerHeight(), 420);
    EXPECT_EQ(o.RegalWidth(), 1024);
    EXPECT_EQ(o.RegalHeight(), 768);
    EXPECT_EQ(o.coverformat(), QStringLiteral("BluRay"));
    EXPECT_EQ(o.OwnLabelCaption(), QStringLiteral("Notiz"));
    EXPECT_EQ(o.CurrencyChar(), QStringLiteral("$"));
    EXPECT_EQ(o.Shortcuts(), 0);
    EXPECT_EQ(o.Sound(), 1);

    EXPECT_EQ(o.BGpath(), root + "/pictures/bg.jpg");
    EXPECT_EQ(o.SoundClick(), root + "/sounds/click.wav");
    EXPECT_EQ(o.SoundStart(), root + "/sounds/start.wav");
    EXPECT_EQ(o.SoundAlert(), QStringLiteral("/abs/alert.wav"));
    EXPECT_EQ(o.ColorFont(), 255);
    EXPECT_EQ(o.ColorBG(), 65280);
    EXPECT_EQ(o.ColorEntryFont(), -2147483643); // a system colour as Windows stores it
    EXPECT_EQ(o.ColorEntryBG(), 16711680);
    EXPECT_EQ(o.ColorRating(), 128);
}

// No ScriptedMessages is set up here: a missing design file shows no box. The settings still read,
// and ColorFont goes from 77 back to 0.
TEST(Options, MissingDesignFileKeepsTheSettingsAndTakesDesignDefaultsSilently)
{
    TempProgramFolder folder;
    const QString path = folder.writeLines("settings.aef", settingsLines());

    clsOptions o;
    o.setColorFont(77);
    o.Load(path);

    EXPECT_EQ(o.FormWidth(), 800);
    EXPECT_EQ(o.DesignPath(), folder.path() + "/designs/x.asd");
    EXPECT_EQ(o.CurrencyChar(), QStringLiteral("$"));
    expectDesignDefaults(o);
}

TEST(Options, UnreadableSettingsFileGivesTheFormatMessageAndOtherDefaultsWithoutWriting)
{
    struct Case {
        const char* what;
        int line; // 0-based line to replace, -1 for none
        QString text;
        int length;
        const char* cause; // below the message: the file, the line and what is wrong
    };
    const Case cases[] = {
        {"width is no number", 4, QStringLiteral("abc"), 15, "settings.aef, line 5: 'abc' is not a number"},
        {"language out of range", 0, QStringLiteral(" 300 "), 15, "settings.aef, line 1: 300 does not fit into a byte"},
        {"height out of range", 5, QStringLiteral(" 40000 "), 15,
         "settings.aef, line 6: 40000 does not fit into a 16-bit integer"},
        {"short settings file", -1, {}, 9, "settings.aef, line 10: the file ends before this line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempProgramFolder folder;
        // mid cuts the file before any replacement, so a case can shorten it and change a line in
        // one go.
        QStringList settings = settingsLines().mid(0, c.length);
        if (c.line >= 0)
            settings[c.line] = c.text;
        const QString path = folder.writeLines("settings.aef", settings);
        folder.writeLines("designs/x.asd", designLines());
        const QByteArray before = folder.read("settings.aef");

        ScriptedMessages boxes;
        boxes.expectMessage();
        clsOptions o;
        o.Load(path);

        ASSERT_EQ(boxes.shown.size(), 1);
        // The cause is shown in brackets on its own line under the fixed format message, with the
        // file's name and a 1-based line number.
        EXPECT_EQ(boxes.shown[0], kFormatMessage + QStringLiteral("\r\n(%1)").arg(QString::fromUtf8(c.cause)));
        EXPECT_EQ(boxes.titles[0], QString());
        // 666 each, but none below the least a size read from the file gets:
        // the window would open narrower than the settings page allows.
        expectSettingsDefaults(o, {700, 666, 666, 666}, QStringLiteral("1"));
        expectDesignDefaults(o);
        // false marks that the settings are defaults and not the file's content;
        // SettingsNotReadFromTheFileNeverReplaceIt shows that Save then refuses to write.
        EXPECT_FALSE(o.settingsFromFile());
        // A failed read writes nothing: the bytes on disk are unchanged.
        EXPECT_EQ(folder.read("settings.aef"), before);
    }
}

// A settings file far too large is refused by its size, unread; one whose
// first line is half a megabyte long is named by a short piece of it, so
// that the box can be shown at once. Neither is replaced.
TEST(Options, AHugeSettingsFileOrLineIsToldBrieflyAndKept)
{
    // U+2026 ends the short piece of a long line quoted in the cause.
    const QString ellipsis = QString(QChar(0x2026));
    for (const bool sparse : {true, false}) {
        SCOPED_TRACE(sparse ? "a file of 2 GB" : "a first line of half a megabyte");
        TempProgramFolder folder;
        QString path;
        QString cause;
        if (sparse) {
            path = folder.write("settings.aef", QByteArray());
            QFile file(path);
            // 2 << 30 is 2147483648 bytes, reported as "2.0 GB". resize makes the file that long
            // without writing data, and it is refused against the 1 MB limit before any of it is
            // read.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(qint64(2) << 30));
            cause = path + QStringLiteral(" is too large to be read: 2.0 GB, more than the 1 MB such a file may hold");
        } else {
            QStringList settings = settingsLines();
            // 524288 sevens followed by 'x', so the line is no number. The cause quotes only the
            // first 40 sevens, then the ellipsis.
            settings[0] = QString(512 * 1024, u'7') + u'x';
            path = folder.writeLines("settings.aef", settings);
            cause = QStringLiteral("settings.aef, line 1: '") + QString(40, u'7') + ellipsis +
                    QStringLiteral("' is not a number");
        }
        // The size is taken before Load so the check at the end shows the file was not replaced.
        const qint64 size = QFileInfo(path).size();

        ScriptedMessages boxes;
        boxes.expectMessage();
        clsOptions o;
        o.Load(path);

        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0], kFormatMessage + QStringLiteral("\r\n(%1)").arg(cause));
        expectSettingsDefaults(o, {700, 666, 666, 666}, QStringLiteral("1"));
        EXPECT_FALSE(o.settingsFromFile());
        EXPECT_EQ(QFileInfo(path).size(), size);
    }
}

TEST(Options, DamagedDesignFileGivesTheDefaultDesignNamesTheFileAndKeepsTheSettings)
{
    struct Case {
        const char* what;
        int line; // 0-based line to replace, -1 for none
        QString text;
        int length;
        const char* cause; // below the message
    };
    const Case cases[] = {
        {"bad font colour", 4, QStringLiteral("red"), 10, "designs/x.asd, line 5: 'red' is not a number"},
        {"background colour out of range", 5, QStringLiteral("99999999999"), 10,
         "designs/x.asd, line 6: 99999999999 does not fit into a 32-bit integer"},
        {"rating colour is no number", 8, QStringLiteral("abc"), 10, "designs/x.asd, line 9: 'abc' is not a number"},
        {"short design file", -1, {}, 7, "designs/x.asd, line 8: the file ends before this line"},
        {"protection flag missing", -1, {}, 9, "designs/x.asd, line 10: the file ends before this line"},
    };
    // The settings file's first line picks the language of the box: " 0 " gives the German text, "
    // 1 " the English.
    const struct {
        const char* language;
        QString text;
    } languages[] = {
        // What the box names is what the window shows: the design defaults.
        {" 0 ", QStringLiteral("Folgende Designdatei ist besch\u00e4digt; es wird schwarze Schrift auf Wei\u00df "
                               "ohne Hintergrundbild und ohne Kl\u00e4nge verwendet: \r\n")},
        {" 1 ", QStringLiteral("The following design file is damaged; black text on white, without a background "
                               "picture or sounds, is used instead: \r\n")},
    };
    for (const auto& language : languages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", language" + language.language);
            TempProgramFolder folder;
            QStringList settings = settingsLines();
            // Only the language line changes; all other settings lines stay valid, so the settings
            // themselves always read.
            settings[0] = QString::fromLatin1(language.language);
            const QString path = folder.writeLines("settings.aef", settings);
            QStringList design = designLines().mid(0, c.length);
            if (c.line >= 0)
                design[c.line] = c.text;
            folder.writeLines("designs/x.asd", design);

            ScriptedMessages boxes;
            boxes.expectMessage();
            clsOptions o;
            o.Load(path);

            ASSERT_EQ(boxes.shown.size(), 1);
            // The box is the language's text, the full design path, and the cause in brackets on
            // the next line.
            EXPECT_EQ(boxes.shown[0], language.text + folder.path() + "/designs/x.asd" +
                                          QStringLiteral("\r\n(%1)").arg(QString::fromUtf8(c.cause)));
            expectDesignDefaults(o);
            // Only the design failed, so the settings still count as read from the file, and Save
            // below is allowed.
            EXPECT_TRUE(o.settingsFromFile());
            EXPECT_EQ(o.FormWidth(), 800);
            EXPECT_EQ(o.RegalHeight(), 768);
            EXPECT_EQ(o.DvdListpath(), folder.path() + "/lists/a.adl");
            EXPECT_EQ(o.DesignPath(), folder.path() + "/designs/x.asd");
            EXPECT_EQ(o.coverformat(), QStringLiteral("BluRay"));
            EXPECT_EQ(o.CurrencyChar(), QStringLiteral("$"));
            EXPECT_EQ(o.Sound(), 1);

            // Taking a list then stores the user's settings, not defaults.
            o.setDvdListpath(folder.path() + "/lists/b.adl");
            o.Save(path);
            clsOptions back;
            // The design file is still damaged, so loading it again shows its box once more.
            ScriptedMessages again;
            again.expectMessage();
            back.Load(path);
            EXPECT_EQ(back.DvdListpath(), folder.path() + "/lists/b.adl");
            EXPECT_EQ(back.FormWidth(), 800);
            EXPECT_EQ(back.OwnLabelCaption(), QStringLiteral("Notiz"));
        }
    }
}

TEST(Options, SettingsNotReadFromTheFileNeverReplaceIt)
{
    // A damaged file: the defaults are not written over it by a save that
    // only meant to store another value (taking a list).
    {
        TempProgramFolder folder;
        QStringList settings = settingsLines();
        // Index 4 is the form width; "abc" makes the whole settings file unreadable.
        settings[4] = QStringLiteral("abc");
        const QString path = folder.writeLines("settings.aef", settings);
        const QByteArray before = folder.read("settings.aef");
        ScriptedMessages boxes;
        boxes.expectMessage();
        clsOptions o;
        o.Load(path);
        o.setDvdListpath(folder.path() + "/lists/b.adl");
        try {
            // The object holds defaults from a failed read, so Save throws InputOutput with the
            // path in its message instead of writing.
            o.Save(path);
            ADD_FAILURE() << "the defaults replaced the file";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
            EXPECT_TRUE(e.message().contains(path)) << e.what();
        }
        EXPECT_EQ(folder.read("settings.aef"), before);

        // Settings the user chose on the settings page may replace it.
        o.setFormWidth(1024);
        // markSettingsChosen lets defaults-based settings replace the damaged file; the list path
        // set earlier is written along with the new width.
        o.markSettingsChosen();
        o.Save(path);
        clsOptions back;
        back.Load(path); // the design file is missing: no box
        EXPECT_EQ(back.FormWidth(), 1024);
        EXPECT_EQ(back.DvdListpath(), folder.path() + "/lists/b.adl");
    }
    // A missing file may be made from the defaults, and then saved again.
    {
        TempProgramFolder folder;
        const QString path = folder.file("settings.aef");
        ScriptedMessages boxes;
        boxes.expectMessage();
        clsOptions o;
        o.Load(path);
        o.setDvdListpath(folder.path() + "/lists/b.adl");
        // A missing file holds nothing to lose, so a Save after a failed read of it is allowed,
        // and so is a second Save.
        o.Save(path);
        o.setLanguage(1);
        o.Save(path);
        clsOptions back;
        back.Load(path);
        EXPECT_EQ(back.Language(), 1);
        // The missing-file default of 10000 is written and read back; it is above the least width,
        // so it is kept.
        EXPECT_EQ(back.FormWidth(), 10000);
        EXPECT_EQ(back.DvdListpath(), folder.path() + "/lists/b.adl");
    }
    // Nor does an object that never read the file replace it.
    {
        TempProgramFolder folder;
        const QString path = folder.writeLines("settings.aef", settingsLines());
        const QByteArray before = folder.read("settings.aef");
        clsOptions fresh;
        // An object that never called Load counts as not having read the file, so it may not
        // replace an existing one.
        EXPECT_EQ(errorKindOf([&] { fresh.Save(path); }), ErrorKind::InputOutput);
        EXPECT_EQ(folder.read("settings.aef"), before);
    }
}

// A second Load of a shorter design file must reset the design values, not leave the rating colour
// 128 from the first read in place.
TEST(Options, ShortDesignFileNeverReadsLinesOfAnEarlierDesign)
{
    TempProgramFolder folder;
    const QString path = folder.writeLines("settings.aef", settingsLines());
    folder.writeLines("designs/x.asd", designLines());
    clsOptions o;
    o.Load(path);
    ASSERT_EQ(o.ColorRating(), 128);

    folder.writeLines("designs/x.asd", designLines().mid(0, 8));
    ScriptedMessages boxes;
    boxes.expectMessage();
    o.Load(path);
    // value(0) gives an empty string when no box was shown, so a missing box fails the check
    // instead of reading past the list.
    EXPECT_TRUE(boxes.shown.value(0).contains(folder.path() + "/designs/x.asd\r\n"));
    expectDesignDefaults(o);
}

TEST(Options, SaveWritesTheFifteenLinesAndLoadReadsThemBack)
{
    TempProgramFolder folder;
    const QString root = folder.path();
    clsOptions o;
    o.setLanguage(1);
    o.setDvdListpath(root + "/lists/a.adl");
    o.setNoticepath(root + "/notes.txt");
    o.setDesignPath(root + "/designs/x.asd");
    o.setFormWidth(800);
    o.setFormHeight(700);
    o.setTrailerWidth(480);
    // A negative height is written as held: "-5 " has no leading space, unlike positive values
    // such as " 800 ".
    o.setTrailerHeight(-5);
    o.setRegalWidth(1024);
    o.setRegalHeight(768);
    o.setcoverformat(QStringLiteral("DVD"));
    o.setOwnLabelCaption(QStringLiteral("Extras"));
    o.setCurrencyChar(QStringLiteral("\u20AC"));
    o.setShortcuts(1);
    o.setSound(0);
    // The colour is a design value, so it does not appear in the settings file written below.
    o.setColorBG(123); // design values are not the settings writer's
    const QString path = folder.file("settings.aef");
    o.Save(path);

    // Each line ends with "\r\n", paths are written full, and the currency sign set above is
    // written as its UTF-8 bytes.
    const QByteArray expected = " 1 \r\n" + (root + "/lists/a.adl").toUtf8() + "\r\n" + (root + "/notes.txt").toUtf8() +
                                "\r\n" + (root + "/designs/x.asd").toUtf8() +
                                "\r\n 800 \r\n 700 \r\n 480 \r\n-5 \r\n 1024 \r\n 768 \r\nDVD\r\nExtras\r\n\xE2\x82\xAC\r\n"
                                " 1 \r\n 0 \r\n";
    EXPECT_EQ(folder.read("settings.aef"), expected);

    clsOptions back;
    back.Load(path); // the design file is missing: no box
    EXPECT_EQ(back.Language(), 1);
    EXPECT_EQ(back.DvdListpath(), o.DvdListpath());
    EXPECT_EQ(back.Noticepath(), o.Noticepath());
    EXPECT_EQ(back.DesignPath(), o.DesignPath());
    EXPECT_EQ(back.FormWidth(), 800);
    EXPECT_EQ(back.FormHeight(), 700);
    EXPECT_EQ(back.TrailerWidth(), 480);
    EXPECT_EQ(back.TrailerHeight(), 400); // written as held, read as at least the least size
    EXPECT_EQ(back.RegalWidth(), 1024);
    EXPECT_EQ(back.RegalHeight(), 768);
    EXPECT_EQ(back.coverformat(), QStringLiteral("DVD"));
    EXPECT_EQ(back.OwnLabelCaption(), QStringLiteral("Extras"));
    EXPECT_EQ(back.CurrencyChar(), QStringLiteral("\u20AC"));
    EXPECT_EQ(back.Shortcuts(), 1);
    EXPECT_EQ(back.Sound(), 0);
}

// Each size read below its least is raised to that least, with no box: 700 for the form width, 666
// for the height, 400 for the trailer and 500 for the shelf.
TEST(Options, SizesBelowTheLeastTheSettingsPageTakesAreReadAsThatLeast)
{
    // Line of the settings file, what it holds, and the value read.
    const struct {
        int line;
        const char* text;
        // Pointer to the getter that is checked, called below as (o.*c.size)().
        std::int16_t (clsOptions::*size)() const;
        std::int16_t read;
    } cases[] = {
        {4, " 0 ", &clsOptions::FormWidth, 700},     {5, "-20 ", &clsOptions::FormHeight, 666},
        {4, " 699 ", &clsOptions::FormWidth, 700},   {5, " 667 ", &clsOptions::FormHeight, 667},
        {6, "", &clsOptions::TrailerWidth, 400},     {7, "-32768 ", &clsOptions::TrailerHeight, 400},
        {8, " 1 ", &clsOptions::RegalWidth, 500},    {9, "", &clsOptions::RegalHeight, 500},
        {8, " 500 ", &clsOptions::RegalWidth, 500},  {9, " 32767 ", &clsOptions::RegalHeight, 32767},
    };
    for (const auto& c : cases) {
        TempProgramFolder folder;
        QStringList lines = settingsLines();
        lines[c.line] = QString::fromLatin1(c.text);
        const QString path = folder.writeLines("settings.aef", lines);
        ScriptedMessages boxes; // none: the file is read, only the size is raised
        clsOptions o;
        o.Load(path);
        EXPECT_TRUE(o.settingsFromFile());
        EXPECT_EQ((o.*c.size)(), c.read) << "line " << c.line + 1 << " '" << c.text << "'";
        EXPECT_EQ(o.coverformat(), QStringLiteral("BluRay")); // the lines after it are read as before
    }
}

TEST(Options, SaveIntoAFolderThatCannotTakeItFails)
{
    TempProgramFolder folder;
    // A file named "blocker" sits where Save would need a folder, so writing there fails.
    folder.write("blocker", "a file where the folder would be");
    clsOptions o;
    try {
        o.Save(folder.file("blocker/settings.aef"));
        // FAIL ends the test at once, so the catch block is reached only through an exception.
        FAIL() << "no error";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::InputOutput);
    }
}

// A named pipe where the settings or the design belong is not taken for a
// missing file, nor waited for: the message names it, and the defaults hold.
TEST(Options, ANamedPipeForSettingsOrDesignIsNamed)
{
    {
        // A pipe at the settings path counts as unreadable, not missing: the format message names
        // it, and the unreadable-file defaults (700, 666, "1") apply.
        TempProgramFolder folder;
        const NamedPipe pipe(folder.file("settings.aef"));
        ScriptedMessages boxes;
        boxes.expectMessage();
        clsOptions o;
        o.Load(pipe.path());
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0], kFormatMessage + "\r\n(" + pipe.refusal() + ")");
        expectSettingsDefaults(o, {700, 666, 666, 666}, QStringLiteral("1"));
    }
    {
        TempProgramFolder folder;
        const QString path = folder.writeLines("settings.aef", settingsLines());
        // The settings file reads, and its language line " 1 " makes the design box that names the
        // pipe appear in English.
        const NamedPipe pipe(folder.file("designs/x.asd"));
        ScriptedMessages boxes;
        boxes.expectMessage();
        clsOptions o;
        o.Load(path);
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown[0], "The following design file is damaged; black text on white, without a background "
                                  "picture or sounds, is used instead: \r\n" +
                                      pipe.path() + "\r\n(" + pipe.refusal() + ")");
        expectDesignDefaults(o);
    }
}
