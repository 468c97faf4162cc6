#include "hostlink/libssh_transport.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <libssh/callbacks.h>
#include <libssh/libssh.h>
#include <libssh/server.h>  // ssh_send_keepalive, which clients may use too
#include <libssh/sftp.h>

#include "hostlink/sftp_pipeline.h"
#include "hostlink/shell_and_sftp.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Every SFTP server must accept packets of this size; big enough that a
// transfer needs few of them.
constexpr std::uint32_t kSftpChunk = 32 * 1024;
// Read requests kept in flight during a download, so that it does not wait
// one round trip per chunk.
constexpr std::size_t kReadsInFlight = 8;
// Longest wait for the TCP connection and for each step of opening it.
constexpr long kTimeoutSeconds = 10;
// Most one shell read returns, so that a host that never stops sending
// cannot keep the reader from returning.
constexpr std::size_t kMaxShellRead = 1024 * 1024;

void DiscardLog(int, const char*, const char*, void*) {}

// libssh is initialised once per process. Its log settings belong to the
// calling thread, so they are set on every connect: its diagnostics never
// reach the console.
void PrepareLibrary()
{
    static const int inizio = ssh_init();
    if (inizio != SSH_OK)
        throw SshError("libssh could not be initialised");
    ssh_set_log_callback(DiscardLog);
    ssh_set_log_level(SSH_LOG_NOLOG);
}

// The session's socket is ours (handed over with SSH_OPTIONS_FD): libssh
// leaves it open, so it is closed here, unless the library did close it.
void CloseSession(ssh_session hostSession)
{
    const socket_t presa = ssh_get_fd(hostSession);
    ssh_disconnect(hostSession);
    ssh_free(hostSession);
    if (presa != SSH_INVALID_SOCKET && ::fcntl(presa, F_GETFD) != -1)
        ::close(presa);
}

// Owners that free libssh objects when an opening step fails half way.
template <auto Libera>
struct Releaser {
    template <class T>
    void operator()(T* oggetto) const { Libera(oggetto); }
};
using SessionPtr = std::unique_ptr<ssh_session_struct, Releaser<CloseSession>>;
using ChannelPtr = std::unique_ptr<ssh_channel_struct, Releaser<ssh_channel_free>>;
using SftpPtr = std::unique_ptr<sftp_session_struct, Releaser<sftp_free>>;
using FilePtr = std::unique_ptr<sftp_file_struct, Releaser<sftp_close>>;
using AttributesPtr = std::unique_ptr<sftp_attributes_struct, Releaser<sftp_attributes_free>>;

std::string ErrorText(ssh_session hostSession)
{
    const char* testo = ssh_get_error(hostSession);
    return testo != nullptr && *testo != '\0' ? testo : "unknown SSH error";
}

const char* SftpStatusMeaning(int codice)
{
    switch (codice) {
    case SSH_FX_EOF: return "end of file";
    case SSH_FX_NO_SUCH_FILE: return "no such file";
    case SSH_FX_PERMISSION_DENIED: return "permission denied";
    case SSH_FX_FAILURE: return "failure";
    case SSH_FX_BAD_MESSAGE: return "bad message";
    case SSH_FX_NO_CONNECTION: return "no connection";
    case SSH_FX_CONNECTION_LOST: return "connection lost";
    case SSH_FX_OP_UNSUPPORTED: return "operation not supported";
    case SSH_FX_INVALID_HANDLE: return "invalid handle";
    case SSH_FX_NO_SUCH_PATH: return "no such path";
    case SSH_FX_FILE_ALREADY_EXISTS: return "file already exists";
    case SSH_FX_WRITE_PROTECT: return "write protected";
    case SSH_FX_NO_MEDIA: return "no media";
    default: return "unknown status";
    }
}

// libssh's message, with the SFTP status code spelled out when there is one.
std::string SftpErrorText(ssh_session hostSession, sftp_session sftp)
{
    std::string testo = ErrorText(hostSession);
    const int codice = sftp_get_error(sftp);
    if (codice > SSH_FX_OK)
        testo += " (SFTP status " + std::to_string(codice) + ": " + SftpStatusMeaning(codice) + ")";
    return testo;
}

// libssh expands "%" escapes in the known hosts path ("%d" is ~/.ssh); the
// data folder's path must be taken as it is.
std::string LiteralPath(const std::string& percorso)
{
    std::string letterale;
    for (const char c : percorso) {
        if (c == '%')
            letterale += '%';
        letterale += c;
    }
    return letterale;
}

void CheckHostKey(ssh_session hostSession, const std::string& host, int porta,
                  const std::string& fileChiavi)
{
    switch (ssh_session_is_known_server(hostSession)) {
    case SSH_KNOWN_HOSTS_OK:
        return;
    case SSH_KNOWN_HOSTS_UNKNOWN:
    case SSH_KNOWN_HOSTS_NOT_FOUND:
        // First connection to this host: trust its key and remember it
        // (libssh creates the file and its folders). A key that did not reach
        // the file (a full disk, a folder that cannot be written) would leave
        // the next connection unchecked: then nothing is trusted.
        if (ssh_session_update_known_hosts(hostSession) != SSH_OK ||
            ssh_session_is_known_server(hostSession) != SSH_KNOWN_HOSTS_OK)
            throw UnstoredKeyError("the host key of " + host + ":" + std::to_string(porta) +
                                             " could not be stored in " + fileChiavi);
        return;
    case SSH_KNOWN_HOSTS_CHANGED:
    case SSH_KNOWN_HOSTS_OTHER:
        throw ChangedKeyError("the host key of " + host + ":" + std::to_string(porta) +
                                   " differs from the one stored in " + fileChiavi);
    default:
        throw SshError(ErrorText(hostSession));
    }
}

std::int64_t ModificationMs(const sftp_attributes_struct& attributi)
{
    if (attributi.flags & SSH_FILEXFER_ATTR_MODIFYTIME) {
        std::int64_t ms = static_cast<std::int64_t>(attributi.mtime64) * 1000;
        if (attributi.flags & SSH_FILEXFER_ATTR_SUBSECOND_TIMES)
            ms += attributi.mtime_nseconds / 1000000;
        return ms;
    }
    if (attributi.flags & SSH_FILEXFER_ATTR_ACMODTIME)
        return static_cast<std::int64_t>(attributi.mtime) * 1000;
    throw SshError("the host did not give the file's modification time");
}

// The open file's size and date as the host tells them now.
struct SizeAndDate {
    std::uint64_t size = 0;
    std::int64_t dateMs = 0;
    bool operator==(const SizeAndDate&) const = default;
};

SizeAndDate OpenFileState(ssh_session hostSession, sftp_session sftp, sftp_file file)
{
    const AttributesPtr attributi(sftp_fstat(file));
    if (!attributi)
        throw SshError(SftpErrorText(hostSession, sftp));
    if (!(attributi->flags & SSH_FILEXFER_ATTR_SIZE))
        throw SshError("the host did not give the file's size");
    return {attributi->size, ModificationMs(*attributi)};
}

// Reads no more than the size the file had when opened, and fails when the
// file ended before it or no longer has that size and date at the end: a
// file growing without end, or cut short while read, never lands.
void ReadWholeFile(ssh_session hostSession, sftp_session sftp, sftp_file file, std::ostream& destinazione)
{
    std::vector<char> blocco(kSftpChunk);
    const auto scrivi = [&](std::size_t quanti) {
        destinazione.write(blocco.data(), static_cast<std::streamsize>(quanti));
        if (!destinazione)
            throw SshError("cannot write the downloaded data");
    };

    // The size is asked for in several requests at once; the answers come
    // back in order, and each lands right after the previous one.
    struct SftpRequest {
        int id;
        std::uint32_t lunghezza;
    };
    std::deque<SftpRequest> inVolo;
    const SizeAndDate allApertura = OpenFileState(hostSession, sftp, file);
    const std::uint64_t dimensione = allApertura.size;
    std::uint64_t chiesti = 0;
    std::uint64_t ricevuti = 0;
    bool allineati = true;
    for (;;) {
        while (allineati && inVolo.size() < kReadsInFlight && chiesti < dimensione) {
            const auto lunghezza = static_cast<std::uint32_t>(
                std::min<std::uint64_t>(kSftpChunk, dimensione - chiesti));
            const int id = sftp_async_read_begin(file, lunghezza);
            if (id < 0)
                throw SshError(SftpErrorText(hostSession, sftp));
            inVolo.push_back({id, lunghezza});
            chiesti += lunghezza;
        }
        if (inVolo.empty())
            break;
        const SftpRequest richiesta = inVolo.front();
        inVolo.pop_front();
        const int letti = sftp_async_read(file, blocco.data(), richiesta.lunghezza, richiesta.id);
        if (letti < 0)
            throw SshError(SftpErrorText(hostSession, sftp));
        // After a short answer the later answers no longer follow on: they
        // are only collected, and the rest is read plainly.
        if (!allineati)
            continue;
        scrivi(static_cast<std::size_t>(letti));
        ricevuti += static_cast<std::uint64_t>(letti);
        allineati = static_cast<std::uint32_t>(letti) == richiesta.lunghezza;
    }

    sftp_seek64(file, ricevuti);
    while (ricevuti < dimensione) {
        const ssize_t letti =
                sftp_read(file, blocco.data(), std::min<std::uint64_t>(blocco.size(), dimensione - ricevuti));
        if (letti < 0)
            throw SshError(SftpErrorText(hostSession, sftp));
        if (letti == 0)
            throw SshError("the host file shrank while it was read");
        scrivi(static_cast<std::size_t>(letti));
        ricevuti += static_cast<std::uint64_t>(letti);
    }
    if (!(OpenFileState(hostSession, sftp, file) == allApertura))
        throw SshError("the host file changed while it was read");
}

// A server that asks questions (keyboard-interactive) gets empty answers:
// such a login fails unless the server accepts them. `domandato` tells
// whether it asked anything.
int AnswerNothing(ssh_session hostSession, bool& domandato)
{
    int esito = ssh_userauth_kbdint(hostSession, nullptr, nullptr);
    for (int giro = 0; esito == SSH_AUTH_INFO && giro < 8; ++giro) {
        const char* nome = ssh_userauth_kbdint_getname(hostSession);
        const int domande = ssh_userauth_kbdint_getnprompts(hostSession);
        if ((nome != nullptr && *nome != '\0') || domande > 0)
            domandato = true;
        for (int i = 0; i < domande; ++i)
            ssh_userauth_kbdint_setanswer(hostSession, static_cast<unsigned int>(i), "");
        esito = ssh_userauth_kbdint(hostSession, nullptr, nullptr);
    }
    return esito;
}

// A host that vanishes from the network is noticed within about a minute.
void KeepAlive(ssh_session hostSession)
{
    const int presa = ssh_get_fd(hostSession);
    const int si = 1, inattivo = 30, intervallo = 10, tentativi = 3;
    setsockopt(presa, SOL_SOCKET, SO_KEEPALIVE, &si, sizeof si);
    setsockopt(presa, IPPROTO_TCP, TCP_KEEPIDLE, &inattivo, sizeof inattivo);
    setsockopt(presa, IPPROTO_TCP, TCP_KEEPINTVL, &intervallo, sizeof intervallo);
    setsockopt(presa, IPPROTO_TCP, TCP_KEEPCNT, &tentativi, sizeof tentativi);
}


// What the thread that opens a connection shares with the thread waiting for it.
struct OpenRequest {
    std::mutex m;
    std::condition_variable cv;
    bool finita = false;
    bool abandoned = false;
    // A duplicate of the socket the opener works on: shutting it down ends the
    // opener's blocking calls, while the socket itself may be closed by libssh
    // (the duplicate keeps its number from being reused meanwhile).
    int copia = -1;
    SessionPtr hostSession;
    std::exception_ptr errore;
    bool domandato = false;

    // With `m` held: the opener's blocking calls on the socket return at once.
    void InterruptBlocked()
    {
        abandoned = true;
        if (copia >= 0)
            ::shutdown(copia, SHUT_RDWR);
    }
    // False when the attempt was abandoned before the socket existed.
    bool Publish(int presa)
    {
        const std::lock_guard<std::mutex> blocco(m);
        if (abandoned)
            return false;
        copia = ::fcntl(presa, F_DUPFD_CLOEXEC, 0);
        return true;
    }
    // The socket published last is gone.
    void Withdraw()
    {
        const std::lock_guard<std::mutex> blocco(m);
        if (copia >= 0)
            ::close(copia);
        copia = -1;
    }
    bool Abandoned()
    {
        const std::lock_guard<std::mutex> blocco(m);
        return abandoned;
    }
    // The opener is done: the waiting thread takes the session, unless it
    // gave up, in which case the session is freed here.
    void Finish(std::exception_ptr e)
    {
        SessionPtr daLiberare;
        {
            const std::lock_guard<std::mutex> blocco(m);
            finita = true;
            if (copia >= 0)
                ::close(copia);
            copia = -1;
            errore = e;
            if (abandoned)
                daLiberare = std::move(hostSession);
        }
        cv.notify_all();
    }
};

// Waits for a non-blocking connect to finish: 0 or the error number.
int WaitForConnection(int presa, std::chrono::steady_clock::time_point scadenza, OpenRequest& a)
{
    for (;;) {
        if (a.Abandoned())
            return ECANCELED;
        const auto resto = std::chrono::duration_cast<std::chrono::milliseconds>(
                               scadenza - std::chrono::steady_clock::now())
                               .count();
        if (resto <= 0)
            return ETIMEDOUT;
        pollfd attesa{presa, POLLOUT, 0};
        const int pronti = ::poll(&attesa, 1, int(std::min<long long>(resto, 100)));
        if (pronti < 0 && errno != EINTR)
            return errno;
        if (pronti > 0) {
            int errore = 0;
            socklen_t lunghezza = sizeof errore;
            if (::getsockopt(presa, SOL_SOCKET, SO_ERROR, &errore, &lunghezza) != 0)
                return errno;
            return errore;
        }
    }
}

// The TCP connection to the first address of the host that answers.
int ConnectTcp(const std::string& host, int porta, OpenRequest& a)
{
    addrinfo suggerimenti{};
    suggerimenti.ai_family = AF_UNSPEC;
    suggerimenti.ai_socktype = SOCK_STREAM;
    addrinfo* indirizzi = nullptr;
    const int risolto = ::getaddrinfo(host.c_str(), std::to_string(porta).c_str(), &suggerimenti, &indirizzi);
    if (risolto != 0)
        throw HostUnreachableError("cannot resolve " + host + ": " + ::gai_strerror(risolto));
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> lista(indirizzi, ::freeaddrinfo);
    const auto scadenza = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
    std::string ultimoErrore = "no address";
    for (const addrinfo* ai = indirizzi; ai != nullptr; ai = ai->ai_next) {
        const int presa = ::socket(ai->ai_family, ai->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai->ai_protocol);
        if (presa < 0) {
            ultimoErrore = std::strerror(errno);
            continue;
        }
        int errore = a.Publish(presa) ? 0 : ECANCELED;
        if (errore == 0 && ::connect(presa, ai->ai_addr, ai->ai_addrlen) != 0)
            errore = errno == EINPROGRESS ? WaitForConnection(presa, scadenza, a) : errno;
        if (errore == 0 && !a.Abandoned()) {
            // Each small request goes at once, instead of waiting for the
            // acknowledgement of the last (libssh sets this only on sockets
            // it opens itself).
            const int si = 1;
            ::setsockopt(presa, IPPROTO_TCP, TCP_NODELAY, &si, sizeof si);
            return presa;
        }
        a.Withdraw();
        ::close(presa);
        if (a.Abandoned())
            throw WaitAbandonedError("connection abandoned");
        ultimoErrore = std::strerror(errore);
    }
    throw HostUnreachableError("cannot connect to " + host + ":" + std::to_string(porta) + ": " +
                                     ultimoErrore);
}

// Asks for compression both ways, the host choosing: OpenSSH compresses once
// the login is done (zlib@openssh.com), older hosts from the start (zlib),
// and a host that offers neither gets "none". A libssh built without zlib
// refuses the list: the connection then goes without.
void AskCompression(ssh_session hostSession, Compression compressione)
{
    if (compressione == Compression::Off)
        return;
    for (const ssh_options_e verso : {SSH_OPTIONS_COMPRESSION_C_S, SSH_OPTIONS_COMPRESSION_S_C}) {
        if (ssh_options_set(hostSession, verso, "zlib@openssh.com,zlib,none") != SSH_OK)
            ssh_options_set(hostSession, verso, "none");
    }
}

// Connects, checks the host key and logs in; runs on the opener's thread.
void OpenSession(OpenRequest& a, const std::string& host, int porta, const std::string& utente,
                  const std::string& password, const std::string& fileChiavi, Compression compressione)
{
    PrepareLibrary();
    SessionPtr nuova(ssh_new());
    if (!nuova)
        throw SshError("cannot create an SSH session");
    const ssh_session hostSession = nuova.get();
    {
        const std::lock_guard<std::mutex> blocco(a.m);
        a.hostSession = std::move(nuova);
    }
    const unsigned int numeroPorta = static_cast<unsigned int>(porta);
    const long timeout = kTimeoutSeconds;
    const std::string chiavi = LiteralPath(fileChiavi);
    const bool leggiConfigurazione = false;
    // The user's ~/.ssh/config and the system's known hosts play no part:
    // only the host, the account and our own key file count.
    const struct {
        ssh_options_e opzione;
        const void* valore;
    } opzioni[] = {
        {SSH_OPTIONS_PROCESS_CONFIG, &leggiConfigurazione},
        {SSH_OPTIONS_HOST, host.c_str()},
        {SSH_OPTIONS_PORT, &numeroPorta},
        {SSH_OPTIONS_USER, utente.c_str()},
        {SSH_OPTIONS_KNOWNHOSTS, chiavi.c_str()},
        {SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null"},
        {SSH_OPTIONS_TIMEOUT, &timeout},
    };
    for (const auto& o : opzioni) {
        if (ssh_options_set(hostSession, o.opzione, o.valore) != SSH_OK)
            throw SshError(ErrorText(hostSession));
    }
    AskCompression(hostSession, compressione);

    const int presa = ConnectTcp(host, porta, a);
    const socket_t descrittore = presa;
    const bool consegnata = ssh_options_set(hostSession, SSH_OPTIONS_FD, &descrittore) == SSH_OK;
    if (!consegnata || ssh_connect(hostSession) != SSH_OK) {
        // A socket handed over goes with the session (CloseSession); one never
        // handed over is closed here.
        if (!consegnata)
            ::close(presa);
        if (a.Abandoned())
            throw WaitAbandonedError("connection abandoned");
        throw HostUnreachableError(ErrorText(hostSession));
    }
    CheckHostKey(hostSession, host, porta, fileChiavi);
    int esito = ssh_userauth_password(hostSession, nullptr, password.c_str());
    if (esito == SSH_AUTH_DENIED && (ssh_userauth_list(hostSession, nullptr) & SSH_AUTH_METHOD_INTERACTIVE))
        esito = AnswerNothing(hostSession, a.domandato);
    if (a.Abandoned())
        throw WaitAbandonedError("connection abandoned");
    switch (esito) {
    case SSH_AUTH_SUCCESS:
        break;
    case SSH_AUTH_PARTIAL:
        throw SshError("the host wants more than a password");
    default:
        throw SshError(ErrorText(hostSession));
    }
    KeepAlive(hostSession);
}

}  // namespace

LibsshTransport::LibsshTransport()
    : contatore_(std::make_unique<ssh_counter_struct>()), byteRete_(std::make_unique<ssh_counter_struct>())
{
}

LibsshTransport::~LibsshTransport()
{
    Disconnect();
}

void LibsshTransport::SetKeepAlive(std::chrono::milliseconds intervallo, int mancati)
{
    intervalloKeepAlive_ = intervallo;
    keepAliveMancati_ = mancati;
}

void LibsshTransport::OpenConnection(const std::string& host, int porta, const std::string& utente,
                               const std::string& password, const std::string& fileChiavi,
                               Compression compressione)
{
    NotWhileOpening();
    Disconnect();
    PrepareLibrary();
    if (porta < 1 || porta > 65535)
        throw SshError("invalid port number: " + std::to_string(porta));
    // An empty path would make libssh fall back to the user's own known_hosts.
    if (fileChiavi.empty())
        throw SshError("no known hosts file given");

    // The network work runs on a thread of its own while this one keeps the
    // window alive; an abandoned attempt is left to end (at once: its socket
    // is shut down) and clean up by itself.
    const auto apertura = std::make_shared<OpenRequest>();
    std::thread([apertura, host, porta, utente, password, fileChiavi, compressione] {
        std::exception_ptr errore;
        try {
            OpenSession(*apertura, host, porta, utente, password, fileChiavi, compressione);
        } catch (...) {
            errore = std::current_exception();
        }
        apertura->Finish(errore);
    }).detach();

    std::unique_lock<std::mutex> blocco(apertura->m);
    while (!apertura->finita) {
        blocco.unlock();
        const bool continua = !ContinuaAttesa || ContinuaAttesa();
        blocco.lock();
        if (!continua) {
            // A finished attempt's session is freed here; one still at work
            // ends at once and frees its own.
            const SessionPtr giaAperta = apertura->finita ? std::move(apertura->hostSession) : nullptr;
            apertura->InterruptBlocked();
            throw WaitAbandonedError("connection to " + host + ":" + std::to_string(porta) + " abandoned");
        }
        apertura->cv.wait_for(blocco, std::chrono::milliseconds(20), [&] { return apertura->finita; });
    }
    SessionPtr hostSession = std::move(apertura->hostSession);
    const std::exception_ptr errore = apertura->errore;
    const bool domandato = apertura->domandato;
    blocco.unlock();

    if (domandato && PromptInterattivo)
        PromptInterattivo();
    if (errore)
        std::rethrow_exception(errore);
    session_ = hostSession.release();
    presa_ = ssh_get_fd(session_);
    *contatore_ = {};
    *byteRete_ = {};
    ssh_set_counters(session_, byteRete_.get(), contatore_.get());
    pacchettiVisti_ = 0;
    ultimoSegnale_ = std::chrono::steady_clock::now();
    ultimaRichiesta_ = ultimoSegnale_;
    richiesteSenzaRisposta_ = 0;
    keepAliveInviati_ = 0;
}

std::uint64_t LibsshTransport::BytesReceived() const
{
    return byteRete_->in_bytes;
}

bool LibsshTransport::Connected() const
{
    return session_ != nullptr && ssh_is_connected(session_) != 0 &&
           (ssh_get_status(session_) & (SSH_CLOSED | SSH_CLOSED_ERROR)) == 0;
}

void LibsshTransport::Disconnect()
{
    // A channel being opened on another thread still uses the session: its
    // socket is shut down now, and the session freed once that thread is done.
    if (lavoroInCorso_) {
        disconnessioneRinviata_ = true;
        ::shutdown(presa_, SHUT_RDWR);
        return;
    }
    CloseFile();
    CloseSftp();
    CloseShell();
    if (session_ != nullptr) {
        CloseSession(session_);
        session_ = nullptr;
    }
}

ssh_session LibsshTransport::ConnectedSession() const
{
    if (session_ == nullptr)
        throw SshError("not connected to the host");
    if (!Connected())
        throw ConnectionLostError(ErrorText(session_));
    return session_;
}

void LibsshTransport::OpenShell(const std::string& tipoTerminale)
{
    CloseShell();
    shell_ = openChannel(
            [&](ssh_channel c) {
                return ssh_channel_request_pty_size(c, tipoTerminale.c_str(), 80, 24) == SSH_OK &&
                       ssh_channel_request_shell(c) == SSH_OK;
            },
            "opening the shell abandoned");
}

void LibsshTransport::OpenShellWithSftp(const std::string& tipoTerminale)
{
    CloseShell();
    NotWhileOpening();
    const ssh_session hostSession = ConnectedSession();
    CloseSftp();
    ShellAndSftp aperti;
    SftpPtr sftp;
    ChannelPtr shell;
    opening(
            [&] {
                aperti = OpenShellAndSftp(hostSession, tipoTerminale, std::chrono::seconds(kTimeoutSeconds));
                sftp.reset(aperti.sftp);
                shell.reset(aperti.shell);
            },
            [&] {
                sftp.reset();
                shell.reset();
            },
            "opening the shell abandoned");
    if (!shell)
        throw SshError(aperti.scaduto ? std::string("timed out opening the shell") : ErrorText(hostSession));
    shell_ = shell.release();
    sftpConLaShell_ = sftp.release();
}

// A new channel of the session, opened and set up by `richieste`, off the
// window's thread.
ssh_channel LibsshTransport::openChannel(const std::function<bool(ssh_channel)>& richieste, const char* abbandono)
{
    NotWhileOpening();
    const ssh_session hostSession = ConnectedSession();
    ChannelPtr canale(ssh_channel_new(hostSession));
    if (!canale)
        throw SshError(ErrorText(hostSession));
    bool aperto = false;
    opening([&] { aperto = ssh_channel_open_session(canale.get()) == SSH_OK && richieste(canale.get()); },
            [&] { canale.reset(); }, abbandono);
    if (!aperto)
        throw SshError(ErrorText(hostSession));
    return canale.release();
}

// An opening given up frees what it made while its session still exists,
// then the connection, which is of no more use.
void LibsshTransport::opening(const std::function<void()>& lavoro,
                              const std::function<void()>& libera,
                              const char* abbandono)
{
    if (pending(lavoro))
        return;
    libera();
    Disconnect();
    throw WaitAbandonedError(abbandono);
}

// Connecting or opening a channel from inside the wait for another opening
// (an event handled meanwhile) would pull the session from under it.
void LibsshTransport::NotWhileOpening() const
{
    if (lavoroInCorso_)
        throw SshError("the connection is busy opening a channel");
}

// The round trips of opening a channel run on a thread of their own, so that
// the window stays alive on a slow link. Giving up, or closing the connection
// meanwhile, shuts the socket down, which ends them at once; the connection
// is then of no more use, and false tells the caller to free what it made
// and disconnect.
bool LibsshTransport::pending(const std::function<void()>& lavoro)
{
    if (!ContinuaAttesa) {
        lavoro();
        return true;
    }
    std::mutex m;
    std::condition_variable cv;
    bool finito = false;
    std::exception_ptr errore;
    std::thread esecutore([&] {
        try {
            PrepareLibrary();
            lavoro();
        } catch (...) {
            errore = std::current_exception();
        }
        const std::lock_guard<std::mutex> blocco(m);
        finito = true;
        cv.notify_all();
    });
    lavoroInCorso_ = true;
    std::unique_lock<std::mutex> blocco(m);
    while (!finito) {
        blocco.unlock();
        if (!disconnessioneRinviata_ && !ContinuaAttesa()) {
            disconnessioneRinviata_ = true;
            ::shutdown(presa_, SHUT_RDWR);
        }
        blocco.lock();
        cv.wait_for(blocco, std::chrono::milliseconds(20), [&] { return finito; });
    }
    blocco.unlock();
    esecutore.join();
    lavoroInCorso_ = false;
    if (disconnessioneRinviata_) {
        disconnessioneRinviata_ = false;
        return false;
    }
    if (errore)
        std::rethrow_exception(errore);
    return true;
}

bool LibsshTransport::ShellOpen() const
{
    // After the host's end of file nothing more can come: the shell is over.
    return shell_ != nullptr && ssh_channel_is_open(shell_) != 0 && ssh_channel_is_eof(shell_) == 0;
}

void LibsshTransport::CloseShell()
{
    if (shell_ == nullptr || lavoroInCorso_)
        return;
    // libssh closes a channel that is still open (end of file first) before freeing it.
    ssh_channel_free(shell_);
    shell_ = nullptr;
}

void LibsshTransport::WriteShell(std::string_view dati)
{
    if (shell_ == nullptr)
        throw ConnectionLostError("the shell is not open");
    while (!dati.empty()) {
        // The count written comes back as an int.
        const auto parte = static_cast<std::uint32_t>(
            std::min<std::size_t>(dati.size(), std::numeric_limits<int>::max()));
        const int scritti = ssh_channel_write(shell_, dati.data(), parte);
        if (scritti < 0)
            throw ConnectionLostError(ErrorText(session_));
        // Nothing taken within the timeout: the host no longer reads.
        if (scritti == 0)
            throw ConnectionLostError("the host does not take the shell input");
        dati.remove_prefix(static_cast<std::size_t>(scritti));
    }
}

// What both streams of the shell hold now, without waiting.
std::string LibsshTransport::ReadAvailable()
{
    std::string arrivati;
    char blocco[16 * 1024];
    for (const int stderrStream : {0, 1}) {
        while (arrivati.size() < kMaxShellRead) {
            const int letti = ssh_channel_read_nonblocking(shell_, blocco, sizeof blocco, stderrStream);
            if (letti == SSH_ERROR)
                throw ConnectionLostError(ErrorText(session_));
            if (letti <= 0)
                break;
            arrivati.append(blocco, static_cast<std::size_t>(letti));
        }
    }
    return arrivati;
}

std::string LibsshTransport::ReadShell(int attesaMs)
{
    using Clock = std::chrono::steady_clock;
    if (shell_ == nullptr)
        throw ConnectionLostError("the shell is not open");
    const Clock::time_point scadenza = Clock::now() + std::chrono::milliseconds(std::max(attesaMs, 0));
    for (;;) {
        std::string arrivati = ReadAvailable();
        if (!arrivati.empty())
            return arrivati;
        if (!Connected())
            throw ConnectionLostError(ErrorText(session_));
        if (ssh_channel_is_eof(shell_) != 0 || ssh_channel_is_open(shell_) == 0)
            throw ConnectionLostError("the host closed the shell channel");
        CheckLink();
        const auto resto =
            std::chrono::duration_cast<std::chrono::milliseconds>(scadenza - Clock::now()).count();
        if (resto <= 0)
            return arrivati;
        // Wakes on output, end of file, a closed channel or a lost connection;
        // the next round tells which.
        if (ssh_channel_poll_timeout(shell_, static_cast<int>(resto), 0) == SSH_ERROR)
            throw ConnectionLostError(ErrorText(session_));
    }
}

// A host may compute for a long time without a word; the link is judged by
// keep-alive requests instead, which a live host always answers.
void LibsshTransport::CheckLink()
{
    const auto adesso = std::chrono::steady_clock::now();
    if (contatore_->in_packets != pacchettiVisti_) {
        pacchettiVisti_ = contatore_->in_packets;
        ultimoSegnale_ = adesso;
        richiesteSenzaRisposta_ = 0;
        return;
    }
    if (adesso - std::max(ultimoSegnale_, ultimaRichiesta_) < intervalloKeepAlive_)
        return;
    if (richiesteSenzaRisposta_ >= keepAliveMancati_)
        throw ConnectionLostError("the host has not answered " + std::to_string(richiesteSenzaRisposta_) +
                                          " keep-alive requests");
    // Without blocking: the answer is noticed as a received packet. libssh
    // keeps one request out at a time: after an answer the first call only
    // collects it and the second sends the next; while a request is still
    // unanswered, both only look for its answer.
    if (richiesteSenzaRisposta_ == 0)
        ++keepAliveInviati_;
    ssh_set_blocking(session_, 0);
    ssh_send_keepalive(session_);
    ssh_send_keepalive(session_);
    ssh_set_blocking(session_, 1);
    ++richiesteSenzaRisposta_;
    ultimaRichiesta_ = adesso;
}

void LibsshTransport::InitSftp()
{
    NotWhileOpening();
    const ssh_session hostSession = ConnectedSession();
    const sftp_session conLaShell = std::exchange(sftpConLaShell_, nullptr);
    CloseSftp();
    if (conLaShell != nullptr) {
        sftp_ = conLaShell;
        return;
    }
    SftpPtr sftp;
    bool pronto = false;
    opening(
            [&] {
                sftp.reset(sftp_new(hostSession));
                pronto = sftp && sftp_init(sftp.get()) == SSH_OK;
            },
            [&] { sftp.reset(); }, "opening SFTP abandoned");
    if (!sftp)
        throw SshError(ErrorText(hostSession));
    if (!pronto)
        throw SshError(SftpErrorText(hostSession, sftp.get()));
    sftp_ = sftp.release();
}

void LibsshTransport::CloseSftp()
{
    if (lavoroInCorso_)
        return;
    CloseFile();
    CloseParallel();
    for (sftp_session* s : {&sftp_, &sftpConLaShell_}) {
        if (*s != nullptr)
            sftp_free(std::exchange(*s, nullptr));
    }
}

sftp_session LibsshTransport::ReadySftp() const
{
    if (sftp_ == nullptr)
        throw SshError("the SFTP channel is not open");
    return sftp_;
}

sftp_session LibsshTransport::SettledSftp()
{
    const sftp_session sftp = ReadySftp();
    if (parallelo_) {
        try {
            parallelo_->Complete();
        } catch (const SshError&) {
            dropSftp();
            throw;
        }
    }
    return sftp;
}

// A channel in doubt (answers lost or half read, a host gone silent): no
// more is read from it. Once its end is sent, libssh's requests on it fail
// at once instead of waiting for answers, so that closing its file and
// itself cannot hang.
void LibsshTransport::dropSftp()
{
    if (sftp_ != nullptr)
        ssh_channel_send_eof(sftp_->channel);
    CloseParallel();
    CloseSftp();
}

bool LibsshTransport::OpenFile(const std::string& percorsoHost)
{
    const sftp_session sftp = SettledSftp();
    CloseFile();
    file_ = sftp_open(sftp, percorsoHost.c_str(), O_RDONLY, 0);
    if (file_ != nullptr)
        return true;
    // A lost connection is not the host's answer about the file.
    if (!Connected())
        throw ConnectionLostError(ErrorText(session_));
    return false;
}

std::int64_t LibsshTransport::FileModificationTime()
{
    if (file_ == nullptr)
        throw SshError("no host file is open");
    SettledSftp();
    const AttributesPtr attributi(sftp_fstat(file_));
    if (!attributi)
        throw SshError(SftpErrorText(session_, sftp_));
    return ModificationMs(*attributi);
}

void LibsshTransport::CloseFile()
{
    if (file_ == nullptr || lavoroInCorso_)
        return;
    try {
        SettledSftp();
    } catch (const SshError&) {
        return;  // the channel was dropped, and the file with it
    }
    sftp_close(std::exchange(file_, nullptr));
}

std::optional<std::int64_t> LibsshTransport::ModificationTime(const std::string& percorsoHost)
{
    const sftp_session sftp = SettledSftp();
    const AttributesPtr attributi(sftp_stat(sftp, percorsoHost.c_str()));
    if (!attributi) {
        if (!Connected())
            throw ConnectionLostError(ErrorText(session_));
        return std::nullopt;
    }
    if (attributi->type != SSH_FILEXFER_TYPE_REGULAR)
        return std::nullopt;
    return ModificationMs(*attributi);
}

void LibsshTransport::Download(const std::string& percorsoHost, std::ostream& destinazione)
{
    const sftp_session sftp = SettledSftp();
    const FilePtr file(sftp_open(sftp, percorsoHost.c_str(), O_RDONLY, 0));
    if (!file) {
        if (!Connected())
            throw ConnectionLostError(ErrorText(session_));
        throw MissingFileError(SftpErrorText(session_, sftp));
    }
    ReadWholeFile(session_, sftp, file.get(), destinazione);
}

void LibsshTransport::Load(std::istream& origine, const std::string& percorsoHost)
{
    const sftp_session sftp = SettledSftp();
    FilePtr file(sftp_open(sftp, percorsoHost.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644));
    if (!file)
        throw SshError(SftpErrorText(session_, sftp));
    std::vector<char> blocco(kSftpChunk);
    while (origine) {
        origine.read(blocco.data(), static_cast<std::streamsize>(blocco.size()));
        const std::streamsize letti = origine.gcount();
        if (letti > 0 && sftp_write(file.get(), blocco.data(), static_cast<std::size_t>(letti)) != letti)
            throw SshError(SftpErrorText(session_, sftp));
    }
    if (origine.bad())
        throw SshError("cannot read the data to upload");
    // The host may report a failed write only when the file is closed.
    if (sftp_close(file.release()) != SSH_NO_ERROR)
        throw SshError(SftpErrorText(session_, sftp));
}

// The channel of the requests in flight together, read and written as the
// shell is: a silent host is judged by keep-alive requests.
class LibsshChannelStream final : public SftpStream {
public:
    LibsshChannelStream(LibsshTransport& t, ssh_channel canale) : t_(t), canale_(canale) {}

    void WriteFileData(std::string_view dati) override
    {
        while (!dati.empty()) {
            const auto parte = static_cast<std::uint32_t>(
                    std::min<std::size_t>(dati.size(), std::numeric_limits<int>::max()));
            const int scritti = ssh_channel_write(canale_, dati.data(), parte);
            if (scritti <= 0)
                throw ConnectionLostError(ErrorText(t_.session_));
            dati.remove_prefix(static_cast<std::size_t>(scritti));
        }
    }

    // A large read also opens the channel's window as wide: on a slow link
    // the host may then send this much before it hears from us again.
    std::string Read(int attesaMs) override
    {
        blocco_.resize(kFinestra);
        const int letti = ssh_channel_read_timeout(canale_, blocco_.data(), kFinestra, 0, attesaMs);
        if (letti == SSH_ERROR || !t_.Connected())
            throw ConnectionLostError(ErrorText(t_.session_));
        if (letti > 0)
            return std::string(blocco_.data(), static_cast<std::size_t>(letti));
        if (ssh_channel_is_eof(canale_) != 0 || ssh_channel_is_open(canale_) == 0)
            throw ConnectionLostError("the host closed the SFTP channel");
        t_.CheckLink();
        return {};
    }

private:
    static constexpr std::uint32_t kFinestra = 8 * 1024 * 1024;
    LibsshTransport& t_;
    ssh_channel canale_;
    std::vector<char> blocco_;
};

// The requests of many files at once go on the SFTP channel already open,
// between libssh's own requests (each of those waits for its answer, so
// none is in flight meanwhile): no second channel, no round trips to open one.
ParallelSftp& LibsshTransport::Parallel()
{
    if (parallelo_)
        return *parallelo_;
    const sftp_session sftp = ReadySftp();
    flussoParallelo_ = std::make_unique<LibsshChannelStream>(*this, sftp->channel);
    parallelo_ = std::make_unique<ParallelSftp>(*flussoParallelo_, true);
    return *parallelo_;
}

void LibsshTransport::CloseParallel()
{
    parallelo_.reset();
    flussoParallelo_.reset();
}

void LibsshTransport::WithParallel(const std::function<void(ParallelSftp&)>& lavoro)
{
    ParallelSftp& p = Parallel();
    try {
        lavoro(p);
        p.Flush();
    } catch (...) {
        // The answers still on their way are taken in before libssh reads
        // the channel again; when that fails the channel cannot be trusted.
        try {
            p.Complete();
        } catch (const SshError&) {
            dropSftp();
        }
        throw;
    }
}

std::optional<std::vector<HostFolderEntry>> LibsshTransport::ListFolder(const std::string& cartellaHost,
                                                                             std::size_t massimo)
{
    std::optional<std::vector<HostFolderEntry>> voci;
    WithParallel([&](ParallelSftp& p) { voci = p.ListFolderEntries(cartellaHost, massimo); });
    return voci;
}

std::vector<std::optional<std::vector<HostFolderEntry>>> LibsshTransport::ListFolders(
        const std::vector<std::string>& cartelleHost,
        std::size_t massimo)
{
    std::vector<std::optional<std::vector<HostFolderEntry>>> elenchi;
    WithParallel([&](ParallelSftp& p) { elenchi = p.ListFolders(cartelleHost, massimo); });
    return elenchi;
}

std::vector<std::optional<HostFolderEntry>> LibsshTransport::DescribeFile(const std::vector<std::string>& percorsiHost)
{
    std::vector<std::optional<HostFolderEntry>> voci;
    WithParallel([&](ParallelSftp& p) { voci = p.Describe(percorsiHost); });
    return voci;
}

void LibsshTransport::DownloadStream(const NextDownload& prossimo,
                                     const std::function<std::ostream&(std::size_t)>& destinazione,
                                     const std::function<void(std::size_t, const DownloadOutcome&)>& finito)
{
    WithParallel([&](ParallelSftp& p) { p.Download(prossimo, destinazione, finito); });
}
