// Host tables and lists from any row the host may send, and the answers that
// choose from them: cells and fields hold no separator, and every answer is
// one FF-led line of exactly three TAB-separated fields.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "screen/host_lists.h"

namespace {

void WellFormedAnswer(const std::string& riga)
{
    FUZZ_CHECK(riga.starts_with('\f'));
    FUZZ_CHECK(std::count(riga.begin(), riga.end(), '\t') == 2);
    FUZZ_CHECK(std::none_of(riga.begin() + 1, riga.end(), [](char c) {
        return c != '\t' && (static_cast<unsigned char>(c) < 0x20 || c == '\x7f');
    }));
}

constexpr char kTipi[] = {'A', 'C', 'F', 'T', ' ', 'Z'};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    FuzzedDataProvider p(dati, n);
    const char tipo = p.PickValueInArray(kTipi);
    const std::string altro = p.ConsumeRandomLengthString(128);
    const std::string riga = p.ConsumeRemainingBytesAsString();

    const int colonne = TableColumns(riga);
    FUZZ_CHECK(colonne >= 1 && colonne <= 6);
    const int altezza = TableRowHeight(riga);
    FUZZ_CHECK(altezza == 23 || altezza == 45);
    for (const std::string& cell : TableRowCells(riga))
        FUZZ_CHECK(cell.find('\t') == std::string::npos && cell.find('|') == std::string::npos);
    for (const std::string& campo : ListRowFields(riga))
        FUZZ_CHECK(campo.find('|') == std::string::npos);

    const ListItem voce = ItemFromLine(tipo, riga);
    SearchableList(tipo);
    for (const auto& scelta : {ChoiceFromItem(voce.testo, voce.dettaglio), ChoiceFromItem(riga, altro),
                               ChoiceFromArticle(voce.dettaglio, voce.testo), ChoiceFromArticle(altro, riga)})
        if (scelta)
            WellFormedAnswer(ItemChoiceRow(*scelta));
    WellFormedAnswer(TableChoiceRow(riga, altro));
    const std::string ricerca = SearchRow(riga);
    WellFormedAnswer(ricerca);
    FUZZ_CHECK(ricerca.size() == riga.size() + 7);
    return 0;
}
