/*
 * Splits host list and table rows into cells, fields and display items, and turns a tapped item
 * back into the code, description and record sent as the answer. Rows split on '|' (table cells on
 * TAB too), and the first field loses any "+IMGART" suffix. ItemFromLine builds "name (code)"
 * texts that ChoiceFromItem parses back through codePosition. The answer builders start each line
 * with FF, join fields with TAB and pass every text through ControlsToBlanks.
 */
#include "screen/host_lists.h"

#include <algorithm>

#include "core/text_helpers.h"

namespace {

constexpr std::string_view kImgArt = "+IMGART";

std::string withoutArticlePictures(std::string_view codice)
{
    // find gives npos when the marker is absent, and min turns that into the whole code:
    // "AB12+IMGART3" gives "AB12", and "AB12" stays as it is.
    return std::string(codice.substr(0, std::min(codice.find(kImgArt), codice.size())));
}

}  // namespace

bool SearchableList(char tipoLista)
{
    return tipoLista == 'A' || tipoLista == 'C' || tipoLista == 'F';
}

int TableColumns(std::string_view tracciato)
{
    // Capped so that at most six columns come out: "A|B|C" counts two bars and gives 3, while
    // seven bars still give 6.
    return 1 + std::min<int>(5, int(std::count(tracciato.begin(), tracciato.end(), '|')));
}

int TableRowHeight(std::string_view tracciato)
{
    return tracciato.size() <= 47 ? 23 : 45;
}

std::vector<std::string> TableRowCells(std::string_view riga)
{
    std::vector<std::string> celle;
    std::string cell;
    for (char c : riga) {
        if (c == '\t' || c == '|') {
            // Only the first cell loses its picture suffix; consecutive separators give empty
            // cells, and a separator at the very end adds no extra cell.
            celle.push_back(celle.empty() ? withoutArticlePictures(cell) : cell);
            cell.clear();
        } else {
            cell += c;
        }
    }
    if (!TestoVuoto(cell))
        celle.push_back(celle.empty() ? withoutArticlePictures(cell) : cell);
    return celle;
}

std::array<std::string, 7> ListRowFields(std::string_view riga)
{
    std::array<std::string, 7> campi;
    std::size_t n = 0;
    std::size_t inizio = 0;
    // Letting inizio equal the size lets a row ending in '|' reach its empty last field, which
    // stays empty; text after the seventh '|' is dropped. "a|b|c" fills three fields and leaves
    // four empty.
    while (n < campi.size() && inizio <= riga.size()) {
        const std::size_t fine = riga.find('|', inizio);
        if (fine == std::string_view::npos) {
            if (!TestoVuoto(riga.substr(inizio)))
                campi[n] = riga.substr(inizio);
            break;
        }
        campi[n++] = riga.substr(inizio, fine - inizio);
        inizio = fine + 1;
    }
    return campi;
}

ListItem ItemFromLine(char tipoLista, std::string_view riga)
{
    std::array<std::string, 7> f = ListRowFields(riga);
    for (std::string& campo : f)
        campo = StripSpaces(campo);
    const std::string codice = withoutArticlePictures(f[0]);
    ListItem v;
    switch (tipoLista) {
    case 'A':
    case 'C':
    case 'F':  // suppliers read like customers
        // With fields C01, Rossi, -, Milano, -, -, 12 the item reads "Rossi (C01)" over "Milano
        // (Rec.12)"; only articles keep the code, for the thumbnail.
        v.testo = f[1] + " (" + codice + ")";
        v.dettaglio = f[3] + "      (Rec." + f[6] + ")";
        if (tipoLista == 'A')
            v.codice = codice;
        break;
    case 'T':
        v.testo = f[1] + " (" + codice + ")";
        break;
    default:
        break;
    }
    return v;
}

namespace {

// Where the item's code sits: inside the last " (" ... ")" that ends the text,
// as the item was built; failing that, after the text's first "(". None when
// the text holds no "(".
struct CodePosition {
    std::size_t aperta;  // the "(" before the code
    std::size_t fine;    // one past the code
};

std::optional<CodePosition> codePosition(std::string_view testo)
{
    if (testo.ends_with(')')) {
        // For "Rossi (C01)" the last " (" is at 5, so aperta is 6 and fine 10: the code is "C01"
        // and the description "Rossi ", its blank kept.
        const std::size_t aperta = testo.rfind(" (");
        if (aperta != std::string_view::npos)
            return CodePosition{aperta + 1, testo.size() - 1};
    }
    const std::size_t aperta = testo.find('(');
    if (aperta == std::string_view::npos)
        return std::nullopt;
    // Without a closing ')' the code runs to the end of the text.
    const std::size_t chiusa = testo.find(')', aperta + 1);
    return CodePosition{aperta, chiusa == std::string_view::npos ? testo.size() : chiusa};
}

// The cart list's totals ("IMPONIBILE...") and the code "(" are no choice.
bool oneChoice(std::string_view codice, std::string_view testo)
{
    return !codice.starts_with("IMPONIBILE") && codice != "(" && !testo.starts_with("IMPONIBILE");
}

}  // namespace

std::optional<ItemChoice> ChoiceFromItem(std::string_view testo, std::string_view dettaglio)
{
    ItemChoice s;
    s.descrizione = testo;
    const std::optional<CodePosition> p = codePosition(testo);
    if (p) {
        s.codice = testo.substr(p->aperta + 1, p->fine - p->aperta - 1);
        s.descrizione = testo.substr(0, p->aperta);
    }
    // Totals and malformed items are no choice.
    if (!oneChoice(s.codice, testo))
        return std::nullopt;
    if (p && s.codice != "*")
        s.codice = RiempiSpazi(s.codice, 4);
    s.record = "0";
    // Skips the five characters of "(Rec." and takes the first word before ')': "Milano
    // (Rec.12)" gives record "12".
    const std::size_t rec = dettaglio.find("(Rec.");
    if (rec != std::string_view::npos) {
        const std::string_view resto = dettaglio.substr(rec + 5);
        const std::string parola = PrimaParola(resto.substr(0, std::min(resto.find(')'), resto.size())));
        if (!parola.empty())
            s.record = parola;
    }
    return s;
}

std::optional<ItemChoice> ChoiceFromArticle(std::string_view letto, std::string_view testo)
{
    // An empty `letto`, or one starting with a blank, gives an empty code and so no choice.
    std::string codice(letto.substr(0, std::min(letto.find(' '), letto.size())));
    if (codice.empty() || !oneChoice(codice, testo))
        return std::nullopt;
    return ItemChoice{std::move(codice), std::string(testo), "0"};
}

std::string ItemChoiceRow(const ItemChoice& s)
{
    return "\f" + ControlsToBlanks(s.codice) + "\t" + ControlsToBlanks(s.descrizione) + "\t" +
           ControlsToBlanks(s.record);
}

std::string TableChoiceRow(std::string_view colonna0, std::string_view colonna1)
{
    return "\f" + ControlsToBlanks(colonna0) + "\t" + ControlsToBlanks(colonna1) + "\t0";
}

std::string SearchRow(std::string_view testo)
{
    // A search row carries no description and the record -999.
    return "\f" + ControlsToBlanks(testo) + "\t\t-999";
}
