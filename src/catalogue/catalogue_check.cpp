/*
 * Checks a catalogue folder and collects every problem found into `problemi_`, with its file,
 * line, column, finding and effect. `Run` clears the shared state, then calls the checks in an
 * order that matters: `categories` fills the brand and category codes in `chiavi_`, and
 * `crossTable` uses them to check each pair. `crossTable` fills the two pair sets, which
 * `crossMirror` and `showcaseCells` then read. `RecordFilesCheck` gets the same keys, counts and
 * problem list for the record files, `sessions` checks the session files, and the problems are
 * finally sorted by file and line.
 */
#include "catalogue/catalogue_check.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "catalogue/catalogue_files.h"
#include "catalogue/picture_names.h"
#include "catalogue/record_files_check.h"
#include "catalogue/session.h"
#include "core/text_helpers.h"

namespace {

// Listed once per `Run` and handed to the record check, which gets a null pointer when the listing
// fails.
constexpr const char* kImmaginiArticoli = "pict/arkb/arti01/app";

// The files the showcase cannot do without: a missing one reads as empty.
struct NeededFile {
    const char* nome;
    const char* effetto;
};
// A missing entry is reported with its `effetto` text; `missingFiles` skips "clienti.txt" when
// agents' own customer files exist.
constexpr NeededFile kFileNecessari[] = {
        {"cat1.txt", "the brand list is empty"},
        {"cat2.txt", "the category list is empty"},
        {"cat1-x-cat2.txt", "browsing by category lists no brand"},
        {"cat2-x-cat1.txt", "browsing by brand lists no category"},
        {"cat-x-img.txt", "the picture grid stays empty"},
        {"art-x-cat1.txt", "every brand and category list is empty"},
        {"art-x-cod.txt", "the search by code finds nothing"},
        {"art-x-des.txt", "the search by description finds nothing"},
        {"clienti.txt", "no customer can be chosen"},
        {"pagamenti.txt", "no payment term can be chosen"},
};

// Where a file's problems come: the refresh's files in its order, then the
// others (the agents' customer files, the sessions) as they came.
std::size_t fileRank(const std::string& nome, std::size_t arrivo)
{
    // The index in this table is the file's rank, so "cat1.txt" comes first and "clienti.txt"
    // twelfth.
    static constexpr std::string_view kOrdine[] = {
            "cat1.txt",   "cat2.txt",  "cat1-x-cat2.txt", "cat2-x-cat1.txt", "cat-x-img.txt", "art-x-cat1.txt",
            "sconti.txt", "netti.txt", "codalt.txt",      "art-x-cod.txt",   "art-x-des.txt", "clienti.txt",
    };
    const auto p = std::find(std::begin(kOrdine), std::end(kOrdine), nome);
    // A file outside the table ranks after all of them, by arrival: for example, a session file
    // first met when `ordine` already holds 3 names gets 12 + 3 = 15, which no listed file can
    // reach.
    return p != std::end(kOrdine) ? static_cast<std::size_t>(p - std::begin(kOrdine)) : std::size(kOrdine) + arrivo;
}

bool validDate(std::string_view data)
{
    // Only six digits read as DDMMYY pass; only the ranges day 1-31 and month 1-12 are checked,
    // and the year digits may be anything.
    if (data.size() != 6 || !std::all_of(data.begin(), data.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int giorno = (data[0] - '0') * 10 + (data[1] - '0');
    const int mese = (data[2] - '0') * 10 + (data[3] - '0');
    return giorno >= 1 && giorno <= 31 && mese >= 1 && mese <= 12;
}

// The names of the folder's files that match `inizio`...`fine`, sorted.
std::vector<std::string> filesLike(const std::string& cartella, std::string_view inizio, std::string_view fine)
{
    std::vector<std::string> nomi;
    std::error_code ec;
    for (const auto& voce : std::filesystem::directory_iterator(cartella, ec)) {
        const std::string nome = voce.path().filename().string();
        // The name must be longer than the two parts together, so "cl1.txt" matches "cl"..."1.txt"
        // but "cl.txt" does not match "cl"...".txt"; a folder that cannot be read gives no names.
        if (nome.size() > inizio.size() + fine.size() && nome.starts_with(inizio) && nome.ends_with(fine))
            nomi.push_back(nome);
    }
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

// Empty when the value is accepted, otherwise the effect to report: option 0 takes a digit or a
// blank, options 1 and 2 take R, L or a blank, and any other option takes S, N or a blank.
std::string sessionValueEffect(int flag, char valore)
{
    if (flag == 0)
        return valore == ' ' || (valore >= '0' && valore <= '9') ? std::string() : "the number of agents reads as 0";
    if (flag == 1 || flag == 2)
        return valore == 'R' || valore == 'L' || valore == ' ' ? std::string()
                                                               : "the grid page shows neither pictures nor the logo";
    return valore == 'S' || valore == 'N' || valore == ' ' ? std::string()
                                                           : "the switch reads as off (only \"S\" is on)";
}

}  // namespace

CatalogueCheck::CatalogueCheck(std::string cartella, PictureListing immagini)
    : cartella_(std::move(cartella)), immagini_(std::move(immagini))
{
}

std::string CatalogueCheck::path(const std::string& nome) const
{
    return cartella_ + "/" + nome;
}

std::vector<CatalogueProblem> CatalogueCheck::Run()
{
    // All three are reset, so a second `Run` starts from nothing instead of adding to the last
    // one.
    problemi_.clear();
    conteggi_ = {};
    chiavi_ = {};
    missingFiles();
    categories("cat1.txt", chiavi_.marchi, "brand");
    categories("cat2.txt", chiavi_.categorie, "category");
    crossTable("cat1-x-cat2.txt", false);
    crossTable("cat2-x-cat1.txt", true);
    crossMirror("cat1-x-cat2.txt", false);
    crossMirror("cat2-x-cat1.txt", true);
    showcaseCells();

    std::optional<PictureNames> immaginiArticoli;
    if (std::optional<std::vector<std::string>> nomi = immagini_(kImmaginiArticoli))
        immaginiArticoli.emplace(std::move(*nomi));
    // The record checks run after the cross-file checks, so they see the brand and category codes
    // and pairs collected above.
    RecordFilesCheck record(cartella_, chiavi_, conteggi_, problemi_, immaginiArticoli ? &*immaginiArticoli : nullptr);
    record.Payments();
    record.Customers("clienti.txt", false);
    // The agents' files "cl…1.txt" and "cl…2.txt" are checked in name order, the second kind with
    // the flag set; any other "cl…txt" name is passed over.
    for (const std::string& nome : filesLike(cartella_, "cl", ".txt")) {
        if (nome.ends_with("1.txt"))
            record.Customers(nome, false);
        else if (nome.ends_with("2.txt"))
            record.Customers(nome, true);
    }
    record.ArticlesByCategory();
    record.SearchFile("art-x-cod.txt", 1);
    record.SearchFile("art-x-des.txt", 2);
    record.Discounts();
    record.NetPrices();
    record.Colours();
    sessions();
    // Grouped by file in the refresh's order, each file's problems in line order.
    std::map<std::string, std::size_t> ordine;
    for (const CatalogueProblem& p : problemi_)
        ordine.try_emplace(p.file, fileRank(p.file, ordine.size()));
    // Ranks differ from file to file, so this groups by file and orders each file's problems by
    // line; the stable sort keeps problems on the same line in the order they were added.
    std::stable_sort(problemi_.begin(), problemi_.end(), [&](const CatalogueProblem& a, const CatalogueProblem& b) {
        return ordine[a.file] < ordine[b.file] || (a.file == b.file && a.riga < b.riga);
    });
    return problemi_;
}

void CatalogueCheck::missingFiles()
{
    // Agents with a code of their own read their customers from their own file.
    const bool clientiDiAgente = !filesLike(cartella_, "cl", "1.txt").empty();
    for (const NeededFile& f : kFileNecessari) {
        std::error_code ec;
        if (std::string_view(f.nome) == "clienti.txt" && clientiDiAgente)
            continue;
        if (!std::filesystem::is_regular_file(path(f.nome), ec))
            FileProblems(f.nome, problemi_).Add(0, {}, "missing", f.effetto);
    }
}

void CatalogueCheck::categories(const std::string& nome, std::set<std::string>& codici, const char* tipo)
{
    FileProblems p(nome, problemi_);
    // Remembers the first line of each code, so a later duplicate names the line it repeats.
    std::map<std::string, std::size_t> righe;
    const bool letto = p.Read(path(nome), kFilePiccolo, [&](std::string_view riga, std::size_t n) {
        // The code is characters 1-4 without spaces; a blank code is reported and goes into
        // neither the code set nor the duplicate map.
        const std::string codice = StripSpaces(Columns(riga, 1, 4));
        if (codice.empty()) {
            p.Add(n, "characters 1-4 (code)", "blank",
                  std::string("the ") + tipo + " list shows an item with no code, which lists nothing");
            return;
        }
        codici.insert(codice);
        if (const auto [prima, nuovo] = righe.emplace(codice, n); !nuovo)
            p.Add(n, "characters 1-4 (code)", Quoted(codice) + " is on line " + std::to_string(prima->second) + " too",
                  std::string("the ") + tipo + " is listed twice");
        // Anything that is not blank after the description's end is reported, quoting the
        // description as it will read cut to characters 5 up to `kFineDescrizione`.
        if (!TestoVuoto(riga.substr(std::min(riga.size(), kFineDescrizione))))
            p.Add(n, "characters 35- (description)", "the description goes past character 34",
                  "it is cut: " + Quoted(StripSpaces(Columns(riga, 5, kFineDescrizione))));
    });
    // `letto` adds 1 to the count of read files only when the file could be read.
    conteggi_.file += letto;
}

// The lines of exactly 38 characters are the only ones read; their first
// code is a brand ("cat2-x-cat1.txt") or a category ("cat1-x-cat2.txt").
void CatalogueCheck::crossTable(const std::string& nome, bool perMarchio)
{
    FileProblems p(nome, problemi_);
    const bool letto = p.Read(path(nome), kFilePiccolo, [&](std::string_view riga, std::size_t n) {
        // A line of any other length is reported and leaves no pair behind.
        if (riga.size() != kLunghezzaIncrocio) {
            p.Add(n, {}, std::to_string(riga.size()) + " characters, not 38", "the line is skipped");
            return;
        }
        const std::string primo = StripSpaces(Columns(riga, 1, 4));
        const std::string secondo = StripSpaces(Columns(riga, 5, 8));
        // In "cat2-x-cat1.txt" the brand is the first code, in "cat1-x-cat2.txt" the second, and
        // the column names follow that.
        const std::string& marchio = perMarchio ? primo : secondo;
        const std::string& categoria = perMarchio ? secondo : primo;
        const std::string colMarchio = perMarchio ? "characters 1-4 (brand)" : "characters 5-8 (brand)";
        const std::string colCategoria = perMarchio ? "characters 5-8 (category)" : "characters 1-4 (category)";
        if (!chiavi_.marchi.contains(marchio))
            p.Add(n, colMarchio, Quoted(marchio) + " is not in cat1.txt",
                  perMarchio ? "no brand list leads to this pair" : "the pair's brand has no list of its own");
        if (!chiavi_.categorie.contains(categoria))
            p.Add(n, colCategoria, Quoted(categoria) + " is not in cat2.txt",
                  perMarchio ? "the pair's category has no list of its own" : "no category list leads to this pair");
        (perMarchio ? chiavi_.coppiePerMarchio : chiavi_.coppiePerCategoria).insert({marchio, categoria});
    });
    conteggi_.file += letto;
}

// A pair browsing by brand reaches, browsing by category should reach too.
void CatalogueCheck::crossMirror(const std::string& nome, bool perMarchio)
{
    const auto& altra = perMarchio ? chiavi_.coppiePerCategoria : chiavi_.coppiePerMarchio;
    // With no pairs from the other file every line would be reported, so nothing is checked at
    // all.
    if (altra.empty())
        return;  // the other file is missing or empty: told already
    FileProblems p(nome, problemi_);
    LineReader file(path(nome), kFilePiccolo);
    // Lines of the wrong length were already reported by `crossTable` and are passed over
    // silently; the line number comes from the reader, so it counts those too.
    for (std::string riga; file.NextLine(riga);) {
        if (riga.size() != kLunghezzaIncrocio)
            continue;
        const std::string primo = StripSpaces(Columns(riga, 1, 4));
        const std::string secondo = StripSpaces(Columns(riga, 5, 8));
        const std::pair<std::string, std::string> coppia =
                perMarchio ? std::pair(primo, secondo) : std::pair(secondo, primo);
        if (!altra.contains(coppia))
            p.Add(file.LineNumber(), "characters 1-8 (pair)",
                  Quoted(coppia.first) + "/" + Quoted(coppia.second) + " is not in " +
                          (perMarchio ? "cat1-x-cat2.txt" : "cat2-x-cat1.txt"),
                  perMarchio ? "browsing by category never reaches the pair"
                             : "browsing by brand never reaches the pair");
    }
}

void CatalogueCheck::showcaseCells()
{
    const std::string nome = "cat-x-img.txt";
    FileProblems p(nome, problemi_);
    std::map<std::string, std::optional<PictureNames>> cartelle;
    // Lists each picture folder once, on first use; a folder that cannot be listed is remembered
    // as empty and every picture in it reads as missing.
    const auto immagini = [&](const std::string& percorso) -> const PictureNames* {
        const std::string cartella = percorso.substr(0, percorso.rfind('/'));
        auto [voce, nuova] = cartelle.try_emplace(cartella);
        if (nuova) {
            if (std::optional<std::vector<std::string>> nomi = immagini_(cartella))
                voce->second.emplace(std::move(*nomi));
        }
        return voce->second ? &*voce->second : nullptr;
    };
    const bool letto = p.Read(path(nome), kFilePiccolo, [&](std::string_view riga, std::size_t n) {
        // A line of the wrong length is reported, and none of its other fields are read.
        if (riga.size() != kLunghezzaCella) {
            p.Add(n, {}, std::to_string(riga.size()) + " characters, not 8", "the line is skipped");
            return;
        }
        // A bad cell name is reported, but the checks of the line go on.
        if (!CellIndex(Columns(riga, 1, 2)))
            p.Add(n, "characters 1-2 (cell)", Quoted(Columns(riga, 1, 2)) + " is no cell A1 ... F3",
                  "no cell shows it");
        const char tipo = riga[2];
        if (tipo != '1' && tipo != '2') {
            p.Add(n, "character 3 (kind)", Quoted(riga.substr(2, 1)) + " is neither 1 (brand) nor 2 (category)",
                  "the cell does nothing");
            return;
        }
        const std::string chiave = StripSpaces(Columns(riga, 4, 7));
        if (chiave.empty()) {
            p.Add(n, "characters 4-7 (key)", "blank",
                  "a tap shows \"Nessuna chiave di ricerca risulta associata a questa immagine\"");
            return;
        }
        // A brand's picture opens its categories, a category's its brands.
        const auto& coppie = tipo == '1' ? chiavi_.coppiePerMarchio : chiavi_.coppiePerCategoria;
        // For a brand cell (kind 1) the key must be the brand of some pair in the by-brand set;
        // for a category cell it must be the category of some pair in the by-category set.
        const bool conLista = std::any_of(coppie.begin(), coppie.end(),
                                          [&](const auto& c) { return (tipo == '1' ? c.first : c.second) == chiave; });
        if (!conLista)
            p.Add(n, "characters 4-7 (key)",
                  Quoted(chiave) + " is in no line of " + (tipo == '1' ? "cat2-x-cat1.txt" : "cat1-x-cat2.txt"),
                  "a tap on the cell opens an empty list");
        // The picture is looked for only when character 8 is "S".
        if (riga[7] != 'S')
            return;
        // The path is built from the key columns as written, spaces included, while the findings
        // quote the trimmed key.
        const std::optional<std::string> percorso = CellPicturePath(tipo, Columns(riga, 4, 7));
        if (!percorso) {
            p.Add(n, "characters 4-7 (key)", Quoted(chiave) + " names no picture file", "the cell stays hidden");
            return;
        }
        const PictureNames* nomi = immagini(*percorso);
        const std::string file = percorso->substr(percorso->rfind('/') + 1);
        std::string comeScritto;
        // With no listing the picture counts as missing; `OtherCase` means a name that differs
        // only in letter case, passed back in `comeScritto`.
        const PictureNames::Presence c = nomi ? nomi->Find(file, &comeScritto) : PictureNames::Presence::Missing;
        if (c == PictureNames::Presence::OtherCase)
            p.Add(n, "characters 4-7 (key)",
                  "its picture is named " + Quoted(comeScritto) + ", the program asks for " + Quoted(file),
                  "the cell stays hidden");
        else if (c == PictureNames::Presence::Missing)
            p.Add(n, "characters 4-7 (key)", "its picture " + *percorso + " is missing", "the cell stays hidden");
    });
    conteggi_.file += letto;
}

void CatalogueCheck::sessions()
{
    for (const std::string& nome : filesLike(cartella_, "sessione-", ".txt")) {
        FileProblems p(nome, problemi_);
        const bool letto = p.Read(path(nome), {}, [&](std::string_view riga, std::size_t n) {
            if (n == 1) {
                // The three findings exclude each other: a bad length first, then a refused agent
                // code, and only then the date.
                const std::optional<SessionFirstLine> prima = ReadSessionFirstLine(riga);
                if (!prima)
                    p.Add(n, {}, std::to_string(riga.size()) + " characters, not 11 (agent code and date)",
                          "the login fails: \"Errore in ricezione file da host\"");
                else if (!prima->difetto.empty())
                    p.Add(n, "characters 1-5 (agent code)", Quoted(riga.substr(0, 5)),
                          "the login is refused: \"" + prima->difetto + "\"");
                else if (!validDate(prima->data))
                    p.Add(n, "characters 6-11 (date)", Quoted(prima->data) + " is no date DDMMYY",
                          "the session is never valid");
                return;
            }
            if (const std::optional<SessionOption> o = OptionLine(riga)) {
                // A recognised option whose value is not accepted is reported with its effect; a
                // line that is not blank and is not an option is reported as ignored.
                if (const std::string effetto = sessionValueEffect(o->flag, o->valore); !effetto.empty())
                    p.Add(n, "the value after \"=\"", Quoted(std::string(1, o->valore)) + " is no value of this option",
                          effetto);
            } else if (!TestoVuoto(riga)) {
                p.Add(n, {}, Quoted(riga) + " is no option line (\"FLG[n]=\" or \"NMI[1]=\" and a value)",
                      "the line is ignored");
            }
        });
        conteggi_.file += letto;
    }
}
