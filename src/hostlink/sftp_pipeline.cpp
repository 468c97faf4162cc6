#include "hostlink/sftp_pipeline.h"

#include <sys/stat.h>

#include <algorithm>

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
constexpr std::size_t kLettureCartellaInVolo = 16;
// How often a file's attributes are asked again while it is read.
constexpr std::uint64_t kControlloOgni = 1u << 20;

enum : std::uint32_t {
    kAttrDimensione = 0x1,
    kAttrUidGid = 0x2,
    kAttrPermessi = 0x4,
    kAttrDate = 0x8,
    kAttrEstesi = 0x80000000u,
};

struct Stato {
    std::uint32_t codice = 0;
    std::string messaggio;
};

Stato LeggiStato(const std::string& corpo)
{
    sftp_codec::Lettore l(corpo);
    Stato s;
    s.codice = l.U32();
    // Version 3 servers may leave the message out.
    if (!l.Finito())
        s.messaggio = std::string(l.Testo());
    return s;
}

// The requests still in flight when a round ends, however it ends: their
// answers are let go as they come.
class InSospeso {
public:
    template <typename Insieme>
    InSospeso(const Insieme& richieste, std::set<std::uint32_t>& daScartare)
        : elenca_([&richieste, &daScartare] {
              for (const auto& r : richieste)
                  daScartare.insert(IdDi(r));
          })
    {
    }
    ~InSospeso() { elenca_(); }
    InSospeso(const InSospeso&) = delete;
    InSospeso& operator=(const InSospeso&) = delete;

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
void CompilaVoce(VoceCartellaHost& v, const sftp_codec::Attributi& a)
{
    v.dimensione = a.dimensione.value_or(0);
    v.regolare = a.permessi && S_ISREG(*a.permessi);
    v.dataMs = a.mtime ? static_cast<std::int64_t>(*a.mtime) * 1000 : 0;
}

std::string TestoDi(std::string_view t)
{
    std::string s;
    sftp_codec::AggiungiTesto(s, t);
    return s;
}

}  // namespace

namespace sftp_codec {

void AggiungiU32(std::string& s, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        s.push_back(static_cast<char>((v >> shift) & 0xff));
}

void AggiungiU64(std::string& s, std::uint64_t v)
{
    AggiungiU32(s, static_cast<std::uint32_t>(v >> 32));
    AggiungiU32(s, static_cast<std::uint32_t>(v & 0xffffffffu));
}

void AggiungiTesto(std::string& s, std::string_view t)
{
    AggiungiU32(s, static_cast<std::uint32_t>(t.size()));
    s.append(t);
}

std::uint8_t Lettore::U8()
{
    if (dati_.empty())
        throw ErroreSsh("SFTP packet too short");
    const auto v = static_cast<std::uint8_t>(dati_.front());
    dati_.remove_prefix(1);
    return v;
}

std::uint32_t Lettore::U32()
{
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | U8();
    return v;
}

std::uint64_t Lettore::U64()
{
    const std::uint64_t alto = U32();
    return (alto << 32) | U32();
}

std::string_view Lettore::Testo()
{
    const std::uint32_t n = U32();
    if (n > dati_.size())
        throw ErroreSsh("SFTP packet too short");
    const std::string_view t = dati_.substr(0, n);
    dati_.remove_prefix(n);
    return t;
}

Attributi LeggiAttributi(Lettore& l)
{
    Attributi a;
    const std::uint32_t flag = l.U32();
    if (flag & kAttrDimensione)
        a.dimensione = l.U64();
    if (flag & kAttrUidGid) {
        l.U32();
        l.U32();
    }
    if (flag & kAttrPermessi)
        a.permessi = l.U32();
    if (flag & kAttrDate) {
        l.U32();  // access time
        a.mtime = l.U32();
    }
    if (flag & kAttrEstesi) {
        const std::uint32_t n = l.U32();
        for (std::uint32_t i = 0; i < n; ++i) {
            l.Testo();
            l.Testo();
        }
    }
    return a;
}

}  // namespace sftp_codec

using namespace sftp_codec;

SftpInParallelo::SftpInParallelo(FlussoSftp& flusso, bool giaAperto) : flusso_(flusso)
{
    if (giaAperto) {
        prossimoId_ = 0x40000000u;
        return;
    }
    std::string saluto;
    AggiungiU32(saluto, 5);
    saluto.push_back(static_cast<char>(kInit));
    AggiungiU32(saluto, kVersione);
    flusso_.Scrivi(saluto);
    const Pacchetto risposta = ricevi();
    if (risposta.tipo != kVersion || risposta.id < kVersione)
        throw ErroreSsh("the host's SFTP server does not speak version 3");
}

std::uint32_t SftpInParallelo::invia(std::uint8_t tipo, const std::string& corpo)
{
    const std::uint32_t id = prossimoId_++;
    std::string p;
    AggiungiU32(p, static_cast<std::uint32_t>(corpo.size() + 5));
    p.push_back(static_cast<char>(tipo));
    AggiungiU32(p, id);
    p += corpo;
    // Gathered, and sent in one piece before the next wait for an answer.
    inUscita_ += p;
    return id;
}

SftpInParallelo::Pacchetto SftpInParallelo::ricevi()
{
    for (;;) {
        Pacchetto p = prossimoPacchetto();
        // The answers nobody waits for (a handle's closing) are let go.
        if (daScartare_.erase(p.id) == 0)
            return p;
    }
}

SftpInParallelo::Pacchetto SftpInParallelo::prossimoPacchetto()
{
    for (;;) {
        if (ricevuti_.size() >= 4) {
            Lettore l(std::string_view(ricevuti_).substr(0, 4));
            const std::uint32_t lunghezza = l.U32();
            if (lunghezza < 5 || lunghezza > kPacchettoMassimo)
                throw ErroreSsh("the host's SFTP server sent a malformed packet");
            if (ricevuti_.size() >= 4 + static_cast<std::size_t>(lunghezza)) {
                Lettore corpo(std::string_view(ricevuti_).substr(4, lunghezza));
                Pacchetto p;
                p.tipo = corpo.U8();
                p.id = corpo.U32();
                p.corpo = ricevuti_.substr(9, lunghezza - 5);
                ricevuti_.erase(0, 4 + static_cast<std::size_t>(lunghezza));
                return p;
            }
        }
        if (!inUscita_.empty()) {
            const std::string uscita = std::move(inUscita_);
            inUscita_.clear();
            flusso_.Scrivi(uscita);
        }
        ricevuti_ += flusso_.Leggi(kAttesaLetturaMs);
    }
}

void SftpInParallelo::Completa()
{
    while (!daScartare_.empty()) {
        if (daScartare_.erase(prossimoPacchetto().id) == 0)
            throw ErroreSsh("the host's SFTP server answered a request never made");
    }
}

std::optional<std::vector<VoceCartellaHost>> SftpInParallelo::Elenca(const std::string& cartella,
                                                                     std::size_t massimo)
{
    const std::uint32_t apertura = invia(kOpenDir, TestoDi(cartella));
    const Pacchetto aperta = ricevi();
    if (aperta.id != apertura)
        throw ErroreSsh("the host's SFTP server answered out of turn");
    if (aperta.tipo == kStatus)
        return std::nullopt;
    if (aperta.tipo != kHandle)
        throw ErroreSsh("the host's SFTP server sent an unexpected answer");
    const std::string handle(Lettore(aperta.corpo).Testo());

    // Several reads of the listing at once: the server answers them in
    // turn, each with the next names, until the end.
    std::vector<VoceCartellaHost> voci;
    std::set<std::uint32_t> inVolo;
    const InSospeso sospese(inVolo, daScartare_);
    bool fine = false;
    bool fallita = false;
    for (;;) {
        // Past the most wanted, the rest of the folder is not asked for.
        fine = fine || voci.size() > massimo;
        while (!fine && inVolo.size() < kLettureCartellaInVolo)
            inVolo.insert(invia(kReadDir, TestoDi(handle)));
        if (inVolo.empty())
            break;
        const Pacchetto p = ricevi();
        if (inVolo.erase(p.id) == 0)
            throw ErroreSsh("the host's SFTP server answered out of turn");
        if (p.tipo == kStatus) {
            // A read past the end, or one asked before the listing was cut short.
            fallita = fallita || (!fine && LeggiStato(p.corpo).codice != kStatusEof);
            fine = true;
            continue;
        }
        if (p.tipo != kName)
            throw ErroreSsh("the host's SFTP server sent an unexpected answer");
        Lettore l(p.corpo);
        const std::uint32_t n = l.U32();
        for (std::uint32_t i = 0; i < n; ++i) {
            VoceCartellaHost v;
            v.nome = std::string(l.Testo());
            l.Testo();  // the long name, as ls would show it
            const Attributi a = LeggiAttributi(l);
            if (v.nome == "." || v.nome == ".." || voci.size() > massimo)
                continue;
            CompilaVoce(v, a);
            voci.push_back(std::move(v));
        }
    }
    daScartare_.insert(invia(kClose, TestoDi(handle)));
    if (fallita)
        return std::nullopt;
    return voci;
}

std::vector<std::optional<VoceCartellaHost>> SftpInParallelo::Descrivi(const std::vector<std::string>& percorsi)
{
    std::vector<std::optional<VoceCartellaHost>> voci(percorsi.size());
    std::map<std::uint32_t, std::size_t> inVolo;
    const InSospeso sospese(inVolo, daScartare_);
    std::size_t prossimo = 0;
    while (prossimo < percorsi.size() || !inVolo.empty()) {
        for (; prossimo < percorsi.size() && inVolo.size() < kFileInVolo * kLettureInVoloPerFile; ++prossimo)
            inVolo[invia(kStat, TestoDi(percorsi[prossimo]))] = prossimo;
        const Pacchetto p = ricevi();
        const auto trovata = inVolo.find(p.id);
        if (trovata == inVolo.end())
            throw ErroreSsh("the host's SFTP server answered a request never made");
        const std::size_t i = trovata->second;
        inVolo.erase(trovata);
        if (p.tipo == kAttrs) {
            Lettore l(p.corpo);
            VoceCartellaHost v;
            const std::size_t barra = percorsi[i].rfind('/');
            v.nome = barra == std::string::npos ? percorsi[i] : percorsi[i].substr(barra + 1);
            CompilaVoce(v, LeggiAttributi(l));
            voci[i] = std::move(v);
        } else if (p.tipo != kStatus) {
            throw ErroreSsh("the host's SFTP server sent an unexpected answer");
        }
    }
    return voci;
}

void SftpInParallelo::Scarica(const std::vector<FileDaScaricare>& percorsi,
                              const std::function<std::ostream&(std::size_t)>& destinazione,
                              const std::function<void(std::size_t, const EsitoScarico&)>& finito)
{
    enum class Tipo { Apertura, Lettura, Controllo, Chiusura };
    struct Richiesta {
        Tipo tipo;
        std::size_t file;
        std::uint64_t posizione = 0;
        std::uint32_t lunghezza = 0;
        unsigned giro = 0;
    };
    struct InCorso {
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
    std::map<std::uint32_t, Richiesta> richieste;
    const InSospeso sospese(richieste, daScartare_);
    std::map<std::size_t, InCorso> inCorso;
    std::size_t prossimo = 0;
    std::size_t aperti = 0;
    // A host that runs out of open files (its own limit may be low) gets
    // fewer at once; the file refused is opened again later.
    std::size_t limite = kFileInVolo;
    std::vector<std::size_t> daRiaprire;
    std::size_t chiusure = 0;  // closings among the requests in flight

    const auto apri = [&] {
        while ((!daRiaprire.empty() || prossimo < percorsi.size()) && aperti < limite) {
            std::size_t file = prossimo;
            if (daRiaprire.empty()) {
                ++prossimo;
            } else {
                file = daRiaprire.back();
                daRiaprire.pop_back();
            }
            std::string corpo = TestoDi(percorsi[file].percorso);
            AggiungiU32(corpo, kAprireInLettura);
            AggiungiU32(corpo, 0);  // no attributes
            richieste[invia(kOpen, corpo)] = {Tipo::Apertura, file};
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
    const auto controlla = [&](std::size_t file, InCorso& f) {
        richieste[invia(kFstat, TestoDi(f.handle))] = {Tipo::Controllo, file, f.chiesti, 0, f.giro};
        ++f.inVolo;
    };
    const auto leggi = [&](std::size_t file, InCorso& f) {
        while (!f.errore && f.inVolo < kLettureInVoloPerFile && f.chiesti < f.previsti) {
            const auto lunghezza = static_cast<std::uint32_t>(std::min<std::uint64_t>(kBlocco, f.previsti - f.chiesti));
            std::string corpo = TestoDi(f.handle);
            AggiungiU64(corpo, f.chiesti);
            AggiungiU32(corpo, lunghezza);
            richieste[invia(kRead, corpo)] = {Tipo::Lettura, file, f.chiesti, lunghezza, f.giro};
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
        const Pacchetto p = ricevi();
        const auto trovata = richieste.find(p.id);
        if (trovata == richieste.end())
            throw ErroreSsh("the host's SFTP server answered a request never made");
        const Richiesta r = trovata->second;
        richieste.erase(trovata);
        if (r.tipo == Tipo::Chiusura) {
            --chiusure;
            continue;
        }
        if (r.tipo == Tipo::Apertura) {
            if (p.tipo != kHandle) {
                --aperti;
                const Stato st = p.tipo == kStatus ? LeggiStato(p.corpo) : Stato{};
                const bool assente = st.codice == kStatusNessunFile || st.codice == kStatusPermessoNegato;
                if (!assente && aperti > 0) {
                    limite = std::max<std::size_t>(1, aperti);
                    daRiaprire.push_back(r.file);
                } else {
                    finito(r.file, {assente ? EsitoScarico::Tipo::Assente : EsitoScarico::Tipo::Errore,
                                    st.messaggio.empty() ? std::string("open failed") : st.messaggio});
                }
                apri();
                continue;
            }
            InCorso& f = inCorso[r.file];
            f.handle = std::string(Lettore(p.corpo).Testo());
            f.previsti = percorsi[r.file].dimensione;
            f.uscita = &destinazione(r.file);
            leggi(r.file, f);
            continue;
        }
        InCorso& f = inCorso.at(r.file);
        --f.inVolo;
        const bool attuale = r.giro == f.giro && !f.errore;
        if (p.tipo != kData && p.tipo != kStatus && p.tipo != kAttrs)
            throw ErroreSsh("the host's SFTP server sent an unexpected answer");
        if (r.tipo == Tipo::Controllo && attuale) {
            VoceCartellaHost adesso;
            if (p.tipo == kAttrs) {
                Lettore l(p.corpo);
                CompilaVoce(adesso, LeggiAttributi(l));
            }
            if (p.tipo != kAttrs)
                f.errore = "cannot read the file's attributes";
            else if (adesso.dimensione != f.previsti || adesso.dataMs != percorsi[r.file].dataMs)
                f.errore = "the file changed while it was read";
            f.controllato = !f.errore && r.posizione == f.previsti;
        } else if (r.tipo == Tipo::Lettura && attuale && r.posizione == f.scritti && p.tipo == kData) {
            const std::string_view dati = Lettore(p.corpo).Testo();
            if (dati.size() > r.lunghezza)
                throw ErroreSsh("the host's SFTP server sent more than was asked for");
            f.uscita->write(dati.data(), static_cast<std::streamsize>(dati.size()));
            f.scritti += dati.size();
            if (!*f.uscita)
                f.errore = "cannot write the downloaded data";
            // A short answer: what was asked beyond it no longer follows on,
            // nor does the check behind it.
            if (dati.size() < r.lunghezza) {
                ++f.giro;
                f.chiesti = f.scritti;
                f.controlloChiesto = false;
                f.controllato = false;
            }
        } else if (r.tipo == Tipo::Lettura && attuale && r.posizione == f.scritti) {
            // Only what lies within the listed size is asked for: its end
            // before that size is a file cut short.
            const Stato s = LeggiStato(p.corpo);
            f.errore = s.codice == kStatusEof ? std::string("the file shrank while it was read")
                       : s.messaggio.empty()  ? std::string("read failed")
                                              : s.messaggio;
        }
        leggi(r.file, f);
        if ((f.errore || (f.controllato && f.scritti == f.previsti)) && f.inVolo == 0) {
            const EsitoScarico esito = f.errore ? EsitoScarico{EsitoScarico::Tipo::Errore, *f.errore} : EsitoScarico{};
            richieste[invia(kClose, TestoDi(f.handle))] = {Tipo::Chiusura, r.file};
            ++chiusure;
            inCorso.erase(r.file);
            --aperti;
            finito(r.file, esito);
            apri();
        }
    }
}
