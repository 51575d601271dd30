/*
 * Checks how clsInternetImport takes apart a service answer. SplitToLines splits the text into
 * records at "<br>" in any letter case and each record into fields at '#', and GetMovie(record,
 * field) counts both from 1 and returns an empty text outside the data. A "<COUNT=n>" tag sets
 * GetCount and how many records are kept, while the tag's text stays inside the record it sits in;
 * line breaks and control characters become blanks. Each call replaces the last answer, and Clear
 * empties it.
 */
#include "exchange/core/clsInternetImport.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// "R1<br>R2<br>...<br>Rn"
QString numberedRecords(int n, const QString& head = QString())
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << QStringLiteral("R%1").arg(i);
    return head + r.join(QStringLiteral("<br>"));
}

// One expected value at a record and field, both counted from 1.
struct Field {
    int record;
    int field;
    QString value;
};

TEST(clsInternetImport, ReadsCountAndRecordsOfTheAnswer)
{
    // The empty text between "##" is field 4, so empty fields keep the positions of the ones after
    // them.
    const QString alien =
        QStringLiteral("Alien#Horror#SciFi##USA 1979#16#117#Ridley Scott#Sigourney Weaver#Tom Skerritt");
    // Without a readable count GetCount is -1 and 30 records are kept; a count keeps that many
    // records, 0 or less keeps none, and a count above 30000 gives -1. A tag with no '>' after it
    // leaves no record at all. The count may carry blanks and a fraction, rounded half to even, so
    // 2.5 keeps two records. A CR LF pair becomes one blank, a lone CR or LF one each.
    const struct {
        const char* name;
        QString answer;
        int count;
        std::vector<Field> fields;
    } cases[] = {
        {"tag before record 1 stays in it",
         QStringLiteral("<COUNT=2>") + alien + QStringLiteral("<br>Heat#Crime"),
         2,
         {{1, 1, "<COUNT=2>Alien"},
          {1, 2, "Horror"},
          {1, 4, ""},
          {1, 5, "USA 1979"},
          {1, 6, "16"},
          {1, 7, "117"},
          {1, 8, "Ridley Scott"},
          {1, 10, "Tom Skerritt"},
          {1, 11, ""},
          {1, 13, ""},
          {2, 1, "Heat"},
          {2, 2, "Crime"},
          {2, 3, ""},
          {3, 1, ""}}},
        {"tags in lower and upper case", QStringLiteral("<count=2>A#x<BR>B#y<Br>C"), 2,
         {{1, 1, "<count=2>A"}, {2, 1, "B"}, {2, 2, "y"}, {3, 1, ""}}},
        {"tag at the end", QStringLiteral("A<br>B<COUNT=2>"), 2, {{1, 1, "A"}, {2, 1, "B<COUNT=2>"}}},
        {"no tag keeps 30 records", numberedRecords(40), -1,
         {{1, 1, "R1"}, {30, 1, "R30"}, {31, 1, ""}}},
        {"count that is no number keeps 30 records", QStringLiteral("<COUNT=abc>A<br>B"), -1,
         {{1, 1, "<COUNT=abc>A"}, {2, 1, "B"}}},
        {"empty count", QStringLiteral("<COUNT=>A"), -1, {{1, 1, "<COUNT=>A"}}},
        {"count 0 stores nothing", QStringLiteral("<COUNT=0>A<br>B"), 0, {{1, 1, ""}, {2, 1, ""}}},
        {"negative count stores nothing", QStringLiteral("<COUNT=-3>A<br>B"), -3, {{1, 1, ""}}},
        {"tag without > after it", QStringLiteral("A<br>B<COUNT=2"), -1, {{1, 1, ""}, {2, 1, ""}}},
        {"> only in a later separator", QStringLiteral("<COUNT=2 A<br>B"), -1, {{1, 1, "<COUNT=2 A"}, {2, 1, "B"}}},
        {"count beyond 32 bits", QStringLiteral("<COUNT=99999999999>A"), -1, {{1, 1, ""}}},
        {"more records than the store holds", numberedRecords(40, QStringLiteral("<COUNT=40000>")), -1,
         {{2, 1, "R2"}, {40, 1, "R40"}, {30000, 1, ""}, {30001, 1, ""}}},
        {"count above the records", QStringLiteral("<COUNT=5>A<br>B"), 5, {{2, 1, "B"}, {5, 1, ""}, {6, 1, ""}}},
        {"fraction rounds half to even", QStringLiteral("<COUNT= 2.5 >A<br>B<br>C"), 2, {{2, 1, "B"}, {3, 1, ""}}},
        {"fields out of range", QStringLiteral("<COUNT=1>A#B"), 1,
         {{1, 0, ""}, {1, -1, ""}, {0, 1, ""}, {-1, 1, ""}, {1, 2, "B"}, {1, 3, ""}}},
        {"line breaks become blanks, CR LF one", QStringLiteral("<COUNT=1>\r\nAli\ren#Hor\nror\r\n<br>x"), 1,
         {{1, 1, "<COUNT=1> Ali en"}, {1, 2, "Hor ror "}}},
        {"line and paragraph separators become blanks", QStringLiteral("<COUNT=1>Ridley\u2028Scott#A\u2029B"), 1,
         {{1, 1, "<COUNT=1>Ridley Scott"}, {1, 2, "A B"}}},
        {"every control character becomes a blank",
         QStringLiteral("<COUNT=1>A\tb") + QChar(0) + QStringLiteral("c\x1b[d#e\x7F") + QChar(0x85) + QChar(0x9F) +
             QStringLiteral("\u00E9"),
         1, {{1, 1, "<COUNT=1>A b c [d"}, {1, 2, "e   \u00E9"}}},
    };
    for (const auto& c : cases) {
        // A fresh parser for each case, so no earlier answer shows through.
        clsInternetImport parser;
        parser.SplitToLines(c.answer);
        EXPECT_EQ(parser.GetCount(), c.count) << c.name;
        for (const Field& f : c.fields)
            EXPECT_EQ(parser.GetMovie(f.record, f.field), f.value)
                << c.name << ": record " << f.record << ", field " << f.field;
    }
}

TEST(clsInternetImport, EachAnswerReplacesTheLastOne)
{
    clsInternetImport parser;
    parser.SplitToLines(QStringLiteral("<COUNT=2>A<br>B"));
    // The second answer's count of 1 also drops its second record.
    parser.SplitToLines(QStringLiteral("<COUNT=1>C<br>D"));
    EXPECT_EQ(parser.GetCount(), 1);
    EXPECT_EQ(parser.GetMovie(1, 1), "<COUNT=1>C");
    EXPECT_EQ(parser.GetMovie(2, 1), "");

    // A broken tag empties the records as well, not only the count.
    parser.SplitToLines(QStringLiteral("A<br>B<COUNT=2 broken"));
    EXPECT_EQ(parser.GetCount(), -1);
    EXPECT_EQ(parser.GetMovie(1, 1), "");

    parser.SplitToLines(QStringLiteral("<COUNT=1>E"));
    // Clear leaves a count of 0, not the -1 of an answer without a tag.
    parser.Clear();
    EXPECT_EQ(parser.GetCount(), 0);
    EXPECT_EQ(parser.GetMovie(1, 1), "");
}

TEST(clsInternetImport, TellsAnAnswerWithMoreRecordsThanAreKeptFromOneWithoutACount)
{
    const struct {
        const char* answer;
        bool tooMany;
    } cases[] = {
        {"<COUNT=30001>A", true},
        {"<COUNT=30000.6>A", true},
        {"<COUNT=99999999999>A", true},
        {"<COUNT=30000>A", false},
        {"<COUNT=30000.5>A", false}, // rounds to 30000
        {"<COUNT=-99999999999>A", false},
        {"<COUNT=many>A", false},
        {"A<br>B", false},
    };
    clsInternetImport parser;
    for (const auto& c : cases) {
        parser.SplitToLines(QString::fromLatin1(c.answer));
        EXPECT_EQ(parser.announcedTooMany(), c.tooMany) << c.answer;
        if (c.tooMany) {
            EXPECT_EQ(parser.GetCount(), -1) << c.answer; // as the store keeps no more
        }
    }
    parser.SplitToLines(QStringLiteral("<COUNT=40000>A"));
    // Clear also resets the too-many flag.
    parser.Clear();
    EXPECT_FALSE(parser.announcedTooMany());
}

TEST(clsInternetImport, NoFieldCarriesASeparatorOrLineBreak)
{
    clsInternetImport parser;
    // Doubled separators, separators next to line breaks and an empty field before "<br>" must
    // leave no '#', CR or LF in any field, including field 0 and those past the data.
    parser.SplitToLines(QStringLiteral("<COUNT=2>a##b\r\n#c\n\n#<br>##\r#\n"));
    for (int r = 1; r <= 2; ++r)
        for (int f = 0; f <= 14; ++f) {
            const QString v = parser.GetMovie(r, f);
            EXPECT_FALSE(v.contains(u'#') || v.contains(u'\r') || v.contains(u'\n')) << r << "/" << f;
        }
}

} // namespace
