/*
 * Keeps the rows of the last list in exactly one place, a file or memory. Replace writes them and
 * chooses the place, and Row reads from whichever place holds them. A row is matched by field 1,
 * trimmed, and the first match is turned into a ListRow.
 */
#include "catalogue/list_rows.h"

#include <cstdio>

#include "catalogue/records.h"
#include "core/text_helpers.h"

bool ListRows::Replace(const std::string& file, std::vector<std::string> righe)
{
    std::FILE* f = std::fopen(file.c_str(), "wb");
    bool intero = f != nullptr;
    for (const std::string& r : righe) {
        if (!intero)
            break;
        // Each row gets a CRLF line end, and the first short write stops the loop.
        intero = std::fwrite(r.data(), 1, r.size(), f) == r.size() && std::fwrite("\r\n", 1, 2, f) == 2;
    }
    // A failed close also counts as an incomplete write, since buffered bytes may not have reached
    // the file.
    if (f && std::fclose(f) != 0)
        intero = false;
    // A partly written file is never read back: file_ is cleared and Row uses the rows kept in
    // memory.
    file_ = intero ? file : std::string();
    righe_ = intero ? std::vector<std::string>() : std::move(righe);
    return intero;
}

std::optional<ListRow> ListRows::Row(std::string_view codice) const
{
    const std::string chiave = StripSpaces(codice);
    RecordFields campi;
    const auto trovata = [&](const std::string& r) {
        campi.Read(r);
        // The row's code is field 1; both sides are trimmed, so " A1 " matches "A1".
        return StripSpaces(campi[1]) == chiave;
    };
    // An empty file_ means the rows are held in memory.
    if (file_.empty()) {
        for (const std::string& r : righe_) {
            if (trovata(r))
                return ListRowFromRecord(campi);
        }
        return std::nullopt;
    }
    LineReader lettore(file_);
    for (std::string r; lettore.NextLine(r);) {
        if (trovata(r))
            return ListRowFromRecord(campi);
    }
    return std::nullopt;
}
