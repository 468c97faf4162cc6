/*
 * Turns the catalogue's texts into exact Decimal money. DecimalValue parses, TotalDiscount chains
 * three discounts, and CalcolaDettaglio and ComputeCartTotals compute and format the results, each
 * failing as a whole if any input fails to parse. CaricaScontiCliente loads one customer's
 * sconti.txt and netti.txt records into a table that ScontiArticolo searches.
 * DiscountForBrandCategory and CercaPrezzoNetto read the files directly, the latter walking
 * netti.txt forward only, in step with an ascending list.
 */
#include "catalogue/prices.h"


#include "core/text_helpers.h"

namespace {

std::string toWidth(std::string_view testo, std::size_t larghezza)
{
    // Cuts first, then pads to the width: an 11-character code kept in 10 loses its last
    // character.
    return RiempiSpazi(testo.substr(0, std::min(testo.size(), larghezza)), larghezza);
}

// "10.00" (five characters, ".00" from the third) is written "10".
std::string shorten(std::string_view sconto)
{
    // Only a two-digit whole part is shortened: "5.00" and "100.00" stay as written.
    if (sconto.size() == 5 && sconto.substr(2) == ".00")
        return std::string(sconto.substr(0, 2));
    return std::string(sconto);
}

}  // namespace

Decimal DecimalValue(std::string_view testo, bool& errore)
{
    // A blank text reads as 0 without setting errore.
    if (TestoVuoto(testo))
        return {};
    std::string t(testo);
    // A decimal comma reads as a point: "12,50" becomes "12.50".
    for (char& c : t) {
        if (c == ',')
            c = '.';
    }
    // Only the first word is parsed: "12.50 EUR" reads 12.50.
    const std::string parola = PrimaParola(t);
    if (parola.empty())
        return {};  // as the word "0" reads
    const std::optional<Decimal> valore = Decimal::FromWord(parola);
    if (!valore) {
        errore = true;
        return {};
    }
    return *valore;
}

double ValoreNumerico(std::string_view testo, bool& errore)
{
    return DecimalValue(testo, errore).Double();
}

Decimal TotalDiscount(const Decimal& d1, const Decimal& d2, const Decimal& d3)
{
    const Decimal cento = Decimal::Integer(100);
    // resto is the percentage still undiscounted, and each nonzero discount takes its share of it.
    // For 10 and 5, resto goes 100, 90, 85.5, and the total is 14.5.
    Decimal resto = cento;
    for (const Decimal* d : {&d1, &d2, &d3}) {
        if (!d->Zero())
            resto = resto - (*d * resto).Cent();
    }
    return cento - resto;
}

std::optional<PriceDetail> CalcolaDettaglio(std::string_view prezzo, const std::array<std::string, 3>& sconti,
                                          std::string_view quantita)
{
    bool errore = false;
    const Decimal p = DecimalValue(prezzo, errore);
    const Decimal totale = TotalDiscount(DecimalValue(sconti[0], errore), DecimalValue(sconti[1], errore),
                                         DecimalValue(sconti[2], errore));
    const Decimal q = DecimalValue(quantita, errore);
    // The discounted amount is computed and rounded by Cent before it is subtracted from the
    // price.
    const Decimal netto = p - (p * totale).Cent();
    const Decimal lordo = p * q;
    const Decimal riga = lordo - (lordo * totale).Cent();
    const Decimal iva = FullVat();
    // errore gathers the parse failures of all five texts, so one bad field drops the whole
    // result.
    if (errore || !riga.IsValid() || !netto.IsValid())
        return std::nullopt;
    // VAT is applied after the discount, on the net unit price and on the row.
    return PriceDetail{netto.Format(9, 2), (netto * iva).Format(9, 2), riga.Format(9, 2),
                     (riga * iva).Format(9, 2)};
}

std::optional<CartTotals> ComputeCartTotals(const std::vector<CartLine>& righe)
{
    bool errore = false;
    Decimal lordo, sconti, imponibile, pezzi;
    for (const CartLine& r : righe) {
        const Decimal p = DecimalValue(r.prezzo, errore);
        const Decimal totale = TotalDiscount(DecimalValue(r.sconti[0], errore), DecimalValue(r.sconti[1], errore),
                                             DecimalValue(r.sconti[2], errore));
        const Decimal q = DecimalValue(r.quantita, errore);
        // Each line's discount is computed on its own, so sconti and imponibile are sums of
        // per-line values.
        const Decimal rigaLorda = p * q;
        const Decimal sconto = (rigaLorda * totale).Cent();
        lordo = lordo + rigaLorda;
        sconti = sconti + sconto;
        imponibile = imponibile + (rigaLorda - sconto);
        pezzi = pezzi + q;
    }
    // An empty cart gives all-zero totals and no "lordo" row, since 0 is not positive.
    if (errore || !imponibile.IsValid() || !pezzi.IsValid())
        return std::nullopt;
    CartTotals t;
    t.imponibile = "IMPONIBILE=" + imponibile.Format(0, 2);
    t.dettaglio = "Tot " + pezzi.Format(0, 0) + " Pz Sconti=" + sconti.Format(0, 2);
    t.ivato = "TOT IVATO= " + (imponibile * FullVat()).Format(0, 2);
    if (lordo.Positive())
        t.lordo = "( Imponibile lordo=" + lordo.Format(0, 2) + " )";
    return t;
}

DiscountsInForce CustomerDiscounts(std::string_view d1, std::string_view d2, std::string_view d3)
{
    DiscountsInForce s;
    s.sconti = {shorten(d1), shorten(d2), shorten(d3)};
    // When all three discounts are blank, testo stays empty while sconti still holds the three
    // shortened texts.
    if (TestoVuoto(d1) && TestoVuoto(d2) && TestoVuoto(d3))
        return s;
    // The first discount always opens the text, even as "0". Later ones are added only when
    // neither blank nor "0": "10.00", "5" and "" give "10+5 scc".
    s.testo = s.sconti[0];
    for (const std::string& d : {s.sconti[1], s.sconti[2]}) {
        if (!TestoVuoto(d) && d != "0")
            s.testo += "+" + d;
    }
    s.testo += " scc";
    return s;
}

ListPrice PriceForList(const Article& a, int listino)
{
    // A list outside 1 to 6 falls back to list 1.
    const int l = listino >= 1 && listino <= 6 ? listino : 1;
    const std::string_view sconto = l == 1 ? a.sconto1 : l == 2 ? a.sconto2 : std::string_view();
    return {a.prices[static_cast<std::size_t>(l - 1)], sconto};
}

int ListinoCliente(const std::string& fileClienti, std::string_view codice)
{
    const std::optional<Customer> c = CustomerOfCode(fileClienti, codice);
    // A code with no customer record gets list 1.
    return c ? c->listino : 1;
}

std::vector<DiscountItem> CaricaScontiCliente(const std::string& fileSconti, const std::string& fileNetti,
                                            std::string_view codCliente)
{
    std::vector<DiscountItem> tabella;
    const std::string cliente = StripSpaces(codCliente);
    // A blank code gives an empty table, rather than the records whose customer field is blank.
    if (cliente.empty())
        return tabella;
    std::string riga;
    RecordFields c;
    LineReader sconti(fileSconti);
    while (sconti.NextLine(riga)) {
        c.Read(riga);
        // sconti.txt: field 1 customer, 2 brand, 3 category, 4 to 6 the discounts; the entry's
        // article stays blank.
        if (StripSpaces(c[1]) == cliente)
            tabella.push_back({toWidth("", kLarghezzaArticoloTabella),
                               toWidth(c[2], 10),
                               toWidth(c[3], 10),
                               toWidth("", 10),
                               {toWidth(c[4], 10), toWidth(c[5], 10), toWidth(c[6], 10)}});
    }
    LineReader netti(fileNetti);
    while (netti.NextLine(riga)) {
        c.Read(riga);
        // netti.txt: field 1 customer, 2 article, 3 net price, 4 its discount, kept as the first
        // of the three.
        if (StripSpaces(c[1]) == cliente)
            tabella.push_back({toWidth(c[2], kLarghezzaArticoloTabella),
                               toWidth("", 10),
                               toWidth("", 10),
                               toWidth(c[3], 10),
                               {toWidth(c[4], 10), toWidth("", 10), toWidth("", 10)}});
    }
    return tabella;
}

ArticleDiscounts ScontiArticolo(const std::vector<DiscountItem>& tabella, std::string_view article,
                                  std::string_view marchio, std::string_view categoria)
{
    ArticleDiscounts r;
    std::array<std::string, 3> d;
    bool trovato = false;
    const std::string codice = StripSpaces(article);
    const std::string m = StripSpaces(marchio);
    const std::string cat = StripSpaces(categoria);
    for (const DiscountItem& v : tabella) {
        // Later matches overwrite earlier ones: the last matching entry wins, for the net price
        // and for the discounts alike.
        if (StripSpaces(v.article) == codice) {
            r.netto = NetPrice{v.netto, v.sconti[0]};
            trovato = true;
        }
        // A net price's entry has no brand nor category of its own: it is no
        // discount of the articles whose brand and category are blank.
        const bool sconto = TestoVuoto(v.article);
        // Only entries with a blank article are discounts, and here both brand and category must
        // match, trimmed.
        if (sconto && StripSpaces(v.marchio) == m && StripSpaces(v.categoria) == cat) {
            d = {StripSpaces(v.sconti[0]), StripSpaces(v.sconti[1]), StripSpaces(v.sconti[2])};
            trovato = true;
        }
    }
    // The brand-only fallback runs only when neither a net price nor an exact brand and category
    // entry was found; the last entry of the brand, whatever its category, wins.
    if (!trovato) {
        for (const DiscountItem& v : tabella) {
            if (TestoVuoto(v.article) && StripSpaces(v.marchio) == m)
                d = {StripSpaces(v.sconti[0]), StripSpaces(v.sconti[1]), StripSpaces(v.sconti[2])};
        }
    }
    r.sconti = CustomerDiscounts(d[0], d[1], d[2]);
    return r;
}

std::optional<std::array<std::string, 3>> DiscountForBrandCategory(const std::string& fileSconti,
                                                                      std::string_view codCliente,
                                                                      std::string_view marchio,
                                                                      std::string_view categoria)
{
    LineReader file(fileSconti);
    std::string riga;
    RecordFields c;
    while (file.NextLine(riga)) {
        c.Read(riga);
        // Here the first match wins, and an empty brand or category matches any. The fields are
        // compared as read, untrimmed, so file order decides which entry applies.
        if (SameCustomer(c[1], codCliente) && (c[2].empty() || c[2] == marchio) && (c[3].empty() || c[3] == categoria))
            return std::array<std::string, 3>{std::string(c[4]), std::string(c[5]), std::string(c[6])};
    }
    return std::nullopt;
}

CercaPrezzoNetto::CercaPrezzoNetto(const std::string& fileNetti, std::string codCliente)
    : file_(fileNetti), cliente_(std::move(codCliente))
{
    // Reads the first line ahead; vuoto_ marks a file with no lines, and Find then always answers
    // none.
    vuoto_ = !file_.NextLine(riga_);
    campi_.Read(riga_);
}

std::optional<NetPrice> CercaPrezzoNetto::Find(std::string_view article)
{
    if (vuoto_)
        return std::nullopt;
    // Moves forward while the current record sorts before this customer and article, and never
    // moves back. This relies on netti.txt being sorted by customer and article, and on Find being
    // called with articles in ascending order.
    for (;;) {
        const int cliente = CompareCustomers(campi_[1], cliente_);
        if (cliente > 0 || (cliente == 0 && !(campi_[2] < article)) || ultima_)
            break;
        // The next line is read into a separate string, so at the end of the file riga_ and campi_
        // keep the last record.
        if (!file_.NextLine(prossima_)) {
            ultima_ = true;
            break;
        }
        riga_.swap(prossima_);
        campi_.Read(riga_);
    }
    // The article must equal field 2 exactly, untrimmed.
    if (SameCustomer(campi_[1], cliente_) && campi_[2] == article)
        return NetPrice{toWidth(campi_[3], 10), toWidth(campi_[4], 10)};
    return std::nullopt;
}
