#include "catalogue/article_lists.h"

#include <array>
#include <cstring>
#include <map>

#include "catalogue/article_search.h"
#include "catalogue/records.h"
#include "core/text_helpers.h"

namespace {

// Whether a shown discount reads as a number other than 0 (a chain such as
// "10+5 scc" reads as none). Lists show few different discounts: each is
// read once.
class DiscountsToShow {
public:
    bool Show(std::string_view mostrato)
    {
        if (mostrato.empty())
            return false;
        const auto noto = letti_.find(mostrato);
        if (noto != letti_.end())
            return noto->second;
        bool errore = false;
        const bool mostra = !DecimalValue(mostrato, errore).Zero() && !errore;
        letti_.emplace(std::string(mostrato), mostra);
        return mostra;
    }

private:
    std::map<std::string, bool, std::less<>> letti_;
};

// Stock, VAT and the other price lists, as the session asks for them.
void addExtra(std::string& dettaglio, const Article& a, const SessionFlags& flag)
{
    if (flag.Active(6))
        (dettaglio += " Esi=") += a.esistenza;
    if (flag.Active(7))
        (dettaglio += " IVA=") += a.iva;
    bool altri = false;
    for (int f = 13; f <= 17; ++f)
        altri = altri || flag.Active(f);
    if (!altri)
        return;
    dettaglio += ' ';
    for (int f = 13; f <= 17; ++f) {
        if (!flag.Active(f))
            continue;
        const std::string_view prezzo = a.prices[static_cast<std::size_t>(f - 12)];  // lists 2 to 6
        (dettaglio += TestoVuoto(prezzo) ? std::string_view("0") : prezzo) += ' ';
    }
}

// Price and discounts in force, and the discount shown (views into the
// article's line or the customer's terms).
struct Offer {
    std::string_view prezzo;
    std::array<std::string_view, 3> sconti;
    std::string_view mostrato;
    std::string_view dopoMostrato;  // " net" or " Net" after a net price's discount
};

// The row of "tmpgrid.txt": each field closed by ";".
std::string tmpgridLine(std::initializer_list<std::string_view> campi)
{
    std::string r;
    r.reserve(128);
    for (std::string_view c : campi)
        (r += c) += ';';
    return r;
}

ArticleItem itemAt(const Article& a, const Offer& o, bool conDescrizione2, const SessionFlags& flag,
                  DiscountsToShow& sconti)
{
    ArticleItem v;
    v.testo.reserve(a.descrizione1.size() + a.descrizione2.size());
    v.testo += a.descrizione1;
    if (conDescrizione2)
        v.testo += a.descrizione2;
    v.dettaglio.reserve(96);
    ((v.dettaglio += a.codice) += ' ') += o.prezzo;
    if (sconti.Show(o.mostrato))
        ((v.dettaglio += " Sc% ") += o.mostrato) += o.dopoMostrato;
    addExtra(v.dettaglio, a, flag);
    v.codice = a.codice;
    v.riga = tmpgridLine({a.codice, o.prezzo, o.sconti[0], o.sconti[1], o.sconti[2], a.descrizione1,
                          conDescrizione2 ? a.descrizione2 : std::string_view(),
                          flag.Active(7) ? a.iva : std::string_view(),
                          flag.Active(6) ? a.esistenza : std::string_view()});
    return v;
}

// The lines of a file that begin with `inizio`, in file order, without their
// ends. Lines are found with memchr and only their first bytes compared: the
// other lines cost no more than a look at their bytes.
template <typename F>
void linesStartingWith(const std::string& percorso, std::string_view inizio, F&& f)
{
    LineBlocks(percorso, [&](std::string_view blocco) {
        const char* p = blocco.data();
        const char* limite = p + blocco.size();
        while (p < limite) {
            const auto* a = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(limite - p)));
            const char* fine = a ? a : limite;
            std::string_view riga(p, static_cast<std::size_t>(fine - p));
            if (riga.starts_with(inizio)) {
                if (!riga.empty() && riga.back() == '\r')
                    riga.remove_suffix(1);
                f(riga);
            }
            p = fine + 1;
        }
    });
}

}  // namespace

std::vector<ArticleItem> PairArticles(const ArticleFiles& file, const CustomerPrices& cliente,
                                              std::string_view marchio, std::string_view categoria)
{
    std::vector<ArticleItem> voci;
    // A field holds no ";" nor line end: such a code names no record.
    const auto valido = [](std::string_view codice) { return codice.find_first_of(";\r\n") == std::string_view::npos; };
    if (!valido(marchio) || !valido(categoria))
        return voci;
    // A record whose three discounts are blank gives no discount text, and
    // then no customer discount: the article's applies.
    std::optional<DiscountsInForce> scontoCliente;
    if (const auto d = DiscountForBrandCategory(file.sconti, cliente.codCliente, marchio, categoria)) {
        if (DiscountsInForce s = CustomerDiscounts((*d)[0], (*d)[1], (*d)[2]); !s.testo.empty())
            scontoCliente = std::move(s);
    }
    CercaPrezzoNetto netti(file.netti, cliente.codCliente);
    DiscountsToShow sconti;
    RecordFields campi;
    const std::string inizio = std::string(marchio) + ";" + std::string(categoria) + ";";
    linesStartingWith(file.perCategoria, inizio, [&](std::string_view linea) {
        campi.Read(linea);
        const Article a = ArticleByCategory(campi);
        const ListPrice listino = PriceForList(a, cliente.listino);
        Offer o{listino.prezzo, {listino.sconto, {}, {}}, listino.sconto, {}};
        if (scontoCliente) {
            const auto& d = scontoCliente->sconti;
            o = {listino.prezzo, {d[0], d[1], d[2]}, scontoCliente->testo, {}};
        }
        const std::optional<NetPrice> netto = netti.Find(a.codice);
        if (netto)
            o = {netto->prezzo, {netto->sconto, {}, {}}, netto->sconto, " net"};
        voci.push_back(itemAt(a, o, true, cliente.flag, sconti));
    });
    return voci;
}

std::vector<ArticleItem> SearchedArticles(const std::string& file, bool ordinato, const SearchRequest& richiesta,
                                          const CustomerPrices& cliente)
{
    const int campo = richiesta.tipo == 2 ? 2 : 1;
    const std::vector<std::string> righe =
        ordinato ? FindInSortedFile(file, campo, richiesta.testo, richiesta.soloNetti ? 0 : richiesta.massimo)
                 : FindSequentially(file, campo, richiesta.testo, richiesta.soloNetti ? 0 : richiesta.massimo);
    static const std::vector<DiscountItem> nessuna;
    const std::vector<DiscountItem>& tabella = cliente.tabella ? *cliente.tabella : nessuna;
    std::vector<ArticleItem> voci;
    DiscountsToShow mostra;
    RecordFields campi;
    for (const std::string& linea : righe) {
        campi.Read(linea);
        const Article a = ArticleByIndex(campi);
        const ArticleDiscounts s = ScontiArticolo(tabella, a.codice, a.marchio, a.categoria);
        if (richiesta.soloNetti && !s.netto)
            continue;
        const ListPrice listino = PriceForList(a, cliente.listino);
        const auto& d = s.sconti.sconti;
        Offer o{listino.prezzo, {d[0], d[1], d[2]}, s.sconti.testo, {}};
        if (s.netto) {
            // A net price replaces the list price and every discount: the row
            // carries its own discount alone, as the brand and category list does.
            o = {s.netto->prezzo, {s.netto->sconto, {}, {}}, s.netto->sconto, " Net"};
        } else if (s.sconti.testo.empty()) {
            o = {listino.prezzo, {listino.sconto, {}, {}}, listino.sconto, {}};
        }
        voci.push_back(itemAt(a, o, false, cliente.flag, mostra));
        if (richiesta.soloNetti && richiesta.massimo != 0 && voci.size() >= richiesta.massimo)
            break;
    }
    return voci;
}

CartList CartArticles(const std::string& fileCarrello, const SessionFlags& flag)
{
    CartList e;
    std::vector<CartLine> numeri;
    LineReader file(fileCarrello);
    std::string linea;
    RecordFields c;
    while (file.NextLine(linea)) {
        c.Read(linea);
        const std::string_view codice = c[1], prezzo = c[5], quantita = c[4];
        std::string sconti(c[6]);
        for (std::string_view d : {c[7], c[8]}) {
            if (!d.empty())
                (sconti += "+") += d;
        }
        ArticleItem v;
        v.testo = std::string(c[2]) + std::string(c[3]);
        v.dettaglio = std::string(codice) + " " + std::string(quantita) + " PZ " + std::string(prezzo);
        if (!TestoVuoto(sconti))
            v.dettaglio += " Sc% " + sconti;
        // Lines put in from the detail carry no VAT: nothing to show then.
        if (flag.Active(7) && !TestoVuoto(c[9]))
            v.dettaglio += " IVA=" + std::string(c[9]);
        v.codice = codice;
        v.riga = tmpgridLine({codice, prezzo, c[6], c[7], c[8], c[2], c[3], c[9], {}});
        numeri.push_back({std::string(prezzo), {std::string(c[6]), std::string(c[7]), std::string(c[8])},
                          std::string(quantita)});
        e.articoli.push_back(std::move(v));
    }
    e.totali = ComputeCartTotals(numeri);
    return e;
}
