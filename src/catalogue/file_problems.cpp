/*
 * Collects the problems of one catalogue file into a vector shared with the caller, and stamps
 * each problem with the file's name. Read gives the callback every line that a LineReader with the
 * caller's limits returns. It reports an oversized file as a problem of the whole file, and it
 * reports each line number the reader jumped over as a skipped long line. FieldCount, Number and
 * CodeWidth are checks that the per-line callbacks run on one record, and each adds a problem only
 * when its check fails. Quoted formats every value that a message shows.
 */
#include "catalogue/file_problems.h"

#include <cstdio>
#include <filesystem>

#include "catalogue/prices.h"
#include "core/text_helpers.h"

namespace {

// Counts input bytes, not output characters: an escaped byte shows as four characters, so a quoted
// value can run past 40 visible characters.
constexpr std::size_t kValoreMostrato = 40;
// The width that the fixed-column brand and category files give a code.
constexpr std::size_t kLarghezzaCodice = 4;

}  // namespace

std::string Quoted(std::string_view valore)
{
    std::string q = "\"";
    for (std::size_t i = 0; i < valore.size() && i < kValoreMostrato; ++i) {
        const auto c = static_cast<unsigned char>(valore[i]);
        // Control bytes, DEL, non-ASCII bytes, the double quote and the backslash are escaped, so
        // the closing quote stays unambiguous; byte 0xE9 shows as \xE9.
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') {
            char esadecimale[8];
            std::snprintf(esadecimale, sizeof esadecimale, "\\x%02X", c);
            q += esadecimale;
        } else {
            q += static_cast<char>(c);
        }
    }
    // The "..." tells that the value went on past the 40 bytes shown.
    if (valore.size() > kValoreMostrato)
        q += "...";
    return q + "\"";
}

void FileProblems::Add(std::size_t riga, std::string campo, std::string difetto, std::string effetto)
{
    problemi_.push_back({file_, riga, std::move(campo), std::move(difetto), std::move(effetto)});
}

bool FileProblems::Read(const std::string& percorso,
                        ReadLimits limiti,
                        const std::function<void(std::string_view, std::size_t)>& ogniRiga)
{
    LineReader file(percorso, limiti);
    if (!file.IsOpen())
        return false;
    std::error_code ec;
    const std::uintmax_t dimensione = std::filesystem::file_size(percorso, ec);
    // When the size cannot be read, no size problem is added and the file is still read.
    if (!ec && dimensione > limiti.byte)
        Add(0, {}, "over " + std::to_string(limiti.byte) + " bytes (" + std::to_string(dimensione) + ")",
            "the refresh does not fetch it and keeps the previous copy; the readers read no further");
    // The number of the last line handed to the callback; 0 before the first.
    std::size_t ultima = 0;
    const auto saltateFinoA = [&](std::size_t numero) {
        for (std::size_t n = ultima + 1; n < numero; ++n)
            Add(n, {}, "a line over " + std::to_string(limiti.riga / 1024) + " KB", "the line is skipped");
    };
    for (std::string riga; file.NextLine(riga);) {
        saltateFinoA(file.LineNumber());
        ultima = file.LineNumber();
        ogniRiga(riga, ultima);
    }
    // The +1 makes the loop reach LineNumber() itself, so lines skipped after the last returned
    // line are reported too.
    saltateFinoA(file.LineNumber() + 1);
    return true;
}

std::string FileProblems::Field(std::size_t campo, std::string_view nome)
{
    return "field " + std::to_string(campo) + " (" + std::string(nome) + ")";
}

void FileProblems::FieldCount(std::size_t riga, std::string_view testo, const RecordFields& campi, std::size_t attesi)
{
    const std::size_t n = campi.RecordNumber();
    // With 13 fields and 15 expected, the effect reads "fields 14 to 15 read as empty"; with 14
    // fields it reads "field 15 reads as empty".
    if (n < attesi)
        Add(riga, {}, std::to_string(n) + " fields, " + std::to_string(attesi) + " expected",
            n + 1 == attesi ? "field " + std::to_string(attesi) + " reads as empty"
                            : "fields " + std::to_string(n + 1) + " to " + std::to_string(attesi) + " read as empty");
    else if (n > attesi)
        Add(riga, {}, std::to_string(n) + " fields, " + std::to_string(attesi) + " expected (a \";\" inside a value?)",
            "the fields after " + std::to_string(attesi) + " are ignored");
    // With no ";" at all, the whole line counts as the text after the last one.
    const std::size_t ultimo = testo.rfind(';');
    const std::string_view resto = ultimo == std::string_view::npos ? testo : testo.substr(ultimo + 1);
    if (!TestoVuoto(resto))
        Add(riga, {}, "text after the last \";\": " + Quoted(resto),
            "it is ignored (a value counts only when closed by \";\")");
}

void FileProblems::Number(std::size_t riga,
                          std::size_t campo,
                          std::string_view nome,
                          std::string_view valore,
                          std::string_view effetto)
{
    // Must start false: DecimalValue only ever sets it, never clears it.
    bool errore = false;
    DecimalValue(valore, errore);
    if (errore)
        Add(riga, Field(campo, nome), Quoted(valore) + " is not a number", std::string(effetto));
}

void FileProblems::CodeWidth(std::size_t riga, std::size_t campo, std::string_view nome, std::string_view codice)
{
    // The size is in bytes, so a 4-character code with a non-ASCII letter can also be reported.
    if (codice.size() > kLarghezzaCodice)
        Add(riga, Field(campo, nome), Quoted(codice) + " is longer than 4 characters",
            "it never equals a code of the brand and category files, which give it 4 columns");
}
