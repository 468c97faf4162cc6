// The real program's checks of a catalogue from the command line: they
// print and end, with no display and no window.
#include <gtest/gtest.h>

#include "support/check_command.h"
#include "support/scratch_dir.h"
#include "support/small_catalogue.h"

namespace {

// Converts a path to the QString argument form through its narrow std::string form.
QString Q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

}  // namespace

TEST(CatalogueCheckCommand, CleanCopyExitsZero)
{
    ScratchDir d;
    SmallCatalogue(d.Path()).Write();
    // RunCheckCommand runs the program with these arguments; CheckRun carries its exit code in
    // codice, its report in uscita and its error text in errori, which the assertion prints on
    // failure.
    const CheckRun r = RunCheckCommand({QStringLiteral("--check-catalogue"), Q(d.Path())});
    EXPECT_EQ(r.codice, 0) << r.errori;
    // The newline on each side makes the summary match only as a whole line of the report.
    EXPECT_NE(r.uscita.find("\nNo problems: 14 files read, 3 articles, 1 without a picture\n"), std::string::npos)
            << r.uscita;
}

// Five records broken in five ways, each told with its line; the catalogue's
// folder itself given instead of the data folder.
TEST(CatalogueCheckCommand, BrokenCopyTellsEachBreakAndExitsOne)
{
    ScratchDir d;
    SmallCatalogue c(d.Path());
    c.Lines("art-x-cat1.txt")[1] = "AB;1;P2;Penna;rossa;1,6O;;1.50;;;;;;22;3;";
    c.Lines("art-x-cat1.txt")[2] = "ZZ;1;P3;Sfera;;0.90;;;;;;;;22;;";
    std::swap(c.Lines("art-x-cod.txt")[0], c.Lines("art-x-cod.txt")[2]);
    c.Lines("netti.txt")[1] = "200;P2;1.10;2";
    c.Lines("cat-x-img.txt")[1] = "A221   ";
    // Write returns the catalogue's own folder, and that is what the command is given.
    const std::filesystem::path vetrina = c.Write();
    const CheckRun r = RunCheckCommand({QStringLiteral("--check-catalogue"), Q(vetrina)});
    EXPECT_EQ(r.codice, 1) << r.errori;
    // Each expected line is looked up on its own, so the test holds whatever order the files are
    // reported in.
    for (const char* riga : {
                 "art-x-cat1.txt:2: field 6 (price of list 1): \"1,6O\" is not a number -> the price of list 1 reads as 0\n",
                 "art-x-cat1.txt:3: field 1 (brand): \"ZZ\" is not in cat1.txt -> browsing by brand never reaches the article\n",
                 "art-x-cod.txt:2: field 1 (code): \"P2\" sorts before the record above it -> the search by code, which stops at the first record after the typed text, may never find it\n",
                 "netti.txt:2: 3 fields, 4 expected -> field 4 reads as empty\n",
                 "cat-x-img.txt:2: 7 characters, not 8 -> the line is skipped\n",
         })
        EXPECT_NE(r.uscita.find(riga), std::string::npos) << riga << "\n" << r.uscita;
    EXPECT_NE(r.uscita.find("== netti.txt: 2 problems\n"), std::string::npos) << r.uscita;
}

TEST(CatalogueCheckCommand, NoSuchFolderIsToldApart)
{
    ScratchDir d;
    const CheckRun r = RunCheckCommand({QStringLiteral("--check-catalogue"), Q(d.Path() / "nessuna")});
    // Exit code 2 sets an unusable argument apart from a catalogue with problems (1) and a clean
    // one (0).
    EXPECT_EQ(r.codice, 2);
    EXPECT_EQ(r.uscita, "");
    EXPECT_EQ(r.errori, "razide: no such folder: " + (d.Path() / "nessuna").string() + "\n");
    // The option with no folder after it also ends with code 2.
    const CheckRun senza = RunCheckCommand({QStringLiteral("--check-catalogue")});
    EXPECT_EQ(senza.codice, 2);
    EXPECT_NE(senza.errori.find("--check-catalogue needs a value"), std::string::npos) << senza.errori;
}
