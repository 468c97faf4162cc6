#include "orders/cart_grid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "orders/cart.h"
#include "orders/cart_files.h"
#include "support/scratch_dir.h"

namespace {

std::string Read(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void WriteFileData(const std::string& p, const std::string& testo)
{
    std::ofstream(p, std::ios::binary) << testo;
}

GridRow Riga(std::string q, std::string p, std::string s, std::string iva = "", std::string s2 = "",
                 std::string s3 = "")
{
    GridRow r;
    r.codice = "A";
    r.quantita = std::move(q);
    r.prezzo = std::move(p);
    r.sconto = std::move(s);
    r.discount2 = std::move(s2);
    r.discount3 = std::move(s3);
    r.iva = std::move(iva);
    return r;
}

}  // namespace

// Line totals right-aligned in 7, totals in 10; VAT by each article's rate;
// a line's discounts one after the other on what remains; the taxable and the
// VAT each rounded once, the total their printed sum; a cell that is no
// number counts as 0; a net of 0 or less shows empty.
TEST(CartGrid, Computation)
{
    struct FileCase {
        std::vector<GridRow> righe;
        std::vector<std::string> totaliRiga;
        GridTotals totali;
    };
    const FileCase casi[] = {
        {{Riga("3", "10", "10", "22")}, {"  27.00"}, {"     27.00", "      5.94", "     32.94"}},
        {{Riga("3", "10", "10", "22"), Riga("2", "5,50", "", "4"), Riga("1", "1", "", "")},
         {"  27.00", "  11.00", "   1.00"},
         {"     39.00", "      6.38", "     45.38"}},
        {{Riga("", "10", "", "22"), Riga("x", "10", "", "22"), Riga("2", "10", "100", "22")},
         {"", "", ""},
         {"      0.00", "      0.00", "      0.00"}},
        // The VAT cell is never checked: no number there counts as none.
        {{Riga("1", "100", "", "abc"), Riga("1", "0.005", "", "")}, {" 100.00", "   0.01"},
         {"    100.01", "      0.00", "    100.01"}},
        // 10 then 5 on what remains is 14.5 off; a blank first discount leaves the others.
        {{Riga("3", "10", "10", "22", "5"), Riga("1", "100", "", "", "10", "10")},
         {"  25.65", "  81.00"},
         {"    106.65", "      5.64", "    112.29"}},
        {{Riga("2", "10", "10", "", "20", "50")}, {"   7.20"}, {"      7.20", "      0.00", "      7.20"}},
        // 6.225 and 1.3695 print as 6.23 and 1.37: the total is 7.60, not 7.5945 rounded.
        {{Riga("1", "12.45", "50", "22")}, {"   6.23"}, {"      6.23", "      1.37", "      7.60"}},
        {{Riga("1", "0.125", "", "10"), Riga("1", "0.125", "", "10")},
         {"   0.13", "   0.13"},
         {"      0.25", "      0.03", "      0.28"}},
        // A hidden discount that is no number, or could not stand in the cell, counts as 0.
        {{Riga("1", "10", "", "", "x", "150")}, {"  10.00"}, {"     10.00", "      0.00", "     10.00"}},
        // A number beyond any price stands for nothing rather than overflowing.
        {{Riga("99999999999999999999", "99999999999999999999", "", "22")}, {""},
         {"      0.00", "      0.00", "      0.00"}},
    };
    for (const FileCase& c : casi) {
        std::vector<GridRow> righe = c.righe;
        const GridTotals t = GridZudeze_Calcola(righe);
        for (std::size_t i = 0; i < righe.size(); ++i)
            EXPECT_EQ(righe[i].totale, c.totaliRiga[i]) << i;
        EXPECT_EQ(t.imponibile, c.totali.imponibile);
        EXPECT_EQ(t.iva, c.totali.iva);
        EXPECT_EQ(t.totale, c.totali.totale);
    }
}

TEST(CartGrid, NumericCells)
{
    struct FileCase {
        int colonna;
        const char* testo;
        bool valida;
    };
    const FileCase casi[] = {
        {kColQuantity, "", true},       {kColQuantity, "   ", true},  {kColQuantity, "3", true},
        {kColQuantity, "2,5", true},    {kColQuantity, "3 pezzi", true},  // the first word counts
        {kColQuantity, "tre", false},   {kColQuantity, "-1", false},  {kColQuantity, "1e12", false},
        {kColPrice, "0", true},        {kColPrice, "12.50", true},  {kColPrice, "12..5", false},
        {kColDiscount, "100", true},      {kColDiscount, "100.01", false}, {kColDiscount, "-5", false},
        {kColDiscount, "10%", false},
    };
    for (const FileCase& c : casi)
        EXPECT_EQ(ValidNumericCell(c.colonna, c.testo), c.valida) << c.colonna << " '" << c.testo << "'";

    std::vector<GridRow> gridLines(kRigheGriglia);
    gridLines[1] = Riga("x", "10", "", "");
    gridLines[10] = Riga("1", "1", "150", "");
    gridLines[10].prezzo = "-2";
    const std::vector<std::string> attese = {"Dato non valido a riga  2, colonna  4",
                                             "Dato non valido a riga 11, colonna  5",
                                             "Dato non valido a riga 11, colonna  6"};
    EXPECT_EQ(InvalidCells(gridLines), attese);
}

// A row with an article stands only with its quantity: without one it would
// go into the cart, and into an order, with none. A row without a code (a
// note, or numbers alone) needs none.
TEST(CartGrid, ArticleWithoutQuantity)
{
    struct Case {
        const char* name;
        std::string codice;
        std::string descrizione;
        std::string quantita;
        std::vector<std::string> messaggi;
    };
    const Case cases[] = {
        {"article, no quantity", "P1", "Penna", "", {"Dato non valido a riga  5, colonna  4"}},
        {"article, blank quantity", " A7 ", "", "   ", {"Dato non valido a riga  5, colonna  4"}},
        {"article with its quantity", "P1", "Penna", "2", {}},
        {"article with a quantity that is no number", "P1", "", "due", {"Dato non valido a riga  5, colonna  4"}},
        {"a note", "", "Consegna al mattino", "", {}},
        {"numbers without an article", " ", "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<GridRow> righe(kRigheGriglia);
        righe[4] = Riga(c.quantita, "10", "");
        righe[4].codice = c.codice;
        righe[4].descrizione = c.descrizione;
        EXPECT_EQ(InvalidCells(righe), c.messaggi);
    }
}

// One row per code: a code is found on any row but the one it is typed in,
// both trimmed of blanks, compared exactly; a blank code is on no row.
TEST(CartGrid, CodeAlreadyOnAnotherRow)
{
    std::vector<GridRow> rows(kRigheGriglia);
    rows[0].codice = "A1";
    rows[1].codice = " B2 ";
    rows[11].codice = "C3";
    struct Case {
        const char* code;
        std::optional<std::size_t> typedIn;
        std::optional<std::size_t> found;
    };
    const Case cases[] = {
        {"B2", std::nullopt, 1},           {"  C3", std::nullopt, 11},         {"A1 ", 3, 0},
        {"A1", 0, std::nullopt},           {"b2", std::nullopt, std::nullopt}, {"A", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt}, {"   ", 5, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowWithCode(rows, c.code, c.typedIn), c.found) << "'" << c.code << "'";
    EXPECT_EQ(AlreadyInGridMessage(12), "Articolo gia' presente alla riga 12");
    EXPECT_EQ(AlreadyInGridMessage(3), "Articolo gia' presente alla riga 3");
}

TEST(CartGrid, DeleteRow)
{
    std::vector<GridRow> gridLines(kRigheGriglia);
    for (int i = 0; i < 5; ++i)
        gridLines[i].codice = "C" + std::to_string(i + 1);
    DeleteGridRow(gridLines, 2);
    ASSERT_EQ(gridLines.size(), static_cast<std::size_t>(kRigheGriglia));
    for (const auto& [i, codice] : std::vector<std::pair<int, std::string>>{{0, "C1"}, {1, "C2"}, {2, "C4"},
                                                                           {3, "C5"}, {4, ""}})
        EXPECT_EQ(gridLines[i].codice, codice) << i;
    DeleteGridRow(gridLines, kRigheGriglia - 1);
    EXPECT_EQ(gridLines.size(), static_cast<std::size_t>(kRigheGriglia));
    EXPECT_EQ(gridLines[3].codice, "C5");
}

// The cart read into the grid and written back: the second description is
// joined to the first, "0" shows empty, the second and third discounts are
// kept as written, the VAT is the ninth field, a 40-line cart keeps its
// first 37 lines, a row with a quantity alone is kept.
TEST(CartGrid, CartReadAndWritten)
{
    ScratchDir d;
    const std::string f = d.File("carrello.txt");
    std::string carrello = "A1;Maglia ;blu;2;10,50;10;5;3;22;\r\nB2;Penna;;0;0;0;0;;4;\n";
    for (int i = 3; i <= 40; ++i)
        carrello += "X" + std::to_string(i) + ";D;;1;1;;;;22;\r\n";
    WriteFileData(f, carrello);

    std::vector<GridRow> righe = LinesFromCart(f);
    ASSERT_EQ(righe.size(), static_cast<std::size_t>(kRigheGriglia));
    EXPECT_EQ(righe[0].descrizione, "Maglia blu");
    EXPECT_EQ(righe[0].sconto, "10");
    EXPECT_EQ(righe[0].discount2, "5");
    EXPECT_EQ(righe[0].discount3, "3");
    EXPECT_EQ(righe[0].iva, "22");
    EXPECT_EQ(righe[1].quantita, "");
    EXPECT_EQ(righe[1].prezzo, "");
    EXPECT_EQ(righe[1].sconto, "");
    EXPECT_EQ(righe[36].codice, "X37");

    righe[2] = GridRow{};
    righe[2].quantita = "4";
    righe[3].descrizione = "con; punto e virgola";
    Cart cart(d.Path().string());
    Salva_Dati_Griglia_Carrello(cart, righe);
    const std::string scritto = Read(f);
    std::string atteso = "A1;Maglia blu;;2;10,50;10;5;3;22;\r\nB2;Penna;;;;;0;;4;\r\n;;;4;;;;;;\r\n"
                         "X4;con, punto e virgola;;1;1;;;;22;\r\n";
    // The lines after the 37th were never in the grid: they are kept.
    for (int i = 5; i <= 40; ++i)
        atteso += "X" + std::to_string(i) + ";D;;1;1;;;;22;\r\n";
    EXPECT_EQ(scritto, atteso);
    // Read back, the same rows come out.
    EXPECT_EQ(CartLinesFromGrid(LinesFromCart(f)), CartLinesFromGrid(righe));

    Salva_Dati_Griglia_Carrello(cart, std::vector<GridRow>(kRigheGriglia));
    EXPECT_EQ(Read(f), "X38;D;;1;1;;;;22;\r\nX39;D;;1;1;;;;22;\r\nX40;D;;1;1;;;;22;\r\n");
    Salva_Dati_Griglia_Carrello(cart, std::vector<GridRow>(kRigheGriglia));
    EXPECT_FALSE(std::filesystem::exists(f));
    EXPECT_EQ(LinesFromCart(f).size(), static_cast<std::size_t>(kRigheGriglia));
}

TEST(CartGrid, FailedSaveLeavesTheCart)
{
    ScratchDir d;
    const std::string f = d.File("carrello.txt");
    WriteFileData(f, "A1;Vecchio;;1;1;;;;;\r\n");
    std::filesystem::create_directories(f + ".staged/occupato");  // the new cart cannot be made
    std::vector<GridRow> gridLines(kRigheGriglia);
    gridLines[0] = Riga("2", "3", "");
    Cart cart(d.Path().string());
    EXPECT_THROW(Salva_Dati_Griglia_Carrello(cart, gridLines), CartWriteError);
    EXPECT_EQ(Read(f), "A1;Vecchio;;1;1;;;;;\r\n");
}
