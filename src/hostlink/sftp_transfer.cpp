#include "hostlink/sftp_transfer.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <streambuf>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "core/text_helpers.h"
#include "hostlink/ordered_outcomes.h"

namespace fs = std::filesystem;

namespace {

std::int64_t toMilliseconds(fs::file_time_type t)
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
class FileWriter : public std::streambuf {
public:
    explicit FileWriter(int descrittore) : descrittore_(descrittore) {}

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
int CreateNewFile(const std::string& percorso, std::string& nome)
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
bool Under(const fs::path& interno, const fs::path& cartella)
{
    const auto [fineCartella, fineInterno] =
        std::mismatch(cartella.begin(), cartella.end(), interno.begin(), interno.end());
    (void)fineInterno;
    return fineCartella == cartella.end();
}

// A download of a batch on its way into its temporary file.
struct Arrival {
    int descrittore = -1;
    std::string temporaneo;
    std::unique_ptr<FileWriter> scrittura;
    std::unique_ptr<std::ostream> uscita;
};

// Closes the file; true when everything written reached it.
bool Close(Arrival& a)
{
    const bool scritto = a.uscita && a.uscita->good();
    a.uscita.reset();
    a.scrittura.reset();
    const bool chiuso = a.descrittore >= 0 && ::close(a.descrittore) == 0;
    a.descrittore = -1;
    return scritto && chiuso;
}

// The downloads not finished yet leave nothing behind, whatever stops them.
struct Arrivals {
    std::map<std::size_t, Arrival> inCorso;
    ~Arrivals()
    {
        for (auto& [k, a] : inCorso) {
            Close(a);
            std::error_code ec;
            fs::remove(a.temporaneo, ec);
        }
    }
};

// The download `k` on its way, taken out of those in flight; none when it
// has no file of ours (one could not be made).
std::optional<Arrival> Take(Arrivals& arrivi, std::size_t k)
{
    const auto it = arrivi.inCorso.find(k);
    if (it == arrivi.inCorso.end())
        return std::nullopt;
    Arrival a = std::move(it->second);
    arrivi.inCorso.erase(it);
    return a;
}

// Opening SFTP on a connection takes three round trips (the channel, the
// subsystem, the greeting): a host that answers them all within this lies
// on the local network.
constexpr std::chrono::milliseconds kHostVicino{10};
// Listings held for the files that follow are of small folders (the
// catalogue's, the grid pictures'), used for no longer than this.
constexpr std::size_t kVociTenutePerCartella = 10000;
constexpr std::chrono::seconds kElencoTenutoPer{10};
// Up to this many files of a folder not listed yet are asked after one by one.
constexpr std::size_t kFileSenzaElenco = 64;
// A whole run's listing of a host folder is kept up to this many entries
// (some 30 MB at most); a larger folder is asked after file by file.
constexpr std::size_t kVociElencoTenuto = 200000;
// A run that lasts keeps its listing this long: a picture changed on the host
// meanwhile would fail its download against an older listing.
constexpr std::chrono::seconds kElencoRinnovato{60};
// A run goes on reading its blocks while fewer files than this wait to be
// told of (the first of them still on its way).
constexpr std::size_t kFileInAttesa = 8192;

// Whether a failed listing concerns its folder alone, rather than the link
// (gone, or given up by the user), which ends the work.
bool FolderError(const SshError& e)
{
    return !dynamic_cast<const ConnectionLostError*>(&e) && !dynamic_cast<const WaitAbandonedError*>(&e);
}

// A temporary file of ours (CreateNewFile's name): ".part-" and eight hex digits.
bool Temporary(const std::string& nome)
{
    return nome.size() == 14 && nome.compare(0, 6, ".part-") == 0 &&
           nome.find_first_not_of("0123456789abcdef", 6) == std::string::npos;
}

// Room for `dimensione` bytes on the file's disk, with some to spare: a file
// that cannot fit is not begun (a huge one would fill the disk first).
bool RoomFor(int descrittore, std::uint64_t dimensione)
{
    constexpr std::uint64_t kMargine = 16u << 20;
    struct statvfs disco {};
    if (::fstatvfs(descrittore, &disco) != 0)
        return true;  // not known: the writes will tell
    const std::uint64_t libero = static_cast<std::uint64_t>(disco.f_bavail) * disco.f_frsize;
    return libero >= kMargine && dimensione <= libero - kMargine;
}

}  // namespace

Decision DecideFromListing(const HostFolderEntry* voce, std::int64_t dataLocale)
{
    if (voce == nullptr || !voce->regolare)
        return Decision::NotFound;
    return voce->dataMs == dataLocale ? Decision::GiaAggiornato : Decision::ToDownload;
}

bool SftpTransfer::hostPathAllowed(const std::string& percorsoHost)
{
    if (SafeRelativeName(percorsoHost))
        return true;
    a_.ScriviLog("Refused host path outside the home folder: " + percorsoHost);
    return false;
}

// The name must stay inside the data folder, and so must the place it really
// leads to: a symbolic link inside the folder may point anywhere.
bool SftpTransfer::localPathAllowed(const std::string& percorsoLocale, bool ilFileStesso,
                                              std::map<std::string, bool>* cartelleViste)
{
    const Paths& p = percorsi_;
    std::string relativo = percorsoLocale;
    if (p.ModoPercorsi == 2) {
        const std::string cartella = p.CartellaDati + "/";
        relativo = percorsoLocale.compare(0, cartella.size(), cartella) == 0 ? percorsoLocale.substr(cartella.size())
                                                                              : std::string();
    }
    if (!SafeRelativeName(relativo)) {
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
            it->second = insideDataFolder(daVedere);
        dentro = it->second;
    } else {
        dentro = insideDataFolder(daVedere);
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
bool SftpTransfer::insideDataFolder(const fs::path& percorso) const
{
    std::error_code ec;
    const fs::path dati = fs::canonical(percorsi_.CartellaDati, ec);
    if (ec)
        return false;
    // A name without folders lies in the current folder.
    fs::path esistente = fs::absolute(percorso.empty() ? fs::path(".") : percorso, ec);
    while (!ec && !fs::exists(esistente, ec) && esistente.has_relative_path())
        esistente = esistente.parent_path();
    const fs::path real = fs::canonical(esistente, ec);
    return !ec && Under(real, dati);
}

void SftpTransfer::ScaricaFile(const std::string& percorsoHost, const std::string& percorsoLocale)
{
    if (!hostPathAllowed(percorsoHost) || !localPathAllowed(percorsoLocale, false))
        throw SshError("path refused: " + percorsoHost + " -> " + percorsoLocale);
    std::string temporaneo;
    const int descrittore = CreateNewFile(percorsoLocale, temporaneo);
    if (descrittore < 0)
        throw SshError("cannot create a temporary file beside " + percorsoLocale);
    bool chiuso = false;
    try {
        {
            FileWriter file(descrittore);
            std::ostream uscita(&file);
            t_.Download(percorsoHost, uscita);
            const bool scritto = uscita.good();
            chiuso = true;
            if (::close(descrittore) != 0 || !scritto)
                throw SshError("cannot write " + temporaneo);
        }
        std::error_code ec;
        fs::rename(temporaneo, percorsoLocale, ec);
        if (ec)
            throw SshError("cannot replace " + percorsoLocale + ": " + ec.message());
    } catch (...) {
        if (!chiuso)
            ::close(descrittore);
        std::error_code ec;
        fs::remove(temporaneo, ec);
        throw;
    }
}

void SftpTransfer::CaricaFile(const std::string& percorsoLocale, const std::string& percorsoHost)
{
    if (!hostPathAllowed(percorsoHost) || !localPathAllowed(percorsoLocale, true))
        throw SshError("path refused: " + percorsoLocale + " -> " + percorsoHost);
    std::ifstream ingresso(percorsoLocale, std::ios::binary);
    if (!ingresso)
        throw SshError("cannot open " + percorsoLocale);
    t_.Load(ingresso, percorsoHost);
}

// A link that is gone answers as a file that is not there: callers need no
// error path of their own, and the log tells what happened.
bool SftpTransfer::ApriFileHost(const std::string& percorsoHost)
{
    if (!hostPathAllowed(percorsoHost))
        return false;
    try {
        return t_.OpenFile(percorsoHost);
    } catch (const SshError& e) {
        a_.ScriviLog("Error on checking host file " + percorsoHost + ": " + e.what());
        return false;
    }
}

void SftpTransfer::ChiudiFileHost()
{
    t_.CloseFile();
}

void SftpTransfer::LeggiDataLocale(const std::string& percorsoLocale)
{
    std::error_code ec;
    const fs::file_time_type t = fs::last_write_time(percorsoLocale, ec);
    DataLocale = ec || !fs::is_regular_file(percorsoLocale, ec) ? kNessunaData : toMilliseconds(t);
}

bool SftpTransfer::provaric_filehost_diverso()
{
    DataHost = -1;
    DataHost = t_.FileModificationTime();
    return DataHost != DataLocale;
}

// One request per file: a picture folder of thousands of files is checked
// at the pace of the network, not of three round trips each.
std::optional<bool> SftpTransfer::DateDiverse(const std::string& percorsoHost, const std::string& percorsoLocale)
{
    if (!hostPathAllowed(percorsoHost))
        return std::nullopt;
    std::optional<std::int64_t> data;
    try {
        data = t_.ModificationTime(percorsoHost);
    } catch (const SshError& e) {
        a_.ScriviLog("Error on checking host file " + percorsoHost + ": " + e.what());
        return std::nullopt;
    }
    if (!data)
        return std::nullopt;
    LeggiDataLocale(percorsoLocale);
    DataHost = *data;
    return DataHost != DataLocale;
}

void SftpTransfer::Scarica_Se_Diverso(const std::string& percorsoHost, const std::string& percorsoLocale,
                                           const std::string& messaggio)
{
    Scaricato = false;
    GiaAggiornato = false;
    if (!active() || !localPathAllowed(percorsoLocale, false))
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
    } catch (const MissingFileError&) {
        return;  // listed but not readable: as if it were not there
    }
    Scaricato = true;
    std::error_code ec;
    fs::last_write_time(percorsoLocale, dataFile(DataHost), ec);
}

void SftpTransfer::Scarica_File_Da_Host(const std::string& percorsoHost, const std::string& nomeLocale,
                                             bool sempre)
{
    if (!active())
        return;
    if (!SafeRelativeName(nomeLocale)) {
        a_.ScriviLog("Refused local path outside the data folder: " + nomeLocale);
        return;
    }
    // Its description, then its opening and reads, each in flight with
    // the next; the copy is dated like the host's, so that an unchanged
    // file is not fetched again.
    bool scritto = true;
    DownloadIfDifferent({{percorsoHost, PathLocale(percorsi_, nomeLocale), sempre}}, [&](std::size_t, UpdateOutcome e) {
        scritto = e != UpdateOutcome::NotWritten;
        return true;
    });
    if (!scritto)
        throw SshError("cannot write " + nomeLocale + " in the data folder");
}

void SftpTransfer::Carica_File_Su_Host(const std::string& percorsoLocale, const std::string& percorsoHost)
{
    if (active())
        CaricaFile(percorsoLocale, percorsoHost);
}

bool SftpTransfer::EsisteFileHost(const std::string& percorsoHost)
{
    if (!ApriFileHost(percorsoHost))
        return false;
    ChiudiFileHost();
    return true;
}

bool SftpTransfer::EsisteFileLocale(const std::string& percorsoLocale)
{
    std::error_code ec;
    return fs::is_regular_file(percorsoLocale, ec);
}

// Every folder of the path is made; the last component is the file's name.
void SftpTransfer::CreaPathLocale(const std::string& percorsoLocale)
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

void SftpTransfer::RiattivaSftp(const std::string& indirizzo,
                                const std::string& utente,
                                const std::string& password,
                                FilesToCarry files)
{
    if (active())
        return;
    // A shell at work keeps its connection (and the session with the host
    // program): SFTP is opened on it.
    if (sessione_.IsConnected() && t_.ShellOpen()) {
        sessione_.InitSftp(true);
        return;
    }
    // A connection already open (a parked one taken up) stays as it is.
    const bool misura = files == FilesToCarry::LongRun && !sessione_.IsConnected();
    if (!sessione_.OpenConnection(indirizzo, utente, password, misura ? Compression::Asked : Compression::Off))
        return;
    const auto inizio = std::chrono::steady_clock::now();
    if (!sessione_.InitSftp(true) || !misura || std::chrono::steady_clock::now() - inizio >= kHostVicino)
        return;
    sessione_.DisconnectAll();
    if (sessione_.OpenConnection(indirizzo, utente, password, Compression::Off))
        sessione_.InitSftp(true);
}

// Each host folder listed once in a call, right before its first files are
// decided, and kept for the rest of the call. A folder far larger than what
// is asked of it (or than a whole run's listing may be) is not kept: its
// files are asked after instead, all at once.
std::optional<std::vector<SftpTransfer::TransferVerdict>> SftpTransfer::judge(const std::vector<FileToUpdate>& files,
                                                                              FolderListings& elenchi,
                                                                              bool soloElenchi)
{
    std::vector<TransferVerdict> giudizi(files.size());
    std::map<std::string, std::vector<std::size_t>> perCartella;
    std::map<std::string, bool> cartelleViste;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileToUpdate& f = files[i];
        if (!active() || !hostPathAllowed(f.percorsoHost) ||
            !localPathAllowed(f.percorsoLocale, false, &cartelleViste))
            continue;
        perCartella[HostFolderOf(f.percorsoHost)].push_back(i);
    }
    for (const auto& [cartella, indici] : perCartella) {
        if (elenchi.Fresh(cartella))
            continue;
        elenchi.cartelle.erase(cartella);
        if (const FolderListings::Kept* tenuto = tenuti_.Fresh(cartella); tenuto && tenuto->elenco)
            elenchi.cartelle.emplace(cartella, *tenuto);
        else if (soloElenchi)
            return std::nullopt;
    }
    // Without the host, the listings found now are those used below, however
    // old they grow meanwhile: a download may be asking for the next files.
    std::map<std::string, const FolderListings::Kept*> senzaHost;
    if (soloElenchi) {
        for (const auto& [cartella, indici] : perCartella) {
            const FolderListings::Kept* tenuto = elenchi.Fresh(cartella);
            if (!tenuto || !tenuto->elenco)
                return std::nullopt;
            senzaHost.emplace(cartella, tenuto);
        }
    }
    for (const auto& [cartella, indici] : perCartella) {
        std::vector<std::optional<HostFolderEntry>> voci(indici.size());
        try {
            const FolderListings::Kept* tenuto = soloElenchi ? senzaHost.at(cartella) : elenchi.Fresh(cartella);
            // A few files are asked after all at once, in one round trip
            // where a listing takes two, unless a run will want the listing.
            if (!tenuto && (indici.size() > kFileSenzaElenco || elenchi.almeno > 0)) {
                const std::size_t massimo = std::max(4 * indici.size() + 1000, elenchi.almeno);
                elenchi.Keep(cartella, t_.ListFolder(cartella, massimo), massimo);
                tenuto = elenchi.Fresh(cartella);
            }
            const std::optional<Listing>* elenco = tenuto ? &tenuto->elenco : nullptr;
            if (!elenco || !*elenco) {
                std::vector<std::string> percorsi;
                for (const std::size_t i : indici)
                    percorsi.push_back(files[i].percorsoHost);
                voci = t_.DescribeFile(percorsi);
            } else {
                for (std::size_t k = 0; k < indici.size(); ++k) {
                    const std::string& p = files[indici[k]].percorsoHost;
                    const auto trovata =
                            (*elenco)->find(p.substr(p.rfind('/') == std::string::npos ? 0 : p.rfind('/') + 1));
                    if (trovata != (*elenco)->end())
                        voci[k] = trovata->second;
                }
            }
        } catch (const SshError& e) {
            if (!FolderError(e))
                throw;  // nothing can be decided: the files are not told of as missing
            a_.ScriviLog("Error on listing host folder " + cartella + ": " + e.what());
        }
        for (std::size_t k = 0; k < indici.size(); ++k) {
            LeggiDataLocale(files[indici[k]].percorsoLocale);
            TransferVerdict& g = giudizi[indici[k]];
            g.decisione = DecideFromListing(voci[k] ? &*voci[k] : nullptr, DataLocale);
            if (voci[k])
                g.voce = *voci[k];
        }
    }
    return giudizi;
}

std::string SftpTransfer::HostFolderOf(const std::string& percorsoHost)
{
    const std::size_t barra = percorsoHost.rfind('/');
    return barra == std::string::npos ? "." : percorsoHost.substr(0, barra);
}

void SftpTransfer::HoldListings(const std::vector<std::string>& cartelleHost)
{
    ForgetListings();
    tenuti_.validita = kElencoTenutoPer;
    if (!active())
        return;
    try {
        const auto elenchi = t_.ListFolders(cartelleHost, kVociTenutePerCartella);
        for (std::size_t i = 0; i < cartelleHost.size() && i < elenchi.size(); ++i)
            tenuti_.Keep(cartelleHost[i], elenchi[i], kVociTenutePerCartella);
    } catch (const SshError& e) {
        if (!FolderError(e))
            throw;
        // Each folder is listed again when its files are asked after.
        a_.ScriviLog(std::string("Error on listing host folders: ") + e.what());
        ForgetListings();
    }
}

const SftpTransfer::FolderListings::Kept* SftpTransfer::FolderListings::Fresh(const std::string& cartella) const
{
    const auto tenuta = cartelle.find(cartella);
    if (tenuta == cartelle.end() || (validita != std::chrono::steady_clock::duration{} &&
                                     std::chrono::steady_clock::now() - tenuta->second.il > validita))
        return nullptr;
    return &tenuta->second;
}

// A folder that cannot be read has no files; one with more entries than
// `massimo` is too large to keep.
void SftpTransfer::FolderListings::Keep(const std::string& cartella,
                                        std::optional<std::vector<HostFolderEntry>> voci,
                                        std::size_t massimo)
{
    Kept& k = cartelle[cartella];
    k.il = std::chrono::steady_clock::now();
    k.elenco.reset();
    if (voci && voci->size() > massimo)
        return;
    k.elenco.emplace();
    if (voci) {
        for (HostFolderEntry& v : *voci)
            k.elenco->emplace(v.nome, std::move(v));
    }
}

void SftpTransfer::keepFetchedAhead(const std::string& percorsoLocale,
                                    const std::string& temporaneo,
                                    bool intero,
                                    const FileToDownload& elencato)
{
    std::error_code ec;
    if (!intero) {
        fs::remove(temporaneo, ec);
        return;
    }
    if (const auto prima = inAnticipo_.find(percorsoLocale); prima != inAnticipo_.end())
        fs::remove(prima->second.temporaneo, ec);
    inAnticipo_[percorsoLocale] = {temporaneo, elencato};
}

bool SftpTransfer::landFetchedAhead(const FileToUpdate& file, const HostFolderEntry& voce)
{
    const auto it = inAnticipo_.find(file.percorsoLocale);
    if (it == inAnticipo_.end())
        return false;
    const FetchedAhead f = it->second;
    inAnticipo_.erase(it);
    std::error_code ec;
    if (f.elencato.percorso == file.percorsoHost && f.elencato.dimensione == voce.dimensione &&
        f.elencato.dataMs == voce.dataMs) {
        fs::rename(f.temporaneo, file.percorsoLocale, ec);
        if (!ec) {
            fs::last_write_time(file.percorsoLocale, dataFile(f.elencato.dataMs), ec);
            return true;
        }
    }
    fs::remove(f.temporaneo, ec);
    return false;
}

void SftpTransfer::forgetFetchedAhead()
{
    std::error_code ec;
    for (const auto& [locale, f] : inAnticipo_)
        fs::remove(f.temporaneo, ec);
    inAnticipo_.clear();
}

void SftpTransfer::removeTemporaries(const fs::path& cartella)
{
    if (!cartellePulite_.insert(cartella.string()).second)
        return;
    std::error_code ec;
    for (fs::directory_iterator it(cartella, ec), fine; !ec && it != fine; it.increment(ec)) {
        if (Temporary(it->path().filename().string()) && it->is_regular_file(ec) && !it->is_symlink(ec))
            fs::remove(it->path(), ec);
    }
}

std::vector<bool> SftpTransfer::DifferentDatesTogether(const std::vector<FileToUpdate>& files)
{
    std::vector<bool> diverse;
    FolderListings elenchi;
    const std::vector<TransferVerdict> giudizi = *judge(files, elenchi, false);
    for (const TransferVerdict& g : giudizi)
        diverse.push_back(g.decisione == Decision::ToDownload);
    return diverse;
}

void SftpTransfer::DownloadIfDifferent(const std::vector<FileToUpdate>& files,
                                       const std::function<bool(std::size_t, UpdateOutcome)>& esito,
                                       std::size_t massimo)
{
    bool dato = false;
    downloadBlocks(
            [&]() -> std::optional<std::vector<FileToUpdate>> {
                if (std::exchange(dato, true))
                    return std::nullopt;
                return files;
            },
            esito, massimo, {});
}

void SftpTransfer::DownloadBlocksIfDifferent(const NextBlock& prossimoBlocco,
                                             const std::function<bool(std::size_t, UpdateOutcome)>& esito)
{
    downloadBlocks(prossimoBlocco, esito, SIZE_MAX, {kVociElencoTenuto, kElencoRinnovato, {}});
}

void SftpTransfer::downloadBlocks(const NextBlock& prossimoBlocco,
                                  const std::function<bool(std::size_t, UpdateOutcome)>& esito,
                                  std::size_t massimo,
                                  FolderListings elenchi)
{
    OrderedOutcomes esiti(esito);
    std::deque<Queued> daScaricare;
    std::size_t accodati = 0;             // downloads queued so far
    bool finiti = false;                  // no more blocks, or no more files to tell of
    std::vector<FileToUpdate> rimandato;  // a block that needs the host before it is judged
    std::string primoErrore;

    const auto accoda = [&](std::vector<FileToUpdate> blocco, const std::vector<TransferVerdict>& giudizi) {
        for (std::size_t i = 0; i < blocco.size(); ++i) {
            if (accodati == massimo) {
                finiti = true;  // the files after the last download are not told of
                return;
            }
            const TransferVerdict& g = giudizi[i];
            const bool comunque = blocco[i].sempre && g.decisione == Decision::GiaAggiornato;
            const bool scaricare = g.decisione == Decision::ToDownload || comunque;
            const bool troppoGrande = scaricare && g.voce.dimensione > blocco[i].dimensioneMassima;
            const std::string cartella = fs::path(blocco[i].percorsoLocale).parent_path().string();
            const std::size_t numero = esiti.Add(std::move(blocco[i]));
            const FileToUpdate& file = esiti.File(numero);
            if (scaricare && !troppoGrande && !file.inAnticipo && landFetchedAhead(file, g.voce)) {
                esiti.Set(numero, UpdateOutcome::Scaricato);
            } else if (scaricare && !troppoGrande) {
                // A run that was killed left its downloads in flight behind:
                // they go before the folder takes new ones.
                removeTemporaries(cartella);
                daScaricare.push_back({numero, {file.percorsoHost, g.voce.dimensione, g.voce.dataMs}});
                ++accodati;
            } else {
                esiti.Set(numero, troppoGrande                             ? UpdateOutcome::Invalid
                                  : g.decisione == Decision::GiaAggiornato ? UpdateOutcome::GiaAggiornato
                                                                           : UpdateOutcome::NotFound);
            }
        }
    };
    // The next download: blocks that can be judged on the listings kept are
    // taken on the way, while few files wait to be told of.
    const auto prossimo = [&]() -> std::optional<Queued> {
        while (daScaricare.empty() && !finiti && rimandato.empty() && !esiti.Stopped() && primoErrore.empty() &&
               esiti.Waiting() < kFileInAttesa) {
            std::optional<std::vector<FileToUpdate>> blocco = prossimoBlocco();
            if (!blocco) {
                finiti = true;
                break;
            }
            const std::optional<std::vector<TransferVerdict>> giudizi = judge(*blocco, elenchi, true);
            if (!giudizi)
                rimandato = std::move(*blocco);
            else
                accoda(std::move(*blocco), *giudizi);
        }
        // After a failure the files queued still come (a next run finds them
        // current), but no new block is read.
        if (daScaricare.empty() || esiti.Stopped())
            return std::nullopt;
        Queued q = std::move(daScaricare.front());
        daScaricare.pop_front();
        return q;
    };

    while (!esiti.Stopped() && primoErrore.empty()) {
        std::vector<FileToUpdate> blocco = std::exchange(rimandato, {});
        if (blocco.empty() && daScaricare.empty() && !finiti) {
            std::optional<std::vector<FileToUpdate>> dato = prossimoBlocco();
            finiti = !dato;
            blocco = std::move(dato).value_or(std::vector<FileToUpdate>{});
        }
        if (!blocco.empty()) {
            const std::vector<TransferVerdict> giudizi = *judge(blocco, elenchi, false);
            accoda(std::move(blocco), giudizi);
        }
        if (esiti.Stopped() || (daScaricare.empty() && finiti))
            return;
        if (!daScaricare.empty())
            downloadQueued(prossimo, esiti, primoErrore);
    }
    if (!primoErrore.empty())
        throw SshError("download failed: " + primoErrore);
}

void SftpTransfer::downloadQueued(const std::function<std::optional<Queued>()>& prossimo,
                                  OrderedOutcomes& esiti,
                                  std::string& primoErrore)
{
    // The downloads in flight by the transport's numbers.
    std::unordered_map<std::size_t, Queued> inVolo;
    std::size_t dati = 0;
    Arrivals arrivi;
    std::ostream guasto(nullptr);  // takes nothing: a file that could not be made
    try {
        t_.DownloadStream(
                [&]() -> std::optional<FileToDownload> {
                    std::optional<Queued> q = prossimo();
                    if (!q)
                        return std::nullopt;
                    const Queued& dato = inVolo.emplace(dati++, std::move(*q)).first->second;
                    return dato.elencato;
                },
                [&](std::size_t k) -> std::ostream& {
                    const Queued& q = inVolo.at(k);
                    const std::string& locale = esiti.File(q.numero).percorsoLocale;
                    CreaPathLocale(locale);
                    Arrival& a = arrivi.inCorso[k];
                    a.descrittore = CreateNewFile(locale, a.temporaneo);
                    if (a.descrittore < 0) {
                        arrivi.inCorso.erase(k);  // no file of ours to remove later
                        return guasto;
                    }
                    if (!RoomFor(a.descrittore, q.elencato.dimensione)) {
                        return guasto;  // ends as a file that could not be written
                    }
                    a.scrittura = std::make_unique<FileWriter>(a.descrittore);
                    a.uscita = std::make_unique<std::ostream>(a.scrittura.get());
                    return *a.uscita;
                },
                [&](std::size_t k, const DownloadOutcome& e) {
                    const Queued q = std::move(inVolo.at(k));
                    inVolo.erase(k);
                    const FileToUpdate& file = esiti.File(q.numero);
                    const std::string& locale = file.percorsoLocale;
                    if (file.inAnticipo) {
                        if (std::optional<Arrival> a = Take(arrivi, k)) {
                            const bool intero = Close(*a) && e.tipo == DownloadOutcome::StepKind::Completed;
                            keepFetchedAhead(locale, a->temporaneo, intero, q.elencato);
                        }
                        esiti.Set(q.numero, UpdateOutcome::NotFound);  // not here yet
                    } else {
                        bool arrivato = false;
                        // Whether this file cannot be written here, whatever the host sent.
                        bool nonScritto = e.tipo != DownloadOutcome::StepKind::Missing;
                        std::string perche = "cannot create a temporary file beside " + locale;
                        if (std::optional<Arrival> arrivo = Take(arrivi, k)) {
                            Arrival& a = *arrivo;
                            const bool spazio = a.scrittura != nullptr;
                            const bool scritto = Close(a);
                            std::error_code ec;
                            if (e.tipo == DownloadOutcome::StepKind::Completed && scritto)
                                fs::rename(a.temporaneo, locale, ec);
                            arrivato = e.tipo == DownloadOutcome::StepKind::Completed && scritto && !ec;
                            nonScritto = e.tipo != DownloadOutcome::StepKind::Missing && (!scritto || ec);
                            perche = !spazio ? "not enough free space for " + std::to_string(q.elencato.dimensione) +
                                                       " bytes beside " + locale
                                     : !scritto ? "cannot write " + a.temporaneo
                                     : ec       ? "cannot replace " + locale + ": " + ec.message()
                                                : e.messaggio;
                            if (arrivato)
                                fs::last_write_time(locale, dataFile(q.elencato.dataMs), ec);
                            else
                                fs::remove(a.temporaneo, ec);
                        }
                        if (arrivato) {
                            esiti.Set(q.numero, UpdateOutcome::Scaricato);
                        } else if (e.tipo == DownloadOutcome::StepKind::Missing) {
                            esiti.Set(q.numero, UpdateOutcome::NotFound);  // listed but not readable
                        } else if (nonScritto) {
                            // A file this folder cannot take (its name, the disk) is
                            // passed over: it would stop every run at the same place.
                            a_.ScriviLog("Cannot write the download of " + file.percorsoHost + ": " + perche);
                            esiti.Set(q.numero, UpdateOutcome::NotWritten);
                        } else {
                            // Not landed: nothing after it is told, so whoever keeps a
                            // resume point starts again from this file.
                            a_.ScriviLog("Error on downloading " + file.percorsoHost + ": " + perche);
                            if (primoErrore.empty())
                                primoErrore = file.percorsoHost + ": " + perche;
                        }
                    }
                    if (esiti.Stopped())
                        throw WaitAbandonedError("downloads stopped");
                });
    } catch (const WaitAbandonedError&) {
        if (!esiti.Stopped())
            throw;
    }
}
