#pragma once
// Starting a program on the host through its launcher and running the
// session with it: the terminal login, the showcase's runs, the exchange
// cycle of replies and answers.
#include <QTimer>
#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

#include "core/hosts_file.h"
#include "screen/launch_line.h"

class ShellRoom;
struct TerminalWidgets;
struct ShellState;
struct LinkData;
struct HostSessionState;
class Panels;
class ScreenLayers;
class VideoHost;
class SshSession;
class SftpTransfer;
class HostTables;
class HostPictures;
struct InterpreterState;
class ScreenInterpreter;
class HostAnswers;

class HostProgram {
public:
    // `profilo`: the active profile, which the terminal login uses.
    HostProgram(ShellRoom& shellRoom, TerminalWidgets& w, ShellState& shell, LinkData& collegamento,
                HostSessionState& host, Panels& panels, ScreenLayers& layers, VideoHost& video, SshSession& hostSession,
                SftpTransfer& sftp, HostTables& tables, HostPictures& hostPictures, InterpreterState& stato,
                ScreenInterpreter& interpreter, HostAnswers& answers, const std::optional<RecordHost>& profilo)
        : shellRoom_(shellRoom),
          w_(w),
          shell_(shell),
          collegamento_(collegamento),
          host_(host),
          pannelli_(panels),
          layers_(layers),
          video_(video),
          sessione_(hostSession),
          sftp_(sftp),
          tabelle_(tables),
          immagini_(hostPictures),
          stato_(stato),
          interprete_(interpreter),
          risposte_(answers),
          profilo_(profilo)
    {
        sosta_.setSingleShot(true);
        sosta_.setInterval(kSostaMassima);
        QObject::connect(&sosta_, &QTimer::timeout, [this] { closeParked(); });
    }

    // The terminal login's "Login" button.
    void Button1Click();
    bool Esegui_Connessione_Vetrina(bool inviaSttyEcho);
    // A showcase connection for file transfers alone: as the one above,
    // without a shell on the host and without a wait text of its own.
    bool FileOnlyConnection();
    // Opens SFTP again (on the shell's connection when one is at work) with
    // the active profile's access; nothing when it is open.
    void RiattivaSftp();
    // The same for a long run of pictures (see SftpTransfer::FilesToCarry).
    void ReopenSftpForALongRun();
    // Ends a showcase request's connection: shell, SFTP and the link go. A
    // connection parked by a request before, which this one did not take
    // up, stays parked.
    void CloseConnection();
    // Ends a request whose connection may well serve the next one (the
    // grid's pictures after a refresh, the login after a customer's
    // refresh): it stays open without its shell, and closes by itself when
    // no request takes it up within the parking time.
    void ParkConnection();
    void SetParkingTime(std::chrono::milliseconds durata) { sosta_.setInterval(durata); }
    // Tells why the last connection failed when the host's address or the
    // access is the cause, naming the address tried; false for any other
    // cause (the user may have been told already: a refused key, a shell
    // that did not open).
    bool TellConnectFailure();
    // The same for a showcase request, which otherwise says
    // "Errore nella connessione al server".
    void TellShowcaseConnectFailure();
    // Whether a terminal session or a showcase request holds the connection.
    bool Connected() const { return HostConnesso; }
    // The request is done with the connection, which stays open: the next
    // request takes it up as its own.
    void ReleaseConnection() { HostConnesso = false; }
    // `valori` each reach the program as one word "nome=value". True when
    // the program answered with its success mark.
    bool Esegui_Programma_Vetrina(const std::string& programma, const std::string& ditta, const std::string& utente,
                                  const std::vector<LaunchArgument>& valori = {});
    void Ciclo_Sessione_Host();

private:
    void reopenSftp(bool lungo);
    // How long a parked connection waits for the next request.
    static constexpr std::chrono::seconds kSostaMassima{60};

    bool connectHost(const std::string& host, const std::string& utente, const std::string& password);
    void terminalSession(const RecordHost& profilo, const std::string& lancio);
    void unexpectedAnswer(const std::string& estratto, std::size_t dimensione);
    void removeCustomLogos();
    void bridge(const RecordHost& profilo);
    void command(const std::string& riga, std::string_view prompt);
    void interrupted();
    void abandoned();
    void closeParked();

    bool HostConnesso = false;
    bool promptInArrivo_ = false;  // a program ended on the open connection; its prompt is unread
    std::string hostTentato_;      // the address of the last connection tried
    ShellRoom& shellRoom_;
    TerminalWidgets& w_;
    ShellState& shell_;
    LinkData& collegamento_;
    HostSessionState& host_;
    Panels& pannelli_;
    ScreenLayers& layers_;
    VideoHost& video_;
    SshSession& sessione_;
    SftpTransfer& sftp_;
    HostTables& tabelle_;
    HostPictures& immagini_;
    InterpreterState& stato_;
    ScreenInterpreter& interprete_;
    HostAnswers& risposte_;
    const std::optional<RecordHost>& profilo_;
    QTimer sosta_;  // ends the parking
};

// The built-in demonstration profile of the terminal login ("demo" as user).
RecordHost DemonstrationProfile();
