#pragma once
// Starting a program on the host through its launcher and running the
// session with it: the terminal login, the showcase's runs, the exchange
// cycle of replies and answers.
#include <cstddef>
#include <optional>
#include <string>

#include "core/hosts_file.h"
#include "screen/launch_line.h"

struct ShellWidgets;
struct TerminalWidgets;
struct StatoShell;
struct DatiCollegamento;
struct StatoSessioneHost;
class Pannelli;
class ScreenLayers;
class VideoHost;
class SessioneSsh;
class TrasferimentoSftp;
class TabelleHost;
class ImmaginiHost;
struct InterpreterState;
class ScreenInterpreter;
class RisposteHost;

class ProgrammaHost {
public:
    // `profilo`: the active profile, which the terminal login uses.
    ProgrammaHost(ShellWidgets& frame, TerminalWidgets& w, StatoShell& shell, DatiCollegamento& collegamento,
                  StatoSessioneHost& host, Pannelli& pannelli, ScreenLayers& layers, VideoHost& video,
                  SessioneSsh& sessione, TrasferimentoSftp& sftp, TabelleHost& tabelle, ImmaginiHost& immagini,
                  InterpreterState& stato, ScreenInterpreter& interprete, RisposteHost& risposte,
                  const std::optional<RecordHost>& profilo)
        : frame_(frame), w_(w), shell_(shell), collegamento_(collegamento), host_(host), pannelli_(pannelli),
          layers_(layers), video_(video), sessione_(sessione), sftp_(sftp), tabelle_(tabelle), immagini_(immagini),
          stato_(stato),
          interprete_(interprete), risposte_(risposte), profilo_(profilo)
    {
    }

    // The terminal login's "Login" button.
    void Button1Click();
    bool Esegui_Connessione_Vetrina(bool inviaSttyEcho);
    // A showcase connection for file transfers alone: as the one above,
    // without a shell on the host and without a wait text of its own.
    bool ConnessioneSoloFile();
    // Opens SFTP again (on the shell's connection when one is at work) with
    // the active profile's access; nothing when it is open.
    void RiattivaSftp();
    // Ends a showcase request's connection: shell, SFTP and the link go.
    void ChiudiConnessione();
    // Whether a terminal session or a showcase request holds the connection.
    bool Connesso() const { return HostConnesso; }
    // The request is done with the connection, which stays open: the next
    // request takes it up as its own.
    void LasciaConnessione() { HostConnesso = false; }
    // `valori` each reach the program as one word "nome=value". True when
    // the program answered with its success mark.
    bool Esegui_Programma_Vetrina(const std::string& programma, const std::string& ditta, const std::string& utente,
                                  const std::vector<ArgomentoLancio>& valori = {});
    void Ciclo_Sessione_Host();

private:
    bool connetti(const std::string& host, const std::string& utente, const std::string& password);
    void sessioneTerminale(const RecordHost& profilo, const std::string& lancio);
    void rispostaInattesa(const std::string& estratto, std::size_t dimensione);
    void rimuoviLoghiPersonalizzati();
    void ponte(const RecordHost& profilo);
    void comando(const std::string& riga, std::string_view prompt);
    void interrotta();
    void abbandonata();

    bool HostConnesso = false;
    bool promptInArrivo_ = false;  // a program ended on the open connection; its prompt is unread
    ShellWidgets& frame_;
    TerminalWidgets& w_;
    StatoShell& shell_;
    DatiCollegamento& collegamento_;
    StatoSessioneHost& host_;
    Pannelli& pannelli_;
    ScreenLayers& layers_;
    VideoHost& video_;
    SessioneSsh& sessione_;
    TrasferimentoSftp& sftp_;
    TabelleHost& tabelle_;
    ImmaginiHost& immagini_;
    InterpreterState& stato_;
    ScreenInterpreter& interprete_;
    RisposteHost& risposte_;
    const std::optional<RecordHost>& profilo_;
};

// The built-in demonstration profile of the terminal login ("demo" as user).
RecordHost ProfiloDimostrativo();
