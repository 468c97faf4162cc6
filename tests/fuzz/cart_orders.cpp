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
static bool operator==(const OrdineInArchivio& a, const OrdineInArchivio& b)
{
    return a.cliente == b.cliente && a.data == b.data && a.ora == b.ora;
}

namespace {

// A code as the catalogue gives it: a field of a line, as a record holds it.
std::string Codice(const std::string& testo)
{
    return CampoSicuro(testo);
}

void ArticoloENote(const FileCarrello& f, const std::string& codice, const std::string& nota)
{
    std::vector<std::string> articoli = RigheDelFile(f.articoli);
    MettiArticoloInCarrello(articoli, {codice, "Descrizione", "", "7", "1,50", "", "", ""});
    ScriviRighe(f.articoli, articoli);
    if (!TogliSpazi(codice).empty())
        FUZZ_CHECK(QuantitaInCarrello(f.articoli, codice) == "7");
    Togli_Articolo_Da_File(articoli, codice);
    ScriviRighe(f.articoli, articoli);
    if (!TogliSpazi(codice).empty())
        FUZZ_CHECK(QuantitaInCarrello(f.articoli, codice).empty());

    // The note's lines as the note's box gives them, whatever they hold:
    // every record stays one record of two fields.
    std::vector<std::string> righe = RigheMemo(nota);
    std::vector<std::string> note = RigheDelFile(f.note);
    Salva_Note_Articolo(note, codice, righe);
    ScriviRighe(f.note, note);
    if (TogliSpazi(codice).empty() || righe.empty())
        return;
    std::vector<std::string> pezzi;
    for (const std::string& riga : righe) {
        const std::string sicura = CampoSicuro(riga);
        std::string_view r = sicura;
        for (; r.size() > 30; r.remove_prefix(30))
            pezzi.emplace_back(r.substr(0, 30));
        if (!TogliSpazi(r).empty())
            pezzi.emplace_back(r);
    }
    FUZZ_CHECK(Leggi_Note_Articolo(f.note, codice) == pezzi);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    FuzzedDataProvider p(dati, n);
    const FileCarrello f{fuzz::File("carrello.txt", p.ConsumeRandomLengthString(1024)),
                         fuzz::File("carrello2.txt", p.ConsumeRandomLengthString(512)),
                         fuzz::File("carrello3.txt", p.ConsumeRandomLengthString(512))};
    const std::string pagamenti = fuzz::File("pagamenti.txt", p.ConsumeRandomLengthString(256));
    const std::string codice = Codice(p.ConsumeRandomLengthString(20));
    const std::string nota = p.ConsumeRandomLengthString(200);
    const std::string archivio = fuzz::File("ordini.txt", p.ConsumeRemainingBytesAsString());

    // The cart grid saves what it read and loses no line it did not show.
    const std::vector<RigaGriglia> griglia = RigheDaCarrello(f.articoli);
    FUZZ_CHECK(griglia.size() == kRigheGriglia);
    std::vector<RigaGriglia> calcolate = griglia;
    GridZudeze_Calcola(calcolate);
    CelleNonValide(griglia);
    const std::string salvata = fuzz::File("griglia.txt", "");
    ScriviRighe(salvata, RigheDaSalvare(RigheDelFile(f.articoli), griglia));
    std::vector<std::string> attese = RigheCarrelloDaGriglia(griglia);
    const std::size_t mostrate = attese.size();
    const std::vector<std::string> carrello = RigheDelFile(f.articoli);
    if (carrello.size() > kRigheGriglia)
        attese.insert(attese.end(), carrello.begin() + kRigheGriglia, carrello.end());
    FUZZ_CHECK(RigheDelFile(salvata) == attese);
    std::vector<RigaGriglia> rilette = RigheDaCarrello(salvata);
    std::erase_if(rilette, [](const RigaGriglia& r) { return r.Vuota(); });
    for (std::size_t i = 0; i < rilette.size() && i < mostrate; ++i)
        FUZZ_CHECK(RigheCarrelloDaGriglia({rilette[i]}) == std::vector<std::string>{attese[i]});

    ArticoliDelCarrello(f.articoli, FlagSessione{});
    ColoriDellArticolo(f.colori, f.colori, codice, true);
    Pagamenti(pagamenti);
    Pagamento_Cliente(f.articoli, pagamenti, codice);
    Nome_Cliente(f.articoli, codice);
    OrdineCorrente(archivio);
    Conta_Righe_Ordini(archivio);

    // An order of a customer, day and minute the archive may already hold.
    const std::vector<OrdineInArchivio> prima = ElencaOrdini(archivio);
    TestataOrdine testata{"100017", "001", "BB", "131226", ""};
    testata.ora = OraLibera(archivio, testata.cliente, testata.data, "1015");
    const OrdineInArchivio questo{testata.cliente, testata.data, testata.ora};
    const auto composto = ComponiOrdine(f, testata, pagamenti);
    if (composto && std::find(prima.begin(), prima.end(), questo) == prima.end()) {
        ScriviRighe(archivio, ArchivioConOrdine(archivio, composto->righeArchivio, false, std::nullopt));
        std::vector<OrdineInArchivio> dopo = ElencaOrdini(archivio);
        FUZZ_CHECK(std::count(dopo.begin(), dopo.end(), questo) == 1);
        const auto riaperto = RiapriOrdine(archivio, questo);
        FUZZ_CHECK(riaperto.has_value());
        ScriviRighe(archivio, ArchivioSenzaOrdine(archivio, questo));
        FUZZ_CHECK(ElencaOrdini(archivio) == prima);
    }

    ArticoloENote(f, codice, nota);
    return 0;
}
