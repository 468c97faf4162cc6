/*
 * Tests how semicolon records become article, discount, net-price, colour, customer, payment and
 * list-row values, and how a list row is written back out. An Article holds views into its line,
 * so each line string here outlives the Article read from it. The two article readers differ only
 * in where the brand and category fields sit.
 */
#include "catalogue/catalogue_records.h"

#include <gtest/gtest.h>

TEST(CatalogueRecords, ArticlesInBothOrders)
{
    // The ten price fields interleave: price 1, discount 1, price 2, discount 2, prices 3 to 6,
    // VAT, then stock. That gives the six prices 1,20 1,10 1,05 1,00 0,95 0,90, the discounts 5.00
    // and 10.00, VAT 22 and stock 150.
    const std::string prices = "1,20;5.00;1,10;10.00;1,05;1,00;0,95;0,90;22;150;";
    // The article views its line: the line stays.
    const std::string perCategoria = "SC;110;A00001;Penna a sfera ;blu;" + prices + "oltre";
    // Index order is code, the two descriptions, brand, category, then the same ten price fields.
    const std::string perIndice = "A00001;Penna a sfera ;blu;SC;110;" + prices;
    const Article a = ArticleByCategory(RecordFields(perCategoria));
    EXPECT_EQ(a.marchio, "SC");
    EXPECT_EQ(a.categoria, "110");
    EXPECT_EQ(a.codice, "A00001");
    EXPECT_EQ(a.descrizione1, "Penna a sfera ");
    EXPECT_EQ(a.descrizione2, "blu");
    EXPECT_EQ(a.prices, (std::array<std::string_view, 6>{"1,20", "1,10", "1,05", "1,00", "0,95", "0,90"}));
    EXPECT_EQ(a.sconto1, "5.00");
    EXPECT_EQ(a.sconto2, "10.00");
    EXPECT_EQ(a.iva, "22");
    EXPECT_EQ(a.esistenza, "150");

    const Article b = ArticleByIndex(RecordFields(perIndice));
    EXPECT_EQ(b.codice, a.codice);
    EXPECT_EQ(b.marchio, a.marchio);
    EXPECT_EQ(b.categoria, a.categoria);
    EXPECT_EQ(b.prices, a.prices);
    EXPECT_EQ(b.esistenza, a.esistenza);

    // The stock text without its closing semicolon does not count.
    EXPECT_EQ(ArticleByIndex(RecordFields("A1;x;;SC;110;1;0;;;;;;;22;150")).esistenza, "");
    // A line with no closed field gives an empty code and does not fail.
    EXPECT_EQ(ArticleByIndex(RecordFields("A1")).codice, "");
}

TEST(CatalogueRecords, DiscountsNetPricesColours)
{
    // The fields are customer, brand, category, then three discounts, each kept as text.
    const CustomerDiscount s = DiscountFromRecord(RecordFields("100001;;310;10.00;5;0;"));
    EXPECT_EQ(s.cliente, "100001");
    EXPECT_EQ(s.marchio, "");  // any brand
    EXPECT_EQ(s.categoria, "310");
    EXPECT_EQ(s.sconti, (std::array<std::string, 3>{"10.00", "5", "0"}));

    // The fields are customer, article, net price and discount. The net price keeps only its first
    // 10 characters, so 1234567890123 becomes 1234567890.
    const CustomerNetPrice n = NetFromRecord(RecordFields("100007;A00012;1234567890123;3.00;"));
    EXPECT_EQ(n.article, "A00012");
    EXPECT_EQ(n.netto, "1234567890");  // at most 10 characters
    EXPECT_EQ(n.sconto, "3.00");

    // Field 1 is the article and field 3 the colour. The second field is not checked here.
    const ArticleColour c = ColourFromRecord(RecordFields("A00001;A00001.01;BLU;"));
    EXPECT_EQ(c.article, "A00001");
    EXPECT_EQ(c.colore, "BLU");
}

TEST(CatalogueRecords, CustomersRoutesPayments)
{
    struct FileCase {
        const char* listino;
        int atteso;
    };
    // The list number is accepted only as a single digit from 1 to 6 after blanks are trimmed;
    // anything else, such as "7", "", "x" or "22", becomes 1.
    for (const FileCase& c : {FileCase{"2", 2}, FileCase{"6", 6}, FileCase{" 3 ", 3}, FileCase{"1", 1},
                              FileCase{"7", 1}, FileCase{"", 1}, FileCase{"x", 1}, FileCase{"22", 1}}) {
        // Customer fields are name, second name, address, town, code, route, payment and list, in
        // that order.
        const Customer cl =
                CustomerFromRecord(RecordFields(std::string("Rossi;srl;Via Roma 1;20121 Milano MI;100001;001;BB;") +
                                            c.listino + ";"));
        EXPECT_EQ(cl.listino, c.atteso) << c.listino;
        EXPECT_EQ(cl.codice, "100001");
        EXPECT_EQ(cl.pagamento, "BB");
    }
    // The route field is taken whole, including the text after the day.
    EXPECT_EQ(CustomerFromRecord(RecordFields("Rossi;;Via Roma 1;20121 Milano MI;100001;MAR mattina;")).giro,
              "MAR mattina");

    // A leading 5-digit postcode and the blanks before the town are dropped. "CH-6830" does not
    // start with digits and the four-character "2012" is too short, so both are returned
    // unchanged.
    EXPECT_EQ(TownWithoutPostcode("20121 Milano MI"), "Milano MI");
    EXPECT_EQ(TownWithoutPostcode("      Milano"), "Milano");
    EXPECT_EQ(TownWithoutPostcode("CH-6830 Chiasso"), "CH-6830 Chiasso");
    EXPECT_EQ(TownWithoutPostcode("2012"), "2012");

    // The first three characters are returned only when they form one of the upper-case day codes.
    // Lower-case "ven" and the empty text both give "".
    EXPECT_EQ(RoundDay("VEN ogni 15 gg"), "VEN");
    EXPECT_EQ(RoundDay("DOM"), "DOM");
    EXPECT_EQ(RoundDay("ven"), "");
    EXPECT_EQ(RoundDay(""), "");

    // The code is the text before the first semicolon. The description is the rest minus its final
    // character, which is normally the closing semicolon. With no semicolon the whole line is the
    // code.
    const Payment p = PaymentFromLine("RB30;Ricevuta bancaria 30 gg;");
    EXPECT_EQ(p.codice, "RB30");
    EXPECT_EQ(p.descrizione, "Ricevuta bancaria 30 gg");
    EXPECT_EQ(PaymentFromLine("BB;Bonifico").descrizione, "Bonific");  // the last character goes, whatever it is
    EXPECT_EQ(PaymentFromLine("BB;").descrizione, "");
    EXPECT_EQ(PaymentFromLine("senza").codice, "senza");
}

TEST(CatalogueRecords, ListRowsBackAndForth)
{
    // Each of the nine fields is written closed by a semicolon, the empty stock included, so
    // reading the line back recovers every field.
    const ListRow r{"A00001", "1,14", {"5", "", ""}, "Penna a sfera ", "blu", "22", ""};
    const std::string riga = WriteListRow(r);
    EXPECT_EQ(riga, "A00001;1,14;5;;;Penna a sfera ;blu;22;;");
    const ListRow indietro = ListRowFromRecord(RecordFields(riga));
    EXPECT_EQ(indietro.codice, r.codice);
    EXPECT_EQ(indietro.prezzo, r.prezzo);
    EXPECT_EQ(indietro.sconti, r.sconti);
    EXPECT_EQ(indietro.descrizione1, r.descrizione1);
    EXPECT_EQ(indietro.descrizione2, r.descrizione2);
    EXPECT_EQ(indietro.iva, r.iva);
    EXPECT_EQ(indietro.esistenza, r.esistenza);
}
