// The catalogue's files from any bytes: the line reader agrees with the
// plain rule (LF or CR LF ends a line, a last line without an end counts),
// the blocks of lines cover the file exactly, the two ways of reading a
// semicolon field agree, the binary search finds what the read from the top
// finds, and no code leads a picture path out of its folder. Every reader
// gets the same bytes, as the semicolon and the fixed-column files.
#include <fuzzer/FuzzedDataProvider.h>

#include "catalogue/article_lists.h"
#include "catalogue/article_search.h"
#include "catalogue/catalogue_files.h"
#include "catalogue/catalogue_records.h"
#include "catalogue/customer_choice.h"
#include "catalogue/picture_download.h"
#include "catalogue/prices.h"
#include "catalogue/records.h"
#include "catalogue/session.h"
#include "fuzz/fuzz_support.h"

namespace {

// The lines as the rule gives them.
std::vector<std::string> RigheAttese(std::string_view testo)
{
    std::vector<std::string> righe;
    std::size_t inizio = 0;
    while (inizio < testo.size()) {
        const std::size_t fine = std::min(testo.find('\n', inizio), testo.size());
        std::string riga(testo.substr(inizio, fine - inizio));
        if (!riga.empty() && riga.back() == '\r')
            riga.pop_back();
        righe.push_back(std::move(riga));
        inizio = fine + 1;
    }
    return righe;
}

void PercorsoSicuro(const std::optional<std::string>& percorso, std::string_view cartella)
{
    if (!percorso)
        return;
    FUZZ_CHECK(percorso->starts_with(cartella));
    // No step of the path climbs out of the folder.
    for (std::size_t inizio = 0; inizio <= percorso->size();) {
        const std::size_t fine = std::min(percorso->find_first_of("/\\", inizio), percorso->size());
        FUZZ_CHECK(percorso->compare(inizio, fine - inizio, "..") != 0);
        inizio = fine + 1;
    }
}

void Righe(const std::string& file, const std::string& testo)
{
    FUZZ_CHECK(RigheDelFile(file) == RigheAttese(testo));
    std::string riunito;
    BlocchiDiRighe(file, [&](std::string_view blocco) {
        FUZZ_CHECK(!blocco.empty());
        FUZZ_CHECK(riunito.empty() || riunito.back() == '\n');
        riunito += blocco;
    });
    FUZZ_CHECK(riunito == testo);
}

void Record(std::string_view riga)
{
    const CampiRecord campi(riga);
    for (std::size_t n = 0; n <= campi.Numero() + 1; ++n)
        FUZZ_CHECK(CampoRecord(riga, n) == campi[n]);
    FUZZ_CHECK(Colonne(riga, 5, 8).size() <= 4);

    const Articolo a = ArticoloPerCategoria(campi);
    ArticoloPerIndice(campi);
    for (int listino = 0; listino <= 7; ++listino)
        PrezzoPerListino(a, listino);
    ScontoDaRecord(campi);
    NettoDaRecord(campi);
    ColoreDaRecord(campi);
    const Cliente c = ClienteDaRecord(campi);
    VoceDelCliente(c);
    LocalitaSenzaCap(riga);
    GiornoDelGiro(riga);
    PagamentoDaRiga(riga);
    const RigaElenco e = RigaElencoDaRecord(campi);
    ScriviRigaElenco(e);
    bool errore = false;
    ValoreNumerico(riga, errore);
    ValoreDecimale(riga, errore);
    // A number read is held exactly: its text reads back as the same value.
    for (std::size_t n = 1; n <= campi.Numero(); ++n)
        if (const std::optional<Decimale> d = Decimale::DaParola(campi[n]))
            FUZZ_CHECK(Decimale::DaParola(d->Testo()) == d);
    CalcolaDettaglio(campi[1], {std::string(campi[2]), std::string(campi[3]), std::string(campi[4])}, campi[5]);
    ScontiDelCliente(campi[1], campi[2], campi[3]);
    PuntoRipresaDaRiga(riga);
    LeggiPrimaRigaSessione(riga);

    PercorsoSicuro(PercorsoImmagineArticolo(campi[1]), "pict/arkb/arti01/app/");
    PercorsoSicuro(PercorsoImmagineArticolo(riga), "pict/arkb/arti01/app/");
    PercorsoSicuro(PercorsoImmagineCella('1', riga), "pict/arkb/tcat01/app/");
    PercorsoSicuro(PercorsoImmagineCella('2', Colonne(riga, 4, 7)), "pict/arkb/tct201/app/");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    FuzzedDataProvider p(dati, n);
    // Blank lines in front, sometimes, to put the input across the reader's
    // 64 KiB buffer edge.
    const std::size_t davanti = p.ConsumeBool() ? 65536 - p.ConsumeIntegralInRange<std::size_t>(0, 64) : 0;
    const std::string chiave = p.ConsumeRandomLengthString(24);
    const int campo = p.ConsumeIntegralInRange(1, 3);
    const std::string testo = std::string(davanti, '\n') + p.ConsumeRemainingBytesAsString();
    const std::string file = fuzz::File("catalogo.txt", testo);

    Righe(file, testo);
    if (davanti > 0)
        return 0;
    for (const std::string& riga : RigheDelFile(file))
        Record(riga);

    LeggiCategorie(file);
    DescrizioneCategoria(file, chiave);
    LeggiIncrocio(file, chiave);
    DescrizioneDaIncrocio(file, chiave);
    for (const CellaVetrina& c : LeggiCelleVetrina(file)) {
        const auto indice = IndiceCella(c.nome);
        FUZZ_CHECK(!indice || (*indice >= 0 && *indice < 18));
        PercorsoSicuro(PercorsoImmagineCella(c.tipo, c.codice), c.tipo == '1' ? "pict/arkb/tcat01/app/"
                                                                               : "pict/arkb/tct201/app/");
    }
    LeggiFileCliente(file);
    LeggiSessione(file);
    FlagSessione flag;
    AzzeraFlagSessione(flag);
    LeggiParametriHost(file, flag);
    ListinoCliente(file, chiave);
    ClientiDelGiro(file, chiave);
    CercaClientiPerNome(file, chiave);
    LeggiRigaTmpgrid(file, chiave);

    // The binary search on a sorted file finds what the read from the top does.
    if (FileOrdinato(file, campo))
        FUZZ_CHECK(CercaInFileOrdinato(file, campo, chiave, 0) == CercaSequenziale(file, campo, chiave, 0));

    const std::vector<VoceSconto> tabella = CaricaScontiCliente(file, file, chiave);
    PrezziCliente cliente{chiave, 1, flag, &tabella};
    ArticoliDellaCoppia({file, file, file}, cliente, chiave, chiave);
    ArticoliCercati(file, false, {campo, chiave, 21, false}, cliente);
    ArticoliDelCarrello(file, flag);
    return 0;
}
