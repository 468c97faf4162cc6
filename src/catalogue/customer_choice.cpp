#include "catalogue/customer_choice.h"

#include "catalogue/article_search.h"
#include "catalogue/records.h"
#include "core/list_limits.h"
#include "core/text_helpers.h"

namespace {

struct Giorno {
    const char* codice;
    const char* menu;     // the plain menu's text
    const char* agente;   // the per-agent menu's text
    const char* intestazione;
};

constexpr Giorno kGiorni[] = {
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

std::vector<std::string> RigheMenuGiri(std::string_view codAgente, int agenti)
{
    std::vector<std::string> righe{"TOT         |Ricerca alfabetica clienti"};
    if (codAgente == "*" && agenti >= 2) {
        for (int a = 0; a < agenti; ++a) {
            const std::string agente = kAgenti[std::min(a, 2)];
            for (const Giorno& g : kGiorni)
                righe.push_back(std::string(g.codice) + "/" + agente + "|Agente " + agente + g.agente);
        }
        return righe;
    }
    for (const Giorno& g : kGiorni)
        righe.push_back(std::string(g.codice) + "   |" + g.menu);
    return righe;
}

std::string FileGiriAgente(std::string_view agente)
{
    return "cl" + MinuscoloAscii(TogliSpazi(agente)) + "2.txt";
}

std::vector<std::string> ClientiDelGiro(const std::string& fileGiri, std::string_view giorno)
{
    std::vector<std::string> righe;
    LettoreRighe file(fileGiri, kFilePiccolo);
    CampiRecord campi;
    std::string riga;
    const std::string_view tre = giorno.substr(0, 3);
    while (righe.size() < kRigheMassimeElenco && file.Prossima(riga)) {
        campi.Leggi(riga);
        if (campi.Numero() < 6 || campi[6].starts_with(tre))
            righe.push_back(riga);
    }
    return righe;
}

GiroScelto GiroDaCodice(std::string_view codice)
{
    const std::string c = TogliSpazi(codice);
    const std::size_t barra = c.find('/');
    if (barra == std::string::npos)
        return {"001", c};
    return {c.substr(barra + 1), c.substr(0, barra)};
}

std::string IntestazioneGiro(std::string_view giorno)
{
    for (const Giorno& g : kGiorni) {
        if (giorno == g.codice)
            return g.intestazione;
    }
    return {};
}

std::vector<Cliente> CercaClientiPerNome(const std::string& fileClienti, std::string_view testo,
                                         std::size_t massimo)
{
    const std::string chiave = MaiuscoloAscii(testo);
    std::vector<Cliente> clienti;
    LettoreRighe file(fileClienti);
    CampiRecord campi;
    std::string riga;
    while (clienti.size() < massimo && file.Prossima(riga)) {
        campi.Leggi(riga);
        const int c = ConfrontaPrefisso(campi[1], chiave);
        if (c > 0)
            break;
        if (c == 0)
            clienti.push_back(ClienteDaRecord(campi));
    }
    return clienti;
}

VoceCliente VoceDelCliente(const Cliente& c)
{
    VoceCliente v;
    v.testo = c.nome;
    if (!TestoVuoto(c.nome2))
        v.testo += " " + TogliSpazi(c.nome2);
    v.testo += " (" + TogliSpazi(c.codice) + ")";
    v.dettaglio = c.indirizzo;
    if (!TestoVuoto(c.localita))
        v.dettaglio += " " + LocalitaSenzaCap(c.localita);
    return v;
}
