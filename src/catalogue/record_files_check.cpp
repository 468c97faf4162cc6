/*
 * Checks the catalogue's record files line by line and fills problemi_, the counts and the key
 * sets in chiavi_. Every check goes through read, which builds a FileProblems for the file and
 * passes each line to a lambda. The order of the calls matters. Payments fills the payment codes
 * that Customers checks. Customers fills the customer codes that Discounts and NetPrices check.
 * ArticlesByCategory fills and seals the article codes that SearchFile, NetPrices and Colours look
 * up. The brand, category and cross-table key sets are only read here.
 */
#include "catalogue/record_files_check.h"

#include <array>
#include <map>

#include "catalogue/article_search.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/catalogue_records.h"
#include "catalogue/prices.h"
#include "core/text_helpers.h"

namespace {

// The number of fields a record of each file must have.
constexpr std::size_t kCampiArticolo = 15;
constexpr std::size_t kCampiCliente = 8;
constexpr std::size_t kCampiGiro = 6;
constexpr std::size_t kCampiSconto = 6;
constexpr std::size_t kCampiNetto = 4;
constexpr std::size_t kCampiColore = 3;

// The article files' number fields (6 to 14) and what a non-number does.
struct NumberField {
    // The field number within the record.
    std::size_t campo;
    const char* nome;
    const char* effetto;
};
// Fields 6 to 14 of both article files, each checked for every record.
constexpr std::array<NumberField, 9> kNumeriArticolo = {{
        {6, "price of list 1", "the price of list 1 reads as 0"},
        {7, "discount of list 1", "the article discount of list 1 reads as 0"},
        {8, "price of list 2", "the price of list 2 reads as 0"},
        {9, "discount of list 2", "the article discount of list 2 reads as 0"},
        {10, "price of list 3", "the price of list 3 reads as 0"},
        {11, "price of list 4", "the price of list 4 reads as 0"},
        {12, "price of list 5", "the price of list 5 reads as 0"},
        {13, "price of list 6", "the price of list 6 reads as 0"},
        {14, "VAT", "the VAT reads as 0 in the cart grid's totals"},
}};

std::string trimmed(std::string_view t)
{
    return StripSpaces(t);
}

}  // namespace

bool RecordFilesCheck::read(const std::string& nome,
                            const std::function<void(FileProblems&, std::string_view, std::size_t)>& ogni,
                            ReadLimits limiti)
{
    // The problems of every file go to the same problemi_, each stamped with the file's name.
    FileProblems p(nome, problemi_);
    const bool letto =
            p.Read(cartella_ + "/" + nome, limiti, [&](std::string_view riga, std::size_t n) { ogni(p, riga, n); });
    // Only files that opened are counted; a file that cannot be opened adds no problem here.
    if (letto)
        ++conteggi_.file;
    return letto;
}

void RecordFilesCheck::Payments()
{
    read(
            "pagamenti.txt",
            [&](FileProblems& p, std::string_view riga, std::size_t n) {
                // A blank code adds no key, so no customer's payment term can match it.
                const Payment pagamento = PaymentFromLine(riga);
                if (TestoVuoto(pagamento.codice))
                    p.Add(n, "field 1 (payment code)", "blank", "no customer's payment term can name it");
                else
                    chiavi_.pagamenti.insert(pagamento.codice);
                const RecordFields c(riga);
                // An empty line or one without a final ";" is reported before a surplus of fields,
                // so a line shows at most one description problem.
                if (riga.empty() || riga.back() != ';')
                    p.Add(n, "field 2 (description)", "the line does not end with \";\"",
                          "the description shown loses its last character: " + Quoted(pagamento.descrizione));
                else if (c.RecordNumber() > 2)
                    p.Add(n, "field 2 (description)", std::to_string(c.RecordNumber()) + " fields, 2 expected",
                          "the description shown is " + Quoted(pagamento.descrizione));
            },
            kFilePiccolo);
}

void RecordFilesCheck::Customers(const std::string& nome, bool giri)
{
    // Watches that field 1, the name, never decreases from one record to the next.
    FieldOrder ordine(1);
    // Each customer code with the line where it first appeared, so a duplicate can name that line.
    std::map<std::string, std::size_t> codici;
    read(
            nome,
            [&](FileProblems& p, std::string_view riga, std::size_t n) {
                const RecordFields c(riga);
                p.FieldCount(n, riga, c, giri ? kCampiGiro : kCampiCliente);
                const Customer cl = CustomerFromRecord(c);
                const std::string codice = trimmed(cl.codice);
                // The code is put into the customer keys even when blank.
                if (codice.empty()) {
                    p.Add(n, "field 5 (customer code)", "blank", "the customer cannot be chosen");
                } else if (const auto [prima, nuovo] = codici.emplace(codice, n); !nuovo && !giri) {
                    // A route file names a customer once for each day of his visits.
                    p.Add(n, "field 5 (customer code)",
                          Quoted(codice) + " is on line " + std::to_string(prima->second) + " too",
                          "his price list is taken from that line");
                }
                chiavi_.clienti.insert(codice);
                // Only customer files are checked for name order; route files are not.
                if (!ordine.InOrder(riga) && !giri)
                    p.Add(n, "field 1 (name)", Quoted(cl.nome) + " sorts before the name above it",
                          "the name search, which stops at the first name after the typed text, may never find him");
                if (giri) {
                    // The weekday check needs field 6, so a short route record only gets the
                    // field-count problem.
                    if (c.RecordNumber() >= kCampiGiro && RoundDay(cl.giro).empty())
                        p.Add(n, "field 6 (route)", Quoted(cl.giro) + " begins with no weekday (LUN ... DOM)",
                              "the customer is in no route's list");
                    // Route records skip the price-list and payment checks, which concern only the
                    // customer files.
                    return;
                }
                const std::string listino = trimmed(c[8]);
                // A field that is neither blank nor "1" but reads as list 1 was rejected: "7"
                // gives list 1.
                if (!listino.empty() && listino != "1" && cl.listino == 1)
                    p.Add(n, "field 8 (price list)", Quoted(c[8]) + " is no price list 1 to 6",
                          "the customer gets list 1");
                // Relies on Payments having run first to fill the payment codes.
                if (!cl.pagamento.empty() && !chiavi_.pagamenti.contains(cl.pagamento))
                    p.Add(n, "field 7 (payment code)", Quoted(cl.pagamento) + " is not in pagamenti.txt",
                          "the order shows no payment term for him");
            },
            giri ? kFilePiccolo : ReadLimits{});
}

void RecordFilesCheck::articleNumbers(FileProblems& p, std::size_t riga, const RecordFields& c)
{
    // Checks every number field of the table against the same record.
    for (const NumberField& f : kNumeriArticolo)
        p.Number(riga, f.campo, f.nome, c[f.campo], f.effetto);
}

void RecordFilesCheck::articlePicture(FileProblems& p, std::size_t riga, std::string_view codice)
{
    // An article with no picture path, or a check with no picture folder, is only counted as
    // without a picture.
    const std::optional<std::string> percorso = ArticlePicturePath(codice);
    if (!percorso || !immaginiArticoli_) {
        ++conteggi_.senzaImmagine;
        return;
    }
    // The name after the last "/"; with no "/" at all, rfind gives npos, and npos + 1 is 0, so the
    // whole path is the name.
    const std::string nome = percorso->substr(percorso->rfind('/') + 1);
    std::string comeScritto;
    switch (immaginiArticoli_->Find(nome, &comeScritto)) {
    case PictureNames::Presence::Present:
        return;
    case PictureNames::Presence::OtherCase:
        // Only a name differing in case is a problem; a picture that is absent is just counted.
        p.Add(riga, "field 3 (article code)",
              "its picture is named " + Quoted(comeScritto) + ", the program asks for " + Quoted(nome),
              "the lists and the detail show no picture");
        return;
    case PictureNames::Presence::Missing:
        ++conteggi_.senzaImmagine;
        return;
    }
}

void RecordFilesCheck::ArticlesByCategory()
{
    // The last code of each brand and category: the net-price lookup walks
    // the articles of a pair in ascending code order.
    std::map<std::pair<std::string, std::string>, std::string> ultimo;
    read("art-x-cat1.txt", [&](FileProblems& p, std::string_view riga, std::size_t n) {
        const RecordFields c(riga);
        const Article a = ArticleByCategory(c);
        // Every line is counted as an article, a blank-code one included.
        ++conteggi_.articoli;
        p.FieldCount(n, riga, c, kCampiArticolo);
        // The code is added even when blank, so later lookups of a blank code find it.
        chiavi_.articoli.Add(a.codice);
        if (TestoVuoto(a.codice))
            p.Add(n, "field 3 (article code)", "blank", "the article's detail cannot be opened");
        p.CodeWidth(n, 1, "brand", a.marchio);
        p.CodeWidth(n, 2, "category", a.categoria);
        const std::string m = trimmed(a.marchio);
        const std::string cat = trimmed(a.categoria);
        // Brand and category are looked up trimmed, while CodeWidth above measured them as read.
        if (!chiavi_.marchi.contains(m))
            p.Add(n, "field 1 (brand)", Quoted(a.marchio) + " is not in cat1.txt",
                  "browsing by brand never reaches the article");
        if (!chiavi_.categorie.contains(cat))
            p.Add(n, "field 2 (category)", Quoted(a.categoria) + " is not in cat2.txt",
                  "browsing by category never reaches the article");
        // A pair in either cross table is enough for some list to show the article.
        if (!chiavi_.coppiePerMarchio.contains({m, cat}) && !chiavi_.coppiePerCategoria.contains({m, cat}))
            p.Add(n, "fields 1-2 (brand, category)", Quoted(m) + "/" + Quoted(cat) + " is in neither cross table",
                  "no brand and category list shows the article");
        // The key is the brand and category as read, untrimmed, unlike the lookups above.
        auto [precedente, nuovo] = ultimo.try_emplace({std::string(a.marchio), std::string(a.categoria)}, a.codice);
        if (!nuovo) {
            // An equal code counts as out of order too: the codes of a pair must rise strictly.
            if (!(precedente->second < a.codice))
                p.Add(n, "field 3 (article code)",
                      Quoted(a.codice) + " does not sort after " + Quoted(precedente->second) +
                              " of the same brand and category",
                      "the net-price lookup, which walks the codes in ascending order, may miss net prices from here on");
            // The latest code is kept even when out of order, so the records that follow are
            // compared with it.
            precedente->second.assign(a.codice);
        }
        articleNumbers(p, n, c);
        articlePicture(p, n, a.codice);
    });
    // Sealed once every article is in, before any check calls Contains.
    chiavi_.articoli.Seal();
}

void RecordFilesCheck::SearchFile(const std::string& nome, int campoOrdinato)
{
    // Field 1 is the code, any other field is named as the description, and the record order is
    // checked on that field.
    FieldOrder ordine(campoOrdinato);
    const std::string per = campoOrdinato == 1 ? "code" : "description";
    read(nome, [&](FileProblems& p, std::string_view riga, std::size_t n) {
        const RecordFields c(riga);
        const Article a = ArticleByIndex(c);
        p.FieldCount(n, riga, c, kCampiArticolo);
        if (!ordine.InOrder(riga))
            p.Add(n, FileProblems::Field(static_cast<std::size_t>(campoOrdinato), per),
                  Quoted(c[static_cast<std::size_t>(campoOrdinato)]) + " sorts before the record above it",
                  "the search by " + per + ", which stops at the first record after the typed text, may never find it");
        // Relies on ArticlesByCategory having filled and sealed the article codes.
        if (!chiavi_.articoli.Contains(a.codice))
            p.Add(n, "field 1 (article code)", Quoted(a.codice) + " is not in art-x-cat1.txt",
                  "the search finds it, no brand and category list shows it");
        articleNumbers(p, n, c);
    });
}

void RecordFilesCheck::Discounts()
{
    read("sconti.txt", [&](FileProblems& p, std::string_view riga, std::size_t n) {
        const RecordFields c(riga);
        const CustomerDiscount d = DiscountFromRecord(c);
        p.FieldCount(n, riga, c, kCampiSconto);
        // The customer is looked up trimmed, against the codes of both customer files.
        if (!chiavi_.clienti.contains(trimmed(d.cliente)))
            p.Add(n, "field 1 (customer)", Quoted(d.cliente) + " is no customer of the customer files",
                  "the discount is never applied");
        // An empty brand or category names none and is not checked.
        if (!d.marchio.empty() && !chiavi_.marchi.contains(trimmed(d.marchio)))
            p.Add(n, "field 2 (brand)", Quoted(d.marchio) + " is not in cat1.txt", "the discount is never applied");
        if (!d.categoria.empty() && !chiavi_.categorie.contains(trimmed(d.categoria)))
            p.Add(n, "field 3 (category)", Quoted(d.categoria) + " is not in cat2.txt",
                  "the discount is never applied");
        p.Number(n, 4, "first discount", d.sconti[0], "the first discount reads as 0");
        p.Number(n, 5, "second discount", d.sconti[1], "the second discount reads as 0");
        p.Number(n, 6, "third discount", d.sconti[2], "the third discount reads as 0");
    });
}

void RecordFilesCheck::NetPrices()
{
    // The customer and article of the record above, for the order check.
    std::string clientePrima, articoloPrima;
    bool primo = true;
    read("netti.txt", [&](FileProblems& p, std::string_view riga, std::size_t n) {
        const RecordFields c(riga);
        p.FieldCount(n, riga, c, kCampiNetto);
        if (!chiavi_.clienti.contains(trimmed(c[1])))
            p.Add(n, "field 1 (customer)", Quoted(c[1]) + " is no customer of the customer files",
                  "the net price is never applied");
        // The article is looked up as read, untrimmed.
        if (!chiavi_.articoli.Contains(c[2]))
            p.Add(n, "field 2 (article)", Quoted(c[2]) + " is not in art-x-cat1.txt", "the net price is never applied");
        else if (c[2].size() > kLarghezzaArticoloTabella)
            p.Add(n, "field 2 (article)", Quoted(c[2]) + " is longer than 20 characters",
                  "the search's table keeps 20: the search never applies the net price");
        // The order of the merge: customers as CompareCustomers sorts them, then article codes.
        const int cliente = CompareCustomers(clientePrima, c[1]);
        // Customers in CompareCustomers' order, then articles as raw text; an equal pair is not
        // flagged.
        if (!primo && (cliente > 0 || (cliente == 0 && c[2] < std::string_view(articoloPrima))))
            p.Add(n, "fields 1-2 (customer, article)",
                  Quoted(c[1]) + "/" + Quoted(c[2]) + " sorts before the record above it",
                  "the brand and category list, which walks the net prices in order, may miss them from here on");
        clientePrima.assign(c[1]);
        articoloPrima.assign(c[2]);
        primo = false;
        // What the lookups keep of the net price and its discount.
        const CustomerNetPrice netto = NetFromRecord(c);
        const auto tenuto = [&](std::size_t campo, const char* nome, const std::string& valore, const char* effetto) {
            // A field longer than what is kept is reported, and the number check then reads the
            // kept part, as the lookups do.
            if (c[campo].size() > valore.size())
                p.Add(n, FileProblems::Field(campo, nome),
                      Quoted(c[campo]) + " is longer than " + std::to_string(valore.size()) + " characters",
                      "only its first " + std::to_string(valore.size()) + " are kept: " + Quoted(valore));
            p.Number(n, campo, nome, valore, effetto);
        };
        tenuto(3, "net price", netto.netto, "the net price reads as 0");
        tenuto(4, "net discount", netto.sconto, "the net price's discount reads as 0");
    });
}

void RecordFilesCheck::Colours()
{
    // The colours' reader compares the codes trimmed, and stops at the first after the article's.
    std::string precedente;
    // Marks the first record, which has no record above it to compare with.
    bool primo = true;
    read("codalt.txt", [&](FileProblems& p, std::string_view riga, std::size_t n) {
        const RecordFields c(riga);
        // The article code is trimmed before both the lookup and the order check.
        const std::string articolo = trimmed(ColourFromRecord(c).article);
        p.FieldCount(n, riga, c, kCampiColore);
        if (!chiavi_.articoli.Contains(articolo))
            p.Add(n, "field 1 (article)", Quoted(c[1]) + " is not in art-x-cat1.txt", "the colour is never offered");
        // Only a strict decrease is reported, so an article may have several colour lines in a
        // row.
        if (!primo && articolo < precedente)
            p.Add(n, "field 1 (article)", Quoted(c[1]) + " sorts before the record above it",
                  "the colours' reader stops at the first code after the article's: its colours may never be offered");
        precedente = articolo;
        primo = false;
    });
}
