#pragma once
// The layouts of the cart's files under "vetrina/": the article lines
// ("carrello.txt"), the quantities per colour ("carrello2.txt") and the notes
// ("carrello3.txt"), as lines changed in memory and read back, and the order
// archive's count. Article codes are keys trimmed of blanks, wherever they
// are compared. The files themselves are the cart's (orders/cart.h).
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"

// A cart file could not be written; what() is the file's path.
class CartWriteError : public std::runtime_error {
public:
    explicit CartWriteError(const std::string& file) : std::runtime_error(file) {}
    // The file's name alone, as messages give it.
    std::string Nome() const
    {
        const std::string percorso = what();
        return percorso.substr(percorso.find_last_of('/') + 1);
    }
};

// The cart's three files and their backups, by local path.
struct CartFiles {
    std::string articoli;  // carrello.txt
    std::string colori;    // carrello2.txt
    std::string note;      // carrello3.txt
};

// An article line: code, two description lines, quantity, price and three
// discounts as typed (the advanced grid adds the VAT).
struct CartArticle {
    std::string codice;
    std::string descrizione;
    std::string descrizione2;
    std::string quantita;
    std::string prezzo;
    std::string sconto1;
    std::string sconto2;
    std::string sconto3;
};

// Writes the lines (each ended by CR LF) as the file's whole content, by
// temporary file and rename. Throws CartWriteError.
void WriteLines(const std::string& file, const std::vector<std::string>& righe);

// The text before a record's first ";" (empty without one).
std::string_view RecordKey(std::string_view riga);

// A value as a field of a cart or archive record may hold it: ";" would
// end the field and a line break the record, so a ";" becomes "," and every
// control byte a blank.
std::string SafeField(std::string_view valore);

// The cart's article lines with the article put in: its line replaces the
// one of the same code wherever it is, or goes where the order of the codes
// (padded to 15) puts it. Every value is kept as SafeField makes it.
// Returns the line.
std::string MettiArticoloInCarrello(std::vector<std::string>& righe, const CartArticle& a);

// The quantity of the article's line, or empty.
std::string QuantitaInCarrello(const std::string& file, std::string_view codice);

// A colour entry as the colour list shows it: the colour and its quantity.
struct ColourItem {
    std::string testo;
    std::string dettaglio;
};
// The colour records with the article's replaced by the entries whose
// quantity is above 0, rounded to a whole number.
void Salva_Colori_Articolo(std::vector<std::string>& righe, std::string_view codice,
                           const std::vector<ColourItem>& voci);

// The note records with the article's replaced by the lines given, each cut
// in pieces of 30 characters. No line at all leaves them as they are.
void Salva_Note_Articolo(std::vector<std::string>& righe, std::string_view codice,
                         const std::vector<std::string>& righeNota);
// The article's note pieces, one per line.
std::vector<std::string> Leggi_Note_Articolo(const std::string& file, std::string_view codice);

// The records of the code removed.
void Togli_Articolo_Da_File(std::vector<std::string>& righe, std::string_view codice);

// The file's content as WriteLines writes it: each line ended by CR LF.
std::string LinesText(const std::vector<std::string>& righe);

// The article's colour list: the colours of "codalt.txt" (read up to the
// first code that sorts after it), with their quantities in the cart when
// asked, then the colours added by hand ("*NEW* ...") that the cart holds.
std::vector<ColourItem> ColoursOfArticle(const std::string& fileCodalt, const std::string& fileColori,
                                       std::string_view codice, bool conQuantita);

// A colour quantity as the list shows it: a whole number right-aligned in 4;
// blank for 0 or less when `emptyIfZero`.
std::string ColourQuantity(const Decimal& quantita, bool emptyIfZero);
// The sum of the colour quantities, as the quantity field takes it: a whole
// number, empty when 0 or less.
std::string SumColourQuantities(const std::vector<ColourItem>& voci);

// The order archive's lines (0 without the file).
long Conta_Righe_Ordini(const std::string& file);
// The time of day as four digits, hours and minutes.
std::string OraSistema_HHMM(std::time_t adesso);

// A line of "conferma.txt": code (15) and description (30) padded, quantity
// (6), price (9) and the three discounts (5 each) right-aligned, "," read as
// ".", each column closed by ";"; longer values whole. Without the line end.
std::string Riga_Conferma(std::string_view codice, std::string_view descrizione, std::string_view quantita,
                          std::string_view prezzo, std::string_view sconto1, std::string_view sconto2,
                          std::string_view sconto3);
