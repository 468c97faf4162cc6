#include "orders/cart_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "catalogue/prices.h"
#include "catalogue/records.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLarghezzaChiave = 15;
constexpr std::size_t kPezzoNota = 30;

bool stessoCodice(std::string_view riga, std::string_view codice)
{
    return TogliSpazi(ChiaveRecord(riga)) == codice;
}

// The lines of the file that are not the article's.
std::vector<std::string> altreRighe(const std::string& file, std::string_view codice)
{
    std::vector<std::string> righe = RigheDelFile(file);
    std::erase_if(righe, [&](const std::string& r) { return stessoCodice(r, codice); });
    return righe;
}

void copia(const std::string& da, const std::string& a)
{
    if (!FileEsiste(da))
        return;
    try {
        CopiaFileAtomica(da, a);
    } catch (const std::exception&) {
        throw ErroreScrittura(a);
    }
}

std::string allineata(std::string_view valore, std::size_t larghezza)
{
    std::string v(valore);
    std::replace(v.begin(), v.end(), ',', '.');
    if (v.size() < larghezza)
        v.insert(0, larghezza - v.size(), ' ');
    return v;
}

}  // namespace

void ScriviRighe(const std::string& file, const std::vector<std::string>& righe)
{
    std::string dati;
    for (const std::string& r : righe)
        (dati += r) += "\r\n";
    try {
        ScriviFileAtomico(file, dati);
    } catch (const std::exception&) {
        throw ErroreScrittura(file);
    }
}

std::string_view ChiaveRecord(std::string_view riga)
{
    const std::size_t p = riga.find(';');
    return p == std::string_view::npos ? std::string_view() : riga.substr(0, p);
}

std::string MettiArticoloInCarrello(const std::string& file, const ArticoloCarrello& a)
{
    std::vector<std::string> righe = RigheDelFile(file);
    const std::string codice = TogliSpazi(a.codice);
    std::string nuova;
    for (const std::string* campo :
         {&codice, &a.descrizione, &a.descrizione2, &a.quantita, &a.prezzo, &a.sconto1, &a.sconto2, &a.sconto3})
        (nuova += *campo) += ';';
    // The article's line, wherever it is (the advanced grid keeps its own
    // order), is replaced; otherwise the new line goes in the codes' order.
    const auto stessa = std::find_if(righe.begin(), righe.end(), [&](const std::string& r) { return stessoCodice(r, codice); });
    if (stessa != righe.end()) {
        *stessa = nuova;
    } else {
        const std::string chiave = RiempiSpazi(codice, kLarghezzaChiave);
        const auto dopo = std::find_if(righe.begin(), righe.end(), [&](const std::string& r) {
            return RiempiSpazi(ChiaveRecord(r), kLarghezzaChiave) >= chiave;
        });
        righe.insert(dopo, nuova);
    }
    ScriviRighe(file, righe);
    return nuova;
}

std::string QuantitaInCarrello(const std::string& file, std::string_view codice)
{
    const std::string c = TogliSpazi(codice);
    LettoreRighe lettore(file);
    for (std::string r; lettore.Prossima(r);) {
        if (stessoCodice(r, c))
            return std::string(CampoRecord(r, 4));
    }
    return {};
}

void Salva_Colori_Articolo(const std::string& file, std::string_view codice, const std::vector<VoceColore>& voci)
{
    const std::string c = TogliSpazi(codice);
    std::vector<std::string> righe = altreRighe(file, c);
    for (const VoceColore& v : voci) {
        bool errore = false;
        const Decimale q = ValoreDecimale(v.dettaglio, errore);
        if (TestoVuoto(v.dettaglio) || errore || !q.Positivo())
            continue;
        righe.push_back(c + ";" + v.testo + ";" + q.Formatta(0, 0));
    }
    ScriviRighe(file, righe);
}

void Salva_Note_Articolo(const std::string& file, std::string_view codice, const std::vector<std::string>& righeNota)
{
    if (righeNota.empty())
        return;
    const std::string c = TogliSpazi(codice);
    std::vector<std::string> righe = altreRighe(file, c);
    for (std::string_view resto : righeNota) {
        while (resto.size() > kPezzoNota) {
            righe.push_back(c + ";" + std::string(resto.substr(0, kPezzoNota)) + ";");
            resto.remove_prefix(kPezzoNota);
        }
        if (!TestoVuoto(resto))
            righe.push_back(c + ";" + std::string(resto) + ";");
    }
    ScriviRighe(file, righe);
}

std::vector<std::string> Leggi_Note_Articolo(const std::string& file, std::string_view codice)
{
    const std::string c = TogliSpazi(codice);
    std::vector<std::string> note;
    LettoreRighe lettore(file);
    for (std::string r; lettore.Prossima(r);) {
        if (!stessoCodice(r, c))
            continue;
        const std::size_t inizio = r.find(';') + 1;
        note.push_back(r.size() > inizio ? r.substr(inizio, r.size() - 1 - inizio) : std::string());
    }
    return note;
}

void Togli_Articolo_Da_File(const std::string& file, std::string_view codice)
{
    const std::vector<std::string> righe = altreRighe(file, TogliSpazi(codice));
    if (righe.empty()) {
        CancellaFileSeEsiste(file);
        return;
    }
    ScriviRighe(file, righe);
}

void Svuota_Carrello(const FileCarrello& f)
{
    for (const std::string* file : {&f.articoli, &f.colori, &f.note})
        CancellaFileSeEsiste(*file);
}

std::string FileCopia(const std::string& file)
{
    const std::size_t punto = file.rfind('.');
    return (punto == std::string::npos ? file : file.substr(0, punto)) + ".bak";
}

void Salva_Copia_Carrello(const FileCarrello& f)
{
    for (const std::string* file : {&f.articoli, &f.colori, &f.note})
        CancellaFileSeEsiste(FileCopia(*file));
    for (const std::string* file : {&f.articoli, &f.colori, &f.note})
        copia(*file, FileCopia(*file));
}

void Ripristina_Copia_Carrello(const FileCarrello& f)
{
    for (const std::string* file : {&f.articoli, &f.colori, &f.note})
        copia(FileCopia(*file), *file);
}

std::vector<VoceColore> ColoriDellArticolo(const std::string& fileCodalt, const std::string& fileColori,
                                       std::string_view codice, bool conQuantita)
{
    const std::string c = TogliSpazi(codice);
    // The cart's colour records of the article: colour and quantity.
    std::vector<std::pair<std::string, std::string>> nelCarrello;
    if (conQuantita) {
        LettoreRighe lettore(fileColori);
        for (std::string r; lettore.Prossima(r);) {
            if (!stessoCodice(r, c))
                continue;
            const std::string resto = r.substr(r.find(';') + 1);
            const std::size_t p = resto.find(';');
            nelCarrello.emplace_back(resto.substr(0, p), p == std::string::npos ? "" : resto.substr(p + 1));
        }
    }
    const auto quantita = [&](std::string_view colore) {
        for (const auto& [testo, q] : nelCarrello) {
            if (testo == colore) {
                bool errore = false;
                return QuantitaColore(ValoreDecimale(q, errore), false);
            }
        }
        return std::string();
    };
    std::vector<VoceColore> voci;
    LettoreRighe lettore(fileCodalt);
    CampiRecord campi;
    for (std::string r; lettore.Prossima(r);) {
        campi.Leggi(r);
        const std::string articolo = TogliSpazi(campi[1]);
        if (articolo > c)
            break;
        if (articolo == c && !TestoVuoto(campi[3]))
            voci.push_back({std::string(campi[3]), conQuantita ? quantita(campi[3]) : std::string()});
    }
    for (const auto& [testo, q] : nelCarrello) {
        if (testo.starts_with("*NEW* "))
            voci.push_back({testo, quantita(testo)});
    }
    return voci;
}

std::string QuantitaColore(const Decimale& quantita, bool vuotoSeZero)
{
    if (vuotoSeZero && !quantita.Positivo())
        return {};
    return quantita.Formatta(4, 0);
}

std::string SommaQuantitaColori(const std::vector<VoceColore>& voci)
{
    Decimale somma;
    for (const VoceColore& v : voci) {
        bool errore = false;
        if (!TestoVuoto(v.dettaglio))
            somma = somma + ValoreDecimale(v.dettaglio, errore);
    }
    return somma.Positivo() ? somma.Formatta(0, 0) : std::string();
}

long Conta_Righe_Ordini(const std::string& file)
{
    long n = 0;
    LettoreRighe lettore(file);
    for (std::string r; lettore.Prossima(r);)
        ++n;
    return n;
}

bool Elimina_Ordine_Da_Archivio(const std::string& archivio, const std::string& copiaLavoro,
                                const std::string& copiaPrecedente, std::string_view cliente, std::string_view data,
                                std::string_view ora)
{
    std::vector<std::string> righe = RigheDelFile(archivio);
    std::erase_if(righe, [&](const std::string& r) {
        return CampoRecord(r, 1) == cliente && CampoRecord(r, 4) == data && CampoRecord(r, 5) == ora;
    });
    ScriviRighe(copiaLavoro, righe);
    // The archive before stays as its copy; the new one takes its place in
    // one step, so that there is never a moment without an archive.
    CancellaFileSeEsiste(copiaPrecedente);
    try {
        if (FileEsiste(archivio))
            CopiaFileAtomica(archivio, copiaPrecedente);
    } catch (const std::exception&) {
        return false;
    }
    std::error_code ec;
    fs::rename(copiaLavoro, archivio, ec);
    return !ec;
}

std::string OraSistema_HHMM(std::time_t adesso)
{
    std::tm t{};
    localtime_r(&adesso, &t);
    char testo[8];
    std::snprintf(testo, sizeof testo, "%02d%02d", t.tm_hour, t.tm_min);
    return testo;
}

std::string Riga_Conferma(std::string_view codice, std::string_view descrizione, std::string_view quantita,
                          std::string_view prezzo, std::string_view sconto1, std::string_view sconto2,
                          std::string_view sconto3)
{
    std::string r = RiempiSpazi(codice, 15) + ";" + RiempiSpazi(descrizione, 30) + ";";
    const std::pair<std::string_view, std::size_t> colonne[] = {
        {quantita, 6}, {prezzo, 9}, {sconto1, 5}, {sconto2, 5}, {sconto3, 5}};
    for (const auto& [valore, larghezza] : colonne)
        (r += allineata(valore, larghezza)) += ';';
    return r;
}
