/*
 * Turns the numbered fields of a semicolon record into the catalogue's structs. It also holds
 * small text rules for customer codes, towns, route days, payment lines and list rows. Article
 * fields stay views into the record's line, while the other readers copy into owned strings. The
 * two article layouts share one mapper, which differs only in where brand, category, code and the
 * two description parts lie.
 */
#include "catalogue/catalogue_records.h"

#include "core/text_helpers.h"

namespace {

// This copies the field, so the result outlives the record's next Read.
std::string campo(const RecordFields& c, std::size_t n)
{
    return std::string(c[n]);
}

std::string leading(std::string_view testo, std::size_t n)
{
    // The result keeps at most n characters, and substr clamps a shorter text.
    return std::string(testo.substr(0, n));
}

// Where brand, category, code and the description's two parts are; fields
// 6 to 15 (prices, discounts, VAT, stock) are the same in every article file.
struct ArticlePositions {
    std::size_t marchio, categoria, codice, descrizione1, descrizione2;
};

Article article(const RecordFields& c, const ArticlePositions& p)
{
    Article a;
    a.marchio = c[p.marchio];
    a.categoria = c[p.categoria];
    a.codice = c[p.codice];
    a.descrizione1 = c[p.descrizione1];
    a.descrizione2 = c[p.descrizione2];
    // The prices of lists 1-6 are fields 6, 8, 10, 11, 12 and 13. The article discounts for lists
    // 1 and 2 sit between them, in fields 7 and 9.
    a.prices = {c[6], c[8], c[10], c[11], c[12], c[13]};
    a.sconto1 = c[7];
    a.sconto2 = c[9];
    a.iva = c[14];
    a.esistenza = c[15];
    return a;
}

}  // namespace

Article ArticleByCategory(const RecordFields& c)
{
    return article(c, {1, 2, 3, 4, 5});
}

Article ArticleByIndex(const RecordFields& c)
{
    // The index files put the code and the two description parts in fields 1-3, and the brand and
    // category in fields 4-5.
    return article(c, {4, 5, 1, 2, 3});
}

CustomerDiscount DiscountFromRecord(const RecordFields& c)
{
    return {campo(c, 1), campo(c, 2), campo(c, 3), {campo(c, 4), campo(c, 5), campo(c, 6)}};
}

CustomerNetPrice NetFromRecord(const RecordFields& c)
{
    return {campo(c, 1), campo(c, 2), leading(c[3], 10), leading(c[4], 10)};
}

ArticleColour ColourFromRecord(const RecordFields& c)
{
    return {campo(c, 1), campo(c, 3)};
}

Customer CustomerFromRecord(const RecordFields& c)
{
    Customer cl;
    cl.nome = campo(c, 1);
    cl.nome2 = campo(c, 2);
    cl.indirizzo = campo(c, 3);
    cl.localita = campo(c, 4);
    cl.codice = campo(c, 5);
    cl.pagamento = campo(c, 7);
    cl.giro = campo(c, 6);
    const std::string listino = StripSpaces(c[8]);
    // Only a single trimmed digit from 2 to 6 changes the list. For example, " 4 " gives 4, while
    // "1", "7", "12" or a blank leave list 1.
    if (listino.size() == 1 && listino[0] >= '2' && listino[0] <= '6')
        cl.listino = listino[0] - '0';
    return cl;
}

std::optional<Customer> CustomerOfCode(const std::string& fileClienti, std::string_view codice)
{
    // There is no small-file limit here, because the file holds every customer. The same field
    // buffer is reused for each line.
    LineReader file(fileClienti);
    RecordFields campi;
    for (std::string riga; file.NextLine(riga);) {
        campi.Read(riga);
        // Blanks around the code are ignored, so "12" matches a field written "  12".
        if (SameCustomer(campi[5], codice))
            return CustomerFromRecord(campi);
    }
    return std::nullopt;
}

std::string CustomerKey(std::string_view codice)
{
    // For example, " 7 " is trimmed to "7" and padded to "7   ".
    return RiempiSpazi(StripSpaces(codice), 4);
}

namespace {

// Without the blanks around it; no copy, as the merges call it per line.
std::string_view withoutSpaces(std::string_view t)
{
    const std::size_t inizio = t.find_first_not_of(' ');
    if (inizio == std::string_view::npos)
        return {};
    // find_last_not_of cannot be npos here, since a non-blank was already found. For example, " ab
    // " gives start 1 and last 2, which yields "ab".
    return t.substr(inizio, t.find_last_not_of(' ') + 1 - inizio);
}

}  // namespace

bool SameCustomer(std::string_view a, std::string_view b)
{
    return withoutSpaces(a) == withoutSpaces(b);
}

int CompareCustomers(std::string_view a, std::string_view b)
{
    // The sign follows string_view::compare on the trimmed codes.
    return withoutSpaces(a).compare(withoutSpaces(b));
}

std::string TownWithoutPostcode(std::string_view localita)
{
    if (localita.size() < 6)
        return std::string(localita);
    for (const char ch : localita.substr(0, 6)) {
        if (ch != ' ' && (ch < '0' || ch > '9'))
            return std::string(localita);
    }
    // For example, "20100 Milano" has six digits or blanks at its start and gives "Milano". Any
    // letter among the first six characters keeps the text whole.
    return std::string(localita.substr(std::min<std::size_t>(6, localita.size())));
}

std::string RoundDay(std::string_view giro)
{
    static constexpr std::string_view kGiorni[] = {"LUN", "MAR", "MER", "GIO", "VEN", "SAB", "DOM"};
    // substr clamps a shorter route, so "MA" matches no day and gives an empty string.
    const std::string_view giorno = giro.substr(0, 3);
    for (const std::string_view g : kGiorni) {
        if (giorno == g)
            return std::string(g);
    }
    return {};
}

Payment PaymentFromLine(std::string_view riga)
{
    const std::size_t p = riga.find(';');
    if (p == std::string_view::npos)
        return {std::string(riga), {}};
    std::string_view resto = riga.substr(p + 1);
    // For example, "30;Rimessa diretta;" gives code "30" and description "Rimessa diretta". A line
    // without any ";" is all code.
    if (!resto.empty())
        resto.remove_suffix(1);
    return {std::string(riga.substr(0, p)), std::string(resto)};
}

std::string WriteListRow(const ListRow& r)
{
    std::string riga;
    // Every field, the last included, is followed by ";".
    for (const std::string* campo : {&r.codice, &r.prezzo, &r.sconti[0], &r.sconti[1], &r.sconti[2], &r.descrizione1,
                                     &r.descrizione2, &r.iva, &r.esistenza}) {
        riga += *campo;
        riga += ';';
    }
    return riga;
}

ListRow ListRowFromRecord(const RecordFields& c)
{
    // Fields 1 to 9 are read in the order WriteListRow writes its members.
    return {campo(c, 1), campo(c, 2), {campo(c, 3), campo(c, 4), campo(c, 5)}, campo(c, 6), campo(c, 7),
            campo(c, 8), campo(c, 9)};
}
