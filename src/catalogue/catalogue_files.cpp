/*
 * Reads the showcase's small fixed-column text files into lists and lookups, builds the relative
 * paths of grid and article pictures, and reads and writes the remembered customer. Each reader
 * opens its own LineReader with the small-file limit and stops at end of file or, for lists, at
 * kRigheMassimeElenco entries. The cross-table and cell readers skip any line whose length is not
 * the expected one. Every picture path goes through one helper that refuses a code that could
 * leave its folder.
 */
#include "catalogue/catalogue_files.h"

#include "catalogue/records.h"
#include "core/list_limits.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"

namespace {

// The code is trimmed first, so " AB12 " in "pict/arkb/arti01/app/" gives
// "pict/arkb/arti01/app/AB12.png". The explicit length 3 keeps the NUL byte in the search set,
// which a plain literal would drop. The joined path must also pass SafeRelativeName.
std::optional<std::string> picturePath(std::string_view cartella, std::string_view codice)
{
    const std::string codiceNetto = StripSpaces(codice);
    if (codiceNetto.empty() || codiceNetto.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos ||
        codiceNetto == "." || codiceNetto == "..")
        return std::nullopt;
    std::string percorso = std::string(cartella) + codiceNetto + ".png";
    if (!SafeRelativeName(percorso))
        return std::nullopt;
    return percorso;
}

}  // namespace

std::string ItemText(const CatalogueItem& v)
{
    return v.descrizione + " (" + v.codice + ")";
}

std::vector<CatalogueItem> ReadCategories(const std::string& percorso)
{
    std::vector<CatalogueItem> voci;
    LineReader file(percorso, kFilePiccolo);
    std::string riga;
    // The row limit is tested before NextLine, so no line past the limit is read.
    while (voci.size() < kRigheMassimeElenco && file.NextLine(riga))
        voci.push_back({StripSpaces(Columns(riga, 1, 4)), StripSpaces(Columns(riga, 5, kFineDescrizione))});
    return voci;
}

std::optional<std::string> CategoryDescription(const std::string& percorso, std::string_view codice)
{
    LineReader file(percorso, kFilePiccolo);
    std::string riga;
    while (file.NextLine(riga)) {
        // The comparison is untrimmed, so `codice` must be padded as the file writes it. The
        // description keeps everything from character 5 on, untrimmed, and is empty for a line of
        // exactly 4 characters.
        if (Columns(riga, 1, 4) == codice)
            return riga.size() > 4 ? riga.substr(4) : std::string();
    }
    return std::nullopt;
}

std::vector<CatalogueItem> ReadCross(const std::string& percorso, std::string_view primo)
{
    // A short code such as "AB" becomes "AB  " so that it equals columns 1-4 as the file pads
    // them.
    const std::string chiave = RiempiSpazi(primo, 4);
    std::vector<CatalogueItem> voci;
    LineReader file(percorso, kFilePiccolo);
    std::string riga;
    while (voci.size() < kRigheMassimeElenco && file.NextLine(riga)) {
        // A line that is not exactly 38 characters long is skipped, so a truncated line never
        // yields a half-read code.
        if (riga.size() == kLunghezzaIncrocio && Columns(riga, 1, 4) == chiave)
            voci.push_back({StripSpaces(Columns(riga, 5, 8)), StripSpaces(Columns(riga, 9, 38))});
    }
    return voci;
}

std::optional<std::string> CrossDescription(const std::string& percorso, std::string_view chiave)
{
    LineReader file(percorso, kFilePiccolo);
    std::string riga;
    while (file.NextLine(riga)) {
        // Unlike ReadCross, the key is not padded here, so the caller must pass the four
        // characters as written.
        if (riga.size() == kLunghezzaIncrocio && Columns(riga, 5, 8) == chiave)
            return std::string(Columns(riga, 9, 38));
    }
    return std::nullopt;
}

std::vector<ShowcaseCell> ReadShowcaseCells(const std::string& percorso)
{
    std::vector<ShowcaseCell> celle;
    LineReader file(percorso, kFilePiccolo);
    std::string riga;
    while (celle.size() < kRigheMassimeElenco && file.NextLine(riga)) {
        // riga[2] is character 3, the picture kind, and riga[7] is character 8, the active flag.
        if (riga.size() == kLunghezzaCella)
            celle.push_back({MaiuscoloAscii(Columns(riga, 1, 2)), riga[2], std::string(Columns(riga, 4, 7)),
                             riga[7] == 'S'});
    }
    return celle;
}

std::optional<ShowcaseCell> LastCell(const std::vector<ShowcaseCell>& celle, std::string_view nome)
{
    const std::string cercato = MaiuscoloAscii(nome);
    // The search runs from the back, so when a cell name occurs on several lines the last one
    // wins.
    for (auto c = celle.rbegin(); c != celle.rend(); ++c) {
        if (c->nome == cercato)
            return *c;
    }
    return std::nullopt;
}

std::optional<int> CellIndex(std::string_view nome)
{
    const std::string n = MaiuscoloAscii(nome);
    if (n.size() != 2 || n[0] < 'A' || n[0] > 'F' || n[1] < '1' || n[1] > '3')
        return std::nullopt;
    // For example, "b2" is raised to "B2" and gives 1*3+1 = 4, and "F3" gives 5*3+2 = 17.
    return (n[0] - 'A') * 3 + (n[1] - '1');
}

std::optional<std::string> CellPicturePath(char tipo, std::string_view codice)
{
    // The code is lowered here, before picturePath trims it. Article codes below are not lowered.
    if (tipo == '1')
        return picturePath("pict/arkb/tcat01/app/", AsciiLower(codice));
    if (tipo == '2')
        return picturePath("pict/arkb/tct201/app/", AsciiLower(codice));
    return std::nullopt;
}

std::optional<std::string> ArticlePicturePath(std::string_view codice)
{
    return picturePath("pict/arkb/arti01/app/", codice);
}

CustomerFileData ReadCustomerFile(const std::string& percorso)
{
    LineReader file(percorso, kFilePiccolo);
    CustomerFileData c;
    // If either line is missing, the partly filled value is dropped for an empty one, so a code
    // never comes back without its name.
    if (!file.NextLine(c.codice) || !file.NextLine(c.nome))
        return {};
    return c;
}

void WriteCustomerFile(const std::string& percorso, const CustomerFileData& cliente)
{
    // Both lines end in "\r\n", and ReadCustomerFile reads them back in the same order.
    WriteFileAtomically(percorso, cliente.codice + "\r\n" + cliente.nome + "\r\n");
}
