#include "catalogue/article_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/records.h"
#include "support/scratch_dir.h"

namespace {

// An "art-x-cat1.txt" record: brand, category, code, two description parts,
// the six prices with the two article discounts, VAT and stock.
std::string Art(const std::string& marchio, const std::string& cat, const std::string& codice,
                const std::string& p1 = "100.00", const std::string& s1 = "5", const std::string& p3 = "80.00")
{
    return marchio + ";" + cat + ";" + codice + ";Desc " + codice + "; bis;" + p1 + ";" + s1 + ";90.00;2;" + p3 +
           ";70.00;;50.00;22;7;\r\n";
}

// The same article in "art-x-cod.txt": code, descriptions, brand, category, then the prices.
std::string Cod(const std::string& marchio, const std::string& cat, const std::string& codice,
                const std::string& p1 = "100.00", const std::string& s1 = "5")
{
    return codice + ";Desc " + codice + "; bis;" + marchio + ";" + cat + ";" + p1 + ";" + s1 +
           ";90.00;2;80.00;70.00;;50.00;22;7;\r\n";
}

std::vector<std::string> Details(const std::vector<ArticleItem>& v)
{
    std::vector<std::string> d;
    for (const ArticleItem& x : v)
        d.push_back(x.dettaglio);
    return d;
}

std::vector<std::string> CorpusLines(const std::vector<ArticleItem>& v)
{
    std::vector<std::string> r;
    for (const ArticleItem& x : v)
        r.push_back(x.riga);
    return r;
}

struct Catalogue {
    ScratchDir d;
    ArticleFiles file{d.File("art-x-cat1.txt"), d.File("sconti.txt"), d.File("netti.txt")};
};

}  // namespace

// Records of other pairs in between do not stop the reading; the customer's
// first matching discount record serves the whole list; net prices are merged
// in, the file's last line included.
TEST(ElencoArticoli, PairWithDiscountsAndNets)
{
    Catalogue c;
    WriteBytes(c.file.perCategoria, Art("AB", "C1", "A1") + Art("AB", "C2", "A2") + Art("ABC", "C1", "A3") +
                                        Art("AB", "C1", "A4") + Art("AB", "C1", "A5"));
    WriteBytes(c.file.sconti, "9;AB;;50;;;\r\n100;;C1;10.00;0;;\r\n100;AB;C1;30;;;\r\n");
    WriteBytes(c.file.netti, "050;A1;1;0;\r\n100;A1;60.00;3.00;\r\n100;A2;61.00;0;\r\n100;A5;55.5;0;\r\n");
    CustomerPrices cliente{"100", 1, {}, nullptr};

    const std::vector<ArticleItem> v = PairArticles(c.file, cliente, "AB", "C1");
    EXPECT_EQ(Details(v), (std::vector<std::string>{"A1 60.00      Sc% 3.00       net", "A4 100.00 Sc% 10 scc",
                                                     "A5 55.5      "}));
    EXPECT_EQ(v[1].testo, "Desc A4 bis");
    EXPECT_EQ(CorpusLines(v), (std::vector<std::string>{"A1;60.00     ;3.00      ;;;Desc A1; bis;;;",
                                                  "A4;100.00;10;0;;Desc A4; bis;;;",
                                                  "A5;55.5      ;0         ;;;Desc A5; bis;;;"}));

    // Without a discount of his own the customer gets the article's; list 3
    // has none, and its price is field 10.
    cliente.codCliente = "77";
    EXPECT_EQ(Details(PairArticles(c.file, cliente, "AB", "C1")),
              (std::vector<std::string>{"A1 100.00 Sc% 5", "A4 100.00 Sc% 5", "A5 100.00 Sc% 5"}));
    cliente.listino = 3;
    EXPECT_EQ(CorpusLines(PairArticles(c.file, cliente, "AB", "C1"))[0], "A1;80.00;;;;Desc A1; bis;;;");

    // A first matching record whose three discounts are blank is no customer
    // discount either: the article's applies, as in the search.
    WriteBytes(c.file.sconti, "88;AB;; ;;  ;\r\n88;AB;C1;30;;;\r\n");
    cliente = {"88", 1, {}, nullptr};
    const std::vector<ArticleItem> blank = PairArticles(c.file, cliente, "AB", "C1");
    EXPECT_EQ(Details(blank), (std::vector<std::string>{"A1 100.00 Sc% 5", "A4 100.00 Sc% 5", "A5 100.00 Sc% 5"}));
    EXPECT_EQ(blank[0].riga, "A1;100.00;5;;;Desc A1; bis;;;");
}

// Stock, VAT and the other price lists follow the session's switches; a
// chained discount is no number and is not shown; tmpgrid gets VAT and stock
// only when they show.
TEST(ElencoArticoli, DetailFollowsTheSession)
{
    Catalogue c;
    WriteBytes(c.file.perCategoria, Art("AB", "C1", "A1"));
    WriteBytes(c.file.sconti, "100;;;10;5;;\r\n");
    CustomerPrices cliente{"100", 1, {}, nullptr};
    cliente.flag.FLG[6] = 'S';
    cliente.flag.FLG[7] = 'S';
    cliente.flag.FLG[14] = 'S';
    cliente.flag.FLG[16] = 'S';
    const std::vector<ArticleItem> v = PairArticles(c.file, cliente, "AB", "C1");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].dettaglio, "A1 100.00 Esi=7 IVA=22 80.00 0 ");
    EXPECT_EQ(v[0].riga, "A1;100.00;10;5;;Desc A1; bis;22;7;");
}

// Missing files, codes that cannot be a field, and lines split over the
// reader's blocks or longer than a block.
TEST(ElencoArticoli, MissingFilesAndBlocks)
{
    Catalogue c;
    CustomerPrices cliente{"100", 1, {}, nullptr};
    EXPECT_TRUE(PairArticles(c.file, cliente, "AB", "C1").empty());

    std::string byte = "AB;C1;PRIMO;x;;1;;;;;;;;;;\n";  // a match at the very start
    std::vector<std::string> attesi{"PRIMO 1"};
    // Past the mapped window of 4 MB; lines up to the limit are listed, a
    // description of over a megabyte is no record (its line is skipped).
    for (int i = 0; byte.size() < 9'000'000; ++i) {
        const std::string codice = "K" + std::to_string(i);
        if (i % 997 == 0) {
            const std::size_t descrizione = i % 3 == 0 ? 60'000 : i % 3 == 1 ? 1'200'000 : 10;
            byte += "AB;C1;" + codice + ";" + std::string(descrizione, 'd') + ";;2;;;;;;;;;;\r\n";
            if (descrizione < kRigaMassima)
                attesi.push_back(codice + " 2");
        } else {
            byte += "AB;C2;" + codice + ";" + std::string(static_cast<std::size_t>(i % 200), 'x') + ";;3;;;;;;;;;;\n";
        }
    }
    byte += "AB;C1;ULTIMO;;;4;;;;;;;;;;";
    attesi.push_back("ULTIMO 4");
    WriteBytes(c.file.perCategoria, byte);
    EXPECT_EQ(Details(PairArticles(c.file, cliente, "AB", "C1")), attesi);
    EXPECT_TRUE(PairArticles(c.file, cliente, "AB;C1", "").empty());
    EXPECT_TRUE(PairArticles(c.file, cliente, "AB", "C1\n").empty());
}

// The search looks the article up in the customer's table: a net price
// replaces price and discounts (" Net"); the last matching discount wins; a
// blank brand and category match only blank ones; the second pass takes the
// brand alone. At most 21 matches.
TEST(ListSearch, SearchPrices)
{
    ScratchDir d;
    const std::string file = d.File("art-x-cod.txt");
    WriteBytes(file, Cod("AB", "C1", "X1") + Cod("AB", "C1", "X2") + Cod("AB", "C9", "X3") + Cod("ZZ", "C1", "X4") +
                         Cod("", "", "X5") + Cod("QQ", "C1", "Y1"));
    const std::string sconti = d.File("sconti.txt");
    const std::string netti = d.File("netti.txt");
    WriteBytes(sconti, "100;AB;C1;10.00;;;\r\n100;AB;C1;20;5;;\r\n100;AB;;7;;;\r\n100;;;3;;;\r\n");
    WriteBytes(netti, "100;X2;61.00;2;\r\n");
    const std::vector<DiscountItem> tabella = CaricaScontiCliente(sconti, netti, "100");
    CustomerPrices cliente{"100", 1, {}, &tabella};
    SearchRequest r;
    r.testo = "x";
    const std::vector<ArticleItem> v = SearchedArticles(file, true, r, cliente);
    EXPECT_EQ(Details(v), (std::vector<std::string>{"X1 100.00", "X2 61.00      Sc% 2          Net",
                                                     "X3 100.00 Sc% 7 scc", "X4 100.00 Sc% 5", "X5 100.00 Sc% 3 scc"}));
    EXPECT_EQ(v[0].testo, "Desc X1");
    EXPECT_EQ(CorpusLines(v), (std::vector<std::string>{
                            "X1;100.00;20;5;;Desc X1;;;;", "X2;61.00     ;2         ;;;Desc X2;;;;",
                            "X3;100.00;7;;;Desc X3;;;;", "X4;100.00;5;;;Desc X4;;;;", "X5;100.00;3;;;Desc X5;;;;"}));
    // The sequential read gives the same.
    EXPECT_EQ(CorpusLines(SearchedArticles(file, false, r, cliente)), CorpusLines(v));

    // Only the net prices, for the advanced cart grid, over the whole file.
    SearchRequest netto;
    netto.testo = "";
    netto.massimo = 0;
    netto.soloNetti = true;
    EXPECT_EQ(Details(SearchedArticles(file, true, netto, cliente)),
              (std::vector<std::string>{"X2 61.00      Sc% 2          Net"}));

    std::string molti;
    for (int i = 10; i < 60; ++i)
        molti += Cod("AB", "C1", "AB" + std::to_string(i));
    WriteBytes(file, molti + Cod("AC", "C1", "AC1"));
    r.testo = "ab";
    EXPECT_EQ(SearchedArticles(file, true, r, cliente).size(), kMassimoRicerca);
    r.massimo = 0;
    EXPECT_EQ(SearchedArticles(file, true, r, cliente).size(), 50u);
}

// The cart list: one item per cart line with its quantity and discounts, the
// total rows, and no totals when a number is not one.
TEST(CartList, RowsAndTotals)
{
    ScratchDir d;
    const std::string carrello = d.File("carrello.txt");
    // The last line came from the detail: eight fields, no VAT to show.
    WriteBytes(carrello, "A1;Penna;  blu;2;100;10;5;5;22;\r\nB2;Gomma;;3;1,50;;;;4;\r\nC3;Riga;;1;2;;5;;22;\r\n"
                         "D4;Carta;;1;1;;;;\r\n");
    SessionFlags flag{};
    flag.FLG[7] = 'S';
    const CartList e = CartArticles(carrello, flag);
    EXPECT_EQ(Details(e.articoli), (std::vector<std::string>{"A1 2 PZ 100 Sc% 10+5+5 IVA=22", "B2 3 PZ 1,50 IVA=4",
                                                              "C3 1 PZ 2 Sc% +5 IVA=22", "D4 1 PZ 1"}));
    EXPECT_EQ(e.articoli[0].testo, "Penna  blu");
    EXPECT_EQ(CorpusLines(e.articoli)[0], "A1;100;10;5;5;Penna;  blu;22;;");
    ASSERT_TRUE(e.totali);
    // 200 less 18.775% is 162.45; 4.50; 2 less 5% is 1.90; 1.
    EXPECT_EQ(e.totali->imponibile, "IMPONIBILE=169.85");
    EXPECT_EQ(e.totali->dettaglio, "Tot 7 Pz Sconti=37.65");
    EXPECT_EQ(e.totali->ivato, "TOT IVATO= 207.22");
    EXPECT_EQ(e.totali->lordo, "( Imponibile lordo=207.50 )");

    WriteBytes(carrello, "A1;Penna;;2;1O0;;;;22;\r\n");
    EXPECT_FALSE(CartArticles(carrello, flag).totali);
    EXPECT_TRUE(CartArticles(d.File("manca.txt"), flag).articoli.empty());
}
