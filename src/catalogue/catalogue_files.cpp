#include "catalogue/catalogue_files.h"

#include "catalogue/records.h"
#include "core/list_limits.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"

namespace {

constexpr std::size_t kLunghezzaIncrocio = 38;
constexpr std::size_t kLunghezzaCella = 8;

std::optional<std::string> percorsoImmagine(std::string_view cartella, std::string_view codice)
{
    const std::string codiceNetto = TogliSpazi(codice);
    if (codiceNetto.empty() || codiceNetto.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos ||
        codiceNetto == "." || codiceNetto == "..")
        return std::nullopt;
    std::string percorso = std::string(cartella) + codiceNetto + ".png";
    if (!NomeRelativoSicuro(percorso))
        return std::nullopt;
    return percorso;
}

}  // namespace

std::string TestoVoce(const VoceCatalogo& v)
{
    return v.descrizione + " (" + v.codice + ")";
}

std::vector<VoceCatalogo> LeggiCategorie(const std::string& percorso)
{
    std::vector<VoceCatalogo> voci;
    LettoreRighe file(percorso, kFilePiccolo);
    std::string riga;
    while (voci.size() < kRigheMassimeElenco && file.Prossima(riga))
        voci.push_back({TogliSpazi(Colonne(riga, 1, 4)), TogliSpazi(Colonne(riga, 5, 34))});
    return voci;
}

std::optional<std::string> DescrizioneCategoria(const std::string& percorso, std::string_view codice)
{
    LettoreRighe file(percorso, kFilePiccolo);
    std::string riga;
    while (file.Prossima(riga)) {
        if (Colonne(riga, 1, 4) == codice)
            return riga.size() > 4 ? riga.substr(4) : std::string();
    }
    return std::nullopt;
}

std::vector<VoceCatalogo> LeggiIncrocio(const std::string& percorso, std::string_view primo)
{
    const std::string chiave = RiempiSpazi(primo, 4);
    std::vector<VoceCatalogo> voci;
    LettoreRighe file(percorso, kFilePiccolo);
    std::string riga;
    while (voci.size() < kRigheMassimeElenco && file.Prossima(riga)) {
        if (riga.size() == kLunghezzaIncrocio && Colonne(riga, 1, 4) == chiave)
            voci.push_back({TogliSpazi(Colonne(riga, 5, 8)), TogliSpazi(Colonne(riga, 9, 38))});
    }
    return voci;
}

std::optional<std::string> DescrizioneDaIncrocio(const std::string& percorso, std::string_view chiave)
{
    LettoreRighe file(percorso, kFilePiccolo);
    std::string riga;
    while (file.Prossima(riga)) {
        if (riga.size() == kLunghezzaIncrocio && Colonne(riga, 5, 8) == chiave)
            return std::string(Colonne(riga, 9, 38));
    }
    return std::nullopt;
}

std::vector<CellaVetrina> LeggiCelleVetrina(const std::string& percorso)
{
    std::vector<CellaVetrina> celle;
    LettoreRighe file(percorso, kFilePiccolo);
    std::string riga;
    while (celle.size() < kRigheMassimeElenco && file.Prossima(riga)) {
        if (riga.size() == kLunghezzaCella)
            celle.push_back({MaiuscoloAscii(Colonne(riga, 1, 2)), riga[2], std::string(Colonne(riga, 4, 7)),
                             riga[7] == 'S'});
    }
    return celle;
}

std::optional<CellaVetrina> UltimaCella(const std::vector<CellaVetrina>& celle, std::string_view nome)
{
    const std::string cercato = MaiuscoloAscii(nome);
    for (auto c = celle.rbegin(); c != celle.rend(); ++c) {
        if (c->nome == cercato)
            return *c;
    }
    return std::nullopt;
}

std::optional<int> IndiceCella(std::string_view nome)
{
    const std::string n = MaiuscoloAscii(nome);
    if (n.size() != 2 || n[0] < 'A' || n[0] > 'F' || n[1] < '1' || n[1] > '3')
        return std::nullopt;
    return (n[0] - 'A') * 3 + (n[1] - '1');
}

std::optional<std::string> PercorsoImmagineCella(char tipo, std::string_view codice)
{
    if (tipo == '1')
        return percorsoImmagine("pict/arkb/tcat01/app/", codice);
    if (tipo == '2')
        return percorsoImmagine("pict/arkb/tct201/app/", codice);
    return std::nullopt;
}

std::optional<std::string> PercorsoImmagineArticolo(std::string_view codice)
{
    return percorsoImmagine("pict/arkb/arti01/app/", codice);
}

ClienteCorrente LeggiFileCliente(const std::string& percorso)
{
    LettoreRighe file(percorso, kFilePiccolo);
    ClienteCorrente c;
    if (!file.Prossima(c.codice) || !file.Prossima(c.nome))
        return {};
    return c;
}

void ScriviFileCliente(const std::string& percorso, const ClienteCorrente& cliente)
{
    ScriviFileAtomico(percorso, cliente.codice + "\r\n" + cliente.nome + "\r\n");
}
