#include "orders/cart_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "orders/cart.h"
#include "support/scratch_dir.h"

namespace {

std::string Read(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

CartArticle Art(const std::string& codice, const std::string& q = "1")
{
    return {codice, "Desc " + codice, "", q, "10,50", "10", "5", ""};
}

}  // namespace

// Lines in the order of the codes padded to 15 (A10 before A2, B after
// A999); the same code replaces its line in place, wherever it stands, also
// typed with blanks around it.
TEST(Cart, MettiArticoloInCarrello)
{
    ScratchDir d;
    Cart c(d.Path().string());
    const std::string& f = c.Files().articoli;
    EXPECT_EQ(c.Put(Art("A2"), std::nullopt, {}), "A2;Desc A2;;1;10,50;10;5;;");
    EXPECT_EQ(Read(f), "A2;Desc A2;;1;10,50;10;5;;\r\n");
    for (const char* codice : {"B", "A999", "A10"})
        c.Put(Art(codice), std::nullopt, {});
    EXPECT_EQ(Read(f), "A10;Desc A10;;1;10,50;10;5;;\r\nA2;Desc A2;;1;10,50;10;5;;\r\n"
                        "A999;Desc A999;;1;10,50;10;5;;\r\nB;Desc B;;1;10,50;10;5;;\r\n");
    c.Put(Art(" A2 ", "3"), std::nullopt, {});
    EXPECT_EQ(Read(f), "A10;Desc A10;;1;10,50;10;5;;\r\nA2;Desc  A2 ;;3;10,50;10;5;;\r\n"
                        "A999;Desc A999;;1;10,50;10;5;;\r\nB;Desc B;;1;10,50;10;5;;\r\n");
    EXPECT_EQ(c.Quantity("A2"), "3");
    EXPECT_EQ(c.Quantity("A3"), "");

    // A cart in the advanced grid's order: the code's line is found where it is.
    WriteBytes(f, "Z1;z;;1;1;;;;22;\r\nA1;a;;1;1;;;;22;\r\n");
    c.Put(Art("A1", "7"), std::nullopt, {});
    EXPECT_EQ(Read(f), "Z1;z;;1;1;;;;22;\r\nA1;Desc A1;;7;10,50;10;5;;\r\n");
}

// An article goes out with its colours and notes; the last one out leaves
// no cart at all; the backup brings the three files back as they were.
TEST(Cart, RemoveAndEmpty)
{
    ScratchDir d;
    Cart c(d.Path().string());
    const CartFiles& f = c.Files();
    WriteBytes(f.articoli, "A1;a;;1;1;;;;\r\nB1;b;;1;1;;;;\r\n");
    WriteBytes(f.colori, "A1;BLU;2\r\nB1;NERO;1\r\n");
    WriteBytes(f.note, "A1;nota;\r\n");
    EXPECT_FALSE(c.OnlyArticle("A1"));
    c.Remove(" A1");
    EXPECT_EQ(Read(f.articoli), "B1;b;;1;1;;;;\r\n");
    EXPECT_EQ(Read(f.colori), "B1;NERO;1\r\n");
    EXPECT_FALSE(std::filesystem::exists(f.note));
    EXPECT_TRUE(c.OnlyArticle("B1"));
    c.Remove("B1");  // the last one: no cart
    for (const std::string* file : {&f.articoli, &f.colori, &f.note})
        EXPECT_FALSE(std::filesystem::exists(*file)) << *file;

    WriteBytes(f.articoli, "A1;a;;1;1;;;;\r\n");
    WriteBytes(f.colori, "A1;BLU;2\r\n");
    c.Salva_Copia_Carrello();
    c.Svuota_Carrello();
    EXPECT_FALSE(std::filesystem::exists(f.articoli));
    EXPECT_FALSE(std::filesystem::exists(f.colori));
    c.Ripristina_Copia_Carrello();
    EXPECT_EQ(Read(f.articoli), "A1;a;;1;1;;;;\r\n");
    EXPECT_EQ(Read(f.colori), "A1;BLU;2\r\n");
    EXPECT_FALSE(std::filesystem::exists(f.note));
}

// Only quantities above 0 are stored, rounded; the other articles' records stay.
TEST(Cart, SavedColours)
{
    ScratchDir d;
    Cart c(d.Path().string());
    WriteBytes(c.Files().colori, "A1;ROSSO;1\r\nB1;BLU;4\r\n");
    c.Put(Art("A1 "), std::vector<ColourItem>{{"BLU", "   2"}, {"NERO", "   0"}, {"GIALLO", "-1"}, {"VERDE", ""},
                                                {"GRIGIO", "2,6"}, {"*NEW* ROSA", "1"}, {"X", "tre"}},
          {});
    EXPECT_EQ(Read(c.Files().colori), "B1;BLU;4\r\nA1;BLU;2\r\nA1;GRIGIO;3\r\nA1;*NEW* ROSA;1\r\n");
    // An article whose colour list has no quantity left keeps no colour.
    c.Put(Art("B1"), std::vector<ColourItem>{{"BLU", ""}}, {});
    EXPECT_EQ(Read(c.Files().colori), "A1;BLU;2\r\nA1;GRIGIO;3\r\nA1;*NEW* ROSA;1\r\n");
}

// Notes in pieces of 30; empty and blank lines store nothing; no lines at all
// keep the notes as they were; reading gives the pieces back.
TEST(Cart, Note)
{
    ScratchDir d;
    Cart c(d.Path().string());
    const std::string& f = c.Files().note;
    WriteBytes(f, "A1;vecchia;\r\nB1;altra;\r\n");
    const std::string lunga(65, 'x');
    c.Put(Art("A1"), std::nullopt, {lunga, "", "   ", "breve"});
    EXPECT_EQ(Read(f), "B1;altra;\r\nA1;" + std::string(30, 'x') + ";\r\nA1;" + std::string(30, 'x') +
                               ";\r\nA1;xxxxx;\r\nA1;breve;\r\n");
    EXPECT_EQ(c.Notes("A1"), (std::vector<std::string>{std::string(30, 'x'), std::string(30, 'x'), "xxxxx", "breve"}));
    c.Put(Art("A1"), std::nullopt, {});
    EXPECT_EQ(c.Notes("A1").size(), 4u);
    c.Put(Art("A1"), std::nullopt, {" "});  // a single blank line removes them
    EXPECT_TRUE(c.Notes("A1").empty());
    EXPECT_EQ(Read(f), "B1;altra;\r\n");
}

// No value typed anywhere breaks a record: a ";" would split a field and a
// control byte end the line early; they come back as "," and blanks.
TEST(Cart, TypedValuesDoNotBreakRecords)
{
    ScratchDir d;
    Cart c(d.Path().string());
    const CartArticle a{"A;1", "Sedia;rossa", "\tlegno\r\n", "2", "45;50", "10", "", "5\x01"};
    c.Put(a, std::vector<ColourItem>{{"*NEW* BLU;SCURO", "   2"}}, {"Piano 2; citofono Rossi; ore 9-12", "a\x1b[b"});
    EXPECT_EQ(Read(c.Files().articoli), "A,1;Sedia,rossa; legno  ;2;45,50;10;;5 ;\r\n");
    EXPECT_EQ(Read(c.Files().colori), "A,1;*NEW* BLU,SCURO;2\r\n");
    EXPECT_EQ(Read(c.Files().note), "A,1;Piano 2, citofono Rossi, ore 9;\r\nA,1;-12;\r\nA,1;a [b;\r\n");
    EXPECT_EQ(c.Notes("A,1"), (std::vector<std::string>{"Piano 2, citofono Rossi, ore 9", "-12", "a [b"}));
    EXPECT_EQ(SafeField("x;y\x7f\n"), "x,y  ");
}

// The colour list: codalt's colours up to the first later code, with the
// cart's quantities when asked, then the hand-added colours in the cart.
TEST(Cart, ColoursOfArticle)
{
    ScratchDir d;
    WriteBytes(d.File("codalt.txt"),
               "A0;x;ROSSO;\r\nA1;x;BLU;\r\nA1;x; ;\r\nA1;x;NERO;\r\nA2;x;VERDE;\r\nA1;x;TARDI;\r\n");
    WriteBytes(d.File("carrello2.txt"), "A1;NERO;2\r\nA1;*NEW* ROSA;4\r\nB1;BLU;9\r\n");
    const std::vector<ColourItem> senza = ColoursOfArticle(d.File("codalt.txt"), d.File("carrello2.txt"), "A1", false);
    ASSERT_EQ(senza.size(), 2u);
    EXPECT_EQ(senza[0].testo, "BLU");
    EXPECT_EQ(senza[1].dettaglio, "");
    const std::vector<ColourItem> con = ColoursOfArticle(d.File("codalt.txt"), d.File("carrello2.txt"), "A1", true);
    ASSERT_EQ(con.size(), 3u);
    EXPECT_EQ(con[0].dettaglio, "");
    EXPECT_EQ(con[1].dettaglio, "   2");
    EXPECT_EQ(con[2].testo, "*NEW* ROSA");
    EXPECT_EQ(con[2].dettaglio, "   4");
    EXPECT_TRUE(ColoursOfArticle(d.File("codalt.txt"), d.File("carrello2.txt"), "Z9", true).empty());

    EXPECT_EQ(SumColourQuantities({{"A", "   2"}, {"B", "   3"}, {"C", ""}}), "5");
    EXPECT_EQ(SumColourQuantities({{"A", ""}, {"B", ""}}), "");
    EXPECT_EQ(ColourQuantity(*Decimal::FromWord("2.5"), true), "   3");
    EXPECT_EQ(ColourQuantity(Decimal::Integer(0), true), "");
}

// The archive without one order; the customer tells apart two orders of the
// same minute, whatever blanks a file wrote around his code.
TEST(OrdersAgent, ArchiveWithoutOrder)
{
    ScratchDir d;
    const std::string a = d.File("ordini.txt");
    WriteBytes(a, "C1  ;001;30;150324;0915;A1;a;;1;1;;;;\r\nC1;001;30;150324;0915;;BLU;;1;;;;;\r\n"
                  "C2;001;30;150324;0915;B1;b;;1;1;;;;\r\nC1;001;30;150324;1000;A2;a;;1;1;;;;\r\n");
    EXPECT_EQ(Conta_Righe_Ordini(a), 4);
    EXPECT_EQ(ArchiveWithoutOrder(a, {"C1", "150324", "0915"}),
              (std::vector<std::string>{"C2;001;30;150324;0915;B1;b;;1;1;;;;", "C1;001;30;150324;1000;A2;a;;1;1;;;;"}));
    EXPECT_TRUE(ArchiveWithoutOrder(d.File("manca.txt"), {"C1", "150324", "0915"}).empty());
    EXPECT_EQ(Conta_Righe_Ordini(d.File("manca.txt")), 0);
}

TEST(OrdersAgent, ConfirmLineAndTime)
{
    EXPECT_EQ(Riga_Conferma("A1", "Penna", "2", "45,50", "10", "", "5,5"),
              "A1             ;Penna                         ;     2;    45.50;   10;     ;  5.5;");
    EXPECT_EQ(Riga_Conferma("A1", "Penna", "1234567", "1", "", "", ""),
              "A1             ;Penna                         ;1234567;        1;     ;     ;     ;");
    std::tm t{};
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 15;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_isdst = -1;
    EXPECT_EQ(OraSistema_HHMM(std::mktime(&t)), "0905");
}

// A cart change that cannot be written says so, naming the file, and leaves
// every file whole.
TEST(Cart, FailedWrite)
{
    ScratchDir d;
    Cart c(d.Path().string());
    WriteBytes(c.Files().articoli, "A1;a;;1;1;;;;\r\n");
    WriteBytes(c.Files().note, "A1;nota;\r\n");
    // The new notes cannot be staged: the article's line does not go in either.
    std::filesystem::create_directories(c.Files().note + ".staged/occupato");
    try {
        c.Put(Art("B1"), std::nullopt, {"nuova"});
        ADD_FAILURE() << "the notes were written";
    } catch (const CartWriteError& e) {
        EXPECT_EQ(e.what(), c.Files().note);
    }
    EXPECT_EQ(Read(c.Files().articoli), "A1;a;;1;1;;;;\r\n");
    EXPECT_EQ(Read(c.Files().note), "A1;nota;\r\n");
}
