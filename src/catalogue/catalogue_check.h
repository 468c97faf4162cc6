#pragma once
// A check of the catalogue a host publishes, file by file and across files,
// as the showcase's readers will meet it: every record the program would
// skip, misread or never reach is a problem, told with what the program
// does with it. The check reads with the program's own readers and rules.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_keys.h"
#include "catalogue/file_problems.h"

// The names in a picture folder ("pict/arkb/arti01/app"); none when it
// cannot be listed.
using PictureListing = std::function<std::optional<std::vector<std::string>>(const std::string& cartella)>;

class CatalogueCheck {
public:
    // `cartella`: the folder of the catalogue's files, laid out as "vetrina/"
    // under a data folder (or "web/vetrina-app/" on the host); `immagini`
    // lists the picture folders, relative to the data folder (or the host's
    // home).
    CatalogueCheck(std::string cartella, PictureListing immagini);

    // Every problem, grouped by file in the order the refresh fetches them.
    std::vector<CatalogueProblem> Run();
    const CheckCounts& Counts() const { return conteggi_; }

private:
    std::string path(const std::string& nome) const;
    void categories(const std::string& nome, std::set<std::string>& codici, const char* tipo);
    void crossTable(const std::string& nome, bool perMarchio);
    void crossMirror(const std::string& nome, bool perMarchio);
    void showcaseCells();
    void sessions();
    void missingFiles();

    std::string cartella_;
    PictureListing immagini_;
    CatalogueKeys chiavi_;
    CheckCounts conteggi_;
    std::vector<CatalogueProblem> problemi_;
};
