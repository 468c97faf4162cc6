#pragma once
// The showcase's catalogue files under "vetrina/": brands and categories,
// their cross tables and the picture grid's cells. Every reader takes the
// local path and reads the file afresh; a missing file reads as empty.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The fixed-column layouts: a cross table's lines are read only when of
// exactly 38 characters, a grid cell's when of exactly 8; a brand's or a
// category's description ends at character 34.
inline constexpr std::size_t kLunghezzaIncrocio = 38;
inline constexpr std::size_t kLunghezzaCella = 8;
inline constexpr std::size_t kFineDescrizione = 34;

// A brand or a category as a list shows it: code and description, trimmed.
struct CatalogueItem {
    std::string codice;
    std::string descrizione;
};

// The list item's text: the description, " (", the code and ")".
std::string ItemText(const CatalogueItem& v);

// "cat1.txt" or "cat2.txt": code in characters 1-4, description in 5-34;
// lines of any length.
std::vector<CatalogueItem> ReadCategories(const std::string& percorso);

// The text from character 5 to the end of the first line of "cat1.txt" or
// "cat2.txt" whose characters 1-4 equal `codice`; none without such a line.
std::optional<std::string> CategoryDescription(const std::string& percorso, std::string_view codice);

// "cat2-x-cat1.txt" or "cat1-x-cat2.txt", lines of exactly 38 characters:
// the second code (5-8) and the description (9-38) of every line whose
// first code (1-4) equals `primo` (compared as written, blank-padded to 4).
std::vector<CatalogueItem> ReadCross(const std::string& percorso, std::string_view primo);

// The description (characters 9-38, as written) of the first 38-character
// line whose characters 5-8 equal `chiave`.
std::optional<std::string> CrossDescription(const std::string& percorso, std::string_view chiave);

// A line of "cat-x-img.txt" (exactly 8 characters).
struct ShowcaseCell {
    std::string nome;    // characters 1-2, a-z raised
    char tipo = ' ';     // '1' brand picture, '2' category picture
    std::string codice;  // characters 4-7 as written
    bool attiva = false; // character 8 is 'S'
};

std::vector<ShowcaseCell> ReadShowcaseCells(const std::string& percorso);

// The cell's last line, active or not.
std::optional<ShowcaseCell> LastCell(const std::vector<ShowcaseCell>& celle, std::string_view nome);

// 0..17 for "A1".."C3" (page 1) and "D1".."F3" (page 2), a-z raised.
std::optional<int> CellIndex(std::string_view nome);

// The relative path of a grid picture: "pict/arkb/tcat01/app/" (kind '1') or
// "pict/arkb/tct201/app/" (kind '2'), the code trimmed and in lower case (as
// the host and the local copy both name it), ".png". None for another kind,
// a blank code, or a code that would lead out of its folder.
std::optional<std::string> CellPicturePath(char tipo, std::string_view codice);

// The relative path of an article's picture, with the same refusals.
std::optional<std::string> ArticlePicturePath(std::string_view codice);

// "cliente.txt": line 1 the customer code, line 2 the name; both empty when
// either line cannot be read.
struct CustomerFileData {
    std::string codice;
    std::string nome;
};
CustomerFileData ReadCustomerFile(const std::string& percorso);
// Rewrites the file whole (temporary file and rename). Throws std::runtime_error.
void WriteCustomerFile(const std::string& percorso, const CustomerFileData& cliente);
