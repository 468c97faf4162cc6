/*
 * Checks the price helpers against known figures: parsing of number text, chained discounts, exact
 * line and cart totals with 22% VAT, discount labels, and price-list and discount lookups in the
 * customers', discounts' and net prices' files. The arithmetic cases pick values whose
 * binary-double result would round differently, so they show that exact decimals are used. The
 * lookup tests share one fixture of semicolon-separated records, keyed by customer code, brand,
 * category and article.
 */
#include "catalogue/prices.h"

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

TEST(Prices, ValoreNumerico)
{
    struct FileCase {
        const char* testo;
        double valore;
        bool errore;
    };
    const FileCase casi[] = {
        {"12,50", 12.5, false},    {"", 0, false},          {"   ", 0, false},       {"10 scc", 10, false},
        {"10+5 scc", 0, true},     {" -3.5 x", -3.5, false}, {"+2", 2, false},       {"1e2", 100, false},
        {"12.", 12, false},        {".5", 0.5, false},       {"abc", 0, true},       {"1e", 0, true},
        {"inf", 0, true},          {"nan", 0, true},         {"1,000.5", 0, true},   {"0x10", 0, true},
    };
    // A fresh false flag for each text, so every case shows on its own whether it sets the mark.
    for (const FileCase& c : casi) {
        bool errore = false;
        EXPECT_DOUBLE_EQ(ValoreNumerico(c.testo, errore), c.valore) << c.testo;
        EXPECT_EQ(errore, c.errore) << c.testo;
    }
    bool errore = true;
    ValoreNumerico("5", errore);
    EXPECT_TRUE(errore) << "a valid number never clears the mark";
}

namespace {

// Dereferences without a check, so it is only given text that FromWord accepts.
Decimal D(const char* testo)
{
    return *Decimal::FromWord(testo);
}

}  // namespace

TEST(Prices, DiscountChain)
{
    // Discounts compound on what is left: 1 - 0.90 x 0.95 = 0.145, so 14.5%, shown with four
    // decimals.
    EXPECT_EQ(TotalDiscount(D("10"), D("5"), D("0")).ToText(), "14.5000");
    // A third 5% gives 1 - 0.90 x 0.95 x 0.95 = 0.18775.
    EXPECT_EQ(TotalDiscount(D("10"), D("5"), D("5")), D("18.775"));
    EXPECT_TRUE(TotalDiscount(D("0"), D("0"), D("0")).Zero());
    // A full first discount leaves nothing for the others to take, so the total stays at 100.
    EXPECT_EQ(TotalDiscount(D("100"), D("5"), D("0")), D("100"));
}

TEST(Prices, ExactDetail)
{
    // 10, 5, 5 on 100 x 2: net unit 81.225 (a binary double gives 81.22499..., one cent short).
    const std::optional<PriceDetail> d = CalcolaDettaglio("100", {"10", "5", "5"}, "2");
    ASSERT_TRUE(d);
    // Values are right-aligned in nine characters; 81.225 rounds half up to 81.23.
    EXPECT_EQ(d->nettoUnitario, "    81.23");
    EXPECT_EQ(d->nettoUnitarioIvato, "    99.09");  // 99.0945
    // The line is worked from the exact unit net: 2 x 81.225 = 162.45, not 2 x 81.23 = 162.46;
    // with VAT, 162.45 x 1.22 = 198.189.
    EXPECT_EQ(d->riga, "   162.45");
    EXPECT_EQ(d->rigaIvata, "   198.19");  // 198.189
    // Commas read as points; a chained discount is no number.
    EXPECT_EQ(CalcolaDettaglio("1,005", {"", "", ""}, "1")->nettoUnitario, "     1.01");
    EXPECT_FALSE(CalcolaDettaglio("100", {"10+5", "", ""}, "1"));
    EXPECT_FALSE(CalcolaDettaglio("cento", {"", "", ""}, "1"));
    // Empty price and quantity read as zero rather than failing.
    EXPECT_EQ(CalcolaDettaglio("", {"", "", ""}, "")->riga, "     0.00");
}

TEST(Prices, ComputeCartTotals)
{
    // Pieces add to 2 + 3 = 5; VAT is taken on the summed taxable, 165.90 x 1.22 = 202.398; the
    // gross is 200 + 3.45 = 203.45.
    const std::optional<CartTotals> t = ComputeCartTotals({
        {"100", {"10", "5", "5"}, "2"},  // gross 200, discount 37.55, taxable 162.45
        {"1,15", {"", "", ""}, "3"},     // 3.45
    });
    ASSERT_TRUE(t);
    EXPECT_EQ(t->imponibile, "IMPONIBILE=165.90");
    EXPECT_EQ(t->dettaglio, "Tot 5 Pz Sconti=37.55");
    EXPECT_EQ(t->ivato, "TOT IVATO= 202.40");  // 202.398
    EXPECT_EQ(t->lordo, "( Imponibile lordo=203.45 )");
    // A gross of zero gives no gross label at all.
    EXPECT_FALSE(ComputeCartTotals({{"0", {"", "", ""}, "4"}})->lordo);
    // One unreadable quantity fails the whole cart, not just its line.
    EXPECT_FALSE(ComputeCartTotals({{"1", {"", "", ""}, "x"}}));

    // Ten thousand lines of 0.10: exactly 1000.00, no drift.
    std::vector<CartLine> molte(10000, CartLine{"0,10", {"", "", ""}, "1"});
    EXPECT_EQ(ComputeCartTotals(molte)->imponibile, "IMPONIBILE=1000.00");
}

TEST(Prices, DiscountText)
{
    struct FileCase {
        const char* d1;
        const char* d2;
        const char* d3;
        const char* testo;
        const char* primo;
    };
    // The first discount loses a ".00" ending; a trailing zero discount is dropped but a leading
    // zero is kept, so "0+5" stays; an empty first leaves the label starting with "+".
    const FileCase casi[] = {
        {"10.00", "0", "", "10 scc", "10"},
        {"", "5", "", "+5 scc", ""},
        {"0", "5", "", "0+5 scc", "0"},
        {"10", "5", "2.50", "10+5+2.50 scc", "10"},
        {"", "", "", "", ""},
        {"5.00", "", "", "5.00 scc", "5.00"},  // four characters: not shortened
    };
    for (const FileCase& c : casi) {
        const DiscountsInForce s = CustomerDiscounts(c.d1, c.d2, c.d3);
        EXPECT_EQ(s.testo, c.testo) << c.d1 << "|" << c.d2 << "|" << c.d3;
        EXPECT_EQ(s.sconti[0], c.primo);
    }
}

TEST(Prices, PriceLists)
{
    Article a;
    a.prices = {"1", "2", "3", "4", "5", "6"};
    a.sconto1 = "5";
    a.sconto2 = "7";
    // The article's first discount goes with list 1 and its second with list 2; lists 3 to 6 carry
    // no discount.
    EXPECT_EQ(PriceForList(a, 1).prezzo, "1");
    EXPECT_EQ(PriceForList(a, 1).sconto, "5");
    EXPECT_EQ(PriceForList(a, 2).sconto, "7");
    EXPECT_EQ(PriceForList(a, 3).prezzo, "3");
    EXPECT_EQ(PriceForList(a, 3).sconto, "");
    EXPECT_EQ(PriceForList(a, 6).prezzo, "6");

    ScratchDir d;
    WriteBytes(d.File("clienti.txt"), "A;;x;y;100001;;BB;4;\r\nB;;x;y;100002;;BB;9;\r\nC;;x;y;100001;;BB;2;\r\n");
    // The eighth field gives the list; the first record of the code wins, so C's list 2 is never
    // seen.
    EXPECT_EQ(ListinoCliente(d.File("clienti.txt"), "100001"), 4);  // the first record
    // Customer 100002 names list 9, and 1 comes back, as it does for an unknown customer.
    EXPECT_EQ(ListinoCliente(d.File("clienti.txt"), "100002"), 1);
    EXPECT_EQ(ListinoCliente(d.File("clienti.txt"), "999999"), 1);
}

namespace {

struct File {
    ScratchDir d;
    std::string sconti = d.File("sconti.txt");
    std::string netti = d.File("netti.txt");
    File()
    {
        // Discount records read customer;brand;category;discount1;discount2;discount3; net price
        // records read customer;article;price;discount.
        WriteBytes(sconti,
                   "100001;SC;110;10.00;5;;\r\n"
                   "100002;;;3;;;\r\n"
                   "100001;SC;;20;;;\r\n"
                   "100001;;;7;;;\r\n"
                   "100001;SC;110;12;;;\r\n");
        WriteBytes(netti,
                   "100001;A00002;1,00;0;\r\n"
                   "100001;A00005;2,50;3.00;\r\n"
                   "100002;A00001;9;;\r\n"
                   "100003;A00009;0,50;1;\r\n");
    }
};

}  // namespace

TEST(Prices, CustomerDiscountTable)
{
    File f;
    // The code is matched with its blanks trimmed; every text field comes back padded, 10 wide,
    // with the article 20 wide.
    const std::vector<DiscountItem> t = CaricaScontiCliente(f.sconti, f.netti, " 100001 ");
    ASSERT_EQ(t.size(), 6u);  // four discounts, then two net prices
    EXPECT_EQ(t[0].marchio, "SC        ");
    EXPECT_EQ(t[0].sconti[0], "10.00     ");
    EXPECT_EQ(t[0].article, std::string(20, ' '));
    EXPECT_EQ(t[4].article, "A00002" + std::string(14, ' '));
    EXPECT_EQ(t[4].netto, "1,00      ");
    EXPECT_TRUE(CaricaScontiCliente(f.sconti, f.netti, "").empty());

    // The search uses the last matching record; a net price comes with it.
    const ArticleDiscounts a = ScontiArticolo(t, "A00005", "SC", "110");
    EXPECT_EQ(a.sconti.testo, "12 scc");
    ASSERT_TRUE(a.netto);
    EXPECT_EQ(a.netto->prezzo, "2,50      ");
    EXPECT_EQ(a.netto->sconto, "3.00      ");
    // Brand only: the second pass takes the last record of the brand.
    const ArticleDiscounts b = ScontiArticolo(t, "A00099", "SC", "999");
    EXPECT_EQ(b.sconti.testo, "12 scc");
    EXPECT_FALSE(b.netto);
    // A blank brand and category match only blank ones in the search; the
    // net prices' entries (blank brand and category too) are no discounts.
    EXPECT_EQ(ScontiArticolo(t, "A00099", "ZZ", "1").sconti.testo, "");
    // Only the "100001;;;7" record has both fields blank among the discounts.
    EXPECT_EQ(ScontiArticolo(t, "A00099", "", "").sconti.testo, "7 scc");
}

TEST(Prices, ListByBrandAndCategory)
{
    File f;
    // The first matching record; an empty brand or category matches any.
    EXPECT_EQ(DiscountForBrandCategory(f.sconti, "100001", "SC", "110"),
              (std::array<std::string, 3>{"10.00", "5", ""}));
    EXPECT_EQ(DiscountForBrandCategory(f.sconti, "100001", "SC", "999"), (std::array<std::string, 3>{"20", "", ""}));
    EXPECT_EQ(DiscountForBrandCategory(f.sconti, "100001", "ZZ", "1"), (std::array<std::string, 3>{"7", "", ""}));
    EXPECT_EQ(DiscountForBrandCategory(f.sconti, "100002", "ZZ", "1"), (std::array<std::string, 3>{"3", "", ""}));
    EXPECT_FALSE(DiscountForBrandCategory(f.sconti, "100009", "SC", "110"));

    // Net prices walked in step with a list in ascending code order.
    CercaPrezzoNetto netti(f.netti, "100001");
    EXPECT_FALSE(netti.Find("A00001"));
    const std::optional<NetPrice> due = netti.Find("A00002");
    ASSERT_TRUE(due);
    EXPECT_EQ(due->prezzo, "1,00      ");
    EXPECT_FALSE(netti.Find("A00003"));
    EXPECT_EQ(netti.Find("A00005")->sconto, "3.00      ");
    EXPECT_FALSE(netti.Find("A00006"));

    // The last line of the file takes part too.
    CercaPrezzoNetto ultimo(f.netti, "100003");
    EXPECT_FALSE(ultimo.Find("A00001"));
    EXPECT_EQ(ultimo.Find("A00009")->prezzo, "0,50      ");
    EXPECT_FALSE(ultimo.Find("A00010"));

    // A missing file simply finds nothing.
    CercaPrezzoNetto senzaFile(f.d.File("manca.txt"), "100001");
    EXPECT_FALSE(senzaFile.Find("A00002"));
}

// A customer code shorter than 4 is written padded by the files ("A7  ") and
// chosen as the list shows it ("A7"): every reader finds him either way, in
// the merge of the net prices too.
TEST(Prices, ShortCustomerCode)
{
    ScratchDir d;
    WriteBytes(d.File("clienti.txt"), "Bianchi;;Via B;;A7  ;001;30;4;\r\n");
    WriteBytes(d.File("sconti.txt"), "A7  ;SC;110;15;;;\r\n");
    WriteBytes(d.File("netti.txt"), "A6  ;X1;9,00;;\r\nA7  ;X1;5,00;2;\r\nA7  ;X3;6,00;;\r\nA70 ;X2;1,00;;\r\n");
    // The padded, bare and leading-blank forms all reduce to the same key; "A70 " is another
    // customer and its X2 is not taken.
    for (const char* codice : {"A7", "A7  ", " A7"}) {
        SCOPED_TRACE(codice);
        EXPECT_EQ(ListinoCliente(d.File("clienti.txt"), codice), 4);
        EXPECT_EQ(DiscountForBrandCategory(d.File("sconti.txt"), codice, "SC", "110"),
                  (std::array<std::string, 3>{"15", "", ""}));
        CercaPrezzoNetto netti(d.File("netti.txt"), codice);
        EXPECT_EQ(netti.Find("X1")->prezzo, "5,00      ");
        EXPECT_FALSE(netti.Find("X2"));
        EXPECT_EQ(netti.Find("X3")->prezzo, "6,00      ");
        // One discount record and two net prices of A7.
        EXPECT_EQ(CaricaScontiCliente(d.File("sconti.txt"), d.File("netti.txt"), codice).size(), 3u);
    }
    // The key is trimmed and padded to four characters; six characters are left as they are.
    EXPECT_EQ(CustomerKey(" A7"), "A7  ");
    EXPECT_EQ(CustomerKey("100001"), "100001");
}
