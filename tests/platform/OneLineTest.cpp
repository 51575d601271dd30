/*
 * Tests OneLine::of, which turns each character that would break a line into one blank and leaves
 * every other character, including an empty string, as it was.
 */
#include "platform/OneLine.h"

#include <gtest/gtest.h>

namespace {

TEST(OneLine, WhatWouldBreakTheLineBecomesOneBlankEach)
{
    // CR LF together counts as one break and gives one blank, while LF CR and CR CR LF give two.
    // Tab, vertical tab, form feed, C0 and C1 controls, DEL and the Unicode line and paragraph
    // separators each become one blank.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Zzz Paste\nTest"), QStringLiteral("Zzz Paste Test")},
        {QStringLiteral("a\r\nb"), QStringLiteral("a b")}, // one line break
        {QStringLiteral("a\n\rb"), QStringLiteral("a  b")}, // two
        {QStringLiteral("a\r\r\nb"), QStringLiteral("a  b")},
        {QStringLiteral("\r\n"), QStringLiteral(" ")},
        {QStringLiteral("\na\r"), QStringLiteral(" a ")},
        {QStringLiteral("a\tb\vc\fd"), QStringLiteral("a b c d")},
        {QStringLiteral("a\u0000b\u001Fc\u007Fd\u0085e\u009Ff"), QStringLiteral("a b c d e f")},
        {QStringLiteral("a\u2028b\u2029c"), QStringLiteral("a b c")},
        // Printable characters stay, those beyond Latin-1 and the pairs of an emoji too.
        {QStringLiteral("Amélie \u00A0€ \u200B\U0001F3AC"), QStringLiteral("Amélie \u00A0€ \u200B\U0001F3AC")},
        {QString(), QString()},
    };
    for (const auto& [text, line] : cases)
        EXPECT_EQ(OneLine::of(text), line) << text.toStdString();
}

} // namespace
