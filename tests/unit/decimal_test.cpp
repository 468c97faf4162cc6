#include "core/decimal.h"

#include <gtest/gtest.h>

TEST(Decimal, ReadsWordsExactly)
{
    struct FileCase {
        const char* parola;
        const char* testo;  // empty: no number
    };
    const FileCase casi[] = {
        {"12.50", "12.50"}, {"-3", "-3"},      {"+0.5", "0.5"},   {".5", "0.5"},    {"12.", "12"},
        {"1e2", "100"},     {"1.5E-2", "0.015"}, {"007", "7"},    {"0", "0"},       {"", ""},
        {"-", ""},          {"1e", ""},         {"1.2.3", ""},    {"1,5", ""},      {"abc", ""},
        {"inf", ""},        {"1e40", ""},       {"123456789012345678901234567890123456789", ""},
    };
    for (const FileCase& c : casi) {
        const std::optional<Decimal> d = Decimal::FromWord(c.parola);
        EXPECT_EQ(d ? d->ToText() : std::string(), c.testo) << c.parola;
    }
}

TEST(Decimal, ArithmeticAndRounding)
{
    const auto d = [](const char* p) { return *Decimal::FromWord(p); };
    EXPECT_EQ((d("0.1") + d("0.2")).ToText(), "0.3");
    EXPECT_EQ((d("1") - d("1.25")).ToText(), "-0.25");
    EXPECT_EQ((d("1.5") * d("-2.25")).ToText(), "-3.375");
    EXPECT_EQ(d("7").Cent().ToText(), "0.07");
    EXPECT_EQ(d("2.675").Format(0, 2), "2.68");    // half away from zero
    EXPECT_EQ(d("-2.675").Format(0, 2), "-2.68");
    EXPECT_EQ(d("-0.004").Format(6, 2), "  0.00");  // no sign on a zero
    EXPECT_EQ(d("3").Format(5, 0), "    3");
    EXPECT_TRUE(d("0.10") == d("0.1"));
    EXPECT_DOUBLE_EQ(d("81.225").Double(), 81.225);
    // A product too large to hold is marked, and so is what is made of it.
    const Decimal grande = d("99999999999999999999");
    const Decimal troppo = grande * grande;
    EXPECT_FALSE(troppo.IsValid());
    EXPECT_FALSE((troppo + d("1")).IsValid());
    // Digits far below a cent are rounded away when needed to fit.
    EXPECT_EQ((d("1000000000000000000000") + d("0.000000000000000000000001")).Format(0, 2),
              "1000000000000000000000.00");
    const Decimal fine = d("1.000000000000000000001") * d("1000000000000000.000000000000000001");
    EXPECT_TRUE(fine.IsValid());
    EXPECT_EQ(fine.Format(0, 2), "1000000000000000.00");
}

// Exponents and lengths far beyond what a price holds: refused as no number,
// never rounded to a wrong value, never a crash however far they go.
TEST(Decimal, ExtremesOfExponentAndLength)
{
    const std::string zeri200(200, '0');
    const std::string uni40(40, '1');
    struct FileCase {
        std::string parola;
        const char* testo;  // empty: no number
    };
    const FileCase casi[] = {
        {"1e-152", ""},
        {"1e-151", ""},
        {"1e-200", ""},
        {"-1E-128", ""},
        {"1e-70", ""},
        {"1e-25", ""},
        {"1e-24", "0.000000000000000000000001"},
        {"10e-25", "0.000000000000000000000001"},
        {"1.5e-23", "0.000000000000000000000015"},
        {"1e-99999999999999999999", ""},
        {"1e+99999999999999999999", ""},
        {"1e35", "100000000000000000000000000000000000"},
        {"1e36", ""},
        {"0e-999", "0"},
        {"0e99999", "0"},
        {"-0.000e-5000", "0"},
        {"0." + zeri200 + "1", ""},
        {"0." + zeri200, "0"},
        {"1." + zeri200, "1.000000000000000000000000"},
        {zeri200 + "7", "7"},
        {"1" + zeri200, ""},
        {"5" + zeri200 + "e-200", "5.000000000000000000000000"},
        {"0." + zeri200 + "5e201", "5"},
        {"0." + uni40, ""},
        {"0.1234567890123456789012345", ""},
        {"0.123456789012345678901234", "0.123456789012345678901234"},
        {uni40, ""},
        {"1e-1e-1", ""},
        {"1e--5", ""},
        {"1e+", ""},
        {".e5", ""},
        {"1.50e-1", "0.150"},
    };
    for (const FileCase& c : casi) {
        const std::optional<Decimal> d = Decimal::FromWord(c.parola);
        EXPECT_EQ(d ? d->ToText() : std::string(), c.testo) << c.parola;
    }
}

// Whatever a held value is, rounding and printing it and using it in the
// price arithmetic gives a number: no division by a power that overflowed.
TEST(Decimal, SmallestHeldValuesInArithmetic)
{
    const auto d = [](const char* p) { return *Decimal::FromWord(p); };
    const Decimal piccolo = d("0.000000000000000000000001");
    EXPECT_EQ(piccolo.Format(0, 2), "0.00");
    const Decimal prodotto = piccolo * piccolo;
    EXPECT_TRUE(prodotto.IsValid());
    EXPECT_EQ((prodotto + d("100")).Format(0, 2), "100.00");
    EXPECT_EQ((prodotto * d("3")).Cent().Format(0, 2), "0.00");
    EXPECT_DOUBLE_EQ(prodotto.Double(), 1e-48);
}
