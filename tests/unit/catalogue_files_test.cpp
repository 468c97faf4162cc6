#include "catalogue/catalogue_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/records.h"
#include "support/scratch_dir.h"

namespace {

std::vector<std::string> Righe(const std::string& byte)
{
    ScratchDir d;
    const std::string f = d.File("righe.txt");
    WriteBytes(f, byte);
    LettoreRighe lettore(f);
    std::vector<std::string> righe;
    std::string r;
    while (lettore.Prossima(r))
        righe.push_back(r);
    return righe;
}

std::vector<std::string> Campi(std::string_view riga)
{
    const CampiRecord c(riga);
    std::vector<std::string> campi;
    for (std::size_t i = 1; i <= c.Numero(); ++i)
        campi.emplace_back(c[i]);
    return campi;
}

}  // namespace

TEST(LettoreRighe, LineEndsAndBytes)
{
    struct Caso {
        const char* nome;
        std::string byte;
        std::vector<std::string> righe;
    };
    const std::string lunga(kRigaMassima, 'x');
    const Caso casi[] = {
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
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Righe(c.byte), c.righe);
    }
    std::string r;
    LettoreRighe mancante("/nonexistent/file.txt");
    EXPECT_FALSE(mancante.Aperto());
    EXPECT_FALSE(mancante.Prossima(r));
}

TEST(CampiRecord, EachSemicolonClosesAField)
{
    struct Caso {
        const char* riga;
        std::vector<std::string> campi;
    };
    const Caso casi[] = {
        {"a;b", {"a"}},                     // two values, one semicolon: one field
        {"a;b;", {"a", "b"}},               // with a semicolon after the second: two
        {"senza punto e virgola", {}},
        {"", {}},
        {";;", {"", ""}},
        {" a ; b ;", {" a ", " b "}},       // taken as written, without trimming
        {"AB;;10,50;resto", {"AB", "", "10,50"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        EXPECT_EQ(Campi(c.riga), c.campi);
    }
    for (const Caso& c : casi) {
        for (std::size_t n = 0; n <= c.campi.size() + 1; ++n)
            EXPECT_EQ(CampoRecord(c.riga, n), CampiRecord(c.riga)[n]) << c.riga << " field " << n;
    }
    const CampiRecord r("x;y;");
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[2], "y");
    EXPECT_EQ(r[3], "");
    std::string tanti;
    for (int i = 0; i < 500; ++i)
        tanti += std::to_string(i) + ";";
    const CampiRecord molti(tanti);
    EXPECT_EQ(molti.Numero(), 500u);
    EXPECT_EQ(molti[500], "499");
}

TEST(Colonne, CutWhereTheLineEnds)
{
    EXPECT_EQ(Colonne("AB  Marchio", 1, 4), "AB  ");
    EXPECT_EQ(Colonne("AB  Marchio", 5, 34), "Marchio");
    EXPECT_EQ(Colonne("AB", 5, 34), "");
    EXPECT_EQ(Colonne("", 1, 4), "");
}

TEST(FileCatalogo, BrandsCategoriesAndCrossTables)
{
    ScratchDir d;
    const std::string cat1 = d.File("cat1.txt");
    WriteBytes(cat1, "AB  Penne e matite                  \r\nX   Carta\r\n\r\nCDEFGhi\r\n");
    const std::vector<VoceCatalogo> marchi = LeggiCategorie(cat1);
    ASSERT_EQ(marchi.size(), 4u);
    EXPECT_EQ(TestoVoce(marchi[0]), "Penne e matite (AB)");
    EXPECT_EQ(TestoVoce(marchi[1]), "Carta (X)");
    EXPECT_EQ(TestoVoce(marchi[2]), " ()");
    EXPECT_EQ(TestoVoce(marchi[3]), "Ghi (CDEF)");
    EXPECT_EQ(DescrizioneCategoria(cat1, "X   "), "Carta");
    EXPECT_EQ(DescrizioneCategoria(cat1, "AB  "), "Penne e matite                  ");
    EXPECT_FALSE(DescrizioneCategoria(cat1, "ZZ  "));
    EXPECT_TRUE(LeggiCategorie(d.File("manca.txt")).empty());

    // Lines of exactly 38 characters count; the first code is compared padded to 4.
    const std::string incrocio = d.File("cat2-x-cat1.txt");
    const std::string desc30 = "Biro a sfera                  ";
    WriteBytes(incrocio, "AB  10  " + desc30 + "\r\n" +           // taken
                             "AB  11  " + desc30 + " \r\n" +      // 39 characters
                             "AB  12  Corta\r\n" +                // too short
                             "X   20  " + desc30 + "\r\n" +       // another brand
                             "AB  13  " + "Gomme                         " + "\n");
    const std::vector<VoceCatalogo> categorie = LeggiIncrocio(incrocio, "AB");
    ASSERT_EQ(categorie.size(), 2u);
    EXPECT_EQ(TestoVoce(categorie[0]), "Biro a sfera (10)");
    EXPECT_EQ(TestoVoce(categorie[1]), "Gomme (13)");
    EXPECT_TRUE(LeggiIncrocio(incrocio, "Q").empty());
    EXPECT_EQ(DescrizioneDaIncrocio(incrocio, "20  "), desc30);
    EXPECT_FALSE(DescrizioneDaIncrocio(incrocio, "12  "));
}

TEST(FileCatalogo, GridCells)
{
    ScratchDir d;
    const std::string f = d.File("cat-x-img.txt");
    WriteBytes(f,
               "b21AB  S\r\n"    // the brand AB with two trailing blanks, shown
               "A12X   N\r\n"    // not loaded
               "A22Y   SX\r\n"   // 9 characters: nothing
               "B22CD  S\r\n"    // a later line for B2
               "C33Z   S\r\n"    // an inert kind
               "B22EF  N\r\n");  // the last line for B2, not active
    const std::vector<CellaVetrina> celle = LeggiCelleVetrina(f);
    ASSERT_EQ(celle.size(), 5u);
    EXPECT_EQ(celle[0].nome, "B2");
    EXPECT_EQ(celle[0].tipo, '1');
    EXPECT_EQ(celle[0].codice, "AB  ");
    EXPECT_TRUE(celle[0].attiva);
    EXPECT_FALSE(celle[1].attiva);
    const std::optional<CellaVetrina> b2 = UltimaCella(celle, "b2");
    ASSERT_TRUE(b2);
    EXPECT_EQ(b2->codice, "EF  ");
    EXPECT_FALSE(b2->attiva);
    EXPECT_FALSE(UltimaCella(celle, "F3"));

    EXPECT_EQ(IndiceCella("A1"), 0);
    EXPECT_EQ(IndiceCella("b2"), 4);
    EXPECT_EQ(IndiceCella("D1"), 9);
    EXPECT_EQ(IndiceCella("F3"), 17);
    for (const char* fuori : {"G1", "A4", "A0", "A", "A10", ""})
        EXPECT_FALSE(IndiceCella(fuori)) << fuori;
}

TEST(FileCatalogo, PicturePaths)
{
    EXPECT_EQ(PercorsoImmagineCella('1', "AB  "), "pict/arkb/tcat01/app/AB.png");
    EXPECT_EQ(PercorsoImmagineCella('2', " 7"), "pict/arkb/tct201/app/7.png");
    EXPECT_FALSE(PercorsoImmagineCella('3', "AB"));
    EXPECT_FALSE(PercorsoImmagineCella('1', "    "));
    EXPECT_EQ(PercorsoImmagineArticolo(" A0001 "), "pict/arkb/arti01/app/A0001.png");
    EXPECT_EQ(PercorsoImmagineArticolo("A..B"), "pict/arkb/arti01/app/A..B.png");
    // A code never leads out of its folder.
    for (const char* cattivo : {"..", "../../etc/passwd", "/etc/x", "a/b", "a\\b", "..\\x", "."})
        EXPECT_FALSE(PercorsoImmagineArticolo(cattivo)) << cattivo;
    EXPECT_FALSE(PercorsoImmagineCella('1', ".."));
    EXPECT_FALSE(PercorsoImmagineArticolo(std::string("a\0b", 3)));
}

TEST(FileCatalogo, CurrentCustomer)
{
    ScratchDir d;
    const std::string f = d.File("cliente.txt");
    EXPECT_EQ(LeggiFileCliente(f).codice, "");
    ScriviFileCliente(f, {"100001", "ROSSI MARIO SRL"});
    const ClienteCorrente c = LeggiFileCliente(f);
    EXPECT_EQ(c.codice, "100001");
    EXPECT_EQ(c.nome, "ROSSI MARIO SRL");
    std::ifstream in(f, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "100001\r\nROSSI MARIO SRL\r\n");
    // One line alone: both are taken as empty.
    WriteBytes(f, "100001\r\n");
    EXPECT_EQ(LeggiFileCliente(f).codice, "");
    EXPECT_EQ(LeggiFileCliente(f).nome, "");
}
