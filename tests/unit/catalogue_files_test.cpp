/*
 * Tests the catalogue file readers: a line reader that splits on LF or CR LF, semicolon fields,
 * fixed columns, and the brand, category, cross-table and showcase-grid files, plus picture paths
 * and the current-customer file. Two helpers turn raw bytes into a list of lines and a record into
 * a list of fields, so each case table is compared as whole vectors. File tests write their bytes
 * into a ScratchDir first, then read them back through the code under test.
 */
#include "catalogue/catalogue_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/records.h"
#include "support/scratch_dir.h"

namespace {

// Writes the bytes to a fresh file, then calls NextLine until it returns false, so the result
// holds every line the reader gives, in file order.
std::vector<std::string> CorpusLines(const std::string& byte)
{
    ScratchDir d;
    const std::string f = d.File("righe.txt");
    WriteBytes(f, byte);
    LineReader lettore(f);
    std::vector<std::string> righe;
    std::string r;
    while (lettore.NextLine(r))
        righe.push_back(r);
    return righe;
}

// Fields are numbered from one up to RecordNumber(). Index 0 is accepted but gives an empty field,
// so starting at 0 would add a spurious "".
std::vector<std::string> Fields(std::string_view riga)
{
    const RecordFields c(riga);
    std::vector<std::string> campi;
    for (std::size_t i = 1; i <= c.RecordNumber(); ++i)
        campi.emplace_back(c[i]);
    return campi;
}

}  // namespace

TEST(LineReader, LineEndsAndBytes)
{
    struct FileCase {
        const char* nome;
        std::string byte;
        std::vector<std::string> righe;
    };
    // A line exactly kRigaMassima bytes long, followed by another line, must come back whole and
    // must not spill into the next line.
    const std::string lunga(kRigaMassima, 'x');
    // A lone CR is not a line end; a final line without an end still counts; an empty file gives
    // no lines. The 60000-byte lines check that a line is joined up when it spans more than one
    // read.
    const FileCase casi[] = {
        {"CR LF", "uno\r\ndue\r\n", {"uno", "due"}},
        {"LF alone", "uno\ndue\n", {"uno", "due"}},
        {"a last line without its end", "uno\r\ndue", {"uno", "due"}},
        {"empty lines count", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"a CR inside a line stays", "a\rb\r\n", {"a\rb"}},
        {"NUL and high bytes kept", std::string("a\0b\xe8\r\n", 6), {std::string("a\0b\xe8", 4)}},
        {"an empty file", "", {}},
        {"a line as long as allowed", lunga + "\r\nfine\r\n", {lunga, "fine"}},
        {"lines across the read blocks", std::string(60000, 'y') + "\n" + std::string(60000, 'z'),
         {std::string(60000, 'y'), std::string(60000, 'z')}},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(CorpusLines(c.byte), c.righe);
    }
    // A file that cannot be opened reports IsOpen false, and its first NextLine is false, so a
    // read loop over it runs zero times.
    std::string r;
    LineReader mancante("/nonexistent/file.txt");
    EXPECT_FALSE(mancante.IsOpen());
    EXPECT_FALSE(mancante.NextLine(r));
}

TEST(RecordFields, EachSemicolonClosesAField)
{
    struct FileCase {
        const char* riga;
        std::vector<std::string> campi;
    };
    // Only text closed by a semicolon is a field: in "AB;;10,50;resto" the trailing "resto" is
    // dropped, which gives three fields.
    const FileCase casi[] = {
        {"a;b", {"a"}},                     // two values, one semicolon: one field
        {"a;b;", {"a", "b"}},               // with a semicolon after the second: two
        {"senza punto e virgola", {}},
        {"", {}},
        {";;", {"", ""}},
        {" a ; b ;", {" a ", " b "}},       // taken as written, without trimming
        {"AB;;10,50;resto", {"AB", "", "10,50"}},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.riga);
        EXPECT_EQ(Fields(c.riga), c.campi);
    }
    // For every n from 0 to one past the last field, the free RecordField must agree with the
    // class, so both give "" out of range. For "a;b" that is n = 0, 1 and 2.
    for (const FileCase& c : casi) {
        for (std::size_t n = 0; n <= c.campi.size() + 1; ++n)
            EXPECT_EQ(RecordField(c.riga, n), RecordFields(c.riga)[n]) << c.riga << " field " << n;
    }
    const RecordFields r("x;y;");
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[2], "y");
    EXPECT_EQ(r[3], "");
    // "0;1;...;499;" has 500 closed fields, so field 500 is "499". There is no field limit below
    // that.
    std::string tanti;
    for (int i = 0; i < 500; ++i)
        tanti += std::to_string(i) + ";";
    const RecordFields molti(tanti);
    EXPECT_EQ(molti.RecordNumber(), 500u);
    EXPECT_EQ(molti[500], "499");
}

TEST(Columns, CutWhereTheLineEnds)
{
    // Columns are 1-based and inclusive, and are cut short at the line end. Columns 5 to 34 of an
    // 11-character line give "Marchio", and a start past the end gives "".
    EXPECT_EQ(Columns("AB  Marchio", 1, 4), "AB  ");
    EXPECT_EQ(Columns("AB  Marchio", 5, 34), "Marchio");
    EXPECT_EQ(Columns("AB", 5, 34), "");
    EXPECT_EQ(Columns("", 1, 4), "");
}

TEST(CatalogueFiles, BrandsCategoriesAndCrossTables)
{
    ScratchDir d;
    const std::string cat1 = d.File("cat1.txt");
    // Each line splits into a 4-column code and a description. ItemText trims both, so "AB  Penne
    // e matite   " shows as "Penne e matite (AB)". The empty line still yields an item, " ()", and
    // "CDEFGhi" splits after CDEF.
    WriteBytes(cat1, "AB  Penne e matite                  \r\nX   Carta\r\n\r\nCDEFGhi\r\n");
    const std::vector<CatalogueItem> marchi = ReadCategories(cat1);
    ASSERT_EQ(marchi.size(), 4u);
    EXPECT_EQ(ItemText(marchi[0]), "Penne e matite (AB)");
    EXPECT_EQ(ItemText(marchi[1]), "Carta (X)");
    EXPECT_EQ(ItemText(marchi[2]), " ()");
    EXPECT_EQ(ItemText(marchi[3]), "Ghi (CDEF)");
    // The lookup compares the padded 4-character code and returns the description untrimmed,
    // unlike ItemText. An unknown code gives a result that tests false.
    EXPECT_EQ(CategoryDescription(cat1, "X   "), "Carta");
    EXPECT_EQ(CategoryDescription(cat1, "AB  "), "Penne e matite                  ");
    EXPECT_FALSE(CategoryDescription(cat1, "ZZ  "));
    // A missing file gives an empty list rather than an error.
    EXPECT_TRUE(ReadCategories(d.File("manca.txt")).empty());

    // Lines of exactly 38 characters count; the first code is compared padded to 4.
    const std::string incrocio = d.File("cat2-x-cat1.txt");
    // 4 columns of brand, 4 of category and this 30-character description make the 38 characters a
    // cross line must have.
    const std::string desc30 = "Biro a sfera                  ";
    WriteBytes(incrocio, "AB  10  " + desc30 + "\r\n" +           // taken
                             "AB  11  " + desc30 + " \r\n" +      // 39 characters
                             "AB  12  Corta\r\n" +                // too short
                             "X   20  " + desc30 + "\r\n" +       // another brand
                             "AB  13  " + "Gomme                         " + "\n");
    // Only the 10 and 13 lines pass: 11 is 39 characters long, 12 is too short, and 20 has another
    // brand. The 13 line ends in LF alone and is still read.
    const std::vector<CatalogueItem> categorie = ReadCross(incrocio, "AB");
    ASSERT_EQ(categorie.size(), 2u);
    EXPECT_EQ(ItemText(categorie[0]), "Biro a sfera (10)");
    EXPECT_EQ(ItemText(categorie[1]), "Gomme (13)");
    EXPECT_TRUE(ReadCross(incrocio, "Q").empty());
    // The lookup matches the category code in columns 5 to 8, whatever the brand. A line that
    // fails the 38-character rule is never found.
    EXPECT_EQ(CrossDescription(incrocio, "20  "), desc30);
    EXPECT_FALSE(CrossDescription(incrocio, "12  "));
}

TEST(CatalogueFiles, GridCells)
{
    ScratchDir d;
    const std::string f = d.File("cat-x-img.txt");
    // Each cell line is 8 characters: a two-character cell name, a kind digit, a 4-character code,
    // then S or N for shown. A 9-character line is skipped, so six lines give five cells.
    WriteBytes(f,
               "b21AB  S\r\n"    // the brand AB with two trailing blanks, shown
               "A12X   N\r\n"    // not loaded
               "A22Y   SX\r\n"   // 9 characters: nothing
               "B22CD  S\r\n"    // a later line for B2
               "C33Z   S\r\n"    // an inert kind
               "B22EF  N\r\n");  // the last line for B2, not active
    const std::vector<ShowcaseCell> celle = ReadShowcaseCells(f);
    ASSERT_EQ(celle.size(), 5u);
    // The lower-case "b2" in the file comes back upper-cased.
    EXPECT_EQ(celle[0].nome, "B2");
    EXPECT_EQ(celle[0].tipo, '1');
    EXPECT_EQ(celle[0].codice, "AB  ");
    EXPECT_TRUE(celle[0].attiva);
    EXPECT_FALSE(celle[1].attiva);
    // B2 appears three times. LastCell matches the name without regard to case and returns the
    // final entry, EF, which has N, so it is not active.
    const std::optional<ShowcaseCell> b2 = LastCell(celle, "b2");
    ASSERT_TRUE(b2);
    EXPECT_EQ(b2->codice, "EF  ");
    EXPECT_FALSE(b2->attiva);
    EXPECT_FALSE(LastCell(celle, "F3"));

    // The index is (letter - 'A') * 3 + (row - 1), for letters A to F and rows 1 to 3. For example
    // B2 gives 1*3+1 = 4 and F3 gives 5*3+2 = 17. Any other letter, row or length gives nothing.
    EXPECT_EQ(CellIndex("A1"), 0);
    EXPECT_EQ(CellIndex("b2"), 4);
    EXPECT_EQ(CellIndex("D1"), 9);
    EXPECT_EQ(CellIndex("F3"), 17);
    for (const char* fuori : {"G1", "A4", "A0", "A", "A10", ""})
        EXPECT_FALSE(CellIndex(fuori)) << fuori;
}

TEST(CatalogueFiles, PicturePaths)
{
    // Kind '1' maps to folder tcat01 and kind '2' to tct201. The code is trimmed and lower-cased
    // before ".png" is added. Kind '3', or a code that is all blanks, gives no path.
    EXPECT_EQ(CellPicturePath('1', "AB  "), "pict/arkb/tcat01/app/ab.png");
    EXPECT_EQ(CellPicturePath('2', " 7"), "pict/arkb/tct201/app/7.png");
    EXPECT_FALSE(CellPicturePath('3', "AB"));
    EXPECT_FALSE(CellPicturePath('1', "    "));
    // Article codes are trimmed but keep their case, and dots inside a name are allowed.
    // Separators, "." and ".." on their own, and an embedded NUL are refused.
    EXPECT_EQ(ArticlePicturePath(" A0001 "), "pict/arkb/arti01/app/A0001.png");
    EXPECT_EQ(ArticlePicturePath("A..B"), "pict/arkb/arti01/app/A..B.png");
    // A code never leads out of its folder.
    for (const char* cattivo : {"..", "../../etc/passwd", "/etc/x", "a/b", "a\\b", "..\\x", "."})
        EXPECT_FALSE(ArticlePicturePath(cattivo)) << cattivo;
    EXPECT_FALSE(CellPicturePath('1', ".."));
    EXPECT_FALSE(ArticlePicturePath(std::string("a\0b", 3)));
}

TEST(CatalogueFiles, CurrentCustomer)
{
    ScratchDir d;
    const std::string f = d.File("cliente.txt");
    // A missing file reads as an empty code.
    EXPECT_EQ(ReadCustomerFile(f).codice, "");
    WriteCustomerFile(f, {"100001", "ROSSI MARIO SRL"});
    const CustomerFileData c = ReadCustomerFile(f);
    EXPECT_EQ(c.codice, "100001");
    EXPECT_EQ(c.nome, "ROSSI MARIO SRL");
    std::ifstream in(f, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "100001\r\nROSSI MARIO SRL\r\n");
    // One line alone: both are taken as empty.
    WriteBytes(f, "100001\r\n");
    EXPECT_EQ(ReadCustomerFile(f).codice, "");
    EXPECT_EQ(ReadCustomerFile(f).nome, "");
}
