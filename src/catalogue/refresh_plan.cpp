/*
 * Builds the ordered list of refresh steps: for each catalogue file a wait step followed by its
 * download into the "vetrina/" folder, then, in agent mode only, the customer files and the
 * payments file. In customer mode only the five entries of kFile not marked soloAgente produce
 * steps. Files the showcase reads whole are downloaded through downloadSmall, which caps the
 * accepted host size. The agent code picks between one agent's own customer files and the generic
 * customer file plus, optionally, the per-route files.
 */
#include "catalogue/refresh_plan.h"

#include <array>

#include "catalogue/records.h"
#include "core/text_helpers.h"

namespace {

constexpr std::string_view kCartellaHost = "./web/vetrina-app/";

// One row of the download table: the wait text shown, the host file name, whether only agent mode
// fetches it, and whether the size cap applies.
struct File {
    std::string_view testo;
    std::string_view nome;
    bool soloAgente;
    bool piccolo;  // read whole into the showcase's lists and grid
};

// The array order is the order of the steps; the wait texts count to 12, and the twelfth
// (customers) is added by SyncPlan after this table.
constexpr std::array<File, 11> kFile = {{
    {"1/12 Marchi...", "cat1.txt", false, true},
    {"2/12 Categorie...", "cat2.txt", false, true},
    {"3/12 Categorie per marchio...", "cat1-x-cat2.txt", false, true},
    {"4/12 Marchi per categorie...", "cat2-x-cat1.txt", false, true},
    {"5/12 Immagini vetrina...", "cat-x-img.txt", false, true},
    {"6/12 Articoli per categoria...", "art-x-cat1.txt", true, false},
    {"7/12 Sconti clienti...", "sconti.txt", true, false},
    {"8/12 Netti clienti...", "netti.txt", true, false},
    {"9/12 Colori...", "codalt.txt", true, false},
    {"10/12 Articoli per codice...", "art-x-cod.txt", true, false},
    {"11/12 Articoli per descrizione...", "art-x-des.txt", true, false},
}};

// Fetched only with agent code "*" and the route switch on; names ending in "2.txt" are route
// files and get the size cap.
constexpr std::array<std::string_view, 6> kFilePercorsi = {"cl0011.txt", "cl0012.txt", "cl0021.txt",
                                                           "cl0022.txt", "cl0031.txt", "cl0032.txt"};

SyncStep waitStep(std::string_view testo)
{
    return {SyncStep::StepKind::WaitLoops, std::string(testo), {}, {}, false};
}

SyncStep download(std::string_view nomeHost, std::string_view locale, bool sempre = false)
{
    return {SyncStep::StepKind::Download, {}, std::string(kCartellaHost) + std::string(nomeHost),
            std::string(locale), sempre};
}

// Sets massimo to kFilePiccoloMassimo, so a host copy over 1 MB is not valid and the local copy is
// kept.
SyncStep downloadSmall(std::string_view nomeHost, std::string_view locale)
{
    SyncStep p = download(nomeHost, locale);
    p.massimo = kFilePiccoloMassimo;
    return p;
}

std::string inShowcase(std::string_view nome)
{
    return "vetrina/" + std::string(nome);
}

}  // namespace

std::string AgentInFileNames(std::string_view codAgente)
{
    return AsciiLower(StripSpaces(codAgente));
}

std::vector<SyncStep> SyncPlan(bool agente, std::string_view codAgente,
                                                          bool percorsiPerAgente)
{
    std::vector<SyncStep> passi;
    for (const File& f : kFile) {
        if (f.soloAgente && !agente)
            continue;
        passi.push_back(waitStep(f.testo));
        passi.push_back(f.piccolo ? downloadSmall(f.nome, inShowcase(f.nome)) : download(f.nome, inShowcase(f.nome)));
    }
    if (!agente)
        return passi;

    passi.push_back(waitStep("12/12 Clienti..."));
    // Agent "001" gives "cl0011.txt" as the customer file and "cl0012.txt" as its route file; "*"
    // instead fetches the generic clienti.txt.
    if (codAgente != "*") {
        const std::string a = AgentInFileNames(codAgente);
        passi.push_back({SyncStep::StepKind::Notice,
                         "Scarico clienti agente \"" + std::string(codAgente) + "\", file=\"" + a + "1.txt\"",
                         {},
                         {},
                         false});
        // Always fetched: the agent's first file becomes the customer file.
        passi.push_back(download("cl" + a + "1.txt", "vetrina/clienti.txt", true));
        passi.push_back(downloadSmall("cl" + a + "2.txt", inShowcase("cl" + a + "2.txt")));
    } else {
        passi.push_back(download("clienti.txt", "vetrina/clienti.txt"));
        if (percorsiPerAgente) {
            // The route files ("...2.txt") are read whole; the customer files are not.
            for (std::string_view nome : kFilePercorsi)
                passi.push_back(nome.ends_with("2.txt") ? downloadSmall(nome, inShowcase(nome))
                                                         : download(nome, inShowcase(nome)));
        }
    }
    // Last step in agent mode, size-capped like the other files read whole.
    passi.push_back(downloadSmall("pagamenti.txt", "vetrina/pagamenti.txt"));
    return passi;
}
