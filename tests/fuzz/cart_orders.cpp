// The cart's files and the order archive from any bytes: an article put in
// the cart is found there and goes again, notes read back as they were cut,
// the grid saves what it read, and an order written into any archive is
// there exactly once, beside the archive's own orders, until it is removed.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include "catalogue/article_lists.h"
#include "catalogue/records.h"
#include "catalogue/session_flags.h"
#include "core/text_helpers.h"
#include "fuzz/fuzz_support.h"
#include "orders/cart_files.h"
#include "orders/cart_grid.h"
#include "orders/orders.h"
#include "screen/answer_bytes.h"

// Where the standard algorithms look for it: beside the type.
static bool operator==(const ArchivedOrder& a, const ArchivedOrder& b)
{
    return a.cliente == b.cliente && a.data == b.data && a.ora == b.ora;
}

namespace {

// A code as the catalogue gives it: a field of a line, as a record holds it.
std::string Codice(const std::string& testo)
{
    return SafeField(testo);
}

void ArticleAndNotes(const CartFiles& f, const std::string& codice, const std::string& nota)
{
    std::vector<std::string> articoli = FileLines(f.articoli);
    MettiArticoloInCarrello(articoli, {codice, "Descrizione", "", "7", "1,50", "", "", ""});
    WriteLines(f.articoli, articoli);
    if (!StripSpaces(codice).empty())
        FUZZ_CHECK(QuantitaInCarrello(f.articoli, codice) == "7");
    Togli_Articolo_Da_File(articoli, codice);
    WriteLines(f.articoli, articoli);
    if (!StripSpaces(codice).empty())
        FUZZ_CHECK(QuantitaInCarrello(f.articoli, codice).empty());

    // The note's lines as the note's box gives them, whatever they hold:
    // every record stays one record of two fields.
    std::vector<std::string> righe = MemoLinesOf(nota);
    std::vector<std::string> note = FileLines(f.note);
    Salva_Note_Articolo(note, codice, righe);
    WriteLines(f.note, note);
    if (StripSpaces(codice).empty() || righe.empty())
        return;
    std::vector<std::string> pezzi;
    for (const std::string& riga : righe) {
        const std::string sicura = SafeField(riga);
        std::string_view r = sicura;
        for (; r.size() > 30; r.remove_prefix(30))
            pezzi.emplace_back(r.substr(0, 30));
        if (!StripSpaces(r).empty())
            pezzi.emplace_back(r);
    }
    FUZZ_CHECK(Leggi_Note_Articolo(f.note, codice) == pezzi);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    FuzzedDataProvider p(dati, n);
    const CartFiles f{fuzz::File("carrello.txt", p.ConsumeRandomLengthString(1024)),
                         fuzz::File("carrello2.txt", p.ConsumeRandomLengthString(512)),
                         fuzz::File("carrello3.txt", p.ConsumeRandomLengthString(512))};
    const std::string pagamenti = fuzz::File("pagamenti.txt", p.ConsumeRandomLengthString(256));
    const std::string codice = Codice(p.ConsumeRandomLengthString(20));
    const std::string nota = p.ConsumeRandomLengthString(200);
    const std::string archivio = fuzz::File("ordini.txt", p.ConsumeRemainingBytesAsString());

    // The cart grid saves what it read and loses no line it did not show.
    const std::vector<GridRow> cartGrid = LinesFromCart(f.articoli);
    FUZZ_CHECK(cartGrid.size() == kRigheGriglia);
    std::vector<GridRow> calcolate = cartGrid;
    GridZudeze_Calcola(calcolate);
    InvalidCells(cartGrid);
    const std::string salvata = fuzz::File("griglia.txt", "");
    WriteLines(salvata, LinesToSave(FileLines(f.articoli), cartGrid));
    std::vector<std::string> attese = CartLinesFromGrid(cartGrid);
    const std::size_t mostrate = attese.size();
    const std::vector<std::string> carrello = FileLines(f.articoli);
    if (carrello.size() > kRigheGriglia)
        attese.insert(attese.end(), carrello.begin() + kRigheGriglia, carrello.end());
    FUZZ_CHECK(FileLines(salvata) == attese);
    std::vector<GridRow> rilette = LinesFromCart(salvata);
    std::erase_if(rilette, [](const GridRow& r) { return r.IsEmptyRow(); });
    for (std::size_t i = 0; i < rilette.size() && i < mostrate; ++i)
        FUZZ_CHECK(CartLinesFromGrid({rilette[i]}) == std::vector<std::string>{attese[i]});

    CartArticles(f.articoli, SessionFlags{});
    ColoursOfArticle(f.colori, f.colori, codice, true);
    Payments(pagamenti);
    Pagamento_Cliente(f.articoli, pagamenti, codice);
    Nome_Cliente(f.articoli, codice);
    CurrentOrder(archivio);
    Conta_Righe_Ordini(archivio);

    // An order of a customer, day and minute the archive may already hold.
    const std::vector<ArchivedOrder> prima = ListOrders(archivio);
    OrderHeader testata{"100017", "001", "BB", "131226", ""};
    testata.ora = FreeTime(archivio, testata.cliente, testata.data, "1015");
    const ArchivedOrder questo{testata.cliente, testata.data, testata.ora};
    const auto composto = ComposeOrder(f, testata, pagamenti);
    if (composto && std::find(prima.begin(), prima.end(), questo) == prima.end()) {
        WriteLines(archivio, ArchiveWithOrder(archivio, composto->righeArchivio, false, std::nullopt));
        std::vector<ArchivedOrder> dopo = ListOrders(archivio);
        FUZZ_CHECK(std::count(dopo.begin(), dopo.end(), questo) == 1);
        const auto riaperto = ReopenOrder(archivio, questo);
        FUZZ_CHECK(riaperto.has_value());
        WriteLines(archivio, ArchiveWithoutOrder(archivio, questo));
        FUZZ_CHECK(ListOrders(archivio) == prima);
    }

    ArticleAndNotes(f, codice, nota);
    return 0;
}
