#include "orders/cart_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

namespace {

std::string Leggi(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

ArticoloCarrello Art(const std::string& codice, const std::string& q = "1")
{
    return {codice, "Desc " + codice, "", q, "10,50", "10", "5", ""};
}

}  // namespace

// Lines in the order of the codes padded to 15 (A10 before A2, B after
// A999); the same code replaces its line in place, wherever it stands, also
// typed with blanks around it.
TEST(Carrello, MettiArticoloInCarrello)
{
    ScratchDir d;
    const std::string f = d.File("carrello.txt");
    EXPECT_EQ(MettiArticoloInCarrello(f, Art("A2")), "A2;Desc A2;;1;10,50;10;5;;");
    EXPECT_EQ(Leggi(f), "A2;Desc A2;;1;10,50;10;5;;\r\n");
    for (const char* c : {"B", "A999", "A10"})
        MettiArticoloInCarrello(f, Art(c));
    EXPECT_EQ(Leggi(f), "A10;Desc A10;;1;10,50;10;5;;\r\nA2;Desc A2;;1;10,50;10;5;;\r\n"
                        "A999;Desc A999;;1;10,50;10;5;;\r\nB;Desc B;;1;10,50;10;5;;\r\n");
    MettiArticoloInCarrello(f, Art(" A2 ", "3"));
    EXPECT_EQ(Leggi(f), "A10;Desc A10;;1;10,50;10;5;;\r\nA2;Desc  A2 ;;3;10,50;10;5;;\r\n"
                        "A999;Desc A999;;1;10,50;10;5;;\r\nB;Desc B;;1;10,50;10;5;;\r\n");
    EXPECT_EQ(QuantitaInCarrello(f, "A2"), "3");
    EXPECT_EQ(QuantitaInCarrello(f, "A3"), "");

    // A cart in the advanced grid's order: the code's line is found where it is.
    WriteBytes(f, "Z1;z;;1;1;;;;22;\r\nA1;a;;1;1;;;;22;\r\n");
    MettiArticoloInCarrello(f, Art("A1", "7"));
    EXPECT_EQ(Leggi(f), "Z1;z;;1;1;;;;22;\r\nA1;Desc A1;;7;10,50;10;5;;\r\n");
}

TEST(Carrello, TogliEDSvuota)
{
    ScratchDir d;
    const FileCarrello f{d.File("carrello.txt"), d.File("carrello2.txt"), d.File("carrello3.txt")};
    WriteBytes(f.articoli, "A1;a;;1;1;;;;\r\nB1;b;;1;1;;;;\r\n");
    Togli_Articolo_Da_File(f.articoli, " A1");
    EXPECT_EQ(Leggi(f.articoli), "B1;b;;1;1;;;;\r\n");
    Togli_Articolo_Da_File(f.articoli, "B1");  // the last one: no cart
    EXPECT_FALSE(std::filesystem::exists(f.articoli));

    WriteBytes(f.articoli, "A1;a;;1;1;;;;\r\n");
    WriteBytes(f.colori, "A1;BLU;2\r\n");
    Salva_Copia_Carrello(f);
    Svuota_Carrello(f);
    EXPECT_FALSE(std::filesystem::exists(f.articoli));
    EXPECT_FALSE(std::filesystem::exists(f.colori));
    Ripristina_Copia_Carrello(f);
    EXPECT_EQ(Leggi(f.articoli), "A1;a;;1;1;;;;\r\n");
    EXPECT_EQ(Leggi(f.colori), "A1;BLU;2\r\n");
    EXPECT_FALSE(std::filesystem::exists(f.note));
}

// Only quantities above 0 are stored, rounded; the other articles' records stay.
TEST(Carrello, ColoriSalvati)
{
    ScratchDir d;
    const std::string f = d.File("carrello2.txt");
    WriteBytes(f, "A1;ROSSO;1\r\nB1;BLU;4\r\n");
    Salva_Colori_Articolo(f, "A1 ", {{"BLU", "   2"}, {"NERO", "   0"}, {"GIALLO", "-1"}, {"VERDE", ""},
                                     {"GRIGIO", "2,6"}, {"*NEW* ROSA", "1"}, {"X", "tre"}});
    EXPECT_EQ(Leggi(f), "B1;BLU;4\r\nA1;BLU;2\r\nA1;GRIGIO;3\r\nA1;*NEW* ROSA;1\r\n");
}

// Notes in pieces of 30; empty and blank lines store nothing; no lines at all
// keep the notes as they were; reading gives the pieces back.
TEST(Carrello, Note)
{
    ScratchDir d;
    const std::string f = d.File("carrello3.txt");
    WriteBytes(f, "A1;vecchia;\r\nB1;altra;\r\n");
    const std::string lunga(65, 'x');
    Salva_Note_Articolo(f, "A1", {lunga, "", "   ", "breve"});
    EXPECT_EQ(Leggi(f), "B1;altra;\r\nA1;" + std::string(30, 'x') + ";\r\nA1;" + std::string(30, 'x') + ";\r\nA1;xxxxx;\r\nA1;breve;\r\n");
    EXPECT_EQ(Leggi_Note_Articolo(f, "A1"),
              (std::vector<std::string>{std::string(30, 'x'), std::string(30, 'x'), "xxxxx", "breve"}));
    Salva_Note_Articolo(f, "A1", {});
    EXPECT_EQ(Leggi_Note_Articolo(f, "A1").size(), 4u);
    Salva_Note_Articolo(f, "A1", {" "});  // a single blank line removes them
    EXPECT_TRUE(Leggi_Note_Articolo(f, "A1").empty());
    EXPECT_EQ(Leggi(f), "B1;altra;\r\n");
}

// The colour list: codalt's colours up to the first later code, with the
// cart's quantities when asked, then the hand-added colours in the cart.
TEST(Carrello, ColoriDellArticolo)
{
    ScratchDir d;
    WriteBytes(d.File("codalt.txt"), "A0;x;ROSSO;\r\nA1;x;BLU;\r\nA1;x; ;\r\nA1;x;NERO;\r\nA2;x;VERDE;\r\nA1;x;TARDI;\r\n");
    WriteBytes(d.File("carrello2.txt"), "A1;NERO;2\r\nA1;*NEW* ROSA;4\r\nB1;BLU;9\r\n");
    const std::vector<VoceColore> senza = ColoriDellArticolo(d.File("codalt.txt"), d.File("carrello2.txt"), "A1", false);
    ASSERT_EQ(senza.size(), 2u);
    EXPECT_EQ(senza[0].testo, "BLU");
    EXPECT_EQ(senza[1].dettaglio, "");
    const std::vector<VoceColore> con = ColoriDellArticolo(d.File("codalt.txt"), d.File("carrello2.txt"), "A1", true);
    ASSERT_EQ(con.size(), 3u);
    EXPECT_EQ(con[0].dettaglio, "");
    EXPECT_EQ(con[1].dettaglio, "   2");
    EXPECT_EQ(con[2].testo, "*NEW* ROSA");
    EXPECT_EQ(con[2].dettaglio, "   4");
    EXPECT_TRUE(ColoriDellArticolo(d.File("codalt.txt"), d.File("carrello2.txt"), "Z9", true).empty());

    EXPECT_EQ(SommaQuantitaColori({{"A", "   2"}, {"B", "   3"}, {"C", ""}}), "5");
    EXPECT_EQ(SommaQuantitaColori({{"A", ""}, {"B", ""}}), "");
    EXPECT_EQ(QuantitaColore(*Decimale::DaParola("2.5"), true), "   3");
    EXPECT_EQ(QuantitaColore(Decimale::Intero(0), true), "");
}

// The archive without one order; the customer tells apart two orders of the
// same minute; a missing archive gives an empty one.
TEST(Ordini, EliminaOrdineDaArchivio)
{
    ScratchDir d;
    const std::string a = d.File("ordini.txt"), t = d.File("ordtmp.txt"), b = d.File("ordbak.txt");
    const std::string prima = "C1;001;30;150324;0915;A1;a;;1;1;;;;\r\nC1;001;30;150324;0915;;BLU;;1;;;;;\r\n"
                              "C2;001;30;150324;0915;B1;b;;1;1;;;;\r\nC1;001;30;150324;1000;A2;a;;1;1;;;;\r\n";
    WriteBytes(a, prima);
    EXPECT_EQ(Conta_Righe_Ordini(a), 4);
    EXPECT_TRUE(Elimina_Ordine_Da_Archivio(a, t, b, "C1", "150324", "0915"));
    EXPECT_EQ(Leggi(a), "C2;001;30;150324;0915;B1;b;;1;1;;;;\r\nC1;001;30;150324;1000;A2;a;;1;1;;;;\r\n");
    EXPECT_EQ(Leggi(b), prima);

    std::filesystem::remove(a);
    EXPECT_TRUE(Elimina_Ordine_Da_Archivio(a, t, b, "C1", "150324", "0915"));
    EXPECT_EQ(Leggi(a), "");
    EXPECT_EQ(Conta_Righe_Ordini(d.File("manca.txt")), 0);
}

TEST(Ordini, RigaConfermaEOra)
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

// A cart file that cannot be written says so and leaves the old one whole.
TEST(Carrello, ScritturaFallita)
{
    ScratchDir d;
    const std::string f = d.File("carrello.txt");
    WriteBytes(f, "A1;a;;1;1;;;;\r\n");
    std::filesystem::create_directories(f + ".tmp");  // the temporary file cannot be made
    EXPECT_THROW(MettiArticoloInCarrello(f, Art("B1")), ErroreScrittura);
    EXPECT_EQ(Leggi(f), "A1;a;;1;1;;;;\r\n");
}
