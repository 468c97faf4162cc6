#include "catalogue/list_rows.h"

#include <cstdio>

#include "catalogue/records.h"
#include "core/text_helpers.h"

bool ListRows::Replace(const std::string& file, std::vector<std::string> righe)
{
    righe_ = std::move(righe);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    bool intero = f != nullptr;
    for (const std::string& r : righe_) {
        if (!intero)
            break;
        intero = std::fwrite(r.data(), 1, r.size(), f) == r.size() && std::fwrite("\r\n", 1, 2, f) == 2;
    }
    if (f && std::fclose(f) != 0)
        intero = false;
    return intero;
}

std::optional<ListRow> ListRows::Row(std::string_view codice) const
{
    const std::string chiave = StripSpaces(codice);
    for (const std::string& r : righe_) {
        const RecordFields campi(r);
        if (StripSpaces(campi[1]) == chiave)
            return ListRowFromRecord(campi);
    }
    return std::nullopt;
}
