#pragma once
// The SSH session with its command shell: opening, command lines, replies
// collected up to the prompt or the end-of-screen mark, closing.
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

// The wait for a reply was abandoned because the window is closing.
class ErroreAttesaAbbandonata : public ErroreSsh {
public:
    using ErroreSsh::ErroreSsh;
};

class SessioneSsh {
public:
    SessioneSsh(TrasportoSsh& t, StatoApp& s, const AmbienteHostLink& a) : t_(t), s_(s), a_(a)
    {
        t_.PromptInterattivo = [this] { a_.MostraMessaggio("qui chiamato fmPrompt"); };
    }

    // Opens the connection, the shell and the SFTP channel: 1 on success, 0 on failure.
    int ricssh_connetti(const std::string& indirizzo, const std::string& utente, const std::string& password);
    // Connection only (no shell): true when connected. Logs the failure; a
    // changed host key is also announced to the user.
    bool Connetti(const std::string& indirizzo, const std::string& utente, const std::string& password);
    // Initialises SFTP on the open connection, logging the outcome; `annuncia`
    // shows the failure message too.
    bool InizializzaSftp(bool annuncia);

    void InviaComando(std::string_view testo);
    // Collects the reply into BufferRisposta. Mode 1 waits for the shell
    // prompt, mode 2 for the end-of-screen mark (or "]$ "). Throws when the
    // connection drops, the window closes, or (with a limit) the host has
    // sent nothing for `silenzioMassimoMs`.
    void Ricevi_dati_da_host(int modo, int silenzioMassimoMs = 0);

    void DisconnectAll();
    void ChiudiSftpSsh();

    // The last connection was refused because the host's key changed; the
    // user has been told, so callers show no failure message of their own.
    bool ChiaveRifiutata() const { return chiaveRifiutata_; }

private:
    TrasportoSsh& t_;
    StatoApp& s_;
    const AmbienteHostLink& a_;
    std::string host_;
    int porta_ = 22;
    bool chiaveRifiutata_ = false;
    bool connessa_ = false;     // as far as the log has told
    bool shellAperta_ = false;
};
