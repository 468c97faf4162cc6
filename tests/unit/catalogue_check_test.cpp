// The catalogue check on a small catalogue: clean it tells nothing; each
// kind of broken record is told with its file, line, field and what the
// program does with it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "catalogue/catalogue_check.h"
#include "catalogue/catalogue_folder.h"
#include "catalogue/check_report.h"
#include "support/scratch_dir.h"
#include "support/small_catalogue.h"

namespace {

// The check of the catalogue at `vetrina`, its pictures under the scratch folder.
CatalogueCheck CheckOf(const ScratchDir& d, const std::string& vetrina)
{
    // The root is copied into the lambda, so the check can keep calling it after CheckOf returns;
    // only the folder on disk must still exist, which is why each test keeps its ScratchDir alive
    // while it runs the check.
    return CatalogueCheck(vetrina, [radice = d.Path().string()](const std::string& cartella) {
        // The folder name the check asks for is joined under the scratch root with a plain "/".
        // The wrong-case picture cases rely on FolderFileNames returning the names exactly as they
        // are on disk.
        return FolderFileNames(radice + "/" + cartella);
    });
}

// Whether a problem is told in that file, at that line and field, with
// `effetto` in what the program does.
bool Told(const std::vector<CatalogueProblem>& problemi,
          const std::string& file,
          std::size_t riga,
          const std::string& campo,
          const std::string& effetto)
{
    return std::any_of(problemi.begin(), problemi.end(), [&](const CatalogueProblem& p) {
        // The effect needs only to be a part of what is told, so "4 columns" matches a longer
        // sentence. An empty effect would match any problem with the same file, line and field.
        return p.file == file && p.riga == riga && p.campo == campo && p.effetto.find(effetto) != std::string::npos;
    });
}

// Renders the problems as the report prints them. It is used only in failure messages, so a failed
// expectation shows everything the check said.
std::string Text(const std::vector<CatalogueProblem>& problemi)
{
    std::ostringstream out;
    // Problems are printed in the order Run returned them; an empty vector gives an empty string.
    for (const CatalogueProblem& p : problemi)
        PrintProblem(out, p);
    return out.str();
}

// One row of the broken-record table: rompi spoils a clean SmallCatalogue, and file, riga, campo
// and effetto are what Told must then find among the problems.
struct BrokenRecord {
    const char* nome;
    // The edit works on the catalogue's lines in memory; nothing reaches disk until Write is
    // called in the loop.
    std::function<void(SmallCatalogue&)> rompi;
    const char* file;
    // Lines are counted from 1, as the cases show: editing index 0 is told at riga 1. A 0 means
    // the file as a whole.
    std::size_t riga;
    // Left empty when the problem concerns a whole line rather than one field.
    const char* campo;
    const char* effetto;  // a part of what the program does
};

// Builds one line of a cross table from a 4-column code, a 4-column code and a 30-column name. For
// example, Fixed38("XY", "1", "Sfere") gives "XY  " then "1   " then "Sfere" padded to 30, 38
// characters in all.
std::string Fixed38(const std::string& a, const std::string& b, const std::string& c)
{
    // Blanks are appended before cutting, so a short value is padded and a long one loses its
    // tail; the result is always 38 characters.
    return (a + "    ").substr(0, 4) + (b + "    ").substr(0, 4) + (c + std::string(30, ' ')).substr(0, 30);
}

}  // namespace

TEST(CatalogueCheck, CleanCatalogueHasNoProblem)
{
    ScratchDir d;
    SmallCatalogue c(d.Path());
    // Write puts the small catalogue on disk and returns its folder, and the check looks for
    // pictures under the scratch root.
    CatalogueCheck check = CheckOf(d, c.Write().string());
    const std::vector<CatalogueProblem> problemi = check.Run();
    EXPECT_TRUE(problemi.empty()) << Text(problemi);
    // Counts is read after Run, the order this test and ReportGroupsByFile both use.
    EXPECT_EQ(check.Counts().articoli, 3u);
    EXPECT_EQ(check.Counts().senzaImmagine, 1u);  // P3 has none: the lists show none, as meant
    std::ostringstream out;
    PrintCheckReport(out, problemi, check.Counts());
    // With no problems, the report is a single summary line with the files read, the articles and
    // those without a picture.
    EXPECT_EQ(out.str(), "No problems: 14 files read, 3 articles, 1 without a picture\n");
}

// An agent with a code of his own gets his customers from his own file: a
// host that publishes no "clienti.txt" beside it lacks nothing.
TEST(CatalogueCheck, AgentsOwnCustomerFileStandsForTheCustomerFile)
{
    ScratchDir d;
    SmallCatalogue c(d.Path());
    // The customers are copied into the agent's own file before the shared one is removed, so they
    // can still be reached.
    c.Lines("cl0011.txt") = c.Lines("clienti.txt");
    c.Remove("clienti.txt");
    const std::vector<CatalogueProblem> problemi = CheckOf(d, c.Write().string()).Run();
    EXPECT_TRUE(problemi.empty()) << Text(problemi);
    ScratchDir senza;
    SmallCatalogue s(senza.Path());
    s.Remove("clienti.txt");
    EXPECT_TRUE(Told(CheckOf(senza, s.Write().string()).Run(), "clienti.txt", 0, "", "no customer can be chosen"));
}

TEST(CatalogueCheck, EachBrokenRecordIsToldWithWhatTheProgramDoes)
{
    // The 70 KB line for the "a line over 64 KB" case is built once and captured by reference in
    // that case's lambda, so it must live as long as casi.
    const std::string lunga(70 * 1024, 'x');
    const BrokenRecord casi[] = {
            {"a field too few",
             [](SmallCatalogue& c) {
                 // Fourteen fields where fifteen are expected: the line ends after the VAT, so
                 // field 15 is reported as empty.
                 c.Lines("art-x-cat1.txt")[0] = "AB;1;P1;Penna;blu;1.50;10;1.40;5;1.30;1.20;1.10;1.00;22;";
             },
             "art-x-cat1.txt", 1, "", "field 15 reads as empty"},
            {"a field too many",
             [](SmallCatalogue& c) { c.Lines("art-x-cod.txt")[1] = "P2;Penna;ros;sa;AB;1;1,60;;1.50;;;;;;22;3;"; },
             "art-x-cod.txt", 2, "", "the fields after 15 are ignored"},
            {"text after the last semicolon", [](SmallCatalogue& c) { c.Lines("sconti.txt")[0] = "100;AB;1;10;5;;7"; },
             "sconti.txt", 1, "", "it is ignored"},
            {"a price that is no number",
             [](SmallCatalogue& c) { c.Lines("art-x-cat1.txt")[1] = "AB;1;P2;Penna;rossa;1,6O;;1.50;;;;;;22;3;"; },
             "art-x-cat1.txt", 2, "field 6 (price of list 1)", "the price of list 1 reads as 0"},
            {"a price far below a cent",
             [](SmallCatalogue& c) { c.Lines("art-x-des.txt")[2] = "P3;Sfera;;CD;1;1e-152;;;;;;;;22;;"; },
             "art-x-des.txt", 3, "field 6 (price of list 1)", "the price of list 1 reads as 0"},
            {"a discount that is no number", [](SmallCatalogue& c) { c.Lines("sconti.txt")[0] = "100;AB;1;10;5%;;"; },
             "sconti.txt", 1, "field 5 (second discount)", "the second discount reads as 0"},
            {"an article discount that is no number",
             [](SmallCatalogue& c) {
                 // Only field 7 holds something that is not a number, "10+2", so that field is the
                 // one the case expects to be told.
                 c.Lines("art-x-cat1.txt")[0] = "AB;1;P1;Penna;blu;1.50;10+2;1.40;5;1.30;1.20;1.10;1.00;22;9;";
             },
             "art-x-cat1.txt", 1, "field 7 (discount of list 1)", "the article discount of list 1 reads as 0"},
            {"a VAT that is no number",
             [](SmallCatalogue& c) { c.Lines("art-x-cat1.txt")[2] = "CD;1;P3;Sfera;;0.90;;;;;;;;IVA22;;"; },
             "art-x-cat1.txt", 3, "field 14 (VAT)", "the VAT reads as 0"},
            {"a net price that is no number", [](SmallCatalogue& c) { c.Lines("netti.txt")[1] = "200;P2;1.1.0;2;"; },
             "netti.txt", 2, "field 3 (net price)", "the net price reads as 0"},
            {"a net price longer than 10",
             [](SmallCatalogue& c) { c.Lines("netti.txt")[0] = "100;P1;1.2000000000;0;"; }, "netti.txt", 1,
             "field 3 (net price)", "only its first 10 are kept"},
            {"an article's brand that does not exist",
             [](SmallCatalogue& c) { c.Lines("art-x-cat1.txt").push_back("ZZ;1;P4;Gomma;;1;;;;;;;;22;;"); },
             "art-x-cat1.txt", 4, "field 1 (brand)", "browsing by brand never reaches the article"},
            {"an article's category that does not exist",
             [](SmallCatalogue& c) { c.Lines("art-x-cat1.txt").push_back("CD;9;P4;Gomma;;1;;;;;;;;22;;"); },
             "art-x-cat1.txt", 4, "field 2 (category)", "browsing by category never reaches the article"},
            {"an article whose pair is in no cross table",
             [](SmallCatalogue& c) { c.Lines("art-x-cat1.txt").push_back("CD;2;P4;Gomma;;1;;;;;;;;22;;"); },
             "art-x-cat1.txt", 4, "fields 1-2 (brand, category)", "no brand and category list shows the article"},
            {"a brand code wider than 4",
             [](SmallCatalogue& c) { c.Lines("art-x-cat1.txt")[2] = "CDEFG;1;P3;Sfera;;0.90;;;;;;;;22;;"; },
             "art-x-cat1.txt", 3, "field 1 (brand)", "4 columns"},
            {"articles of a pair out of code order",
             [](SmallCatalogue& c) { std::swap(c.Lines("art-x-cat1.txt")[0], c.Lines("art-x-cat1.txt")[1]); },
             "art-x-cat1.txt", 2, "field 3 (article code)", "may miss net prices"},
            {"a cross pair whose brand does not exist",
             [](SmallCatalogue& c) { c.Lines("cat2-x-cat1.txt").push_back(Fixed38("XY", "1", "Sfere")); },
             "cat2-x-cat1.txt", 4, "characters 1-4 (brand)", "no brand list leads to this pair"},
            {"a cross pair whose category does not exist",
             [](SmallCatalogue& c) { c.Lines("cat1-x-cat2.txt").push_back(Fixed38("7", "CD", "Matite")); },
             "cat1-x-cat2.txt", 4, "characters 1-4 (category)", "no category list leads to this pair"},
            {"a cross pair missing from the other table",
             [](SmallCatalogue& c) { c.Lines("cat2-x-cat1.txt").push_back(Fixed38("CD", "2", "Gel")); },
             "cat2-x-cat1.txt", 4, "characters 1-8 (pair)", "browsing by category never reaches the pair"},
            {"a cross line not of 38 characters", [](SmallCatalogue& c) { c.Lines("cat1-x-cat2.txt")[1] += " "; },
             "cat1-x-cat2.txt", 2, "", "the line is skipped"},
            {"a brand without code", [](SmallCatalogue& c) { c.Lines("cat1.txt").push_back("    Gomme"); }, "cat1.txt",
             3, "characters 1-4 (code)", "an item with no code"},
            {"a grid cell whose key does not exist",
             [](SmallCatalogue& c) { c.Lines("cat-x-img.txt").push_back("B12QQ  N"); }, "cat-x-img.txt", 3,
             "characters 4-7 (key)", "a tap on the cell opens an empty list"},
            {"a grid cell of no kind", [](SmallCatalogue& c) { c.Lines("cat-x-img.txt").push_back("B13AB  S"); },
             "cat-x-img.txt", 3, "character 3 (kind)", "the cell does nothing"},
            {"a grid line not of 8 characters", [](SmallCatalogue& c) { c.Lines("cat-x-img.txt")[0] = "A11AB S"; },
             "cat-x-img.txt", 1, "", "the line is skipped"},
            {"a grid picture missing", [](SmallCatalogue& c) { c.RemovePicture("pict/arkb/tct201/app/1.png"); },
             "cat-x-img.txt", 2, "characters 4-7 (key)", "the cell stays hidden"},
            {"a grid picture named in the wrong case",
             [](SmallCatalogue& c) { c.RenamePicture("pict/arkb/tcat01/app/ab.png", "pict/arkb/tcat01/app/AB.png"); },
             "cat-x-img.txt", 1, "characters 4-7 (key)", "the cell stays hidden"},
            {"an article picture named in the wrong case",
             [](SmallCatalogue& c) { c.RenamePicture("pict/arkb/arti01/app/P2.png", "pict/arkb/arti01/app/p2.png"); },
             "art-x-cat1.txt", 2, "field 3 (article code)", "show no picture"},
            {"a discount for a customer that does not exist",
             [](SmallCatalogue& c) { c.Lines("sconti.txt").push_back("999;AB;1;10;;;"); }, "sconti.txt", 3,
             "field 1 (customer)", "the discount is never applied"},
            {"a discount for a brand that does not exist",
             [](SmallCatalogue& c) { c.Lines("sconti.txt").push_back("100;QQ;;10;;;"); }, "sconti.txt", 3,
             "field 2 (brand)", "the discount is never applied"},
            {"a net price for a customer that does not exist",
             [](SmallCatalogue& c) { c.Lines("netti.txt").insert(c.Lines("netti.txt").begin() + 1, "150;P1;1.00;0;"); },
             "netti.txt", 2, "field 1 (customer)", "the net price is never applied"},
            {"a net price for an article that does not exist",
             [](SmallCatalogue& c) { c.Lines("netti.txt").push_back("200;P9;1.00;0;"); }, "netti.txt", 3,
             "field 2 (article)", "the net price is never applied"},
            {"net prices out of order",
             [](SmallCatalogue& c) { std::swap(c.Lines("netti.txt")[0], c.Lines("netti.txt")[1]); }, "netti.txt", 2,
             "fields 1-2 (customer, article)", "may miss them from here on"},
            {"the search by code out of order",
             [](SmallCatalogue& c) { std::swap(c.Lines("art-x-cod.txt")[1], c.Lines("art-x-cod.txt")[2]); },
             "art-x-cod.txt", 3, "field 1 (code)", "may never find it"},
            {"the search by description out of order",
             [](SmallCatalogue& c) { std::swap(c.Lines("art-x-des.txt")[0], c.Lines("art-x-des.txt")[2]); },
             "art-x-des.txt", 2, "field 2 (description)", "may never find it"},
            {"a searched article in no list",
             [](SmallCatalogue& c) { c.Lines("art-x-cod.txt").push_back("P4;Gomma;;CD;1;1;;;;;;;;22;;"); },
             "art-x-cod.txt", 4, "field 1 (article code)", "no brand and category list shows it"},
            {"colours out of order",
             [](SmallCatalogue& c) { std::swap(c.Lines("codalt.txt")[0], c.Lines("codalt.txt")[1]); }, "codalt.txt", 2,
             "field 1 (article)", "may never be offered"},
            {"a colour of no article", [](SmallCatalogue& c) { c.Lines("codalt.txt").push_back("P9;x;VERDE;"); },
             "codalt.txt", 3, "field 1 (article)", "the colour is never offered"},
            {"customers out of name order",
             [](SmallCatalogue& c) { std::swap(c.Lines("clienti.txt")[0], c.Lines("clienti.txt")[1]); }, "clienti.txt",
             2, "field 1 (name)", "the name search"},
            {"a price list that is none",
             [](SmallCatalogue& c) { c.Lines("clienti.txt")[1] = "Rossi;;Via A;;100;;RB;7;"; }, "clienti.txt", 2,
             "field 8 (price list)", "the customer gets list 1"},
            {"a payment term that does not exist",
             [](SmallCatalogue& c) { c.Lines("clienti.txt")[1] = "Rossi;;Via A;;100;;BB;1;"; }, "clienti.txt", 2,
             "field 7 (payment code)", "no payment term"},
            {"a payment without its closing semicolon",
             [](SmallCatalogue& c) { c.Lines("pagamenti.txt")[0] = "RB;Ricevuta bancaria"; }, "pagamenti.txt", 1,
             "field 2 (description)", "loses its last character"},
            {"a route of no weekday",
             [](SmallCatalogue& c) {
                 c.Lines("cl0012.txt") = {"Rossi;;Via A;;100;LUNEDI;", "Bianchi;;Via B;;200;XYZ;"};
             },
             "cl0012.txt", 2, "field 6 (route)", "the customer is in no route's list"},
            {"a session's first line of 10 characters",
             [](SmallCatalogue& c) { c.Lines("sessione-zudeze.txt")[0] = "001 141226"; }, "sessione-zudeze.txt", 1, "",
             "the login fails"},
            {"a session's agent code holding a semicolon",
             [](SmallCatalogue& c) { c.Lines("sessione-zudeze.txt")[0] = "0;1  141226"; }, "sessione-zudeze.txt", 1,
             "characters 1-5 (agent code)", "the login is refused"},
            {"a session's date that is none",
             [](SmallCatalogue& c) { c.Lines("sessione-zudeze.txt")[0] = "001  143226"; }, "sessione-zudeze.txt", 1,
             "characters 6-11 (date)", "the session is never valid"},
            {"a switch in lower case", [](SmallCatalogue& c) { c.Lines("sessione-zudeze.txt")[2] = "FLG[5]=s"; },
             "sessione-zudeze.txt", 3, "the value after \"=\"", "the switch reads as off"},
            {"a session line that is no option",
             [](SmallCatalogue& c) { c.Lines("sessione-zudeze.txt").push_back("FLG5=S"); }, "sessione-zudeze.txt", 6,
             "", "the line is ignored"},
            {"a line over 64 KB",
             [&](SmallCatalogue& c) { c.Lines("art-x-cat1.txt").insert(c.Lines("art-x-cat1.txt").begin() + 1, lunga); },
             "art-x-cat1.txt", 2, "", "the line is skipped"},
            {"a small file over 1 MB",
             [](SmallCatalogue& c) { c.Lines("cat2.txt").resize(40000, "1   Sfere" + std::string(30, ' ')); },
             "cat2.txt", 0, "", "the refresh does not fetch it"},
            {"a file missing", [](SmallCatalogue& c) { c.Remove("art-x-des.txt"); }, "art-x-des.txt", 0, "",
             "the search by description finds nothing"},
    };
    // Each case gets a fresh scratch folder and catalogue, so one case's edit never carries into
    // the next.
    for (const BrokenRecord& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ScratchDir d;
        SmallCatalogue c(d.Path());
        // The edit runs before Write, so the broken record is what lands on disk.
        caso.rompi(c);
        const std::vector<CatalogueProblem> problemi = CheckOf(d, c.Write().string()).Run();
        // Only the presence of the expected problem is checked: other problems caused by the same
        // edit may also be told without failing the case.
        EXPECT_TRUE(Told(problemi, caso.file, caso.riga, caso.campo, caso.effetto)) << Text(problemi);
    }
}

// The report groups a file's problems under a heading with their count and
// ends with a summary; values are shown quoted, other bytes as \xNN.
TEST(CatalogueCheck, ReportGroupsByFile)
{
    ScratchDir d;
    SmallCatalogue c(d.Path());
    // The \x01 byte makes the price no number and shows how the report writes a byte that cannot
    // be printed.
    c.Lines("art-x-cat1.txt")[1] = "AB;1;P2;Penna;rossa;1,6\x01;;1.50;;;;;;22;3;";
    // Fourteen fields again, so this line is told as one field short.
    c.Lines("art-x-cat1.txt")[2] = "CD;1;P3;Sfera;;0.90;;;;;;;;22;";
    // P9 is no article in the catalogue, so this net price row points at nothing.
    c.Lines("netti.txt")[1] = "200;P9;1.10;2;";
    CatalogueCheck check = CheckOf(d, c.Write().string());
    std::ostringstream out;
    PrintCheckReport(out, check.Run(), check.Counts());
    // Each file gets a heading line starting with "==", then its problems as line, field, quoted
    // value, "->" and effect, and "problem" is singular for a count of one. The closing summary
    // counts the problems and the files they fall in.
    EXPECT_EQ(
            out.str(),
            "== art-x-cat1.txt: 2 problems\n"
            "art-x-cat1.txt:2: field 6 (price of list 1): \"1,6\\x01\" is not a number -> the price of list 1 reads as 0\n"
            "art-x-cat1.txt:3: 14 fields, 15 expected -> field 15 reads as empty\n"
            "== netti.txt: 1 problem\n"
            "netti.txt:2: field 2 (article): \"P9\" is not in art-x-cat1.txt -> the net price is never applied\n"
            "3 problems in 2 files: 14 files read, 3 articles, 1 without a picture\n");
}

// The folder given may be a data folder, a host account's home or the
// catalogue's folder itself; the pictures are found from each.
TEST(CatalogueFolder, DataFolderHostHomeOrTheCatalogueItself)
{
    ScratchDir d;
    // Two layouts are set up: a data folder holding "vetrina", and a host home holding
    // "web/vetrina-app".
    std::filesystem::create_directories(d.Path() / "dati/vetrina");
    std::filesystem::create_directories(d.Path() / "casa/web/vetrina-app");
    const std::string radice = d.Path().string();
    const auto dati = FindCatalogueFolder(radice + "/dati");
    ASSERT_TRUE(dati);
    EXPECT_EQ(dati->file, radice + "/dati/vetrina");
    // From a data folder, the pictures are looked for in the data folder itself, the parent of
    // vetrina.
    EXPECT_EQ(dati->immagini, radice + "/dati");
    const auto casa = FindCatalogueFolder(radice + "/casa");
    ASSERT_TRUE(casa);
    EXPECT_EQ(casa->file, radice + "/casa/web/vetrina-app");
    // Given the catalogue folder itself, with a trailing slash, the pictures still resolve to its
    // parent folder.
    const auto vetrina = FindCatalogueFolder(radice + "/dati/vetrina/");
    ASSERT_TRUE(vetrina);
    EXPECT_EQ(vetrina->immagini, radice + "/dati");
    // A folder that does not exist gives an empty result rather than a throw.
    EXPECT_FALSE(FindCatalogueFolder(radice + "/nessuna"));
}

namespace {

// One hostile file: contenuto builds the raw bytes that replace that file after the clean
// catalogue has been written.
struct HostileFile {
    const char* nome;
    const char* file;
    // It is a function, so the contents of up to several megabytes are built only when their own
    // case runs.
    std::function<std::string()> contenuto;
    std::size_t riga;
    const char* campo;
    const char* effetto;
};

// Concatenates testo volte times, with a single reserve up front. For example, Times("A11AB
// S\r\n", 200'000) is 200,000 ten-byte lines, 2,000,000 bytes; zero times gives an empty string.
std::string Times(const std::string& testo, std::size_t volte)
{
    std::string r;
    r.reserve(testo.size() * volte);
    for (std::size_t i = 0; i < volte; ++i)
        r += testo;
    return r;
}

}  // namespace

// The files the hostile host's tests publish: what the program's readers
// meet in them is what the check tells.
TEST(CatalogueCheck, HostileHostFiles)
{
    // In the cases that use 2u << 20, that value is 2 MiB, large enough for a single line to pass
    // the 64 KB line limit the broken-record table checks.
    const HostileFile casi[] = {
            {"prices with an exponent far below a cent", "art-x-cat1.txt",
             [] { return std::string("AB;1;P1;Penna;  blu;1e-152;1e-152;;;;;;;22;9;\r\n"); }, 1,
             "field 7 (discount of list 1)", "the article discount of list 1 reads as 0"},
            {"a net price with an exponent far below a cent", "netti.txt",
             [] { return std::string("100;P1;1e-152;1e-152;\r\n"); }, 1, "field 4 (net discount)",
             "the net price's discount reads as 0"},
            {"an agent code with a blank and a word of the launch line", "sessione-zudeze.txt",
             [] { return std::string("1 pr=141226\r\nFLG[1]=R\r\n"); }, 1, "characters 1-5 (agent code)",
             "the login is refused: \"File di sessione non valido: codice agente con spazi all'interno\""},
            {"an agent code with the records' separator", "sessione-zudeze.txt",
             [] { return std::string("0;1  141226\r\n"); }, 1, "characters 1-5 (agent code)",
             "the login is refused: \"File di sessione non valido: codice agente con il separatore \";\"\""},
            {"a grid of millions of cells", "cat-x-img.txt", [] { return Times("A11AB  S\r\n", 200'000); }, 0, "",
             "the refresh does not fetch it"},
            {"a brand file of a million brands", "cat1.txt",
             [] { return Times("AB  PENNE E MATITE                  \r\n", 40'000); }, 0, "",
             "the refresh does not fetch it"},
            {"one line of megabytes", "cat1.txt", [] { return std::string(2u << 20, ';') + "\r\nAB  PENNE\r\n"; }, 1,
             "", "the line is skipped"},
            {"megabytes of zeroes", "cat-x-img.txt", [] { return std::string(2u << 20, '\0'); }, 1, "",
             "the line is skipped"},
    };
    for (const HostileFile& caso : casi) {
        SCOPED_TRACE(caso.nome);
        ScratchDir d;
        SmallCatalogue c(d.Path());
        const std::string vetrina = c.Write().string();
        // The hostile bytes overwrite the clean file of that name only, so the rest of the
        // catalogue stays well formed and every problem traces to this one file.
        WriteBytes(vetrina + "/" + caso.file, caso.contenuto());
        CatalogueCheck check = CheckOf(d, vetrina);
        const std::vector<CatalogueProblem> problemi = check.Run();
        // The failure text is cut to 4000 characters, because a file of hundreds of thousands of
        // lines could otherwise make the message enormous.
        EXPECT_TRUE(Told(problemi, caso.file, caso.riga, caso.campo, caso.effetto)) << Text(problemi).substr(0, 4000);
    }
}
