/*
 * Builds and reads the records of the cart's files as in-memory lines. Each record starts with the
 * article code before its first ";"; codes are compared trimmed of blanks. Writers sanitize every
 * value with SafeField so a value cannot end a field or a record. Readers go through LineReader
 * one line at a time and stop at the first match where a single value is wanted.
 */
#include "orders/cart_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "catalogue/prices.h"
#include "catalogue/records.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"

namespace fs = std::filesystem;

namespace {

// Keys are padded to this width before ordering comparisons, so the order is taken on fixed-width
// keys.
constexpr std::size_t kLarghezzaChiave = 15;
// The longest piece of a note line that one note record holds.
constexpr std::size_t kPezzoNota = 30;

bool sameCode(std::string_view riga, std::string_view codice)
{
    return StripSpaces(RecordKey(riga)) == codice;
}

std::string aligned(std::string_view valore, std::size_t larghezza)
{
    // Example: "1,5" at width 6 becomes "   1.5"; a value longer than the width is kept whole.
    std::string v(valore);
    std::replace(v.begin(), v.end(), ',', '.');
    if (v.size() < larghezza)
        v.insert(0, larghezza - v.size(), ' ');
    return v;
}

}  // namespace

void WriteLines(const std::string& file, const std::vector<std::string>& righe)
{
    try {
        // Any failure, whether of the temporary file or of the rename, is reported as a
        // CartWriteError naming the file.
        WriteFileAtomically(file, LinesText(righe));
    } catch (const std::exception&) {
        throw CartWriteError(file);
    }
}

std::string_view RecordKey(std::string_view riga)
{
    // Example: "AB01 ;red;2" gives "AB01 "; callers trim it before comparing.
    const std::size_t p = riga.find(';');
    return p == std::string_view::npos ? std::string_view() : riga.substr(0, p);
}

std::string SafeField(std::string_view valore)
{
    std::string v(valore);
    for (char& c : v) {
        const auto b = static_cast<unsigned char>(c);
        // DEL (0x7F) is treated like the bytes below a blank.
        if (c == ';')
            c = ',';
        else if (b < 0x20 || b == 0x7F)
            c = ' ';
    }
    return v;
}

std::string LinesText(const std::vector<std::string>& righe)
{
    std::string dati;
    for (const std::string& r : righe)
        (dati += r) += "\r\n";
    return dati;
}

std::string MettiArticoloInCarrello(std::vector<std::string>& righe, const CartArticle& a)
{
    // The code is stored trimmed, so the key of the written line compares equal to later trimmed
    // lookups.
    const std::string codice = StripSpaces(SafeField(a.codice));
    std::string nuova;
    // Eight fields in this order, each closed by ";": code, two descriptions, quantity, price,
    // three discounts.
    for (const std::string* campo :
         {&codice, &a.descrizione, &a.descrizione2, &a.quantita, &a.prezzo, &a.sconto1, &a.sconto2, &a.sconto3})
        (nuova += SafeField(*campo)) += ';';
    // The article's line, wherever it is (the advanced grid keeps its own
    // order), is replaced; otherwise the new line goes in the codes' order.
    const auto stessa =
            std::find_if(righe.begin(), righe.end(), [&](const std::string& r) { return sameCode(r, codice); });
    if (stessa != righe.end()) {
        *stessa = nuova;
    } else {
        // The new line goes before the first line whose padded key is not below its own. Example:
        // with keys "A10" and "B20", the code "B" goes before "B20", since a blank sorts below
        // "2".
        const std::string chiave = RiempiSpazi(codice, kLarghezzaChiave);
        const auto dopo = std::find_if(righe.begin(), righe.end(), [&](const std::string& r) {
            return RiempiSpazi(RecordKey(r), kLarghezzaChiave) >= chiave;
        });
        righe.insert(dopo, nuova);
    }
    return nuova;
}

std::string QuantitaInCarrello(const std::string& file, std::string_view codice)
{
    const std::string c = StripSpaces(codice);
    LineReader lettore(file);
    for (std::string r; lettore.NextLine(r);) {
        // Field 4 is the quantity in the order MettiArticoloInCarrello writes; only the first line
        // with the code is read.
        if (sameCode(r, c))
            return std::string(RecordField(r, 4));
    }
    return {};
}

void Salva_Colori_Articolo(std::vector<std::string>& righe, std::string_view codice,
                           const std::vector<ColourItem>& voci)
{
    const std::string c = StripSpaces(SafeField(codice));
    Togli_Articolo_Da_File(righe, c);
    for (const ColourItem& v : voci) {
        bool errore = false;
        const Decimal q = DecimalValue(v.dettaglio, errore);
        // A blank, unreadable, zero or negative quantity drops the entry, so an empty list, or one
        // with no positive quantity, just removes the article's colours.
        if (TestoVuoto(v.dettaglio) || errore || !q.Positive())
            continue;
        // New records are appended at the end, as "code;colour;quantity", the quantity as a whole
        // number.
        righe.push_back(c + ";" + SafeField(v.testo) + ";" + q.Format(0, 0));
    }
}

void Salva_Note_Articolo(std::vector<std::string>& righe, std::string_view codice,
                         const std::vector<std::string>& righeNota)
{
    // Unlike colours, no note lines leaves the stored notes untouched instead of clearing them.
    if (righeNota.empty())
        return;
    const std::string c = StripSpaces(SafeField(codice));
    Togli_Articolo_Da_File(righe, c);
    for (const std::string& riga : righeNota) {
        const std::string sicura = SafeField(riga);
        std::string_view resto = sicura;
        // Example: a 65-character line gives pieces of 30, 30 and 5; a line of exactly 30 stays
        // one piece.
        while (resto.size() > kPezzoNota) {
            righe.push_back(c + ";" + std::string(resto.substr(0, kPezzoNota)) + ";");
            resto.remove_prefix(kPezzoNota);
        }
        // A blank remainder, or a blank note line, adds no record.
        if (!TestoVuoto(resto))
            righe.push_back(c + ";" + std::string(resto) + ";");
    }
}

std::vector<std::string> Leggi_Note_Articolo(const std::string& file, std::string_view codice)
{
    const std::string c = StripSpaces(codice);
    std::vector<std::string> note;
    LineReader lettore(file);
    for (std::string r; lettore.NextLine(r);) {
        if (!sameCode(r, c))
            continue;
        const std::size_t inizio = r.find(';') + 1;
        // The code and the closing ";" are cut off, so "A;hello;" gives "hello".
        note.push_back(r.size() > inizio ? r.substr(inizio, r.size() - 1 - inizio) : std::string());
    }
    return note;
}

void Togli_Articolo_Da_File(std::vector<std::string>& righe, std::string_view codice)
{
    const std::string c = StripSpaces(codice);
    std::erase_if(righe, [&](const std::string& r) { return sameCode(r, c); });
}

std::vector<ColourItem> ColoursOfArticle(const std::string& fileCodalt, const std::string& fileColori,
                                       std::string_view codice, bool conQuantita)
{
    const std::string c = StripSpaces(codice);
    // The cart's colour records of the article: colour and quantity.
    std::vector<std::pair<std::string, std::string>> nelCarrello;
    // The cart's colour file is read only when quantities are wanted.
    if (conQuantita) {
        LineReader lettore(fileColori);
        for (std::string r; lettore.NextLine(r);) {
            if (!sameCode(r, c))
                continue;
            const std::string resto = r.substr(r.find(';') + 1);
            const std::size_t p = resto.find(';');
            // A record with no second ";" gets an empty quantity.
            nelCarrello.emplace_back(resto.substr(0, p), p == std::string::npos ? "" : resto.substr(p + 1));
        }
    }
    const auto quantita = [&](std::string_view colore) {
        for (const auto& [testo, q] : nelCarrello) {
            if (testo == colore) {
                bool errore = false;
                // The quantity is shown at width 4 even when it is 0.
                return ColourQuantity(DecimalValue(q, errore), false);
            }
        }
        return std::string();
    };
    std::vector<ColourItem> voci;
    LineReader lettore(fileCodalt);
    RecordFields campi;
    for (std::string r; lettore.NextLine(r);) {
        campi.Read(r);
        const std::string article = StripSpaces(campi[1]);
        // Stops at the first record whose trimmed article sorts after the code, which relies on
        // codalt.txt being ordered by article.
        if (article > c)
            break;
        // Field 3 is the colour; a record with a blank colour is skipped.
        if (article == c && !TestoVuoto(campi[3]))
            voci.push_back({std::string(campi[3]), conQuantita ? quantita(campi[3]) : std::string()});
    }
    for (const auto& [testo, q] : nelCarrello) {
        // Colours added by hand are not in codalt.txt, so they come from the cart's own records,
        // after the listed ones.
        if (testo.starts_with("*NEW* "))
            voci.push_back({testo, quantita(testo)});
    }
    return voci;
}

std::string ColourQuantity(const Decimal& quantita, bool emptyIfZero)
{
    if (emptyIfZero && !quantita.Positive())
        return {};
    return quantita.Format(4, 0);
}

std::string SumColourQuantities(const std::vector<ColourItem>& voci)
{
    Decimal somma;
    for (const ColourItem& v : voci) {
        bool errore = false;
        // Blank entries are skipped; a total of 0 or less gives an empty string.
        if (!TestoVuoto(v.dettaglio))
            somma = somma + DecimalValue(v.dettaglio, errore);
    }
    return somma.Positive() ? somma.Format(0, 0) : std::string();
}

long Conta_Righe_Ordini(const std::string& file)
{
    long n = 0;
    LineReader lettore(file);
    // Counts every line, so 0 for an empty or absent file.
    for (std::string r; lettore.NextLine(r);)
        ++n;
    return n;
}

std::string OraSistema_HHMM(std::time_t adesso)
{
    std::tm t{};
    localtime_r(&adesso, &t);
    // Room for four digits and the terminating NUL.
    char testo[8];
    std::snprintf(testo, sizeof testo, "%02d%02d", t.tm_hour, t.tm_min);
    return testo;
}

std::string Riga_Conferma(std::string_view codice, std::string_view descrizione, std::string_view quantita,
                          std::string_view prezzo, std::string_view sconto1, std::string_view sconto2,
                          std::string_view sconto3)
{
    // Code and description are padded but keep their commas; only the numeric columns go through
    // aligned().
    std::string r = RiempiSpazi(codice, 15) + ";" + RiempiSpazi(descrizione, 30) + ";";
    const std::pair<std::string_view, std::size_t> colonne[] = {
        {quantita, 6}, {prezzo, 9}, {sconto1, 5}, {sconto2, 5}, {sconto3, 5}};
    for (const auto& [valore, larghezza] : colonne)
        (r += aligned(valore, larghezza)) += ';';
    return r;
}
