/*
 * Drives one SSH link through an SshTransport. OpenConnection logs in, or keeps a live link made
 * with the same address, user and password. ricssh_connetti adds the shell and SFTP, and
 * Ricevi_dati_da_host reads the shell until RispostaCompleta accepts the buffer. Park drops the
 * shell but keeps a live connection and its SFTP channel, so that the next OpenConnection and
 * InitSftp take it up; CloseParked or DisconnectAll end it. The flags connessa_, shellAperta_,
 * parcheggiata_ and sftpInSosta_ record what is open, and DisconnectAll clears them all.
 */
#include "hostlink/ssh_session.h"

#include <utility>

#include "core/text_helpers.h"
#include "hostlink/host_address.h"

namespace {

// Each ReadShell waits at most this long, so ContinuaAttesa and the long-wait check are reached
// about every 200 ms while a reply is awaited.
constexpr int kAttesaLetturaMs = 200;

// A channel that did not open: a failure to tell the user, unless the user
// (the window closing) gave up waiting for it.
ConnectOutcome ChannelOutcome(const SshError& e)
{
    return dynamic_cast<const WaitAbandonedError*>(&e) ? ConnectOutcome::Abandoned
                                                              : ConnectOutcome::ChannelError;
}

}  // namespace

bool SshSession::sameConnection(const std::string& indirizzo, const std::string& utente,
                                    const std::string& password) const
{
    // Both the flag and the transport must agree. A link the host dropped leaves connessa_ true
    // until DisconnectAll runs, so t_.Connected() is asked too.
    return connessa_ && t_.Connected() && indirizzo == indirizzo_ && utente == utente_ && password == password_;
}

bool SshSession::connectFailed(ConnectOutcome esito, const std::string& luogo, const SshError& e)
{
    esito_ = esito;
    a_.ScriviLog("Error on establishing SSH connection to " + luogo + " : " + e.what());
    return false;
}

bool SshSession::OpenConnection(const std::string& indirizzo, const std::string& utente, const std::string& password,
                                Compression compressione)
{
    // These are reset before anything else, so LastOutcome reports this attempt and a parked
    // connection counts as taken up, even when the same link is kept.
    esito_ = ConnectOutcome::Succeeded;
    parcheggiata_ = false;
    if (sameConnection(indirizzo, utente, password))
        return true;
    // Whatever is open, a parked connection to another host included, is closed before connecting
    // afresh.
    DisconnectAll();
    const std::optional<HostAddress> destinazione = SplitAddress(indirizzo);
    // Without a parsable address, the trimmed raw text and port 22 still fill host_ and porta_, so
    // the failure log can name the place.
    host_ = destinazione ? destinazione->host : StripSpaces(indirizzo);
    porta_ = destinazione ? destinazione->porta : 22;
    const std::string luogo = host_ + ":" + std::to_string(porta_);
    if (!destinazione) {
        esito_ = ConnectOutcome::Unreachable;
        a_.ScriviLog("Error on establishing SSH connection to " + luogo + " : invalid host address");
        return false;
    }
    // The derived errors are caught before SshError, so any other SshError is read as the host
    // refusing the login.
    try {
        // The user is trimmed as the host's accounts never hold blanks; the
        // password goes as stored, since blanks may belong to it.
        t_.OpenConnection(host_, porta_, StripSpaces(utente), password, fileChiavi_, compressione);
    } catch (const ChangedKeyError&) {
        esito_ = ConnectOutcome::KeyRefused;
        a_.ScriviLog("Host key of " + host_ + " has changed: connection refused");
        a_.MostraMessaggio("ATTENZIONE: la chiave di sicurezza del server e' cambiata. Connessione rifiutata.");
        return false;
    } catch (const UnstoredKeyError& e) {
        esito_ = ConnectOutcome::KeyRefused;
        a_.ScriviLog(std::string("Host key not stored, connection refused: ") + e.what());
        a_.MostraMessaggio("Impossibile memorizzare la chiave di sicurezza del server: la cartella dei dati non "
                           "e' scrivibile. Connessione rifiutata.");
        return false;
    } catch (const HostUnreachableError& e) {
        return connectFailed(ConnectOutcome::Unreachable, luogo, e);
    } catch (const WaitAbandonedError& e) {
        return connectFailed(ConnectOutcome::Abandoned, luogo, e);
    } catch (const SshError& e) {
        return connectFailed(ConnectOutcome::AccessDenied, luogo, e);
    }
    // The untrimmed values are stored, so sameConnection recognises a later call only when it
    // passes exactly the same text.
    connessa_ = true;
    indirizzo_ = indirizzo;
    utente_ = utente;
    password_ = password;
    a_.ScriviLog("SSH connection to server: \"" + host_ + "\" port: " + std::to_string(porta_) + " established.");
    return true;
}

bool SshSession::InitSftp(bool annuncia)
{
    parcheggiata_ = false;
    // A parked SFTP channel is taken up without a new request. This happens only once, because
    // exchange clears the flag, and only while the connection still lives; otherwise SFTP is
    // initialised anew.
    if (std::exchange(sftpInSosta_, false) && t_.Connected()) {
        SftpAttivo = SftpState::Active;
        return true;
    }
    try {
        t_.InitSftp();
    } catch (const SshError& e) {
        a_.ScriviLog(std::string("Error on establishing SFTP connection: ") + e.what());
        // An abandoned wait is only logged; only ChannelError gets a message for the user.
        esito_ = ChannelOutcome(e);
        if (annuncia && esito_ == ConnectOutcome::ChannelError)
            a_.MostraMessaggio("Errore sulla connessione SFTP");
        return false;
    }
    a_.ScriviLog("SFTP connection initialized.");
    SftpAttivo = SftpState::Active;
    return true;
}

int SshSession::ricssh_connetti(const std::string& indirizzo, const std::string& utente, const std::string& password)
{
    if (!OpenConnection(indirizzo, utente, password, Compression::Asked))
        return 0;
    // A shell already open on a kept connection is reused as it is.
    if (!t_.ShellOpen()) {
        try {
            // A parked connection keeps its SFTP: only the shell is opened.
            if (sftpInSosta_ && t_.Connected())
                t_.OpenShell("ric");
            else
                t_.OpenShellWithSftp("ric");
        } catch (const SshError& e) {
            a_.ScriviLog(std::string("Error on opening command shell: ") + e.what());
            esito_ = ChannelOutcome(e);
            if (esito_ == ConnectOutcome::ChannelError)
                a_.MostraMessaggio("Errore in apertura shell");
            // A failed shell leaves nothing open, so the next call starts from a fresh login.
            DisconnectAll();
            return 0;
        }
        shellAperta_ = true;
        a_.ScriviLog("Command shell opened.");
    }
    // This takes up either the parked channel or, through the transport, the one OpenShellWithSftp
    // opened. If it fails, the whole link is closed.
    if (!InitSftp(true)) {
        DisconnectAll();
        return 0;
    }
    return 1;
}

void SshSession::InviaComando(std::string_view testo, char terminatore)
{
    // The text and its terminator are joined so that they reach the host in a single write.
    std::string riga(testo);
    riga += terminatore;
    t_.WriteShell(riga);
}

void SshSession::SendAnswer(std::string_view byte)
{
    if (!byte.empty())
        t_.WriteShell(byte);
}

std::string SshSession::Ricevi_dati_da_host(ReceiveMode modo, std::string_view prompt)
{
    // These flags are set before reading, and letturaInCorso_ is cleared only on success, so after
    // a throw LetturaInCorso still reports true.
    letturaInCorso_ = true;
    rispostaCompleta_ = false;
    std::string risposta;
    a_.ScriviLog("Attesa dati da host:");
    const auto inizio = std::chrono::steady_clock::now();
    // Once told of a long wait, the user is told of its end too, however it ends.
    struct LongWait {
        const HostLinkEnvironment& a;
        bool detta = false;
        ~LongWait()
        {
            if (detta)
                a.AttesaLunga(false);
        }
    } lunga{a_};
    int letture = 0;
    while (!rispostaCompleta_) {
        ++letture;
        try {
            // Whatever arrived is appended. An empty read simply goes on to the checks below.
            risposta += t_.ReadShell(kAttesaLetturaMs);
        } catch (const ConnectionLostError&) {
            DisconnectAll();  // the host ended it: close the channels too
            throw;
        }
        // The cap is tested before the end is looked for. A reply whose last chunk carries it past
        // 16,777,216 bytes is refused even if that chunk held the end.
        if (risposta.size() > kMaxRisposta) {
            const std::size_t dimensione = risposta.size();
            a_.ScriviLog("Reply of " + std::to_string(dimensione) + " bytes without an end: session closed");
            DisconnectAll();
            throw AnswerTooLongError("the host's reply has no end after " + std::to_string(dimensione) +
                                            " bytes");
        }
        // The :: reaches the free function, which the member RispostaCompleta() would otherwise
        // hide.
        rispostaCompleta_ = ::RispostaCompleta(modo, risposta, prompt);
        // The notice is given at most once per reply, and only when the optional callback is set.
        // With the default 1000 ms threshold, it comes at the first check at or past one second.
        if (!rispostaCompleta_ && !lunga.detta && a_.AttesaLunga &&
            std::chrono::steady_clock::now() - inizio >= a_.sogliaAttesaLunga) {
            lunga.detta = true;
            a_.AttesaLunga(true);
        }
        // This calls ContinuaAttesa directly, unlike the transport's wrapper set in the
        // constructor, so a session that reads replies needs it set.
        if (!rispostaCompleta_ && !a_.ContinuaAttesa())
            throw WaitAbandonedError("wait for the host abandoned: the window is closing");
    }
    letturaInCorso_ = false;
    a_.ScriviLog("buffer completo (conta=" + FormattaNumero(letture, 5, 0) + ")");
    return risposta;
}

// Also what follows a connection that the host ended: the channels are
// closed and the end is logged once.
void SshSession::DisconnectAll()
{
    // The transport is closed in every case; the flags only decide what is logged. They are then
    // all cleared, so a second call logs nothing.
    t_.CloseShell();
    if (shellAperta_)
        a_.ScriviLog("Command shell closed.");
    t_.CloseSftp();
    t_.Disconnect();
    if (connessa_)
        a_.ScriviLog("SSH connection to server: \"" + host_ + "\" port: " + std::to_string(porta_) + " disconnected.");
    shellAperta_ = false;
    connessa_ = false;
    parcheggiata_ = false;
    sftpInSosta_ = false;
    SftpAttivo = SftpState::Closed;
}

void SshSession::Park()
{
    // A connection the host has already ended cannot be taken up, so it is fully closed instead of
    // parked.
    if (!connessa_ || !t_.Connected()) {
        DisconnectAll();
        return;
    }
    t_.CloseShell();
    if (shellAperta_)
        a_.ScriviLog("Command shell closed.");
    shellAperta_ = false;
    // SFTP is remembered as open only if it was active, and InitSftp takes it up from this flag.
    sftpInSosta_ = SftpAttivo == SftpState::Active;
    SftpAttivo = SftpState::Closed;
    parcheggiata_ = true;
}

void SshSession::CloseParked()
{
    if (parcheggiata_)
        DisconnectAll();
}

void SshSession::ChiudiSftpSsh()
{
    t_.CloseSftp();
    DisconnectAll();
}
