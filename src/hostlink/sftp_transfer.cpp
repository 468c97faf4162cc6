#include "hostlink/sftp_transfer.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <streambuf>
#include <system_error>
#include <unordered_map>

#include "core/text_helpers.h"

namespace fs = std::filesystem;

namespace {

std::int64_t millisecondi(fs::file_time_type t)
{
    const auto sistema = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::milliseconds>(sistema.time_since_epoch()).count();
}

fs::file_time_type dataFile(std::int64_t ms)
{
    const std::chrono::sys_time<std::chrono::milliseconds> sistema{std::chrono::milliseconds(ms)};
    return std::chrono::file_clock::from_sys(sistema);
}

// Writes straight into an open file.
class ScritturaSuFile : public std::streambuf {
public:
    explicit ScritturaSuFile(int descrittore) : descrittore_(descrittore) {}

protected:
    std::streamsize xsputn(const char* dati, std::streamsize quanti) override
    {
        std::streamsize scritti = 0;
        while (scritti < quanti) {
            const ssize_t n = ::write(descrittore_, dati + scritti, static_cast<std::size_t>(quanti - scritti));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            scritti += n;
        }
        return scritti;
    }
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char carattere = traits_type::to_char_type(c);
        return xsputn(&carattere, 1) == 1 ? c : traits_type::eof();
    }

private:
    int descrittore_;
};

// A new file beside `percorso`, under a name of its own, made here and now
// (never an existing name, nor a link): nothing planted under a known name
// can redirect the bytes. The name is short whatever the target's (one near
// the system's limit must still get its temporary file). Its descriptor, or
// -1; `nome` gets its path.
int CreaFileNuovo(const std::string& percorso, std::string& nome)
{
    std::random_device caso;
    const std::string cartella = fs::path(percorso).parent_path().string();
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        char temporaneo[16];
        std::snprintf(temporaneo, sizeof temporaneo, ".part-%08x", static_cast<unsigned>(caso()));
        nome = cartella.empty() ? std::string(temporaneo) : cartella + "/" + temporaneo;
        const int f = ::open(nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (f >= 0 || errno != EEXIST)
            return f;
    }
    return -1;
}

// Whether `interno` is `cartella` or lies below it (both real paths).
bool Sotto(const fs::path& interno, const fs::path& cartella)
{
    const auto [fineCartella, fineInterno] =
        std::mismatch(cartella.begin(), cartella.end(), interno.begin(), interno.end());
    (void)fineInterno;
    return fineCartella == cartella.end();
}

// A download of a batch on its way into its temporary file.
struct Arrivo {
    int descrittore = -1;
    std::string temporaneo;
    std::unique_ptr<ScritturaSuFile> scrittura;
    std::unique_ptr<std::ostream> uscita;
};

// Closes the file; true when everything written reached it.
bool Chiudi(Arrivo& a)
{
    const bool scritto = a.uscita && a.uscita->good();
    a.uscita.reset();
    a.scrittura.reset();
    const bool chiuso = a.descrittore >= 0 && ::close(a.descrittore) == 0;
    a.descrittore = -1;
    return scritto && chiuso;
}

// The downloads not finished yet leave nothing behind, whatever stops them.
struct Arrivi {
    std::map<std::size_t, Arrivo> inCorso;
    ~Arrivi()
    {
        for (auto& [k, a] : inCorso) {
            Chiudi(a);
            std::error_code ec;
            fs::remove(a.temporaneo, ec);
        }
    }
};

using Elenco = std::unordered_map<std::string, VoceCartellaHost>;

// A temporary file of ours (CreaFileNuovo's name): ".part-" and eight hex digits.
bool Temporaneo(const std::string& nome)
{
    return nome.size() == 14 && nome.compare(0, 6, ".part-") == 0 &&
           nome.find_first_not_of("0123456789abcdef", 6) == std::string::npos;
}

// Room for `dimensione` bytes on the file's disk, with some to spare: a file
// that cannot fit is not begun (a huge one would fill the disk first).
bool SpazioPer(int descrittore, std::uint64_t dimensione)
{
    constexpr std::uint64_t kMargine = 16u << 20;
    struct statvfs disco {};
    if (::fstatvfs(descrittore, &disco) != 0)
        return true;  // not known: the writes will tell
    const std::uint64_t libero = static_cast<std::uint64_t>(disco.f_bavail) * disco.f_frsize;
    return libero >= kMargine && dimensione <= libero - kMargine;
}

}  // namespace

Decisione DecidiDaElenco(const VoceCartellaHost* voce, std::int64_t dataLocale)
{
    if (voce == nullptr || !voce->regolare)
        return Decisione::NonTrovato;
    return voce->dataMs == dataLocale ? Decisione::GiaAggiornato : Decisione::DaScaricare;
}

bool TrasferimentoSftp::percorsoHostAmmesso(const std::string& percorsoHost)
{
    if (NomeRelativoSicuro(percorsoHost))
        return true;
    a_.ScriviLog("Refused host path outside the home folder: " + percorsoHost);
    return false;
}

// The name must stay inside the data folder, and so must the place it really
// leads to: a symbolic link inside the folder may point anywhere.
bool TrasferimentoSftp::percorsoLocaleAmmesso(const std::string& percorsoLocale, bool ilFileStesso,
                                              std::map<std::string, bool>* cartelleViste)
{
    const Percorsi& p = percorsi_;
    std::string relativo = percorsoLocale;
    if (p.ModoPercorsi == 2) {
        const std::string cartella = p.CartellaDati + "/";
        relativo = percorsoLocale.compare(0, cartella.size(), cartella) == 0 ? percorsoLocale.substr(cartella.size())
                                                                              : std::string();
    }
    if (!NomeRelativoSicuro(relativo)) {
        a_.ScriviLog("Refused local path outside the data folder: " + percorsoLocale);
        return false;
    }
    // Following a folder's links takes a call per step: a batch of files
    // looks at each folder once.
    const fs::path daVedere = ilFileStesso ? fs::path(percorsoLocale) : fs::path(percorsoLocale).parent_path();
    bool dentro = false;
    if (cartelleViste) {
        const auto [it, nuova] = cartelleViste->try_emplace(daVedere.string());
        if (nuova)
            it->second = dentroCartellaDati(daVedere);
        dentro = it->second;
    } else {
        dentro = dentroCartellaDati(daVedere);
    }
    if (!dentro) {
        a_.ScriviLog("Refused local path leading outside the data folder: " + percorsoLocale);
        return false;
    }
    return true;
}

// The deepest part of the path that exists, with its links followed, lies in
// the data folder; what is still to be made below it stays there, since the
// name holds no "..".
bool TrasferimentoSftp::dentroCartellaDati(const fs::path& percorso) const
{
    std::error_code ec;
    const fs::path dati = fs::canonical(percorsi_.CartellaDati, ec);
    if (ec)
        return false;
    // A name without folders lies in the current folder.
    fs::path esistente = fs::absolute(percorso.empty() ? fs::path(".") : percorso, ec);
    while (!ec && !fs::exists(esistente, ec) && esistente.has_relative_path())
        esistente = esistente.parent_path();
    const fs::path reale = fs::canonical(esistente, ec);
    return !ec && Sotto(reale, dati);
}

void TrasferimentoSftp::ScaricaFile(const std::string& percorsoHost, const std::string& percorsoLocale)
{
    if (!percorsoHostAmmesso(percorsoHost) || !percorsoLocaleAmmesso(percorsoLocale, false))
        throw ErroreSsh("path refused: " + percorsoHost + " -> " + percorsoLocale);
    std::string temporaneo;
    const int descrittore = CreaFileNuovo(percorsoLocale, temporaneo);
    if (descrittore < 0)
        throw ErroreSsh("cannot create a temporary file beside " + percorsoLocale);
    bool chiuso = false;
    try {
        {
            ScritturaSuFile file(descrittore);
            std::ostream uscita(&file);
            t_.Scarica(percorsoHost, uscita);
            const bool scritto = uscita.good();
            chiuso = true;
            if (::close(descrittore) != 0 || !scritto)
                throw ErroreSsh("cannot write " + temporaneo);
        }
        std::error_code ec;
        fs::rename(temporaneo, percorsoLocale, ec);
        if (ec)
            throw ErroreSsh("cannot replace " + percorsoLocale + ": " + ec.message());
    } catch (...) {
        if (!chiuso)
            ::close(descrittore);
        std::error_code ec;
        fs::remove(temporaneo, ec);
        throw;
    }
}

void TrasferimentoSftp::CaricaFile(const std::string& percorsoLocale, const std::string& percorsoHost)
{
    if (!percorsoHostAmmesso(percorsoHost) || !percorsoLocaleAmmesso(percorsoLocale, true))
        throw ErroreSsh("path refused: " + percorsoLocale + " -> " + percorsoHost);
    std::ifstream ingresso(percorsoLocale, std::ios::binary);
    if (!ingresso)
        throw ErroreSsh("cannot open " + percorsoLocale);
    t_.Carica(ingresso, percorsoHost);
}

// A link that is gone answers as a file that is not there: callers need no
// error path of their own, and the log tells what happened.
bool TrasferimentoSftp::ApriFileHost(const std::string& percorsoHost)
{
    if (!percorsoHostAmmesso(percorsoHost))
        return false;
    try {
        return t_.ApriFile(percorsoHost);
    } catch (const ErroreSsh& e) {
        a_.ScriviLog("Error on checking host file " + percorsoHost + ": " + e.what());
        return false;
    }
}

void TrasferimentoSftp::ChiudiFileHost()
{
    t_.ChiudiFile();
}

void TrasferimentoSftp::LeggiDataLocale(const std::string& percorsoLocale)
{
    std::error_code ec;
    const fs::file_time_type t = fs::last_write_time(percorsoLocale, ec);
    DataLocale = ec || !fs::is_regular_file(percorsoLocale, ec) ? kNessunaData : millisecondi(t);
}

bool TrasferimentoSftp::provaric_filehost_diverso()
{
    DataHost = -1;
    DataHost = t_.DataModificaFile();
    return DataHost != DataLocale;
}

// One request per file: a picture folder of thousands of files is checked
// at the pace of the network, not of three round trips each.
std::optional<bool> TrasferimentoSftp::DateDiverse(const std::string& percorsoHost, const std::string& percorsoLocale)
{
    if (!percorsoHostAmmesso(percorsoHost))
        return std::nullopt;
    std::optional<std::int64_t> data;
    try {
        data = t_.DataModifica(percorsoHost);
    } catch (const ErroreSsh& e) {
        a_.ScriviLog("Error on checking host file " + percorsoHost + ": " + e.what());
        return std::nullopt;
    }
    if (!data)
        return std::nullopt;
    LeggiDataLocale(percorsoLocale);
    DataHost = *data;
    return DataHost != DataLocale;
}

void TrasferimentoSftp::Scarica_Se_Diverso(const std::string& percorsoHost, const std::string& percorsoLocale,
                                           const std::string& messaggio)
{
    Scaricato = false;
    GiaAggiornato = false;
    if (!attivo() || !percorsoLocaleAmmesso(percorsoLocale, false))
        return;
    const std::optional<bool> diverso = DateDiverse(percorsoHost, percorsoLocale);
    if (!diverso)
        return;
    if (!*diverso) {
        GiaAggiornato = true;
        return;
    }
    if (!messaggio.empty() && messaggio.find_first_not_of(' ') != std::string::npos)
        a_.MostraAttesa(messaggio);
    CreaPathLocale(percorsoLocale);
    try {
        ScaricaFile(percorsoHost, percorsoLocale);
    } catch (const ErroreFileAssente&) {
        return;  // listed but not readable: as if it were not there
    }
    Scaricato = true;
    std::error_code ec;
    fs::last_write_time(percorsoLocale, dataFile(DataHost), ec);
}

void TrasferimentoSftp::Scarica_File_Da_Host(const std::string& percorsoHost, const std::string& nomeLocale,
                                             bool sempre)
{
    if (!attivo())
        return;
    if (!NomeRelativoSicuro(nomeLocale)) {
        a_.ScriviLog("Refused local path outside the data folder: " + nomeLocale);
        return;
    }
    const std::string percorsoLocale = PathLocale(percorsi_, nomeLocale);
    const std::optional<bool> diverso = DateDiverse(percorsoHost, percorsoLocale);
    if (!diverso || (!*diverso && !sempre))
        return;
    CreaPathLocale(percorsoLocale);
    try {
        ScaricaFile(percorsoHost, percorsoLocale);
    } catch (const ErroreFileAssente&) {
        return;  // listed but not readable: as if it were not there
    }
    // Dated like the host's copy, so that an unchanged file is not fetched again.
    std::error_code ec;
    fs::last_write_time(percorsoLocale, dataFile(DataHost), ec);
}

void TrasferimentoSftp::Carica_File_Su_Host(const std::string& percorsoLocale, const std::string& percorsoHost)
{
    if (attivo())
        CaricaFile(percorsoLocale, percorsoHost);
}

bool TrasferimentoSftp::EsisteFileHost(const std::string& percorsoHost)
{
    if (!ApriFileHost(percorsoHost))
        return false;
    ChiudiFileHost();
    return true;
}

bool TrasferimentoSftp::EsisteFileLocale(const std::string& percorsoLocale)
{
    std::error_code ec;
    return fs::is_regular_file(percorsoLocale, ec);
}

// Every folder of the path is made; the last component is the file's name.
void TrasferimentoSftp::CreaPathLocale(const std::string& percorsoLocale)
{
    std::string cartelle = percorsoLocale;
    for (char& c : cartelle)
        if (c == '\\')
            c = '/';
    const std::size_t ultimo = cartelle.rfind('/');
    if (ultimo == std::string::npos || ultimo == 0)
        return;
    std::error_code ec;
    fs::create_directories(cartelle.substr(0, ultimo), ec);
}

void TrasferimentoSftp::RiattivaSftp(const std::string& indirizzo, const std::string& utente,
                                     const std::string& password)
{
    if (attivo())
        return;
    // A shell at work keeps its connection (and the session with the host
    // program): SFTP is opened on it.
    const bool shellAlLavoro = sessione_.Connessa() && t_.ShellAperta();
    if (!shellAlLavoro && !sessione_.Connetti(indirizzo, utente, password))
        return;
    sessione_.InizializzaSftp(true);
}

// Each host folder listed once, right before its files are decided. A
// folder far larger than what is asked of it (every article's picture, a
// thousand at a time) is not listed whole each time: its files are asked
// after instead, all at once.
std::vector<TrasferimentoSftp::Giudizio> TrasferimentoSftp::giudica(const std::vector<FileDaAggiornare>& files)
{
    std::vector<Giudizio> giudizi(files.size());
    std::map<std::string, std::vector<std::size_t>> perCartella;
    std::map<std::string, bool> cartelleViste;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileDaAggiornare& f = files[i];
        if (!attivo() || !percorsoHostAmmesso(f.percorsoHost) ||
            !percorsoLocaleAmmesso(f.percorsoLocale, false, &cartelleViste))
            continue;
        const std::size_t barra = f.percorsoHost.rfind('/');
        perCartella[barra == std::string::npos ? "." : f.percorsoHost.substr(0, barra)].push_back(i);
    }
    for (const auto& [cartella, indici] : perCartella) {
        const std::size_t massimo = 4 * indici.size() + 1000;
        std::vector<std::optional<VoceCartellaHost>> voci(indici.size());
        try {
            const std::optional<std::vector<VoceCartellaHost>> elenco = t_.ElencaCartella(cartella, massimo);
            if (elenco && elenco->size() > massimo) {
                std::vector<std::string> percorsi;
                for (const std::size_t i : indici)
                    percorsi.push_back(files[i].percorsoHost);
                voci = t_.DescriviFile(percorsi);
            } else if (elenco) {
                Elenco perNome;
                for (const VoceCartellaHost& v : *elenco)
                    perNome.emplace(v.nome, v);
                for (std::size_t k = 0; k < indici.size(); ++k) {
                    const std::string& p = files[indici[k]].percorsoHost;
                    const auto trovata = perNome.find(p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1));
                    if (trovata != perNome.end())
                        voci[k] = trovata->second;
                }
            }
        } catch (const ErroreSsh& e) {
            a_.ScriviLog("Error on listing host folder " + cartella + ": " + e.what());
        }
        for (std::size_t k = 0; k < indici.size(); ++k) {
            LeggiDataLocale(files[indici[k]].percorsoLocale);
            Giudizio& g = giudizi[indici[k]];
            g.decisione = DecidiDaElenco(voci[k] ? &*voci[k] : nullptr, DataLocale);
            if (voci[k])
                g.voce = *voci[k];
        }
    }
    return giudizi;
}

void TrasferimentoSftp::togliTemporanei(const fs::path& cartella)
{
    if (!cartellePulite_.insert(cartella.string()).second)
        return;
    std::error_code ec;
    for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec)) {
        if (Temporaneo(it->path().filename().string()) && it->is_regular_file(ec) && !it->is_symlink(ec))
            fs::remove(it->path(), ec);
    }
}

std::vector<bool> TrasferimentoSftp::DateDiverseInsieme(const std::vector<FileDaAggiornare>& files)
{
    std::vector<bool> diverse;
    for (const Giudizio& g : giudica(files))
        diverse.push_back(g.decisione == Decisione::DaScaricare);
    return diverse;
}

void TrasferimentoSftp::Scarica_Se_Diversi(const std::vector<FileDaAggiornare>& files,
                                           const std::function<bool(std::size_t, EsitoAggiornamento)>& esito,
                                           std::size_t massimo)
{
    std::vector<std::optional<EsitoAggiornamento>> esiti(files.size());
    std::size_t detti = 0;
    bool fermato = false;
    // Told in the list's order: a file waits for those before it.
    const auto riferisci = [&] {
        while (!fermato && detti < files.size() && esiti[detti]) {
            fermato = !esito(detti, *esiti[detti]);
            ++detti;
        }
    };

    const std::vector<Giudizio> giudizi = giudica(files);
    std::vector<std::size_t> daScaricare;
    std::vector<FileDaScaricare> percorsi;
    for (std::size_t i = 0; i < files.size() && daScaricare.size() < massimo; ++i) {
        const Giudizio& g = giudizi[i];
        const bool comunque = files[i].sempre && g.decisione == Decisione::GiaAggiornato;
        if ((g.decisione == Decisione::DaScaricare || comunque) && g.voce.dimensione > files[i].dimensioneMassima) {
            esiti[i] = EsitoAggiornamento::NonValido;
        } else if (g.decisione == Decisione::DaScaricare || comunque) {
            daScaricare.push_back(i);
            percorsi.push_back({files[i].percorsoHost, g.voce.dimensione, g.voce.dataMs});
        } else {
            esiti[i] = g.decisione == Decisione::GiaAggiornato ? EsitoAggiornamento::GiaAggiornato
                                                                : EsitoAggiornamento::NonTrovato;
        }
    }
    riferisci();
    if (fermato || daScaricare.empty())
        return;

    // A run that was killed left its downloads in flight behind: they go
    // before the folder takes new ones.
    for (const std::size_t i : daScaricare)
        togliTemporanei(fs::path(files[i].percorsoLocale).parent_path());

    Arrivi arrivi;
    std::ostream guasto(nullptr);  // takes nothing: a file that could not be made
    std::string primoErrore;
    try {
        t_.ScaricaInsieme(
                percorsi,
                [&](std::size_t k) -> std::ostream& {
                    const std::string& locale = files[daScaricare[k]].percorsoLocale;
                    CreaPathLocale(locale);
                    Arrivo& a = arrivi.inCorso[k];
                    a.descrittore = CreaFileNuovo(locale, a.temporaneo);
                    if (a.descrittore < 0) {
                        arrivi.inCorso.erase(k);  // no file of ours to remove later
                        return guasto;
                    }
                    if (!SpazioPer(a.descrittore, percorsi[k].dimensione)) {
                        return guasto;  // ends as a file that could not be written
                    }
                    a.scrittura = std::make_unique<ScritturaSuFile>(a.descrittore);
                    a.uscita = std::make_unique<std::ostream>(a.scrittura.get());
                    return *a.uscita;
                },
                [&](std::size_t k, const EsitoScarico& e) {
                    const std::size_t i = daScaricare[k];
                    const std::string& locale = files[i].percorsoLocale;
                    bool arrivato = false;
                    // Whether this file cannot be written here, whatever the host sent.
                    bool nonScritto = e.tipo != EsitoScarico::Tipo::Assente;
                    std::string perche = "cannot create a temporary file beside " + locale;
                    if (const auto it = arrivi.inCorso.find(k); it != arrivi.inCorso.end()) {
                        Arrivo a = std::move(it->second);
                        arrivi.inCorso.erase(it);
                        const bool spazio = a.scrittura != nullptr;
                        const bool scritto = Chiudi(a);
                        std::error_code ec;
                        if (e.tipo == EsitoScarico::Tipo::Fatto && scritto)
                            fs::rename(a.temporaneo, locale, ec);
                        arrivato = e.tipo == EsitoScarico::Tipo::Fatto && scritto && !ec;
                        nonScritto = e.tipo != EsitoScarico::Tipo::Assente && (!scritto || ec);
                        perche = !spazio ? "not enough free space for " + std::to_string(percorsi[k].dimensione) +
                                                   " bytes beside " + locale
                                 : !scritto ? "cannot write " + a.temporaneo
                                 : ec       ? "cannot replace " + locale + ": " + ec.message()
                                            : e.messaggio;
                        if (arrivato)
                            fs::last_write_time(locale, dataFile(percorsi[k].dataMs), ec);
                        else
                            fs::remove(a.temporaneo, ec);
                    }
                    if (arrivato) {
                        esiti[i] = EsitoAggiornamento::Scaricato;
                    } else if (e.tipo == EsitoScarico::Tipo::Assente) {
                        esiti[i] = EsitoAggiornamento::NonTrovato;  // listed but not readable
                    } else if (nonScritto) {
                        // A file this folder cannot take (its name, the disk) is
                        // passed over: it would stop every run at the same place.
                        a_.ScriviLog("Cannot write the download of " + files[i].percorsoHost + ": " + perche);
                        esiti[i] = EsitoAggiornamento::NonScritto;
                    } else {
                        // Not landed: nothing after it is told, so whoever keeps a
                        // resume point starts again from this file.
                        a_.ScriviLog("Error on downloading " + files[i].percorsoHost + ": " + perche);
                        if (primoErrore.empty())
                            primoErrore = files[i].percorsoHost + ": " + perche;
                    }
                    riferisci();
                    if (fermato)
                        throw ErroreAttesaAbbandonata("downloads stopped");
                });
    } catch (const ErroreAttesaAbbandonata&) {
        if (!fermato)
            throw;
        return;
    }
    if (!primoErrore.empty())
        throw ErroreSsh("download failed: " + primoErrore);
}
