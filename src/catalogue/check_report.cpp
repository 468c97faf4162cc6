/*
 * Prints the catalogue check's problems grouped under per-file headings, then a summary line.
 * Grouping only joins neighbouring problems with the same file, so a file whose problems are not
 * adjacent gets one heading per run and counts once per run.
 */
#include "catalogue/check_report.h"

#include <string>

namespace {

std::string count(std::size_t n, const char* uno, const char* molti)
{
    // For example, 1 gives "1 file" and 0 gives "0 files".
    return std::to_string(n) + " " + (n == 1 ? uno : molti);
}

}  // namespace

void PrintProblem(std::ostream& out, const CatalogueProblem& p)
{
    out << p.file;
    if (p.riga > 0)
        out << ':' << p.riga;
    out << ": ";
    if (!p.campo.empty())
        out << p.campo << ": ";
    out << p.difetto << " -> " << p.effetto << '\n';
}

void PrintCheckReport(std::ostream& out, const std::vector<CatalogueProblem>& problemi, const CheckCounts& conteggi)
{
    std::size_t file = 0;
    // i is advanced only by the inner printing loop, which moves it to the end of each file's run.
    for (std::size_t i = 0; i < problemi.size();) {
        std::size_t fine = i;
        while (fine < problemi.size() && problemi[fine].file == problemi[i].file)
            ++fine;
        out << "== " << problemi[i].file << ": " << count(fine - i, "problem", "problems") << '\n';
        for (; i < fine; ++i)
            PrintProblem(out, problemi[i]);
        ++file;
    }
    out << (problemi.empty() ? "No problems"
                             : count(problemi.size(), "problem", "problems") + " in " + count(file, "file", "files"))
        << ": " << count(conteggi.file, "file", "files") << " read, " << count(conteggi.articoli, "article", "articles")
        << ", " << conteggi.senzaImmagine << " without a picture\n";
}
