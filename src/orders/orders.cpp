/*
 * Builds the archive lines and the printable summary of an order from the cart's three files, and
 * reads the archive back: its list of orders, one order returned to cart form, and the archive
 * with or without an order. Every archive line starts with the five header fields, so customer
 * (field 1), date (4) and time (5) identify an order, compared through sameOrder. After the
 * header, an article line fills field 6 onward, a colour line puts its colour in field 7 and
 * quantity in 9, and a note line its text in 7. ComposeOrder writes exactly these shapes and
 * ReopenOrder tells them apart by which of fields 6, 9 and 7 is non-blank.
 */
#include "orders/orders.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "catalogue/catalogue_records.h"
#include "catalogue/prices.h"
#include "catalogue/records.h"
#include "core/file_helpers.h"
#include "core/list_limits.h"
#include "core/text_helpers.h"

namespace {

// Each field is followed by a ";", the last one too: {"A1", "2"} gives "A1;2;".
std::string closed(const std::vector<std::string_view>& campi)
{
    std::string r;
    for (std::string_view c : campi)
        (r += c) += ';';
    return r;
}

std::string orderHeader(const OrderHeader& t)
{
    return closed({t.cliente, t.agente, t.pagamento, t.data, t.ora});
}

// The customer is compared through SameCustomer, while the date and time must match exactly.
bool sameOrder(std::string_view riga, const ArchivedOrder& o)
{
    return SameCustomer(RecordField(riga, 1), o.cliente) && RecordField(riga, 4) == o.data &&
           RecordField(riga, 5) == o.ora;
}

// The record's text after its key, split at the next ";".
std::pair<std::string, std::string> afterKey(std::string_view riga)
{
    // With no ";" at all, find gives npos and npos + 1 wraps to 0, so the whole line is searched;
    // "K;red;3;" yields {"red", "3;"}, the second part keeping everything after the colour.
    const std::string_view resto = riga.substr(std::min(riga.find(';') + 1, riga.size()));
    const std::size_t p = resto.find(';');
    if (p == std::string_view::npos)
        return {};
    return {std::string(resto.substr(0, p)), std::string(resto.substr(p + 1))};
}

std::string amount(const Decimal& d)
{
    return d.Format(0, 2);
}

}  // namespace

std::vector<CustomerPayment> Payments(const std::string& filePagamenti)
{
    std::vector<CustomerPayment> p;
    LineReader lettore(filePagamenti, kFilePiccolo);
    // At most kRigheMassimeElenco terms are read, each line parsed by PaymentFromLine.
    for (std::string r; p.size() < kRigheMassimeElenco && lettore.NextLine(r);) {
        const Payment pag = PaymentFromLine(r);
        p.push_back({pag.codice, pag.descrizione});
    }
    return p;
}

CustomerPayment Pagamento_Cliente(const std::string& fileClienti, const std::string& filePagamenti,
                                   std::string_view codCliente)
{
    const std::optional<Customer> cliente = CustomerOfCode(fileClienti, codCliente);
    // An unknown customer gives an empty code, which can still match a term whose code is empty.
    const std::string codice = cliente ? cliente->pagamento : std::string();
    for (const CustomerPayment& p : Payments(filePagamenti)) {
        // The first term with the code and a non-blank description wins; a match with a blank
        // description is skipped.
        if (p.codice == codice && !TestoVuoto(p.descrizione))
            return p;
    }
    return {};
}

std::optional<ComposedOrder> ComposeOrder(const CartFiles& carrello, const OrderHeader& testata,
                                            const std::string& filePagamenti)
{
    std::vector<std::string> articoli = FileLines(carrello.articoli);
    // A line that names no article (blank, or cut short) is no article line:
    // it would go to headquarters as an order of nothing.
    std::erase_if(articoli, [](const std::string& riga) { return TestoVuoto(RecordField(riga, 1)); });
    if (articoli.empty())
        return std::nullopt;
    const std::vector<std::string> colori = FileLines(carrello.colori);
    const std::vector<std::string> note = FileLines(carrello.note);
    ComposedOrder o;
    std::vector<std::string>& conferma = o.righeConferma;
    conferma.push_back(Riga_Conferma("Codice articolo", "Descrizione", "Qta", "Prezzo", "Sc1", "Sc2", "Sc3"));
    const std::string testa = orderHeader(testata);
    Decimal lordo, sconti, netto;
    RecordFields campi;
    for (const std::string& riga : articoli) {
        // The archive line is the header followed by the cart line unchanged, so every field of
        // the cart goes into the archive and back through ReopenOrder.
        o.righeArchivio.push_back(testa + riga);
        // Fields are 1-based: code 1, description 2, second description 3, quantity 4, price 5,
        // discounts 6 to 8.
        campi.Read(riga);
        const std::string codice(campi[1]);
        const std::string quantita = StripSpaces(campi[4]), prezzo = StripSpaces(campi[5]);
        const std::array<std::string, 3> d{StripSpaces(campi[6]), StripSpaces(campi[7]), StripSpaces(campi[8])};
        conferma.push_back(Riga_Conferma(codice, campi[2], quantita, prezzo, d[0], d[1], d[2]));
        // A number that is none counts as 0 here.
        bool errore = false;
        const Decimal percento = TotalDiscount(DecimalValue(d[0], errore), DecimalValue(d[1], errore),
                                               DecimalValue(d[2], errore));
        const Decimal rigaLorda = DecimalValue(prezzo, errore) * DecimalValue(quantita, errore);
        // Only each line's discount is rounded to the cent, and the net line is the gross less
        // that rounded discount, so the totals always keep lordo minus sconti equal to netto.
        const Decimal sconto = (rigaLorda * percento).Cent();
        lordo = lordo + rigaLorda;
        sconti = sconti + sconto;
        netto = netto + (rigaLorda - sconto);
        // The second description becomes its own summary row under the article; the archive
        // already holds it in the cart line.
        if (!TestoVuoto(campi[3]))
            conferma.push_back(Riga_Conferma("", campi[3], "", "", "", "", ""));
        const std::string chiave = StripSpaces(codice);
        for (const std::string& c : colori) {
            // A colour record belongs to the article whose code equals its key, both trimmed of
            // blanks; every article scans all the colour records.
            if (chiave.empty() || StripSpaces(RecordKey(c)) != chiave)
                continue;
            // A record written before values were kept whole may hold a ";" of its own.
            const auto [grezzo, grezza] = afterKey(c);
            const std::string colore = SafeField(grezzo), qta = SafeField(grezza);
            // Field 6 stays blank, the colour goes in field 7 and the quantity in field 9 after
            // the header, the shape ReopenOrder reads as a colour.
            o.righeArchivio.push_back(testa + closed({"", colore, "", qta, "", "", "", ""}));
            conferma.push_back(Riga_Conferma("", colore, qta, "", "", "", ""));
        }
        for (const std::string& n : note) {
            if (StripSpaces(RecordKey(n)) != chiave)
                continue;
            // The note's text lies between the first ";" and the line's last character:
            // "A12;hello;" gives "hello", while "A12;" gives an empty text.
            const std::size_t inizio = n.find(';') + 1;
            const std::string pezzo =
                SafeField(n.size() > inizio ? n.substr(inizio, n.size() - 1 - inizio) : std::string());
            // The note goes in field 7 with field 9 blank, so ReopenOrder does not take it for a
            // colour.
            o.righeArchivio.push_back(testa + closed({"", pezzo, "", "", "", "", "", ""}));
            conferma.push_back(Riga_Conferma("", pezzo, "", "", "", "", ""));
        }
    }

    // The totals: VAT a flat 22 percent of the net; the total is the net and
    // the VAT as printed, each rounded to the cent once.
    const auto riga = [&](const char* etichetta, const Decimal& valore) {
        conferma.push_back(Riga_Conferma("", etichetta, "", amount(valore), "", "", ""));
    };
    const auto vuota = [&] { conferma.push_back(Riga_Conferma("", "", "", "", "", "", "")); };
    vuota();
    // With no positive discount total, a single taxable row replaces the gross, discount and
    // discounted rows.
    if (!sconti.Positive()) {
        riga("Imponibile:         ", netto);
    } else {
        riga("Imponibile lordo:   ", lordo);
        riga("Sconti:             ", sconti);
        riga("Imponibile scontato:", netto);
    }
    // The net is taken as printed, the VAT is 22 percent of that, itself taken as printed, and the
    // total adds the two: a net of 10.03 gives VAT 2.2066, shown as 2.21, and a total of 12.24.
    const Decimal nettoStampato = *Decimal::FromWord(amount(netto));
    const Decimal iva = *Decimal::FromWord(amount(nettoStampato * *Decimal::FromWord("0.22")));
    riga("IVA:                ", iva);
    riga("TOTALE (EURO):      ", nettoStampato + iva);
    vuota();
    conferma.push_back(Riga_Conferma("", "Pagamento:", "", "", "", "", ""));
    std::string descrizione;
    for (const CustomerPayment& p : Payments(filePagamenti)) {
        // The first term with the header's code gives the description; none leaves a blank row
        // under "Pagamento:".
        if (p.codice == testata.pagamento) {
            descrizione = p.descrizione;
            break;
        }
    }
    conferma.push_back(Riga_Conferma("", descrizione, "", "", "", "", ""));
    return o;
}

std::string FreeTime(const std::string& archivio, std::string_view cliente, std::string_view data,
                      std::string_view ora)
{
    const std::vector<std::string> righe = FileLines(archivio);
    int minuti = 0;
    // A time that is not four characters long or does not begin with a number is returned as
    // given.
    if (ora.size() != 4 || std::sscanf(std::string(ora).c_str(), "%d", &minuti) != 1)
        return std::string(ora);
    // HHMM becomes minutes of the day: "0930" reads as 930, giving 9 × 60 + 30 = 570.
    minuti = minuti / 100 * 60 + minuti % 100;
    // Minutes are tried upward to 23:59, and the first one with no archive line for this customer,
    // day and time is returned; when every one is taken, the original time comes back.
    for (; minuti < 24 * 60; ++minuti) {
        char testo[16];
        std::snprintf(testo, sizeof testo, "%02d%02d", minuti / 60, minuti % 60);
        const ArchivedOrder o{std::string(cliente), std::string(data), testo};
        if (std::none_of(righe.begin(), righe.end(), [&](const std::string& r) { return sameOrder(r, o); }))
            return testo;
    }
    return std::string(ora);
}

std::vector<std::string> ArchiveWithOrder(const std::string& archivio, const std::vector<std::string>& righe,
                                           bool soloQuesto, const std::optional<ArchivedOrder>& sostituisce)
{
    std::vector<std::string> tutte;
    // One order at a time, the archive becomes this order alone; otherwise the lines matching
    // `sostituisce` are dropped wherever they stand and the new order goes at the end.
    if (!soloQuesto) {
        tutte = FileLines(archivio);
        if (sostituisce)
            std::erase_if(tutte, [&](const std::string& r) { return sameOrder(r, *sostituisce); });
    }
    tutte.insert(tutte.end(), righe.begin(), righe.end());
    return tutte;
}

std::vector<std::string> ArchiveWithoutOrder(const std::string& archivio, const ArchivedOrder& ordine)
{
    std::vector<std::string> righe = FileLines(archivio);
    std::erase_if(righe, [&](const std::string& r) { return sameOrder(r, ordine); });
    return righe;
}

std::vector<ArchivedOrder> ListOrders(const std::string& archivio)
{
    std::vector<ArchivedOrder> ordini;
    for (const std::string& r : FileLines(archivio)) {
        // A new entry starts whenever field 1, 4 or 5 differs exactly from the previous line's, so
        // an order is listed once only while its lines stay together.
        ArchivedOrder o{std::string(RecordField(r, 1)), std::string(RecordField(r, 4)),
                           std::string(RecordField(r, 5))};
        if (ordini.empty() || ordini.back().cliente != o.cliente || ordini.back().data != o.data ||
            ordini.back().ora != o.ora)
            ordini.push_back(std::move(o));
    }
    return ordini;
}

std::optional<ReopenedCart> ReopenOrder(const std::string& archivio, const ArchivedOrder& ordine)
{
    ReopenedCart c;
    bool trovato = false;
    std::string article;
    RecordFields campi;
    for (const std::string& r : FileLines(archivio)) {
        if (!sameOrder(r, ordine))
            continue;
        trovato = true;
        campi.Read(r);
        // A non-blank field 6 makes an article line; otherwise a non-blank field 9 makes a colour,
        // and otherwise a non-blank field 7 a note; any other line is dropped.
        if (!TestoVuoto(campi[6])) {
            article = std::string(campi[6]);
            std::vector<std::string_view> campiArticolo;
            // The article line is rebuilt from field 6 to the last field, each followed by ";",
            // giving back the cart line ComposeOrder appended.
            for (std::size_t i = 6; i <= campi.RecordNumber(); ++i)
                campiArticolo.push_back(campi[i]);
            c.articoli.push_back(closed(campiArticolo));
        } else if (!TestoVuoto(campi[9])) {
            // Colours and notes take the code of the last article line before them, the order in
            // which ComposeOrder wrote them; one with no article before it gets an empty key.
            c.colori.push_back(article + ";" + std::string(campi[7]) + ";" + std::string(campi[9]));
        } else if (!TestoVuoto(campi[7])) {
            c.note.push_back(article + ";" + std::string(campi[7]) + ";");
        }
    }
    // An order found but with no article line counts as not there.
    if (!trovato || c.articoli.empty())
        return std::nullopt;
    return c;
}

std::optional<ArchivedOrder> CurrentOrder(const std::string& file)
{
    LineReader lettore(file);
    std::string r;
    // Only a first line of exactly 11 characters is read, the date from its first six and the time
    // from its last four; the customer stays empty.
    if (!lettore.NextLine(r) || r.size() != 11)
        return std::nullopt;
    return ArchivedOrder{std::string(), r.substr(0, 6), r.substr(7, 4)};
}

std::string Nome_Cliente(const std::string& fileClienti, std::string_view codice)
{
    const std::optional<Customer> cliente = CustomerOfCode(fileClienti, codice);
    return cliente ? cliente->nome : std::string(codice);
}
