#pragma once
// The SSH session with its command shell: opening, command lines, replies
// collected up to the prompt or the end-of-screen mark, closing.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "hostlink/shell_framing.h"
#include "hostlink/ssh_transport.h"

// What the host link needs from the program around it.
struct HostLinkEnvironment {
    std::function<void(const std::string&)> ScriviLog;
    std::function<void(const std::string&)> MostraMessaggio;
    std::function<void(const std::string&)> MostraAttesa;
    // Called between reads of a reply: keeps the window painted; false when
    // the wait must end because the window is closing.
    std::function<bool()> ContinuaAttesa;
    // A reply still awaited after `sogliaAttesaLunga`: told once (true), and
    // again when the wait is over, however it ends (false). Optional.
    std::function<void(bool)> AttesaLunga;
    std::chrono::milliseconds sogliaAttesaLunga{1000};
};

// How the last attempt to connect ended.
enum class ConnectOutcome {
    Succeeded,
    Unreachable,  // no such host, no answer, connection refused
    AccessDenied,     // the host refused the user or the password
    KeyRefused,   // the host key changed or could not be stored; the user has been told
    ChannelError,      // the shell or SFTP did not open; the user has been told
    Abandoned,       // the window closed meanwhile
};

// Most a reply may grow to: a real screen is a few kilobytes.
inline constexpr std::size_t kMaxRisposta = 16 * 1024 * 1024;

// The host sent more than kMaxRisposta without ending its reply.
class AnswerTooLongError : public SshError {
public:
    using SshError::SshError;
};

// Whether the SFTP channel is ready; the values are the ones the program
// has always used for it.
enum class SftpState { Closed = -1, Active = 1 };

// The shell prompt that ends a reply, unless a login asks for another.
inline constexpr std::string_view kPromptShell = "]$ ";

class SshSession {
public:
    // `fileChiavi`: the known_hosts file of the hosts met so far.
    SshSession(SshTransport& t, std::string fileChiavi, const HostLinkEnvironment& a)
        : t_(t), a_(a), fileChiavi_(std::move(fileChiavi))
    {
        t_.PromptInterattivo = [this] { a_.MostraMessaggio("qui chiamato fmPrompt"); };
        t_.ContinuaAttesa = [this] { return !a_.ContinuaAttesa || a_.ContinuaAttesa(); };
    }

    // Opens the connection, the shell and the SFTP channel: 1 on success, 0 on
    // failure (LastOutcome tells which). A connection already open with the
    // same values is kept, with its shell. A new one asks for compression:
    // the shell carries the host's screens, which are text.
    int ricssh_connetti(const std::string& indirizzo, const std::string& utente, const std::string& password);
    // Connection only (no shell): true when connected. Logs the failure; a
    // refused host key is also announced to the user. A connection already
    // open with the same values is kept as it is (whatever it was opened with).
    bool OpenConnection(const std::string& indirizzo, const std::string& utente, const std::string& password,
                        Compression compressione);
    // Whether a connection is open (the host may have ended it since).
    bool IsConnected() const { return t_.Connected(); }
    // Initialises SFTP on the open connection, logging the outcome; `annuncia`
    // shows the failure message too.
    bool InitSftp(bool annuncia);

    // The text and its terminator as one write: a command line ends with a
    // carriage return, the answers to the host with their own character.
    void InviaComando(std::string_view testo, char terminatore = '\r');
    // An answer's bytes as they are, in one write (none when there are none).
    void SendAnswer(std::string_view byte);
    // The next reply: up to `prompt` (ReceiveMode::Prompt), or up to the
    // end-of-screen mark or "]$ " (ReceiveMode::ScreenEnd). There is no
    // time limit while the link lives; throws when the connection drops (or
    // stops answering), the window closes, or the reply outgrows kMaxRisposta.
    std::string Ricevi_dati_da_host(ReceiveMode modo, std::string_view prompt = kPromptShell);
    // Whether a read is under way (it stays so after a read that failed),
    // and whether the last reply was complete.
    bool LetturaInCorso() const { return letturaInCorso_; }
    bool RispostaCompleta() const { return rispostaCompleta_; }

    void DisconnectAll();
    void ChiudiSftpSsh();

    // Leaves the connection open, without its shell, for the next request to
    // take up (OpenConnection, then InitSftp on the SFTP channel still open)
    // instead of logging in again. Meanwhile SFTP counts as closed, so that
    // nothing uses the connection without taking it up first. A connection
    // the host has ended is closed instead.
    void Park();
    // Closes the connection if it is still parked: nobody took it up.
    void CloseParked();
    bool Parked() const { return parcheggiata_; }

    // 1 once the SFTP channel is ready; back to -1 when the connection ends.
    SftpState SftpAttivo = SftpState::Closed;

    ConnectOutcome LastOutcome() const { return esito_; }
    // The last connection was refused because of the host's key; the user has
    // been told, so callers show no failure message of their own.
    bool KeyRefused() const { return esito_ == ConnectOutcome::KeyRefused; }

private:
    bool sameConnection(const std::string& indirizzo, const std::string& utente,
                           const std::string& password) const;
    // Notes how a connection failed and logs it; false.
    bool connectFailed(ConnectOutcome esito, const std::string& luogo, const SshError& e);

    SshTransport& t_;
    const HostLinkEnvironment& a_;
    const std::string fileChiavi_;
    bool letturaInCorso_ = false;
    bool rispostaCompleta_ = false;
    std::string host_;
    int porta_ = 22;
    std::string indirizzo_, utente_, password_;  // what the open connection was made with
    ConnectOutcome esito_ = ConnectOutcome::Succeeded;
    bool connessa_ = false;     // as far as the log has told
    bool shellAperta_ = false;
    bool parcheggiata_ = false;
    bool sftpInSosta_ = false;  // a parked connection's SFTP channel is open
};
