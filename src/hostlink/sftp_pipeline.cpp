#include "hostlink/sftp_pipeline.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <unordered_map>

namespace {

enum : std::uint8_t {
    kInit = 1,
    kVersion = 2,
    kOpen = 3,
    kClose = 4,
    kRead = 5,
    kFstat = 8,
    kOpenDir = 11,
    kReadDir = 12,
    kStat = 17,
    kStatus = 101,
    kHandle = 102,
    kData = 103,
    kName = 104,
    kAttrs = 105,
};
constexpr std::uint32_t kVersione = 3;
constexpr std::uint32_t kStatusEof = 1;
constexpr std::uint32_t kStatusNessunFile = 2;
constexpr std::uint32_t kStatusPermessoNegato = 3;
constexpr std::uint32_t kAprireInLettura = 1;
// No answer of ours is larger than a block and its framing: anything far
// larger is not SFTP, and is not given the memory it asks for.
constexpr std::uint32_t kPacchettoMassimo = 4 * 1024 * 1024;
constexpr int kAttesaLetturaMs = 100;
constexpr std::size_t kLettureCartellaInVolo = 64;
// The names an OpenSSH server puts in one answer to a listing's read, at most.
constexpr std::size_t kNomiPerRisposta = 100;
// How often a file's attributes are asked again while it is read.
constexpr std::uint64_t kControlloOgni = 1u << 20;

enum : std::uint32_t {
    kAttrSize = 0x1,
    kAttrOwner = 0x2,
    kAttrPermissions = 0x4,
    kAttrTimes = 0x8,
    kAttrExtended = 0x80000000u,
};

struct OpenState {
    std::uint32_t codice = 0;
    std::string messaggio;
};

OpenState ReadStatus(const std::string& corpo)
{
    sftp_codec::Reader l(corpo);
    OpenState s;
    s.codice = l.U32();
    // Version 3 servers may leave the message out.
    if (!l.Finished())
        s.messaggio = std::string(l.ToText());
    return s;
}

// The requests still in flight when a round ends, however it ends: their
// answers are let go as they come.
class Pending {
public:
    template <typename Together>
    Pending(const Together& richieste, std::set<std::uint32_t>& daScartare)
        : elenca_([&richieste, &daScartare] {
              for (const auto& r : richieste)
                  daScartare.insert(IdDi(r));
          })
    {
    }
    ~Pending() { elenca_(); }
    Pending(const Pending&) = delete;
    Pending& operator=(const Pending&) = delete;

private:
    static std::uint32_t IdDi(std::uint32_t id) { return id; }
    template <typename Valore>
    static std::uint32_t IdDi(const std::pair<const std::uint32_t, Valore>& r)
    {
        return r.first;
    }
    std::function<void()> elenca_;
};

// A name's entry from its attributes.
void BuildEntry(HostFolderEntry& v, const sftp_codec::Attributes& a)
{
    v.dimensione = a.dimensione.value_or(0);
    v.regolare = a.permessi && S_ISREG(*a.permessi);
    v.dataMs = a.mtime ? static_cast<std::int64_t>(*a.mtime) * 1000 : 0;
}

std::string TextOf(std::string_view t)
{
    std::string s;
    sftp_codec::AppendText(s, t);
    return s;
}

// Each file on its way keeps a file of ours open where its bytes go: no more
// of them than half of what this process may open.
std::size_t FilesWeMayOpen()
{
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur == RLIM_INFINITY)
        return ParallelSftp::kFileInVolo;
    return std::clamp<std::size_t>(static_cast<std::size_t>(r.rlim_cur / 2), 1, ParallelSftp::kFileInVolo);
}

}  // namespace

namespace sftp_codec {

void AppendU32(std::string& s, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(static_cast<char>((v >> shift) & 0xff));
}

void AppendU64(std::string& s, std::uint64_t v)
{
    AppendU32(s, static_cast<std::uint32_t>(v >> 32));
    AppendU32(s, static_cast<std::uint32_t>(v & 0xffffffffu));
}

void AppendText(std::string& s, std::string_view t)
{
    AppendU32(s, static_cast<std::uint32_t>(t.size()));
    s.append(t);
}

std::uint8_t Reader::U8()
{
    if (dati_.empty())
        throw SshError("SFTP packet too short");
    const auto v = static_cast<std::uint8_t>(dati_.front());
    dati_.remove_prefix(1);
    return v;
}

std::uint32_t Reader::U32()
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | U8();
    return v;
}

std::uint64_t Reader::U64()
{
    const std::uint64_t alto = U32();
    return (alto << 32) | U32();
}

std::string_view Reader::ToText()
{
    const std::uint32_t n = U32();
    if (n > dati_.size())
        throw SshError("SFTP packet too short");
    const std::string_view t = dati_.substr(0, n);
    dati_.remove_prefix(n);
    return t;
}

Attributes ReadAttributes(Reader& l)
{
    Attributes a;
    const std::uint32_t flag = l.U32();
    if (flag & kAttrSize)
        a.dimensione = l.U64();
    if (flag & kAttrOwner) {
        l.U32();
        l.U32();
    }
    if (flag & kAttrPermissions)
        a.permessi = l.U32();
    if (flag & kAttrTimes) {
        l.U32();  // access time
        a.mtime = l.U32();
    }
    if (flag & kAttrExtended) {
        const std::uint32_t n = l.U32();
        for (std::uint32_t i = 0; i < n; ++i) {
            l.ToText();
            l.ToText();
        }
    }
    return a;
}

}  // namespace sftp_codec

using namespace sftp_codec;

ParallelSftp::ParallelSftp(SftpStream& flusso, bool giaAperto) : flusso_(flusso)
{
    if (giaAperto) {
        prossimoId_ = 0x40000000u;
        return;
    }
    std::string saluto;
    AppendU32(saluto, 5);
    saluto.push_back(static_cast<char>(kInit));
    AppendU32(saluto, kVersione);
    flusso_.WriteFileData(saluto);
    const Packet risposta = receive();
    if (risposta.tipo != kVersion || risposta.id < kVersione)
        throw SshError("the host's SFTP server does not speak version 3");
}

std::uint32_t ParallelSftp::sendPacket(std::uint8_t tipo, const std::string& corpo)
{
    const std::uint32_t id = prossimoId_++;
    std::string p;
    AppendU32(p, static_cast<std::uint32_t>(corpo.size() + 5));
    p.push_back(static_cast<char>(tipo));
    AppendU32(p, id);
    p += corpo;
    // Gathered, and sent in one piece before the next wait for an answer.
    inUscita_ += p;
    return id;
}

ParallelSftp::Packet ParallelSftp::receive()
{
    for (;;) {
        Packet p = nextPacket();
        // The answers nobody waits for (a handle's closing) are let go.
        if (daScartare_.erase(p.id) == 0)
            return p;
    }
}

ParallelSftp::Packet ParallelSftp::nextPacket()
{
    for (;;) {
        if (ricevuti_.size() >= 4) {
            Reader l(std::string_view(ricevuti_).substr(0, 4));
            const std::uint32_t lunghezza = l.U32();
            if (lunghezza < 5 || lunghezza > kPacchettoMassimo)
                throw SshError("the host's SFTP server sent a malformed packet");
            if (ricevuti_.size() >= 4 + static_cast<std::size_t>(lunghezza)) {
                Reader corpo(std::string_view(ricevuti_).substr(4, lunghezza));
                Packet p;
                p.tipo = corpo.U8();
                p.id = corpo.U32();
                p.corpo = ricevuti_.substr(9, lunghezza - 5);
                ricevuti_.erase(0, 4 + static_cast<std::size_t>(lunghezza));
                return p;
            }
        }
        Flush();
        ricevuti_ += flusso_.Read(kAttesaLetturaMs);
    }
}

void ParallelSftp::Flush()
{
    if (inUscita_.empty())
        return;
    const std::string uscita = std::move(inUscita_);
    inUscita_.clear();
    flusso_.WriteFileData(uscita);
}

void ParallelSftp::Complete()
{
    while (!daScartare_.empty()) {
        if (daScartare_.erase(nextPacket().id) == 0)
            throw SshError("the host's SFTP server answered a request never made");
    }
}

std::optional<std::vector<HostFolderEntry>> ParallelSftp::ListFolderEntries(const std::string& cartella,
                                                                     std::size_t massimo)
{
    return ListFolders({cartella}, massimo).front();
}

std::vector<std::optional<std::vector<HostFolderEntry>>> ParallelSftp::ListFolders(
        const std::vector<std::string>& cartelle,
        std::size_t massimo)
{
    struct FolderRead {
        std::string handle;
        std::vector<HostFolderEntry> voci;
        std::size_t inVolo = 0;
        bool aperta = false;
        bool fine = false;
        bool chiusa = false;
        bool fallita = false;
    };
    std::vector<FolderRead> cartelleLette(cartelle.size());
    std::map<std::uint32_t, std::size_t> inVolo;  // each request's folder
    const Pending sospese(inVolo, daScartare_);
    for (std::size_t i = 0; i < cartelle.size(); ++i)
        inVolo[sendPacket(kOpenDir, TextOf(cartelle[i]))] = i;
    // Several reads of each listing at once: the server answers them in
    // turn, each with the next names, until the end; then the folder closes.
    // A listing capped low asks no more reads at once than its cap needs.
    const std::size_t letture = std::min(kLettureCartellaInVolo, massimo / kNomiPerRisposta + 2);
    const auto chiedi = [&](std::size_t i) {
        FolderRead& c = cartelleLette[i];
        // Past the most wanted, the rest of the folder is not asked for.
        c.fine = c.fine || c.voci.size() > massimo;
        for (; !c.fine && c.inVolo < letture; ++c.inVolo)
            inVolo[sendPacket(kReadDir, TextOf(c.handle))] = i;
        if (!c.fine || c.chiusa)
            return;
        // The server answers a handle's requests in turn: the reads still in
        // flight after the end bring nothing more, and are not waited for.
        for (auto r = inVolo.begin(); r != inVolo.end();) {
            if (r->second != i) {
                ++r;
                continue;
            }
            daScartare_.insert(r->first);
            r = inVolo.erase(r);
        }
        c.inVolo = 0;
        daScartare_.insert(sendPacket(kClose, TextOf(c.handle)));
        c.chiusa = true;
    };
    while (!inVolo.empty()) {
        const Packet p = receive();
        const auto trovata = inVolo.find(p.id);
        if (trovata == inVolo.end())
            throw SshError("the host's SFTP server answered out of turn");
        const std::size_t i = trovata->second;
        inVolo.erase(trovata);
        FolderRead& c = cartelleLette[i];
        if (!c.aperta) {
            // The folder's opening: a folder that cannot be read has no listing.
            if (p.tipo == kStatus) {
                c.fallita = true;
                continue;
            }
            if (p.tipo != kHandle)
                throw SshError("the host's SFTP server sent an unexpected answer");
            c.handle = std::string(Reader(p.corpo).ToText());
            c.aperta = true;
            chiedi(i);
            continue;
        }
        --c.inVolo;
        if (p.tipo == kStatus) {
            // The folder's end, or a read that failed.
            c.fallita = c.fallita || ReadStatus(p.corpo).codice != kStatusEof;
            c.fine = true;
        } else if (p.tipo == kName) {
            Reader l(p.corpo);
            const std::uint32_t n = l.U32();
            for (std::uint32_t k = 0; k < n; ++k) {
                HostFolderEntry v;
                v.nome = std::string(l.ToText());
                l.ToText();  // the long name, as ls would show it
                const Attributes a = ReadAttributes(l);
                if (v.nome == "." || v.nome == ".." || c.voci.size() > massimo)
                    continue;
                BuildEntry(v, a);
                c.voci.push_back(std::move(v));
            }
        } else {
            throw SshError("the host's SFTP server sent an unexpected answer");
        }
        chiedi(i);
    }
    std::vector<std::optional<std::vector<HostFolderEntry>>> elenchi;
    for (FolderRead& c : cartelleLette)
        elenchi.push_back(c.fallita ? std::nullopt : std::optional(std::move(c.voci)));
    return elenchi;
}

std::vector<std::optional<HostFolderEntry>> ParallelSftp::Describe(const std::vector<std::string>& percorsi)
{
    std::vector<std::optional<HostFolderEntry>> voci(percorsi.size());
    std::map<std::uint32_t, std::size_t> inVolo;
    const Pending sospese(inVolo, daScartare_);
    std::size_t prossimo = 0;
    while (prossimo < percorsi.size() || !inVolo.empty()) {
        for (; prossimo < percorsi.size() && inVolo.size() < kFileInVolo * kLettureInVoloPerFile; ++prossimo)
            inVolo[sendPacket(kStat, TextOf(percorsi[prossimo]))] = prossimo;
        const Packet p = receive();
        const auto trovata = inVolo.find(p.id);
        if (trovata == inVolo.end())
            throw SshError("the host's SFTP server answered a request never made");
        const std::size_t i = trovata->second;
        inVolo.erase(trovata);
        if (p.tipo == kAttrs) {
            Reader l(p.corpo);
            HostFolderEntry v;
            const std::size_t barra = percorsi[i].rfind('/');
            v.nome = barra == std::string::npos ? percorsi[i] : percorsi[i].substr(barra + 1);
            BuildEntry(v, ReadAttributes(l));
            voci[i] = std::move(v);
        } else if (p.tipo != kStatus) {
            throw SshError("the host's SFTP server sent an unexpected answer");
        }
    }
    return voci;
}

void ParallelSftp::Download(const NextDownload& prossimo,
                            const std::function<std::ostream&(std::size_t)>& destinazione,
                            const std::function<void(std::size_t, const DownloadOutcome&)>& finito)
{
    enum class StepKind { OpenRequest, Reading, Checking, Closing };
    struct SftpRequest {
        StepKind tipo;
        std::size_t file;
        std::uint64_t posizione = 0;
        std::uint32_t lunghezza = 0;
        unsigned giro = 0;
    };
    struct InProgress {
        std::string handle;
        std::ostream* uscita = nullptr;
        std::uint64_t scritti = 0;   // bytes written, all in order
        std::uint64_t chiesti = 0;   // where the next read starts
        std::uint64_t previsti = 0;  // the size the listing gave: nothing past it is read
        unsigned giro = 0;           // reads asked before a short answer belong to an older round
        std::size_t inVolo = 0;      // reads and the closing check in flight
        bool controlloChiesto = false;
        bool controllato = false;    // the open file still has the listing's size and date
        std::optional<std::string> errore;
    };
    std::map<std::uint32_t, SftpRequest> richieste;
    const Pending sospese(richieste, daScartare_);
    std::map<std::size_t, InProgress> inCorso;
    // The files given and not ended yet, by their number.
    std::unordered_map<std::size_t, FileToDownload> dati;
    std::size_t numerati = 0;
    std::size_t aperti = 0;
    // A host that runs out of open files (its own limit may be low) gets
    // fewer at once; the file refused is opened again later.
    std::size_t limite = FilesWeMayOpen();
    std::vector<std::size_t> daRiaprire;
    std::size_t chiusure = 0;  // closings among the requests in flight

    const auto apri = [&] {
        while (aperti < limite) {
            std::size_t file = numerati;
            if (!daRiaprire.empty()) {
                file = daRiaprire.back();
                daRiaprire.pop_back();
            } else if (std::optional<FileToDownload> f = prossimo()) {
                dati.emplace(numerati++, std::move(*f));
            } else {
                break;
            }
            std::string corpo = TextOf(dati.at(file).percorso);
            AppendU32(corpo, kAprireInLettura);
            AppendU32(corpo, 0);  // no attributes
            richieste[sendPacket(kOpen, corpo)] = {StepKind::OpenRequest, file};
            ++aperti;
        }
    };
    // The size the listing gave is asked for at once, and right behind the
    // last read the open file's attributes: the server answers in turn, so
    // they tell whether the file grew, shrank or was rewritten while it was
    // read, still in one round trip. A file that keeps growing costs no more
    // than its listed size. A large file's attributes are also asked along
    // the way: the dates are whole seconds, and a file cut short and put
    // back within one may show its listed size at both ends.
    const auto controlla = [&](std::size_t file, InProgress& f) {
        richieste[sendPacket(kFstat, TextOf(f.handle))] = {StepKind::Checking, file, f.chiesti, 0, f.giro};
        ++f.inVolo;
    };
    const auto leggi = [&](std::size_t file, InProgress& f) {
        while (!f.errore && f.inVolo < kLettureInVoloPerFile && f.chiesti < f.previsti) {
            const auto lunghezza = static_cast<std::uint32_t>(std::min<std::uint64_t>(kBlocco, f.previsti - f.chiesti));
            std::string corpo = TextOf(f.handle);
            AppendU64(corpo, f.chiesti);
            AppendU32(corpo, lunghezza);
            richieste[sendPacket(kRead, corpo)] = {StepKind::Reading, file, f.chiesti, lunghezza, f.giro};
            f.chiesti += lunghezza;
            ++f.inVolo;
            if (f.chiesti % kControlloOgni == 0 && f.chiesti < f.previsti)
                controlla(file, f);
        }
        if (!f.errore && f.chiesti == f.previsti && !f.controlloChiesto) {
            controlla(file, f);
            f.controlloChiesto = true;
        }
    };

    apri();
    // Until every file has ended; the closings' answers need no waiting for.
    while (richieste.size() > chiusure) {
        const Packet p = receive();
        const auto trovata = richieste.find(p.id);
        if (trovata == richieste.end())
            throw SshError("the host's SFTP server answered a request never made");
        const SftpRequest r = trovata->second;
        richieste.erase(trovata);
        if (r.tipo == StepKind::Closing) {
            --chiusure;
            continue;
        }
        if (r.tipo == StepKind::OpenRequest) {
            if (p.tipo != kHandle) {
                --aperti;
                const OpenState st = p.tipo == kStatus ? ReadStatus(p.corpo) : OpenState{};
                const bool assente = st.codice == kStatusNessunFile || st.codice == kStatusPermessoNegato;
                if (!assente && aperti > 0) {
                    limite = std::max<std::size_t>(1, aperti);
                    daRiaprire.push_back(r.file);
                } else {
                    dati.erase(r.file);
                    finito(r.file, {assente ? DownloadOutcome::StepKind::Missing : DownloadOutcome::StepKind::Error,
                                    st.messaggio.empty() ? std::string("open failed") : st.messaggio});
                }
                apri();
                continue;
            }
            InProgress& f = inCorso[r.file];
            f.handle = std::string(Reader(p.corpo).ToText());
            f.previsti = dati.at(r.file).dimensione;
            f.uscita = &destinazione(r.file);
            leggi(r.file, f);
            continue;
        }
        InProgress& f = inCorso.at(r.file);
        --f.inVolo;
        const bool attuale = r.giro == f.giro && !f.errore;
        if (p.tipo != kData && p.tipo != kStatus && p.tipo != kAttrs)
            throw SshError("the host's SFTP server sent an unexpected answer");
        if (r.tipo == StepKind::Checking && attuale) {
            HostFolderEntry adesso;
            if (p.tipo == kAttrs) {
                Reader l(p.corpo);
                BuildEntry(adesso, ReadAttributes(l));
            }
            if (p.tipo != kAttrs)
                f.errore = "cannot read the file's attributes";
            else if (adesso.dimensione != f.previsti || adesso.dataMs != dati.at(r.file).dataMs)
                f.errore = "the file changed while it was read";
            f.controllato = !f.errore && r.posizione == f.previsti;
        } else if (r.tipo == StepKind::Reading && attuale && r.posizione == f.scritti && p.tipo == kData) {
            const std::string_view arrivati = Reader(p.corpo).ToText();
            if (arrivati.size() > r.lunghezza)
                throw SshError("the host's SFTP server sent more than was asked for");
            f.uscita->write(arrivati.data(), static_cast<std::streamsize>(arrivati.size()));
            f.scritti += arrivati.size();
            if (!*f.uscita)
                f.errore = "cannot write the downloaded data";
            // A short answer: what was asked beyond it no longer follows on,
            // nor does the check behind it.
            if (arrivati.size() < r.lunghezza) {
                ++f.giro;
                f.chiesti = f.scritti;
                f.controlloChiesto = false;
                f.controllato = false;
            }
        } else if (r.tipo == StepKind::Reading && attuale && r.posizione == f.scritti) {
            // Only what lies within the listed size is asked for: its end
            // before that size is a file cut short.
            const OpenState s = ReadStatus(p.corpo);
            f.errore = s.codice == kStatusEof ? std::string("the file shrank while it was read")
                       : s.messaggio.empty()  ? std::string("read failed")
                                              : s.messaggio;
        }
        leggi(r.file, f);
        if ((f.errore || (f.controllato && f.scritti == f.previsti)) && f.inVolo == 0) {
            const DownloadOutcome esito =
                    f.errore ? DownloadOutcome{DownloadOutcome::StepKind::Error, *f.errore} : DownloadOutcome{};
            richieste[sendPacket(kClose, TextOf(f.handle))] = {StepKind::Closing, r.file};
            ++chiusure;
            inCorso.erase(r.file);
            dati.erase(r.file);
            --aperti;
            finito(r.file, esito);
            apri();
        }
    }
}
