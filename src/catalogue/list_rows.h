#pragma once
// The rows of the last list, one per listed article (or per customer of a
// route), as "tmpgrid.txt" holds them: the article detail and the cart grid
// take a listed article's price and discounts from here. Written whole, the
// rows are read back from the file (a list of the whole catalogue is not
// held twice); a file that could not be written (a full or read-only data
// folder) leaves them in memory, so the list still opens its articles rightly.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_records.h"

class ListRows {
public:
    // The rows of a new list, each without its line end, in place of the
    // last list's: written to `file` over what it held. False when the file
    // could not be written whole; the rows are kept all the same.
    bool Replace(const std::string& file, std::vector<std::string> righe);
    // The first row whose code, trimmed, is `codice` trimmed.
    std::optional<ListRow> Row(std::string_view codice) const;

private:
    std::string file_;                // the rows' file, when it holds them whole
    std::vector<std::string> righe_;  // the rows, when it does not
};
