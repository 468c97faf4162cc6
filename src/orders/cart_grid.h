#pragma once
// The advanced cart grid's arithmetic and files: the cart read into 37 rows,
// the line totals and the totals with each article's VAT, the checks of the
// typed numbers and of a code already in the grid, and the cart written back
// from the rows. Texts are the cart file's bytes as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Cart;

constexpr int kRigheGriglia = 37;  // article rows; the heading is row 1 of the window's grid

// Columns of the grid, by number.
enum GridColumn {
    kColNumber = 1,
    kColCode = 2,
    kColDescription = 3,
    kColQuantity = 4,
    kColPrice = 5,
    kColDiscount = 6,
    kColTotal = 7,
};

struct GridRow {
    std::string codice;
    std::string descrizione;  // both description lines of the cart, joined
    std::string quantita;
    std::string prezzo;
    std::string sconto;
    std::string totale;
    // Never shown: the line's second and third discounts, kept as read so
    // that opening and leaving the grid changes no price, and the article's
    // VAT percent.
    std::string discount2;
    std::string discount3;
    std::string iva;

    // No code, description, quantity, price nor discount: nothing to save.
    bool IsEmptyRow() const;
};

// The first 37 lines of the cart as rows (always 37; a missing file gives
// empty rows). A quantity, price or first discount of exactly "0" shows empty;
// the second and third discounts stay as written.
std::vector<GridRow> LinesFromCart(const std::string& fileCarrello);

struct GridTotals {
    std::string imponibile;  // each right-aligned in 10 with 2 decimals
    std::string iva;
    std::string totale;
};
// Recomputes every row's total (right-aligned in 7 with 2 decimals, empty
// when not above 0) and the totals, each row's discounts applied one after
// the other. The taxable and the VAT (where above 0) are summed exactly and
// rounded to the cent once; the total is the two as printed. A cell that is
// no number counts as 0.
GridTotals GridZudeze_Calcola(std::vector<GridRow>& righe);

// Whether a typed quantity, price or discount may stand: blank, or a number
// that is not negative (a discount at most 100).
bool ValidNumericCell(int colonna, std::string_view testo);
// "Dato non valido a riga  3, colonna  4": the article row's number and the
// column, each right-aligned in 2.
std::string InvalidDataMessage(int rigaArticolo, int colonna);
// The message for each cell of the rows that may not stand, in grid order:
// a number that may not stand, and the blank quantity of a row with a code.
std::vector<std::string> InvalidCells(const std::vector<GridRow>& righe);

// The row (0-based) other than `esclusa` whose code is `codice`, both trimmed
// of blanks; none for a blank code. The grid holds one row per code.
std::optional<std::size_t> RowWithCode(const std::vector<GridRow>& righe, std::string_view codice,
                                       std::optional<std::size_t> esclusa = std::nullopt);
// "Articolo gia' presente alla riga 12": the article row's number as the grid shows it.
std::string AlreadyInGridMessage(int rigaArticolo);

// The row at `indice` (0-based) goes; the rows after it move up one place
// and the last becomes empty.
void DeleteGridRow(std::vector<GridRow>& righe, std::size_t indice);

// The cart's lines for the rows: code;description;;quantity;price;discount;
// second discount;third discount;VAT; for every row that is not empty. A ";"
// typed in a cell would split its field: it is written as ",".
std::vector<std::string> CartLinesFromGrid(const std::vector<GridRow>& righe);
// The cart's article lines as the grid leaves them: the rows', then the
// lines of `carrello` after its first 37, which the grid never showed.
std::vector<std::string> LinesToSave(const std::vector<std::string>& carrello, const std::vector<GridRow>& righe);
// The cart's article lines become the rows' (no line left: no cart).
// Throws CartWriteError; the cart is then as it was.
void Salva_Dati_Griglia_Carrello(Cart& carrello, const std::vector<GridRow>& righe);
