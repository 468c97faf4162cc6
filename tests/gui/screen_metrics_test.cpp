/*
 * Checks the pure layout arithmetic of the host screen: base font and row height chosen from the
 * showcase width, cursor cells mapped to pixels, input field widths clipped at the window edge,
 * and menu numbers read from item text. Each test runs a table of cases through one function; none
 * needs a window.
 */
#include "ui/screen/screen_metrics.h"

#include <gtest/gtest.h>

TEST(ComputeMetrics, CellWidthPicksTheBaseFont)
{
    constexpr double kFontPredefinito = 9;
    struct FileCase {
        int larghezzaVetrina;
        int cell;
        double font;
        double altezzaRiga;
    };
    // In every row the expected cell is the width over 40, rounded down (450 / 40 = 11.25 gives
    // 11), and the row height is the font plus 2. Outside the table, only the font falls back to
    // the base size plus 3.
    const FileCase casi[] = {
        {320, 8, 15, 17},
        {450, 11, 19, 21},
        {479, 11, 19, 21},
        {960, 24, 39, 41},
        {300, 7, kFontPredefinito + 3, kFontPredefinito + 5},   // below the table
        {1000, 25, kFontPredefinito + 3, kFontPredefinito + 5},  // above the table
    };
    for (const FileCase& c : casi) {
        const FontMetricsSet m = ComputeMetrics(c.larghezzaVetrina, kFontPredefinito);
        EXPECT_EQ(m.LarghezzaCarattere, c.cell) << c.larghezzaVetrina;
        EXPECT_EQ(m.DimensioneFont, c.font) << c.larghezzaVetrina;
        EXPECT_EQ(m.AltezzaRiga, c.altezzaRiga) << c.larghezzaVetrina;
        // Showing the screen again recomputes from the base; it never grows.
        EXPECT_EQ(ComputeMetrics(c.larghezzaVetrina, kFontPredefinito).DimensioneFont, m.DimensioneFont);
    }
}

TEST(ScreenGrid, CursorCellMapsToPixels)
{
    ScreenGeometry g;
    g.metriche = ComputeMetrics(320, 9);
    // With a width of 320 the row height is 17, so with a vertical scale of 1.5 each row lies 17 +
    // 10.5 = 27.5 pixels below the one before.
    g.ScalaVerticale = 1.5;
    EXPECT_EQ(ColonnaX(g, {1, 1}), 5);
    EXPECT_EQ(ColonnaX(g, {1, 30}), 29 * 8 + 5);
    EXPECT_EQ(RigaY(g, {1, 1}), 5 + 34);
    for (int riga = 1; riga < 14; ++riga)
        EXPECT_DOUBLE_EQ(RigaY(g, {riga + 1, 1}) - RigaY(g, {riga, 1}), g.metriche.AltezzaRiga + 10.5);
}

TEST(FieldWidth, EndsTwoPixelsBeforeTheRightEdge)
{
    struct FileCase {
        int x;
        int lunghezza;
        int larghezzaClient;
        int attesa;
    };
    // The expected widths fit length + 2 cells, capped at the client width minus 2 minus x and
    // never below 0. For example, (30 + 2) * 8 = 256 overflows from 237, so the result is 318 -
    // 237 = 81.
    const FileCase casi[] = {
        {237, 30, 320, 81},   // 30 characters at column 30: cut
        {5, 10, 320, 96},     // fits
        {6, 37, 320, 312},    // ends exactly 2 pixels before the edge
        {7, 37, 320, 311},
        {330, 4, 320, 0},     // beyond the edge
    };
    for (const FileCase& c : casi)
        EXPECT_EQ(FieldWidth(c.x, c.lunghezza, 8, c.larghezzaClient), c.attesa) << c.x << "+" << c.lunghezza;
}

TEST(MenuItemNumber, NumberBeforeTheFirstPoint)
{
    struct FileCase {
        const char* testo;
        long long numero;
    };
    // A number followed by a space still counts ("12 abc." gives 12), but one followed by a letter
    // does not ("1a." gives 0). A sign, a zero or no digits all give 0.
    const FileCase casi[] = {
        {"12. Clienti", 12}, {"  3. x", 3},   {"7.", 7},      {"12 abc. x", 12},
        {".abc", 0},         {"A. x", 0},     {"0. x", 0},    {"", 0},
        {"-4. x", 0},        {"Menu", 0},     {" . x", 0},    {"1a. x", 0},
    };
    for (const FileCase& c : casi)
        EXPECT_EQ(MenuItemNumber(c.testo), c.numero) << '"' << c.testo << '"';
}
