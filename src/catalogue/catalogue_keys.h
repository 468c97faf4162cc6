#pragma once
// The codes the catalogue's files name one another by, gathered while the
// check reads them: brands, categories, the pairs of the cross tables,
// customers, payment terms and articles.
#include <cstddef>
#include <set>
#include <string>
#include <utility>

#include "catalogue/code_set.h"

struct CatalogueKeys {
    std::set<std::string> marchi;     // "cat1.txt", trimmed
    std::set<std::string> categorie;  // "cat2.txt", trimmed
    // (brand, category), trimmed: of "cat2-x-cat1.txt" (browsing by brand)
    // and of "cat1-x-cat2.txt" (browsing by category).
    std::set<std::pair<std::string, std::string>> coppiePerMarchio;
    std::set<std::pair<std::string, std::string>> coppiePerCategoria;
    std::set<std::string> clienti;    // customer codes, trimmed
    std::set<std::string> pagamenti;  // payment codes as written
    CodeSet articoli;                 // article codes of "art-x-cat1.txt", as written
};

// What a check looked at, for its summary.
struct CheckCounts {
    std::size_t file = 0;           // files read
    std::size_t articoli = 0;       // records of "art-x-cat1.txt"
    std::size_t senzaImmagine = 0;  // of those, without a picture (the lists show none)
};
