/*
 * Builds the route menu, filters a route file by weekday, and splits a menu code into agent and
 * day. It also searches the name-sorted customers' file by prefix and turns customers into list
 * items. The kGiorni table supplies both the menu texts and the headings, so its order is the
 * menu's order.
 */
#include "catalogue/customer_choice.h"

#include "catalogue/article_search.h"
#include "catalogue/records.h"
#include "core/list_limits.h"
#include "core/text_helpers.h"

namespace {

struct Day {
    const char* codice;
    const char* menu;     // the plain menu's text
    const char* agente;   // the per-agent menu's text
    const char* intestazione;
};

constexpr Day kGiorni[] = {
    {"LUN", "Giro del Lunedi", " giro del Lunedi", "Passaggi del Lunedi'"},
    {"MAR", "Giro del Martedi", " giro del Martedi", "Passaggi del Martedi'"},
    {"MER", "Giro del Mercoledi", " giro del Mercoledi", "Passaggi del Mercoledi'"},
    {"GIO", "Giro del Giovedi", " giro del Giovedi", "Passaggi del Giovedi'"},
    {"VEN", "Giro del Venerdi", " giro del Venerdi", "Passaggi del Venerdi'"},
    {"SAB", "Giro del Sabato", " giro del Sabato", "Passaggi del Sabato"},
    {"DOM", "Giro della Domenica", " giro della Domenica", ""},
};

constexpr const char* kAgenti[] = {"001", "002", "003"};

}  // namespace

std::vector<std::string> RoundMenuLines(std::string_view codAgente, int agenti)
{
    std::vector<std::string> righe{"TOT         |Ricerca alfabetica clienti"};
    // A single agent, or a named agent's code, gets the plain menu.
    if (codAgente == "*" && agenti >= 2) {
        for (int a = 0; a < agenti; ++a) {
            // Agents past the third reuse "003". For example, four agents give 001, 002, 003 and
            // 003, making 1 + 28 rows.
            const std::string agente = kAgenti[std::min(a, 2)];
            for (const Day& g : kGiorni)
                righe.push_back(std::string(g.codice) + "/" + agente + "|Agente " + agente + g.agente);
        }
        return righe;
    }
    for (const Day& g : kGiorni)
        righe.push_back(std::string(g.codice) + "   |" + g.menu);
    return righe;
}

std::string AgentRoundsFile(std::string_view agente)
{
    // For example, " 001 " gives "cl0012.txt".
    return "cl" + AsciiLower(StripSpaces(agente)) + "2.txt";
}

std::vector<std::string> CustomersOfTheRound(const std::string& fileGiri, std::string_view giorno)
{
    std::vector<std::string> righe;
    LineReader file(fileGiri, kFilePiccolo);
    RecordFields campi;
    std::string riga;
    const std::string_view tre = giorno.substr(0, 3);
    while (righe.size() < kRigheMassimeElenco && file.NextLine(riga)) {
        campi.Read(riga);
        // Lines with fewer than 6 fields are kept whatever the day.
        if (campi.RecordNumber() < 6 || campi[6].starts_with(tre))
            righe.push_back(riga);
    }
    return righe;
}

ChosenRound RoundFromCode(std::string_view codice)
{
    const std::string c = StripSpaces(codice);
    const std::size_t barra = c.find('/');
    if (barra == std::string::npos)
        return {"001", c};
    return {c.substr(barra + 1), c.substr(0, barra)};
}

std::string RoundHeader(std::string_view giorno)
{
    for (const Day& g : kGiorni) {
        // The match is exact, so the day must be trimmed and upper case.
        if (giorno == g.codice)
            return g.intestazione;
    }
    return {};
}

std::vector<Customer> CercaClientiPerNome(const std::string& fileClienti, std::string_view testo,
                                         std::size_t massimo)
{
    const std::string chiave = MaiuscoloAscii(testo);
    std::vector<Customer> clienti;
    LineReader file(fileClienti);
    RecordFields campi;
    std::string riga;
    while (clienti.size() < massimo && file.NextLine(riga)) {
        campi.Read(riga);
        // A positive result ends the search, which relies on the file being sorted by name. A zero
        // counts as a match.
        const int c = ComparePrefix(campi[1], chiave);
        if (c > 0)
            break;
        if (c == 0)
            clienti.push_back(CustomerFromRecord(campi));
    }
    return clienti;
}

CustomerItem CustomerEntry(const Customer& c)
{
    CustomerItem v;
    v.testo = c.nome;
    if (!TestoVuoto(c.nome2))
        v.testo += " " + StripSpaces(c.nome2);
    // The code is trimmed, so a code written "7   " shows as "(7)".
    v.testo += " (" + StripSpaces(c.codice) + ")";
    v.dettaglio = c.indirizzo;
    if (!TestoVuoto(c.localita))
        v.dettaglio += " " + TownWithoutPostcode(c.localita);
    return v;
}
