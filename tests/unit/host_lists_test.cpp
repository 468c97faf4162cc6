// Host tables and lists as text: columns, cells, item texts and the answers.
#include "screen/host_lists.h"

#include <gtest/gtest.h>

namespace {

// Each layout string is expected to give a column count and a row height: empty gives one column,
// nine fields or forty pipes stop at six columns, and one 47-character column keeps height 23
// while 48 characters raises it to 45.
TEST(Table, ColumnsAndHeights)
{
    struct FileCase {
        std::string tracciato;
        int colonne, altezza;
    };
    const FileCase casi[] = {
        {"", 1, 23},
        {std::string(10, '1') + "|" + std::string(30, 'x') + "|", 3, 23},
        {"a|b|c|d|e", 5, 23},
        {"a|b|c|d|e|f|g|h|i", 6, 23},
        {std::string(47, 'x'), 1, 23},
        {std::string(48, 'x'), 1, 45},
        {std::string(40, '|'), 6, 23},
    };
    for (const FileCase& c : casi) {
        EXPECT_EQ(TableColumns(c.tracciato), c.colonne) << c.tracciato;
        EXPECT_EQ(TableRowHeight(c.tracciato), c.altezza) << c.tracciato;
    }
}

// Cells split on either pipe or tab. A trailing separator, or a last cell that is only blanks,
// adds no cell, while "||" still gives two empty cells. A first cell such as "A17+IMGART xyz"
// keeps only "A17", but "b+IMGART" as a later cell is kept whole.
TEST(Table, CellsOfTheRow)
{
    struct FileCase {
        const char* riga;
        std::vector<std::string> celle;
    };
    const FileCase casi[] = {
        {"001|PRIMO ARTICOLO|10", {"001", "PRIMO ARTICOLO", "10"}},
        {"001\tDUE\t", {"001", "DUE"}},
        {"A17+IMGART xyz|Penna|", {"A17", "Penna"}},
        {"a|b+IMGART|  ", {"a", "b+IMGART"}},
        {"", {}},
        {"||", {"", ""}},
    };
    for (const FileCase& c : casi)
        EXPECT_EQ(TableRowCells(c.riga), c.celle) << c.riga;
}

// For kinds A, C, F and T the text is field 2 with field 1 in parentheses. The detail is field 4,
// six blanks and "(Rec." plus field 7; T has no detail. Only kind A fills codice, trimmed and cut
// before "+IMGART". An unknown kind gives three empty strings.
TEST(HostListBox, ItemsByKind)
{
    struct FileCase {
        char tipo;
        const char* riga;
        const char* testo;
        const char* dettaglio;
        const char* codice;
    };
    const FileCase casi[] = {
        {'A', "001|PRIMO ARTICOLO||200,00|||17|", "PRIMO ARTICOLO (001)", "200,00      (Rec.17)", "001"},
        {'A', " A17+IMGART0042 | Penna |x| 1,50 |||9", "Penna (A17)", "1,50      (Rec.9)", "A17"},
        {'C', "C01|ROSSI SRL||MILANO|||3|", "ROSSI SRL (C01)", "MILANO      (Rec.3)", ""},
        {'F', "F01|FORNITORE||TORINO|||4|", "FORNITORE (F01)", "TORINO      (Rec.4)", ""},
        {'T', "01|Contanti|", "Contanti (01)", "", ""},
        {'X', "01|Contanti|", "", "", ""},
        {'A', "", " ()", "      (Rec.)", ""},
        {'C', "1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20", "2 (1)", "4      (Rec.7)", ""},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.riga);
        const ListItem v = ItemFromLine(c.tipo, c.riga);
        EXPECT_EQ(v.testo, c.testo);
        EXPECT_EQ(v.dettaglio, c.dettaglio);
        EXPECT_EQ(v.codice, c.codice);
    }
}

// ChoiceFromItem reads an item's text and detail back into a reply. The reply starts with a form
// feed and holds code, name and record number, separated by tabs. The code comes from the final
// parentheses, and the number from "Rec." in the detail, or 0 without one.
TEST(HostListBox, AnswerToTheChoice)
{
    const ListItem v = ItemFromLine('A', "001|PRIMO ARTICOLO||200,00|||17|");
    const std::optional<ItemChoice> s = ChoiceFromItem(v.testo, v.dettaglio);
    ASSERT_TRUE(s);
    EXPECT_EQ(ItemChoiceRow(*s), "\f001 \tPRIMO ARTICOLO \t17");

    struct FileCase {
        const char* testo;
        const char* dettaglio;
        std::optional<std::string> riga;
    };
    // Short codes such as "01" or "" come out padded to four characters, while "*", "C00123" and
    // "Luigi" do not. The two texts containing "IMPONIBILE" and the two with unbalanced "((" give
    // no choice.
    const FileCase casi[] = {
        {"Contanti (01)", "", "\f01  \tContanti \t0"},
        {"Tutti (*)", "", "\f*\tTutti \t0"},
        {"ROSSI (C00123)", "MILANO      (Rec. 44 )", "\fC00123\tROSSI \t44"},
        {"Totale (IMPONIBILE 100)", "", std::nullopt},
        {"IMPONIBILE 100,00 (x)", "Tot 122,00", std::nullopt},
        {"Rossi (Mario) (R1)", "ROMA      (Rec.5)", "\fR1  \tRossi (Mario) \t5"},
        {"Bianchi (Luigi)", "", "\fLuigi\tBianchi \t0"},
        {"Verdi (V7", "", "\fV7  \tVerdi \t0"},
        {"Neri(N1)", "", "\fN1  \tNeri\t0"},
        {"vuoto ()", "", "\f    \tvuoto \t0"},
        {"senza codice", "", "\f\tsenza codice\t0"},
        {"", "", "\f\t\t0"},
        {"strano ((", "", std::nullopt},
        {"strano (()", "", std::nullopt},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.testo);
        const std::optional<ItemChoice> scelta = ChoiceFromItem(c.testo, c.dettaglio);
        ASSERT_EQ(scelta.has_value(), c.riga.has_value());
        if (scelta) {
            EXPECT_EQ(ItemChoiceRow(*scelta), *c.riga);
        }
    }
    // Table choices carry record 0 and searches carry -999, each with the same form-feed and tab
    // layout.
    EXPECT_EQ(TableChoiceRow("001", "PRIMO"), "\f001\tPRIMO\t0");
    EXPECT_EQ(SearchRow("PENNA"), "\fPENNA\t\t-999");
    // A pasted TAB or FF would add a field or end the line early.
    EXPECT_EQ(SearchRow("PEN\tNA\f"), "\fPEN NA \t\t-999");
    EXPECT_EQ(TableChoiceRow("0\r1", "PRI\tMO"), "\f0 1\tPRI MO\t0");
}

}  // namespace
