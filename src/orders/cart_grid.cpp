/*
 * Turns the cart's article file into a fixed number of editable grid rows, checks and totals them,
 * and writes them back. LinesFromCart fills the rows; InvalidCells and RowWithCode check them
 * before saving; GridZudeze_Calcola fills each row's total and returns the order's totals.
 * Salva_Dati_Griglia_Carrello builds the lines with CartLinesFromGrid, keeps the cart lines past
 * the grid through LinesToSave, and hands them to Cart::ReplaceLines, which also drops the colours
 * and notes of codes that are gone.
 */
#include "orders/cart_grid.h"

#include <cstdio>

#include "catalogue/prices.h"
#include "catalogue/records.h"
#include "core/decimal.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "orders/cart.h"
#include "orders/cart_files.h"

namespace {

// Above this a typed number is taken for a slip of the finger: it is no
// quantity, price or percent anyone sells with, and it keeps every product exact.
const Decimal kLimite = Decimal::Integer(1'000'000'000);

std::string emptyIfZero(std::string_view testo)
{
    // Only the exact text "0" is blanked; "0.00" stays as written.
    return testo == "0" ? std::string() : std::string(testo);
}

// The value of a cell when it may stand (see ValidNumericCell).
std::optional<Decimal> cellValue(int colonna, std::string_view testo)
{
    bool errore = false;
    const Decimal v = DecimalValue(testo, errore);
    // Rejects unreadable text, negatives, and any value at or above kLimite, since v minus kLimite
    // not negative means v is at least kLimite.
    if (errore || v.Negative() || !(v - kLimite).Negative())
        return std::nullopt;
    // Discount cells also stop at 100: 100 stands, 100.5 does not.
    if (colonna == kColDiscount && (Decimal::Integer(100) - v).Negative())
        return std::nullopt;
    return v;
}

// What a printed amount stands for: the value rounded to the cent.
Decimal toTheCent(const Decimal& value)
{
    // Formats with two decimals and parses the text back; text that does not parse counts as zero.
    return Decimal::FromWord(value.Format(0, 2)).value_or(Decimal());
}

std::string safeField(std::string testo)
{
    // Only ";" and line breaks are replaced here; other control bytes are kept, unlike SafeField.
    for (char& c : testo) {
        if (c == ';')
            c = ',';
        else if (c == '\r' || c == '\n')
            c = ' ';
    }
    return testo;
}

}  // namespace

bool GridRow::IsEmptyRow() const
{
    // The second and third discount and the VAT are not looked at, so a row with only those is
    // empty and is dropped on save.
    return TestoVuoto(codice) && TestoVuoto(descrizione) && TestoVuoto(quantita) && TestoVuoto(prezzo) &&
           TestoVuoto(sconto);
}

std::vector<GridRow> LinesFromCart(const std::string& fileCarrello)
{
    // Always kRigheGriglia rows; cart lines past them are not shown, and rows past the file's end
    // stay empty.
    std::vector<GridRow> righe(kRigheGriglia);
    LineReader file(fileCarrello);
    RecordFields c;
    std::string linea;
    for (GridRow& r : righe) {
        if (!file.NextLine(linea))
            break;
        c.Read(linea);
        r.codice = c[1];
        // The two descriptions are joined with no separator; the save writes the second one empty.
        r.descrizione = std::string(c[2]) + std::string(c[3]);
        r.quantita = emptyIfZero(c[4]);
        r.prezzo = emptyIfZero(c[5]);
        r.sconto = emptyIfZero(c[6]);
        r.discount2 = c[7];
        r.discount3 = c[8];
        r.iva = c[9];
    }
    return righe;
}

GridTotals GridZudeze_Calcola(std::vector<GridRow>& righe)
{
    const Decimal zero;
    Decimal imponibile, iva;
    for (GridRow& r : righe) {
        // A value that may not stand in its cell counts as 0, hidden or not.
        const auto value = [&](int colonna, const std::string& testo) {
            // The VAT rate is checked with the price column's rules, so it is not capped at 100.
            return cellValue(colonna, testo).value_or(zero);
        };
        const Decimal q = value(kColQuantity, r.quantita);
        const Decimal p = value(kColPrice, r.prezzo);
        const Decimal discount = TotalDiscount(value(kColDiscount, r.sconto), value(kColDiscount, r.discount2),
                                               value(kColDiscount, r.discount3));
        const Decimal aliquota = value(kColPrice, r.iva);
        const Decimal amount = p * q;
        // Only the discount is rounded to the cent. Example: 3 at 2.50 makes 7.50; a total
        // discount of 0.1 would give 7.50 - 0.75 = 6.75.
        const Decimal netto = amount - (amount * discount).Cent();
        // A row whose net amount is 0 or less shows a blank total.
        r.totale = netto.Positive() ? netto.Format(7, 2) : std::string();
        if (aliquota.Positive())
            iva = iva + (aliquota * netto).Cent();
        imponibile = imponibile + netto;
    }
    // As on the order's summary: the total adds up the two amounts printed above it.
    const Decimal printedTaxable = toTheCent(imponibile);
    const Decimal printedVat = toTheCent(iva);
    return {printedTaxable.Format(10, 2), printedVat.Format(10, 2),
            (printedTaxable + printedVat).Format(10, 2)};
}

bool ValidNumericCell(int colonna, std::string_view testo)
{
    // A blank cell always stands.
    return TestoVuoto(testo) || cellValue(colonna, testo).has_value();
}

std::string InvalidDataMessage(int rigaArticolo, int colonna)
{
    char testo[64];
    // Row and column are printed two wide; the 64-byte buffer holds the whole message.
    std::snprintf(testo, sizeof testo, "Dato non valido a riga %2d, colonna %2d", rigaArticolo, colonna);
    return testo;
}

std::vector<std::string> InvalidCells(const std::vector<GridRow>& righe)
{
    std::vector<std::string> messaggi;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const GridRow& r = righe[i];
        const std::pair<int, const std::string*> celle[] = {
            {kColQuantity, &r.quantita}, {kColPrice, &r.prezzo}, {kColDiscount, &r.sconto}};
        // An article goes into the cart with its quantity, or not at all.
        const bool senzaQuantita = !TestoVuoto(r.codice) && TestoVuoto(r.quantita);
        for (const auto& [colonna, testo] : celle) {
            if ((colonna == kColQuantity && senzaQuantita) || !ValidNumericCell(colonna, *testo))
                messaggi.push_back(InvalidDataMessage(static_cast<int>(i) + 1, colonna));
        }
    }
    return messaggi;
}

std::optional<std::size_t> RowWithCode(const std::vector<GridRow>& righe, std::string_view codice,
                                       std::optional<std::size_t> esclusa)
{
    const std::string chiave = StripSpaces(codice);
    // A blank code never matches, so empty rows are never duplicates of one another.
    if (chiave.empty())
        return std::nullopt;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        // With esclusa empty every row is compared; otherwise the row being edited is skipped.
        if (i != esclusa && StripSpaces(righe[i].codice) == chiave)
            return i;
    }
    return std::nullopt;
}

std::string AlreadyInGridMessage(int rigaArticolo)
{
    return "Articolo gia' presente alla riga " + std::to_string(rigaArticolo);
}

void DeleteGridRow(std::vector<GridRow>& righe, std::size_t indice)
{
    if (indice >= righe.size())
        return;
    righe.erase(righe.begin() + static_cast<std::ptrdiff_t>(indice));
    // An empty row is appended so the grid keeps its number of rows.
    righe.emplace_back();
}

std::vector<std::string> CartLinesFromGrid(const std::vector<GridRow>& righe)
{
    const std::string secondDescription;  // joined to the first in the grid
    std::vector<std::string> linee;
    for (const GridRow& r : righe) {
        // Empty rows are skipped, so gaps in the grid close up in the saved lines.
        if (r.IsEmptyRow())
            continue;
        std::string line;
        // Nine fields, the VAT last, each closed by ";".
        for (const std::string* field : {&r.codice, &r.descrizione, &secondDescription, &r.quantita, &r.prezzo,
                                         &r.sconto, &r.discount2, &r.discount3, &r.iva})
            line += safeField(*field) + ";";
        linee.push_back(std::move(line));
    }
    return linee;
}

std::vector<std::string> LinesToSave(const std::vector<std::string>& carrello, const std::vector<GridRow>& righe)
{
    std::vector<std::string> linee = CartLinesFromGrid(righe);
    // A cart longer than the grid: the lines it never showed stay as they are.
    if (carrello.size() > static_cast<std::size_t>(kRigheGriglia))
        linee.insert(linee.end(), carrello.begin() + kRigheGriglia, carrello.end());
    return linee;
}

void Salva_Dati_Griglia_Carrello(Cart& carrello, const std::vector<GridRow>& righe)
{
    // The article file is read again here; if no line is left, ReplaceLines empties the whole
    // cart.
    carrello.ReplaceLines(LinesToSave(FileLines(carrello.Files().articoli), righe));
}
