#include "hostlink/ssh_session.h"

#include "core/text_helpers.h"
#include "hostlink/host_address.h"

namespace {

constexpr int kAttesaLetturaMs = 200;

// A channel that did not open: a failure to tell the user, unless the user
// (the window closing) gave up waiting for it.
EsitoConnessione EsitoCanale(const ErroreSsh& e)
{
    return dynamic_cast<const ErroreAttesaAbbandonata*>(&e) ? EsitoConnessione::Abbandonata
                                                              : EsitoConnessione::ErroreCanale;
}

}  // namespace

bool SessioneSsh::stessaConnessione(const std::string& indirizzo, const std::string& utente,
                                    const std::string& password) const
{
    return connessa_ && t_.Connesso() && indirizzo == indirizzo_ && utente == utente_ && password == password_;
}

bool SessioneSsh::fallita(EsitoConnessione esito, const std::string& luogo, const ErroreSsh& e)
{
    esito_ = esito;
    a_.ScriviLog("Error on establishing SSH connection to " + luogo + " : " + e.what());
    return false;
}

bool SessioneSsh::Connetti(const std::string& indirizzo, const std::string& utente, const std::string& password)
{
    esito_ = EsitoConnessione::Riuscita;
    if (stessaConnessione(indirizzo, utente, password))
        return true;
    DisconnectAll();
    const std::optional<IndirizzoSsh> destinazione = ScomponiIndirizzo(indirizzo);
    host_ = destinazione ? destinazione->host : TogliSpazi(indirizzo);
    porta_ = destinazione ? destinazione->porta : 22;
    const std::string luogo = host_ + ":" + std::to_string(porta_);
    if (!destinazione) {
        esito_ = EsitoConnessione::NonRaggiungibile;
        a_.ScriviLog("Error on establishing SSH connection to " + luogo + " : invalid host address");
        return false;
    }
    try {
        // The user is trimmed as the host's accounts never hold blanks; the
        // password goes as stored, since blanks may belong to it.
        t_.Connetti(host_, porta_, TogliSpazi(utente), password, fileChiavi_);
    } catch (const ErroreChiaveCambiata&) {
        esito_ = EsitoConnessione::ChiaveRifiutata;
        a_.ScriviLog("Host key of " + host_ + " has changed: connection refused");
        a_.MostraMessaggio("ATTENZIONE: la chiave di sicurezza del server e' cambiata. Connessione rifiutata.");
        return false;
    } catch (const ErroreChiaveNonMemorizzata& e) {
        esito_ = EsitoConnessione::ChiaveRifiutata;
        a_.ScriviLog(std::string("Host key not stored, connection refused: ") + e.what());
        a_.MostraMessaggio("Impossibile memorizzare la chiave di sicurezza del server: la cartella dei dati non "
                           "e' scrivibile. Connessione rifiutata.");
        return false;
    } catch (const ErroreHostNonRaggiungibile& e) {
        return fallita(EsitoConnessione::NonRaggiungibile, luogo, e);
    } catch (const ErroreAttesaAbbandonata& e) {
        return fallita(EsitoConnessione::Abbandonata, luogo, e);
    } catch (const ErroreSsh& e) {
        return fallita(EsitoConnessione::AccessoNegato, luogo, e);
    }
    connessa_ = true;
    indirizzo_ = indirizzo;
    utente_ = utente;
    password_ = password;
    a_.ScriviLog("SSH connection to server: \"" + host_ + "\" port: " + std::to_string(porta_) + " established.");
    return true;
}

bool SessioneSsh::InizializzaSftp(bool annuncia)
{
    try {
        t_.InizializzaSftp();
    } catch (const ErroreSsh& e) {
        a_.ScriviLog(std::string("Error on establishing SFTP connection: ") + e.what());
        esito_ = EsitoCanale(e);
        if (annuncia && esito_ == EsitoConnessione::ErroreCanale)
            a_.MostraMessaggio("Errore sulla connessione SFTP");
        return false;
    }
    a_.ScriviLog("SFTP connection initialized.");
    SftpAttivo = StatoSftp::Attivo;
    return true;
}

int SessioneSsh::ricssh_connetti(const std::string& indirizzo, const std::string& utente, const std::string& password)
{
    if (!Connetti(indirizzo, utente, password))
        return 0;
    if (!t_.ShellAperta()) {
        try {
            t_.ApriShell("ric");
        } catch (const ErroreSsh& e) {
            a_.ScriviLog(std::string("Error on opening command shell: ") + e.what());
            esito_ = EsitoCanale(e);
            if (esito_ == EsitoConnessione::ErroreCanale)
                a_.MostraMessaggio("Errore in apertura shell");
            DisconnectAll();
            return 0;
        }
        shellAperta_ = true;
        a_.ScriviLog("Command shell opened.");
    }
    if (!InizializzaSftp(true)) {
        DisconnectAll();
        return 0;
    }
    return 1;
}

void SessioneSsh::InviaComando(std::string_view testo, char terminatore)
{
    std::string riga(testo);
    riga += terminatore;
    t_.ScriviShell(riga);
}

void SessioneSsh::InviaRisposta(std::string_view byte)
{
    if (!byte.empty())
        t_.ScriviShell(byte);
}

std::string SessioneSsh::Ricevi_dati_da_host(ModoRicezione modo, std::string_view prompt)
{
    letturaInCorso_ = true;
    rispostaCompleta_ = false;
    std::string risposta;
    a_.ScriviLog("Attesa dati da host:");
    int letture = 0;
    while (!rispostaCompleta_) {
        ++letture;
        try {
            risposta += t_.LeggiShell(kAttesaLetturaMs);
        } catch (const ErroreConnessioneInterrotta&) {
            DisconnectAll();  // the host ended it: close the channels too
            throw;
        }
        if (risposta.size() > kMaxRisposta) {
            const std::size_t dimensione = risposta.size();
            a_.ScriviLog("Reply of " + std::to_string(dimensione) + " bytes without an end: session closed");
            DisconnectAll();
            throw ErroreRispostaTroppoLunga("the host's reply has no end after " + std::to_string(dimensione) +
                                            " bytes");
        }
        rispostaCompleta_ = ::RispostaCompleta(modo, risposta, prompt);
        if (!rispostaCompleta_ && !a_.ContinuaAttesa())
            throw ErroreAttesaAbbandonata("wait for the host abandoned: the window is closing");
    }
    letturaInCorso_ = false;
    a_.ScriviLog("buffer completo (conta=" + FormattaNumero(letture, 5, 0) + ")");
    return risposta;
}

// Also what follows a connection that the host ended: the channels are
// closed and the end is logged once.
void SessioneSsh::DisconnectAll()
{
    t_.ChiudiShell();
    if (shellAperta_)
        a_.ScriviLog("Command shell closed.");
    t_.ChiudiSftp();
    t_.Disconnetti();
    if (connessa_)
        a_.ScriviLog("SSH connection to server: \"" + host_ + "\" port: " + std::to_string(porta_) + " disconnected.");
    shellAperta_ = false;
    connessa_ = false;
    SftpAttivo = StatoSftp::Chiuso;
}

void SessioneSsh::ChiudiSftpSsh()
{
    t_.ChiudiSftp();
    DisconnectAll();
}
