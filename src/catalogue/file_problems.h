#pragma once
// The problems found in one catalogue file, and the rules that many of the
// files share: lines the reader skips, a record's number of fields, a field
// that must read as a number.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/records.h"

// One thing in a file that changes what the program shows.
struct CatalogueProblem {
    std::string file;      // the name in the catalogue's folder, or a picture's relative path
    std::size_t riga = 0;  // 1-based; 0 for the file as a whole
    std::string campo;     // "field 6 (price of list 1)", "characters 1-4 (brand)"; empty for the whole line
    std::string difetto;   // what is wrong
    std::string effetto;   // what the program does with it
};

// A value as a problem shows it: in double quotes, bytes outside printable
// ASCII as \xNN, cut after 40 characters.
std::string Quoted(std::string_view valore);

class FileProblems {
public:
    FileProblems(std::string file, std::vector<CatalogueProblem>& problemi)
        : file_(std::move(file)), problemi_(problemi)
    {
    }

    void Add(std::size_t riga, std::string campo, std::string difetto, std::string effetto);

    // Every line of the file as the program's readers take it (the same
    // limits), with its 1-based number; the lines they skip are problems.
    // False when the file cannot be opened. Small files (`limiti.byte`) are
    // not valid past their cap: the refresh does not fetch such a copy.
    bool Read(const std::string& percorso,
              ReadLimits limiti,
              const std::function<void(std::string_view riga, std::size_t numero)>& ogniRiga);

    // A semicolon record with other than `attesi` fields, or text after its last ";".
    void FieldCount(std::size_t riga, std::string_view testo, const RecordFields& campi, std::size_t attesi);
    // A field the program reads as a number (prices, discounts, VAT): one that
    // is no number reads as 0.
    void Number(std::size_t riga,
                std::size_t campo,
                std::string_view nome,
                std::string_view valore,
                std::string_view effetto);
    // A brand or category code of a semicolon file over the 4 characters the
    // fixed-column files give it.
    void CodeWidth(std::size_t riga, std::size_t campo, std::string_view nome, std::string_view codice);

    static std::string Field(std::size_t campo, std::string_view nome);

private:
    std::string file_;
    std::vector<CatalogueProblem>& problemi_;
};
