#pragma once
// The SSH session with its command shell: opening, command lines, replies
// collected up to the prompt or the end-of-screen mark, closing.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "hostlink/ssh_transport.h"

struct StatoApp;

// What the host link needs from the program around it.
struct AmbienteHostLink {
    std::function<void(const std::string&)> ScriviLog;
    std::function<void(const std::string&)> MostraMessaggio;
    std::function<void(const std::string&)> MostraAttesa;
    // Called between reads of a reply: keeps the window painted; false when
    // the wait must end because the window is closing.
    std::function<bool()> ContinuaAttesa;
    // Clears the picture panel (a download is about to replace a picture).
    std::function<void()> PulisciImmagine;
};

// How the last attempt to connect ended.
enum class EsitoConnessione {
    Riuscita,
    NonRaggiungibile,  // no such host, no answer, connection refused
    AccessoNegato,     // the host refused the user or the password
    ChiaveRifiutata,   // the host key changed or could not be stored; the user has been told
    ErroreCanale,      // the shell or SFTP did not open; the user has been told
    Abbandonata,       // the window closed meanwhile
};

// Most a reply may grow to: a real screen is a few kilobytes.
inline constexpr std::size_t kMaxRisposta = 16 * 1024 * 1024;

// The host sent more than kMaxRisposta without ending its reply.
class ErroreRispostaTroppoLunga : public ErroreSsh {
public:
    using ErroreSsh::ErroreSsh;
};

class SessioneSsh {
public:
    SessioneSsh(TrasportoSsh& t, StatoApp& s, const AmbienteHostLink& a) : t_(t), s_(s), a_(a)
    {
        t_.PromptInterattivo = [this] { a_.MostraMessaggio("qui chiamato fmPrompt"); };
        t_.ContinuaAttesa = [this] { return !a_.ContinuaAttesa || a_.ContinuaAttesa(); };
    }

    // Opens the connection, the shell and the SFTP channel: 1 on success, 0 on
    // failure (UltimoEsito tells which). A connection already open with the
    // same values is kept, with its shell.
    int ricssh_connetti(const std::string& indirizzo, const std::string& utente, const std::string& password);
    // Connection only (no shell): true when connected. Logs the failure; a
    // refused host key is also announced to the user. A connection already
    // open with the same values is kept as it is.
    bool Connetti(const std::string& indirizzo, const std::string& utente, const std::string& password);
    // Whether a connection is open (the host may have ended it since).
    bool Connessa() const { return t_.Connesso(); }
    // Initialises SFTP on the open connection, logging the outcome; `annuncia`
    // shows the failure message too.
    bool InizializzaSftp(bool annuncia);

    void InviaComando(std::string_view testo);
    // Collects the reply into BufferRisposta. Mode 1 waits for the shell
    // prompt, mode 2 for the end-of-screen mark (or "]$ "). There is no time
    // limit while the link lives; throws when the connection drops (or stops
    // answering), the window closes, or the reply outgrows kMaxRisposta.
    void Ricevi_dati_da_host(int modo);

    void DisconnectAll();
    void ChiudiSftpSsh();

    EsitoConnessione UltimoEsito() const { return esito_; }
    // The last connection was refused because of the host's key; the user has
    // been told, so callers show no failure message of their own.
    bool ChiaveRifiutata() const { return esito_ == EsitoConnessione::ChiaveRifiutata; }

private:
    bool stessaConnessione(const std::string& indirizzo, const std::string& utente,
                           const std::string& password) const;
    // Notes how a connection failed and logs it; false.
    bool fallita(EsitoConnessione esito, const std::string& luogo, const ErroreSsh& e);

    TrasportoSsh& t_;
    StatoApp& s_;
    const AmbienteHostLink& a_;
    std::string host_;
    int porta_ = 22;
    std::string indirizzo_, utente_, password_;  // what the open connection was made with
    EsitoConnessione esito_ = EsitoConnessione::Riuscita;
    bool connessa_ = false;     // as far as the log has told
    bool shellAperta_ = false;
};
