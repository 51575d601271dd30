/*
 * Tests Numbers: tryParse accepts only decimal text with optional blanks around it; toByte,
 * toInt16 and toInt32 round halves to even; intFloor and toText are checked too. Failures are
 * checked by the ErrorKind of the RuntimeError thrown, read through errorKindOf. Values too large
 * to hold are an overflow, while values too small to hold read as 0. A failed parse's cause quotes
 * a short, one-line piece of the text.
 */
#include "platform/Numbers.h"
#include "platform/RuntimeError.h"
#include "tests/support/ErrorKindOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// A value of nullopt means the text must be refused.
struct ParseCase {
    const char* text;
    std::optional<double> value;
};

class NumbersParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumbersParse, AcceptsNumericTextOnly)
{
    const ParseCase& c = GetParam();
    const auto v = Numbers::tryParse(QString::fromUtf8(c.text));
    // Comparing presence first keeps the dereference below from touching an empty optional.
    ASSERT_EQ(v.has_value(), c.value.has_value()) << c.text;
    if (c.value) {
        // EXPECT_DOUBLE_EQ allows a few units in the last place, so 1.5E-1 may equal 0.15 as
        // closely as a double can.
        EXPECT_DOUBLE_EQ(*v, *c.value) << c.text;
    }
}

// Commas, inner blanks, a trailing letter and hex prefixes are refused. 5e-324 is the smallest
// positive double and stays nonzero, while 2e-324 and smaller become 0. A zero with a huge
// exponent is still 0, not an overflow.
INSTANTIATE_TEST_SUITE_P(Table, NumbersParse,
                         ::testing::Values(ParseCase{"4", 4}, ParseCase{" 4 ", 4}, ParseCase{"-12", -12},
                                           ParseCase{"+7", 7}, ParseCase{"2.5", 2.5}, ParseCase{".5", 0.5},
                                           ParseCase{"3.", 3}, ParseCase{"1e3", 1000}, ParseCase{"1.5E-1", 0.15},
                                           ParseCase{"", std::nullopt}, ParseCase{"   ", std::nullopt},
                                           ParseCase{"abc", std::nullopt}, ParseCase{"1,5", std::nullopt},
                                           ParseCase{"1 000", std::nullopt}, ParseCase{"1e", std::nullopt},
                                           ParseCase{"-", std::nullopt}, ParseCase{"4x", std::nullopt},
                                           ParseCase{"0x10", std::nullopt},
                                           // Too small to hold: 0, however it is written.
                                           ParseCase{"1e-400", 0}, ParseCase{"-1e-400", 0},
                                           ParseCase{"2e-324", 0}, ParseCase{"123456e-330", 0},
                                           ParseCase{"0.0000001e-318", 0}, ParseCase{"1000e-99999999999999", 0},
                                           ParseCase{"5e-324", 4.9406564584124654e-324},
                                           ParseCase{"0e99999", 0}, ParseCase{"0.000e-999", 0}));

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2. Text is parsed
// first, blanks allowed.
TEST(Numbers, RoundsHalvesToEvenWhenConverting)
{
    EXPECT_EQ(Numbers::toByte(QStringLiteral("2.5")), 2);
    EXPECT_EQ(Numbers::toByte(QStringLiteral("3.5")), 4);
    EXPECT_EQ(Numbers::toByte(QStringLiteral(" 4 ")), 4);
    EXPECT_EQ(Numbers::toInt16(-2.5), -2);
    EXPECT_EQ(Numbers::toInt16(-3.5), -4);
    EXPECT_EQ(Numbers::toInt32(2.4), 2);
    // 255.4 rounds down to 255, which is still inside the byte range.
    EXPECT_EQ(Numbers::toByte(255.4), 255);
}

TEST(Numbers, RangeAndTextErrorsHaveTheirKinds)
{
    EXPECT_EQ(errorKindOf([] { Numbers::toByte(QStringLiteral("300")); }), ErrorKind::Overflow);
    EXPECT_EQ(errorKindOf([] { Numbers::toByte(QStringLiteral("-1")); }), ErrorKind::Overflow);
    EXPECT_EQ(errorKindOf([] { Numbers::toByte(255.5); }), ErrorKind::Overflow); // rounds to 256
    EXPECT_EQ(errorKindOf([] { Numbers::toInt16(32768.0); }), ErrorKind::Overflow);
    EXPECT_EQ(errorKindOf([] { Numbers::toInt16(-32769.0); }), ErrorKind::Overflow);
    // 3e9 is above the largest 32-bit int, which is about 2.147e9.
    EXPECT_EQ(errorKindOf([] { Numbers::toInt32(3e9); }), ErrorKind::Overflow);
    // Too large to hold at all is an overflow, too small to hold is 0.
    for (const char* huge : {"1e400", "-1e400", "0.001e311", "12345678901234567890e300"})
        EXPECT_EQ(errorKindOf([&] { Numbers::toInt32(QString::fromLatin1(huge)); }), ErrorKind::Overflow) << huge;
    // Each tiny value converts to 0 in every width and prints as plain "0".
    for (const char* tiny : {"1e-400", "-1e-400", "0.001e-330", "1000e-99999999999999"}) {
        EXPECT_EQ(Numbers::toByte(QString::fromLatin1(tiny)), 0) << tiny;
        EXPECT_EQ(Numbers::toInt16(QString::fromLatin1(tiny)), 0) << tiny;
        EXPECT_EQ(Numbers::toInt32(QString::fromLatin1(tiny)), 0) << tiny;
        EXPECT_EQ(Numbers::toText(Numbers::parse(QString::fromLatin1(tiny))), QStringLiteral("0")) << tiny;
    }
    EXPECT_EQ(errorKindOf([] { Numbers::toByte(QStringLiteral("abc")); }), ErrorKind::Conversion);
    // A null string is a conversion error, not 0.
    EXPECT_EQ(errorKindOf([] { Numbers::toInt16(QString()); }), ErrorKind::Conversion);
    // -32768 is the lowest int16, so it is accepted although -32769 is not.
    EXPECT_EQ(Numbers::toInt16(-32768.0), -32768);
}

TEST(Numbers, IntIsFloorAndTextIsShortestWithDot)
{
    EXPECT_EQ(Numbers::intFloor(2.7), 2);
    EXPECT_EQ(Numbers::intFloor(-2.1), -3);
    EXPECT_EQ(Numbers::toText(4), QStringLiteral("4"));
    EXPECT_EQ(Numbers::toText(-2.5), QStringLiteral("-2.5"));
    EXPECT_EQ(Numbers::toText(0.1), QStringLiteral("0.1"));
    // Negative zero prints without its sign.
    EXPECT_EQ(Numbers::toText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(Numbers::toText(0.0005), QStringLiteral("0.0005"));
    // Large values are written out in full, never with an exponent.
    EXPECT_EQ(Numbers::toText(1e20), QStringLiteral("100000000000000000000"));
}

// A cause quotes a piece of the text, never a whole damaged line: a
// message box of megabytes takes many seconds to lay out.
TEST(Numbers, AConversionErrorQuotesAShortPieceOfTheTextOnOneLine)
{
    const QString ellipsis = QString(QChar(0x2026));
    const QString forty = QString(40, u'x');
    // At most 40 characters are quoted. Line breaks and tabs become blanks, and blanks at the ends
    // are trimmed. Text longer than 40 characters is cut and followed by an ellipsis: 41
    // characters give 40 plus the ellipsis.
    const struct {
        QString text;
        QString cause;
    } cases[] = {
        {QStringLiteral("abc"), QStringLiteral("'abc' is not a number")},
        {QStringLiteral(" four\r\nfive\t"), QStringLiteral("'four five' is not a number")},
        {forty, u'\'' + forty + QStringLiteral("' is not a number")},
        {forty + u'y', u'\'' + forty + ellipsis + QStringLiteral("' is not a number")},
        {QString(2 * 1024 * 1024, u'z'), u'\'' + QString(40, u'z') + ellipsis + QStringLiteral("' is not a number")},
        // Blanks that fold away do not hide that the text goes on.
        {QString(100, u' ') + QStringLiteral("x") + QString(2000, u'y'),
         QStringLiteral("'x") + QString(39, u'y') + ellipsis + QStringLiteral("' is not a number")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(50).toStdString());
        // errorDetailOf returns the detail text of the error the call throws.
        EXPECT_EQ(errorDetailOf([&] { Numbers::parse(c.text); }), c.cause);
    }
    // The same helper quotes a workbook's cell between double marks.
    EXPECT_EQ(RuntimeError::quoted(QStringLiteral("lang"), u'"'), QStringLiteral("\"lang\""));
}

} // namespace
