// The catalogue's files from any bytes: the line reader agrees with the
// plain rule (LF or CR LF ends a line, a last line without an end counts),
// the blocks of lines cover the file exactly, the two ways of reading a
// semicolon field agree, the binary search finds what the read from the top
// finds, and no code leads a picture path out of its folder. Every reader
// gets the same bytes, as the semicolon and the fixed-column files.
#include <fuzzer/FuzzedDataProvider.h>

#include "catalogue/article_lists.h"
#include "catalogue/article_search.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/catalogue_records.h"
#include "catalogue/customer_choice.h"
#include "catalogue/list_rows.h"
#include "catalogue/picture_download.h"
#include "catalogue/prices.h"
#include "catalogue/records.h"
#include "catalogue/session.h"
#include "fuzz/fuzz_support.h"

namespace {

// The lines as the rule gives them.
std::vector<std::string> ExpectedLines(std::string_view testo)
{
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        const std::size_t fine = std::min(testo.find('\n', inizio), testo.size());
        std::string riga(testo.substr(inizio, fine - inizio));
        if (!riga.empty() && riga.back() == '\r')
            riga.pop_back();
        righe.push_back(std::move(riga));
        inizio = fine + 1;
    }
    return righe;
}

void SafePath(const std::optional<std::string>& percorso, std::string_view cartella)
{
    if (!percorso)
        return;
    FUZZ_CHECK(percorso->starts_with(cartella));
    // No step of the path climbs out of the folder.
    for (std::size_t inizio = 0; inizio <= percorso->size();) {
        const std::size_t fine = std::min(percorso->find_first_of("/\\", inizio), percorso->size());
        FUZZ_CHECK(percorso->compare(inizio, fine - inizio, "..") != 0);
        inizio = fine + 1;
    }
}

void CorpusLines(const std::string& file, const std::string& testo)
{
    FUZZ_CHECK(FileLines(file) == ExpectedLines(testo));
    std::string riunito;
    LineBlocks(file, [&](std::string_view blocco) {
        FUZZ_CHECK(!blocco.empty());
        FUZZ_CHECK(riunito.empty() || riunito.back() == '\n');
        riunito += blocco;
    });
    FUZZ_CHECK(riunito == testo);
}

void Record(std::string_view riga)
{
    const RecordFields campi(riga);
    for (std::size_t n = 0; n <= campi.RecordNumber() + 1; ++n)
        FUZZ_CHECK(RecordField(riga, n) == campi[n]);
    FUZZ_CHECK(Columns(riga, 5, 8).size() <= 4);

    const Article a = ArticleByCategory(campi);
    ArticleByIndex(campi);
    for (int listino = 0; listino <= 7; ++listino)
        PriceForList(a, listino);
    DiscountFromRecord(campi);
    NetFromRecord(campi);
    ColourFromRecord(campi);
    const Customer c = CustomerFromRecord(campi);
    CustomerEntry(c);
    TownWithoutPostcode(riga);
    RoundDay(riga);
    PaymentFromLine(riga);
    const ListRow e = ListRowFromRecord(campi);
    WriteListRow(e);
    bool errore = false;
    ValoreNumerico(riga, errore);
    DecimalValue(riga, errore);
    // A number read is held exactly: its text reads back as the same value.
    for (std::size_t n = 1; n <= campi.RecordNumber(); ++n)
        if (const std::optional<Decimal> d = Decimal::FromWord(campi[n]))
            FUZZ_CHECK(Decimal::FromWord(d->ToText()) == d);
    CalcolaDettaglio(campi[1], {std::string(campi[2]), std::string(campi[3]), std::string(campi[4])}, campi[5]);
    CustomerDiscounts(campi[1], campi[2], campi[3]);
    ResumePointFromLine(riga);
    ReadSessionFirstLine(riga);

    SafePath(ArticlePicturePath(campi[1]), "pict/arkb/arti01/app/");
    SafePath(ArticlePicturePath(riga), "pict/arkb/arti01/app/");
    SafePath(CellPicturePath('1', riga), "pict/arkb/tcat01/app/");
    SafePath(CellPicturePath('2', Columns(riga, 4, 7)), "pict/arkb/tct201/app/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    FuzzedDataProvider p(dati, n);
    // Blank lines in front, sometimes, to put the input across the reader's
    // 64 KiB buffer edge.
    const std::size_t davanti = p.ConsumeBool() ? 65536 - p.ConsumeIntegralInRange<std::size_t>(0, 64) : 0;
    const std::string chiave = p.ConsumeRandomLengthString(24);
    const int campo = p.ConsumeIntegralInRange(1, 3);
    const std::string testo = std::string(davanti, '\n') + p.ConsumeRemainingBytesAsString();
    const std::string file = fuzz::File("catalogo.txt", testo);

    CorpusLines(file, testo);
    if (davanti > 0)
        return 0;
    for (const std::string& riga : FileLines(file))
        Record(riga);

    ReadCategories(file);
    CategoryDescription(file, chiave);
    ReadCross(file, chiave);
    CrossDescription(file, chiave);
    for (const ShowcaseCell& c : ReadShowcaseCells(file)) {
        const auto indice = CellIndex(c.nome);
        FUZZ_CHECK(!indice || (*indice >= 0 && *indice < 18));
        SafePath(CellPicturePath(c.tipo, c.codice), c.tipo == '1' ? "pict/arkb/tcat01/app/"
                                                                               : "pict/arkb/tct201/app/");
    }
    ReadCustomerFile(file);
    ReadSession(file);
    SessionFlags flag;
    AzzeraFlagSessione(flag);
    LeggiParametriHost(file, flag);
    ListinoCliente(file, chiave);
    CustomersOfTheRound(file, chiave);
    CercaClientiPerNome(file, chiave);
    // The rows a list keeps go to its file as they are, and read back whole.
    ListRows righe;
    const std::string tmpgrid = fuzz::Missing("tmpgrid.txt");
    FUZZ_CHECK(righe.Replace(tmpgrid, FileLines(file)));
    FUZZ_CHECK(FileLines(tmpgrid) == FileLines(file));
    righe.Row(chiave);

    // The binary search on a sorted file finds what the read from the top does.
    if (SortedFile(file, campo))
        FUZZ_CHECK(FindInSortedFile(file, campo, chiave, 0) == FindSequentially(file, campo, chiave, 0));

    const std::vector<DiscountItem> tabella = CaricaScontiCliente(file, file, chiave);
    CustomerPrices cliente{chiave, 1, flag, &tabella};
    PairArticles({file, file, file}, cliente, chiave, chiave);
    SearchedArticles(file, false, {campo, chiave, 21, false}, cliente);
    CartArticles(file, flag);
    return 0;
}
