/*
 * Checks the text helpers from core/text_helpers.h against tables of cases: number formatting,
 * signed integer parsing with an error position, first-word extraction, padding, blank tests,
 * ASCII-only case change and trimming, and conversion to and from code page 1252. Each table test
 * loops over its rows and streams the row's input into any failure message, so a failing row can
 * be told apart from the others.
 */
#include "core/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>

TEST(FormattaNumero, RoundsHalfAwayFromZeroAndRightAligns)
{
    struct FileCase {
        double x;
        int larghezza;
        int decimali;
        const char* atteso;
    };
    // Rounding goes half away from zero on the decimal digits as written, so 2.675 to two decimals
    // gives 2.68. The width is a minimum: 12345.678 at width 3 prints all seven characters of
    // "12345.7".
    const FileCase casi[] = {
        {3, 5, 0, "    3"},
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-3"},
        {0.5, 3, 0, "  1"},
        {2.675, 0, 2, "2.68"},         // as written, not as the nearest double
        {1.005, 8, 2, "    1.01"},
        {9.995, 0, 2, "10.00"},        // the carry reaches the integer part
        {99.96, 6, 1, " 100.0"},
        {-1234.5, 9, 2, " -1234.50"},
        {-0.004, 5, 2, " 0.00"},       // rounds to zero: no sign
        {7, 0, 3, "7.000"},
        {12345.678, 3, 1, "12345.7"},  // a longer number is not cut
        {1e20, 0, 0, "100000000000000000000"},
    };
    for (const FileCase& c : casi)
        EXPECT_EQ(FormattaNumero(c.x, c.larghezza, c.decimali), c.atteso)
            << c.x << " width " << c.larghezza << " decimals " << c.decimali;
}

TEST(ValoreIntero, ReadsSignedDecimalsAndReportsTheFirstBadPosition)
{
    struct FileCase {
        const char* testo;
        long long valore;
        int posizioneErrore;
    };
    // An error position counts from 1 and 0 means success: "12a" fails at 3, the 'a', and "  +"
    // fails at 4, one past its end. Empty or blank text parses as 0 with no error.
    const FileCase casi[] = {
        {"", 0, 0},
        {"   ", 0, 0},
        {"42", 42, 0},
        {"  -17", -17, 0},
        {"+8", 8, 0},
        {"007", 7, 0},
        {"12a", 0, 3},
        {"  x", 0, 3},
        {"5 ", 0, 2},   // trailing blanks are bad characters
        {"1 2", 0, 2},
        {"-", 0, 2},    // a sign with no digits fails just past the end
        {"  +", 0, 4},
        {"--1", 0, 2},
        {"3.5", 0, 2},
        {"9223372036854775807", LLONG_MAX, 0},
        {"-9223372036854775808", LLONG_MIN, 0},
        {"9223372036854775808", 0, 19},   // the digit that overflows
        {" -92233720368547758090", 0, 21},
    };
    for (const FileCase& c : casi) {
        const IntegerResult r = ValoreIntero(c.testo);
        EXPECT_EQ(r.posizioneErrore, c.posizioneErrore) << '"' << c.testo << '"';
        // The value is checked only for rows expected to succeed; failing rows assert nothing
        // about it.
        if (c.posizioneErrore == 0) {
            EXPECT_EQ(r.valore, c.valore) << '"' << c.testo << '"';
        }
    }
}

TEST(PrimaParola, TakesTheFirstBlankDelimitedWord)
{
    struct FileCase {
        const char* testo;
        const char* parola;
        const char* parolaOZero;
    };
    // PrimaParolaOZero differs from PrimaParola only on empty or all-blank text, where it gives
    // "0" instead of "".
    const FileCase casi[] = {
        {"  abc def", "abc", "abc"},
        {"x", "x", "x"},
        {"12. Clienti", "12.", "12."},
        {"a\tb c", "a\tb", "a\tb"},  // only U+0020 separates words
        {"", "", "0"},
        {"    ", "", "0"},
    };
    for (const FileCase& c : casi) {
        EXPECT_EQ(PrimaParola(c.testo), c.parola) << '"' << c.testo << '"';
        EXPECT_EQ(PrimaParolaOZero(c.testo), c.parolaOZero) << '"' << c.testo << '"';
    }
}

TEST(RiempiSpazi, PadsToAtLeastNCharacters)
{
    EXPECT_EQ(RiempiSpazi("ab", 5), "ab   ");
    EXPECT_EQ(RiempiSpazi("", 2), "  ");
    // Padding never shortens: text longer than n comes back unchanged.
    EXPECT_EQ(RiempiSpazi("abcdef", 3), "abcdef");
}

TEST(TestoVuoto, OnlyBlanksCountAsEmpty)
{
    EXPECT_TRUE(TestoVuoto(""));
    EXPECT_TRUE(TestoVuoto("    "));
    EXPECT_FALSE(TestoVuoto("  a "));
    // A tab is not a blank, so it makes the text non-empty.
    EXPECT_FALSE(TestoVuoto("\t"));
}

TEST(TextHelpers, CaseAndTrimmingTouchOnlyAsciiLettersAndBlanks)
{
    EXPECT_EQ(MaiuscoloAscii("abc Zy1\xE8"), "ABC ZY1\xE8");  // 0xE8 is e-grave in the host code page
    EXPECT_EQ(AsciiLower("ABC zY1\xC8"), "abc zy1\xC8");  // 0xC8 (E-grave) is kept
    EXPECT_EQ(StripSpaces("  a b  "), "a b");
    EXPECT_EQ(StripTrailingSpaces("  a b  "), "  a b");
    EXPECT_EQ(StripSpaces("   "), "");
    EXPECT_EQ(StripTrailingSpaces(""), "");
}

TEST(CodePage, Windows1252RoundTrip)
{
    struct FileCase {
        std::string byte;
        std::u16string testo;
    };
    // Each row is checked in both directions, so bytes 0x81 and 0x8D must come back as themselves
    // after passing through the code points of the same number.
    const FileCase casi[] = {
        {"Prezzo \x80 10", u"Prezzo \u20ac 10"},
        {"caff\xe8 \x93ok\x94", u"caff\u00e8 \u201cok\u201d"},
        {"\x81\x8d", u"\u0081\u008d"},
        {"", u""},
    };
    for (const FileCase& caso : casi) {
        EXPECT_EQ(DaCp1252(caso.byte), caso.testo);
        EXPECT_EQ(ACp1252(caso.testo), caso.byte);
    }
    // A character with no byte in the code page becomes '?'.
    EXPECT_EQ(ACp1252(u"\u4e2d x"), "? x");
}
