#include "core/decimal.h"

#include <gtest/gtest.h>

TEST(Decimale, ReadsWordsExactly)
{
    struct Caso {
        const char* parola;
        const char* testo;  // empty: no number
    };
    const Caso casi[] = {
        {"12.50", "12.50"}, {"-3", "-3"},      {"+0.5", "0.5"},   {".5", "0.5"},    {"12.", "12"},
        {"1e2", "100"},     {"1.5E-2", "0.015"}, {"007", "7"},    {"0", "0"},       {"", ""},
        {"-", ""},          {"1e", ""},         {"1.2.3", ""},    {"1,5", ""},      {"abc", ""},
        {"inf", ""},        {"1e40", ""},       {"123456789012345678901234567890123456789", ""},
    };
    for (const Caso& c : casi) {
        const std::optional<Decimale> d = Decimale::DaParola(c.parola);
        EXPECT_EQ(d ? d->Testo() : std::string(), c.testo) << c.parola;
    }
}

TEST(Decimale, ArithmeticAndRounding)
{
    const auto d = [](const char* p) { return *Decimale::DaParola(p); };
    EXPECT_EQ((d("0.1") + d("0.2")).Testo(), "0.3");
    EXPECT_EQ((d("1") - d("1.25")).Testo(), "-0.25");
    EXPECT_EQ((d("1.5") * d("-2.25")).Testo(), "-3.375");
    EXPECT_EQ(d("7").Centesimo().Testo(), "0.07");
    EXPECT_EQ(d("2.675").Formatta(0, 2), "2.68");    // half away from zero
    EXPECT_EQ(d("-2.675").Formatta(0, 2), "-2.68");
    EXPECT_EQ(d("-0.004").Formatta(6, 2), "  0.00");  // no sign on a zero
    EXPECT_EQ(d("3").Formatta(5, 0), "    3");
    EXPECT_TRUE(d("0.10") == d("0.1"));
    EXPECT_DOUBLE_EQ(d("81.225").Double(), 81.225);
    // A product too large to hold is marked, and so is what is made of it.
    const Decimale grande = d("99999999999999999999");
    const Decimale troppo = grande * grande;
    EXPECT_FALSE(troppo.Valido());
    EXPECT_FALSE((troppo + d("1")).Valido());
    // Digits far below a cent are rounded away when needed to fit.
    EXPECT_EQ((d("1000000000000000000000") + d("0.000000000000000000000001")).Formatta(0, 2),
              "1000000000000000000000.00");
    const Decimale fine = d("1.000000000000000000001") * d("1000000000000000.000000000000000001");
    EXPECT_TRUE(fine.Valido());
    EXPECT_EQ(fine.Formatta(0, 2), "1000000000000000.00");
}
