#pragma once
// The check of the catalogue's semicolon files: payment terms, customers and
// their routes, the three article files, discounts, net prices and colours.
#include <string>
#include <vector>

#include "catalogue/catalogue_keys.h"
#include "catalogue/file_problems.h"
#include "catalogue/picture_names.h"

class RecordFilesCheck {
public:
    // `immaginiArticoli`: the article pictures' folder; none when it cannot be listed.
    RecordFilesCheck(std::string cartella,
                     CatalogueKeys& chiavi,
                     CheckCounts& conteggi,
                     std::vector<CatalogueProblem>& problemi,
                     const PictureNames* immaginiArticoli)
        : cartella_(std::move(cartella)),
          chiavi_(chiavi),
          conteggi_(conteggi),
          problemi_(problemi),
          immaginiArticoli_(immaginiArticoli)
    {
    }

    void Payments();
    // "clienti.txt" and an agent's first file ("cl0011.txt"), or with
    // `giri` an agent's route file ("cl0012.txt").
    void Customers(const std::string& nome, bool giri);
    void ArticlesByCategory();
    // "art-x-cod.txt" (sorted by field 1) or "art-x-des.txt" (by field 2).
    void SearchFile(const std::string& nome, int campoOrdinato);
    void Discounts();
    void NetPrices();
    void Colours();

private:
    bool read(const std::string& nome,
              const std::function<void(FileProblems&, std::string_view, std::size_t)>& ogni,
              ReadLimits limiti = {});
    void articleNumbers(FileProblems& p, std::size_t riga, const RecordFields& c);
    void articlePicture(FileProblems& p, std::size_t riga, std::string_view codice);

    std::string cartella_;
    CatalogueKeys& chiavi_;
    CheckCounts& conteggi_;
    std::vector<CatalogueProblem>& problemi_;
    const PictureNames* immaginiArticoli_;
};
