#include "orders/orders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

namespace {

std::string Read(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

struct Cart {
    ScratchDir d;
    CartFiles f{d.File("carrello.txt"), d.File("carrello2.txt"), d.File("carrello3.txt")};
    std::string pagamenti = d.File("pagamenti.txt");
    std::string archivio = d.File("ordini.txt");
    std::string bak = d.File("ordbak.txt");
    Cart() { WriteBytes(pagamenti, "30;Rimessa diretta 30 gg;\r\nRB;Ricevuta bancaria;\r\n"); }
};

const OrderHeader kTestata{"C1", "001", "30", "150324", "0915"};

}  // namespace

// One article, 2 at 40 with discounts 10 and 5: gross 80.00, discounts
// 11.60, net 68.40, VAT 15.05, total 83.45; the archive lines carry the
// header and the cart line unchanged, then colours and notes.
TEST(OrdersAgent, ConfirmWithTotals)
{
    Cart c;
    WriteBytes(c.f.articoli, "A7;Sedia;legno;2;40;10;5;;\r\n");
    WriteBytes(c.f.colori, "A7;BLU;2\r\nB1;ROSSO;1\r\n");
    WriteBytes(c.f.note, "A7;consegna;\r\n");
    const std::optional<ComposedOrder> o = ComposeOrder(c.f, kTestata, c.pagamenti);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->righeArchivio,
              (std::vector<std::string>{"C1;001;30;150324;0915;A7;Sedia;legno;2;40;10;5;;",
                                        "C1;001;30;150324;0915;;BLU;;2;;;;;",
                                        "C1;001;30;150324;0915;;consegna;;;;;;;"}));
    const std::vector<std::string> attese{
        "Codice articolo;Descrizione                   ;   Qta;   Prezzo;  Sc1;  Sc2;  Sc3;",
        "A7             ;Sedia                         ;     2;       40;   10;    5;     ;",
        "               ;legno                         ;      ;         ;     ;     ;     ;",
        "               ;BLU                           ;     2;         ;     ;     ;     ;",
        "               ;consegna                      ;      ;         ;     ;     ;     ;",
        "               ;                              ;      ;         ;     ;     ;     ;",
        "               ;Imponibile lordo:             ;      ;    80.00;     ;     ;     ;",
        "               ;Sconti:                       ;      ;    11.60;     ;     ;     ;",
        "               ;Imponibile scontato:          ;      ;    68.40;     ;     ;     ;",
        "               ;IVA:                          ;      ;    15.05;     ;     ;     ;",
        "               ;TOTALE (EURO):                ;      ;    83.45;     ;     ;     ;",
        "               ;                              ;      ;         ;     ;     ;     ;",
        "               ;Pagamento:                    ;      ;         ;     ;     ;     ;",
        "               ;Rimessa diretta 30 gg         ;      ;         ;     ;     ;     ;"};
    EXPECT_EQ(o->righeConferma, attese);

    // Without discounts, one line; a decimal comma reads as a point; the
    // total is the printed net and VAT (0.35 + 0.08 = 0.43, where
    // 0.345 * 1.22 would round to 0.42).
    WriteBytes(c.f.articoli, "A7;Sedia;;3;0,115;;;;\r\n");
    WriteBytes(c.f.colori, "");
    WriteBytes(c.f.note, "");
    const std::optional<ComposedOrder> u = ComposeOrder(c.f, kTestata, c.pagamenti);
    ASSERT_TRUE(u);
    EXPECT_EQ(u->righeConferma[3],
              "               ;Imponibile:                   ;      ;     0.35;     ;     ;     ;");
    EXPECT_EQ(u->righeConferma[4],
              "               ;IVA:                          ;      ;     0.08;     ;     ;     ;");
    EXPECT_EQ(u->righeConferma[5],
              "               ;TOTALE (EURO):                ;      ;     0.43;     ;     ;     ;");

    // Lines that name no article are none: only the article's line goes.
    WriteBytes(c.f.articoli, "\r\n;Senza codice;;1;1;;;;\r\nA7;Sedia;;3;0,115;;;;\r\nA8 cut short\r\n");
    const std::optional<ComposedOrder> v = ComposeOrder(c.f, kTestata, c.pagamenti);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->righeArchivio.size(), 1u);
    EXPECT_TRUE(v->righeArchivio[0].ends_with(";A7;Sedia;;3;0,115;;;;")) << v->righeArchivio[0];
    WriteBytes(c.f.articoli, "\r\n   ;x;\r\n");
    EXPECT_FALSE(ComposeOrder(c.f, kTestata, c.pagamenti));

    // Colour and note records written before values were kept whole, with a
    // ";" of their own: each order line keeps its 13 fields.
    WriteBytes(c.f.articoli, "A7;Sedia;;1;1;;;;\r\n");
    WriteBytes(c.f.colori, "A7;BLU;SCURO;2\r\n");
    WriteBytes(c.f.note, "A7;Piano 2; citofono Rossi;\r\n");
    const std::optional<ComposedOrder> vecchi = ComposeOrder(c.f, kTestata, c.pagamenti);
    ASSERT_TRUE(vecchi);
    EXPECT_EQ(vecchi->righeArchivio,
              (std::vector<std::string>{"C1;001;30;150324;0915;A7;Sedia;;1;1;;;;",
                                        "C1;001;30;150324;0915;;BLU;;SCURO,2;;;;;",
                                        "C1;001;30;150324;0915;;Piano 2, citofono Rossi;;;;;;;"}));

    // An empty cart is no order.
    std::filesystem::remove(c.f.articoli);
    EXPECT_FALSE(ComposeOrder(c.f, kTestata, c.pagamenti));
}

// The archive keeps its orders, drops the one confirmed again, or holds the
// new one alone; orders are listed by customer, date and time; a second
// order of the same customer in the same minute takes the next minute.
TEST(OrdersAgent, ArchiveListAndReopen)
{
    Cart c;
    const auto scrivi = [&](const std::vector<std::string>& righe, bool soloQuesto,
                            const std::optional<ArchivedOrder>& sostituisce) {
        WriteLines(c.archivio, ArchiveWithOrder(c.archivio, righe, soloQuesto, sostituisce));
    };
    scrivi({"C1;001;30;150324;0915;A1;a;;1;1;;;;"}, false, std::nullopt);
    scrivi({"C2;001;30;150324;0915;B1;b;;2;3;;;;22;", "C2;001;30;150324;0915;;VERDE;;2;;;;;",
            "C2;001;30;150324;0915;;nota;;;;;;;"},
           false, std::nullopt);
    EXPECT_EQ(FreeTime(c.archivio, "C1", "150324", "0915"), "0916");
    EXPECT_EQ(FreeTime(c.archivio, "C3", "150324", "0915"), "0915");
    const std::vector<ArchivedOrder> ordini = ListOrders(c.archivio);
    ASSERT_EQ(ordini.size(), 2u);
    EXPECT_EQ(ordini[1].cliente, "C2");

    // Reopening keeps every field, the VAT of the advanced grid's lines too.
    const std::optional<ReopenedCart> r = ReopenOrder(c.archivio, ordini[1]);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->articoli, (std::vector<std::string>{"B1;b;;2;3;;;;22;"}));
    EXPECT_EQ(r->colori, (std::vector<std::string>{"B1;VERDE;2"}));
    EXPECT_EQ(r->note, (std::vector<std::string>{"B1;nota;"}));
    EXPECT_FALSE(ReopenOrder(c.archivio, {"C9", "150324", "0915"}));

    // Confirmed again: C2's old lines go, C1's of the same minute stay.
    // A mark that names the customer padded as the keys are finds him too.
    scrivi({"C2;001;30;160324;1000;B1;b;;5;3;;;;"}, false, ArchivedOrder{"C2  ", ordini[1].data, ordini[1].ora});
    EXPECT_EQ(Read(c.archivio), "C1;001;30;150324;0915;A1;a;;1;1;;;;\r\nC2;001;30;160324;1000;B1;b;;5;3;;;;\r\n");
    // One order at a time: the archive holds the new one alone.
    scrivi({"C3;;RB;160324;1100;Z1;z;;1;1;;;;"}, true, std::nullopt);
    EXPECT_EQ(Read(c.archivio), "C3;;RB;160324;1100;Z1;z;;1;1;;;;\r\n");
}

TEST(OrdersAgent, PaymentNameAndCurrentOrder)
{
    Cart c;
    WriteBytes(c.d.File("clienti.txt"), "Rossi;;Via A;;C1;001;RB;1;\r\nBianchi;;Via B;;C2;001;XX;1;\r\n");
    const CustomerPayment p = Pagamento_Cliente(c.d.File("clienti.txt"), c.pagamenti, "C1");
    EXPECT_EQ(p.codice, "RB");
    EXPECT_EQ(p.descrizione, "Ricevuta bancaria");
    EXPECT_EQ(Pagamento_Cliente(c.d.File("clienti.txt"), c.pagamenti, "C2").codice, "");
    EXPECT_EQ(Nome_Cliente(c.d.File("clienti.txt"), "C2"), "Bianchi");
    EXPECT_EQ(Nome_Cliente(c.d.File("clienti.txt"), "C9"), "C9");
    WriteBytes(c.d.File("ordine-corrente.txt"), "150324 0915\r\n");
    ASSERT_TRUE(CurrentOrder(c.d.File("ordine-corrente.txt")));
    EXPECT_EQ(CurrentOrder(c.d.File("ordine-corrente.txt"))->ora, "0915");
    for (const char* riga : {"150324 091\r\n", "150324 09150\r\n"}) {
        WriteBytes(c.d.File("ordine-corrente.txt"), riga);
        EXPECT_FALSE(CurrentOrder(c.d.File("ordine-corrente.txt"))) << riga;
    }
}
