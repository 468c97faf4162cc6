#include "catalogue/list_rows.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_dir.h"

// A new list's rows go to the file in place of the last list's, and an
// article is found among them by its code, blanks around it or not; when
// the file takes no write (a folder stands in its place) the rows are found
// all the same.
TEST(ListRows, ReplacedAndFound)
{
    for (const bool scrivibile : {true, false}) {
        SCOPED_TRACE(scrivibile ? "written" : "not written");
        ScratchDir d;
        const std::string f = d.File("tmpgrid.txt");
        if (!scrivibile)
            std::filesystem::create_directory(f);
        ListRows righe;
        righe.Replace(f, {"OLD;1;;;;Vecchio;;;;"});
        EXPECT_EQ(righe.Replace(f, {"A10;5;1;;;Dieci;;22;3;", " A1 ;7,5;2;3;;Uno;bis;4;;"}), scrivibile);
        if (scrivibile) {
            EXPECT_EQ(ReadBytes(f), "A10;5;1;;;Dieci;;22;3;\r\n A1 ;7,5;2;3;;Uno;bis;4;;\r\n");
        }
        const std::optional<ListRow> r = righe.Row(" A1");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->prezzo, "7,5");
        EXPECT_EQ(r->sconti, (std::array<std::string, 3>{"2", "3", ""}));
        EXPECT_EQ(r->descrizione1, "Uno");
        EXPECT_EQ(r->descrizione2, "bis");
        EXPECT_EQ(r->iva, "4");
        EXPECT_FALSE(righe.Row("A"));
        EXPECT_FALSE(righe.Row("OLD"));
    }
}
