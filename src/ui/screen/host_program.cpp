#include "ui/screen/host_program.h"
#include "ui/app/screen_layers.h"

#include <QLineEdit>
#include <QWidget>
#include <filesystem>
#include <utility>

#include "core/file_helpers.h"
#include "ui/screen/host_screen.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "core/text_helpers.h"
#include "ui/app/waits.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/shell_room.h"
#include "ui/screen/screen_widgets.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "ui/screen/host_answers.h"
#include "ui/screen/host_pictures.h"
#include "ui/screen/host_tables.h"
#include "screen/interpreter.h"
#include "screen/launch_line.h"

namespace {

// Values with control characters never reach the host's shell.
const char* const kValoriNonAmmessi =
    "Caratteri di controllo non ammessi nei valori da inviare all'host: controllare le impostazioni";
// How much of an unexpected reply the message shows.
constexpr std::size_t kEstrattoRisposta = 300;

std::string hostField(const RecordHost& r, int campo)
{
    return ACp1252(CampoInTesto(r, campo));
}

// Characters `da`..`a` (1-based) of the packed options.
std::string hostOptions(const RecordHost& r, std::size_t da, std::size_t a)
{
    return ACp1252(CampoInTesto(r, 11).substr(da - 1, a - da + 1));
}

// The hop's values travel in command lines too.
bool bridgeAllowed(const RecordHost& r)
{
    if (TestoVuoto(hostOptions(r, 1, 16)))
        return true;
    return AllowedValue(hostOptions(r, 1, 16)) && AllowedValue(ACp1252(BridgeUser(r))) &&
           AllowedValue(ACp1252(BridgePassword(r)));
}

}  // namespace

// The built-in profile, as the demonstration user.
RecordHost DemonstrationProfile()
{
    RecordHost r = DefaultRecordHost();
    TestoInCampo(r, 7, u"DEMO");
    return r;
}

void HostProgram::Button1Click()
{
    if (HostConnesso)
        return;
    const bool dimostrazione = StripSpaces(SS(w_.Edit1->text())) == "demo";
    const std::optional<RecordHost> profilo =
        dimostrazione ? std::optional<RecordHost>(DemonstrationProfile()) : profilo_;
    if (!profilo) {
        pannelli_.MostraMessaggio(
            QStringLiteral("NESSUNA CONNESSIONE IMPOSTATA: Utilizzare la funzione \"Impostazioni\""));
        return;
    }
    const std::optional<std::string> lancio =
        TerminalLaunchLine(hostField(*profilo, 5), hostField(*profilo, 6), hostField(*profilo, 7));
    if (!lancio || !bridgeAllowed(*profilo)) {
        pannelli_.ScriviLog(QStringLiteral("Launch refused: a profile value holds a control character"));
        pannelli_.MostraMessaggio(QString::fromUtf8(kValoriNonAmmessi));
        return;
    }
    const std::string host = Utf8(CampoInTesto(*profilo, 2));
    const std::string utente = dimostrazione ? Utf8(CampoInTesto(*profilo, 3)) : SS(w_.Edit1->text());
    const std::string password =
        dimostrazione ? StripTrailingSpaces(Utf8(CampoInTesto(*profilo, 4))) : SS(w_.Edit2->text());
    if (!connectHost(host, utente, password)) {
        TellConnectFailure();
        return;
    }
    HostConnesso = true;
    if (host_.ModalitaSessione == SessionMode::Host)
        terminalSession(*profilo, *lancio);
}

// Opening the connection takes network round trips: the window shows what
// it waits for meanwhile.
bool HostProgram::connectHost(const std::string& host, const std::string& utente, const std::string& password)
{
    hostTentato_ = host;
    pannelli_.MostraAttesa(QStringLiteral("Connessione in corso..."));
    const bool connesso = sessione_.ricssh_connetti(host, utente, password) != 0;
    pannelli_.NascondiAttesa();
    return connesso;
}

void HostProgram::terminalSession(const RecordHost& profilo, const std::string& lancio)
{
    // The showcase steps aside for the whole session and comes back after it.
    const bool vetrinaVisibile = !shellRoom_.PanelVetrina()->isHidden();
    shellRoom_.PanelVetrina()->hide();
    try {
        removeCustomLogos();
        video_.MostraVideoHost();
        layers_.Open(ScreenLayer::HostScreen);
        stato_.SessioneTerminata = false;
        host_.RichiestaLogout = false;
        // The shell greets with its prompt first; reading it keeps it out of
        // the first screen of the program.
        sessione_.Ricevi_dati_da_host(ReceiveMode::Prompt);
        command("stty -echo", kPromptShell);
        if (!TestoVuoto(hostOptions(profilo, 1, 16)))
            bridge(profilo);
        sessione_.InviaComando(lancio);
        Ciclo_Sessione_Host();
    } catch (const WaitAbandonedError&) {
        abandoned();
    } catch (const SshError&) {
        interrupted();
    }
    // The session is over: so is its connection, with the shell and SFTP.
    sessione_.DisconnectAll();
    HostConnesso = false;
    video_.MostraLogin();
    layers_.Close(ScreenLayer::HostScreen);
    // The logout is done: it must not abandon the waits that come next.
    host_.RichiestaLogout = false;
    shellRoom_.PanelVetrina()->setVisible(vetrinaVisibile);
}

// A marker on the host orders the removal of the custom logos, at every login
// while it is there.
void HostProgram::removeCustomLogos()
{
    const Paths& p = shell_.percorsi;
    sftp_.Scarica_Se_Diverso("logoapp.png", PathLocale(p, "logoapp.png"), "");
    if (!SftpTransfer::EsisteFileLocale(PathLocale(p, "logoapp.png")))
        return;
    sftp_.Scarica_Se_Diverso("elimlogo.png", PathLocale(p, "elimlogo.png"), "");
    if (!SftpTransfer::EsisteFileLocale(PathLocale(p, "elimlogo.png")))
        return;
    for (const char* nome : {"elimlogo.png", "logoapp.png", "vetrina/logo.png", "vetrina/logo2.png"})
        CancellaFileSeEsiste(PathLocale(p, nome));
    pannelli_.MostraMessaggio(QStringLiteral("Cancellati loghi personalizzati"));
}

void HostProgram::command(const std::string& riga, std::string_view prompt)
{
    sessione_.InviaComando(riga);
    sessione_.Ricevi_dati_da_host(ReceiveMode::Prompt, prompt);
}

// The hop from the host to the in-house host, by telnet or by ssh.
void HostProgram::bridge(const RecordHost& profilo)
{
    // The address goes with its 16 characters as stored.
    const std::string indirizzo = hostOptions(profilo, 1, 16);
    pannelli_.ScriviLog(QStringLiteral("Bridging su IP interno..."));
    PumpEvents();
    if (TelnetOnInternalAddress(profilo)) {
        command("telnet " + ValueWord(indirizzo), "n: ");
        command(ACp1252(BridgeUser(profilo)), "d: ");
    } else {
        pannelli_.ScriviLog(DaHost("ssh " + indirizzo + "..."));
        command("ssh " + ValueWord(indirizzo), "d: ");
    }
    command(ACp1252(BridgePassword(profilo)), kPromptShell);
}

bool HostProgram::Esegui_Connessione_Vetrina(bool inviaSttyEcho)
{
    if (HostConnesso)
        return false;
    if (!connectHost(collegamento_.IndirizzoHost, collegamento_.UtenteSistema, collegamento_.PasswordSistema))
        return false;
    try {
        sessione_.Ricevi_dati_da_host(ReceiveMode::Prompt);
        if (inviaSttyEcho)
            command("stty -echo", kPromptShell);
    } catch (const SshError&) {
        sessione_.DisconnectAll();
        return false;
    }
    HostConnesso = true;
    promptInArrivo_ = false;
    return true;
}

bool HostProgram::FileOnlyConnection()
{
    if (HostConnesso)
        return false;
    host_.RichiestaLogout = false;  // a logout of before is no reason to abandon this one
    // The caller's wait text (the refresh's) stays up meanwhile.
    hostTentato_ = collegamento_.IndirizzoHost;
    // The catalogue's files are text: compressed, they cross a slow link
    // several times faster.
    if (!sessione_.OpenConnection(collegamento_.IndirizzoHost, collegamento_.UtenteSistema,
                                  collegamento_.PasswordSistema, Compression::Asked))
        return false;
    // A connection taken over as it is keeps its SFTP channel.
    if (sessione_.SftpAttivo != SftpState::Active && !sessione_.InitSftp(true)) {
        sessione_.DisconnectAll();
        return false;
    }
    HostConnesso = true;
    return true;
}

void HostProgram::CloseConnection()
{
    if (!sessione_.Parked())
        sessione_.DisconnectAll();
    HostConnesso = false;
}

void HostProgram::ParkConnection()
{
    HostConnesso = false;
    promptInArrivo_ = false;  // the shell goes
    sessione_.Park();
    if (sessione_.Parked())
        sosta_.start();
}

void HostProgram::closeParked()
{
    sessione_.CloseParked();
}

bool HostProgram::TellConnectFailure()
{
    switch (sessione_.LastOutcome()) {
    case ConnectOutcome::Unreachable:
        pannelli_.MostraMessaggio(QStringLiteral("Host non raggiungibile: ") + QS(StripSpaces(hostTentato_)));
        return true;
    case ConnectOutcome::AccessDenied:
        pannelli_.MostraMessaggio(QStringLiteral("Host, utente o password errati"));
        return true;
    default:
        return false;
    }
}

void HostProgram::TellShowcaseConnectFailure()
{
    if (!TellConnectFailure())
        pannelli_.MostraMessaggio(QStringLiteral("Errore nella connessione al server"));
}

void HostProgram::RiattivaSftp()
{
    reopenSftp(false);
}

void HostProgram::ReopenSftpForALongRun()
{
    reopenSftp(true);
}

void HostProgram::reopenSftp(bool lungo)
{
    if (!HostConnesso)
        host_.RichiestaLogout = false;  // a logout of before is no reason to abandon this one
    const SshAccess accesso = profilo_ ? ProfileSshAccess(*profilo_)
                                        : SshAccess{collegamento_.IndirizzoEsterno, collegamento_.UtenteSistema,
                                                     collegamento_.PasswordSistema};
    hostTentato_ = accesso.indirizzo;
    sftp_.RiattivaSftp(accesso.indirizzo, accesso.utente, accesso.password,
                       lungo ? SftpTransfer::FilesToCarry::LongRun : SftpTransfer::FilesToCarry::Few);
}

bool HostProgram::Esegui_Programma_Vetrina(const std::string& programma, const std::string& ditta,
                                             const std::string& utente, const std::vector<LaunchArgument>& valori)
{
    stato_.RispostaHost = ' ';
    const std::optional<std::string> lancio = ShowcaseLaunchLine(programma, ditta, utente, valori);
    if (!lancio) {
        pannelli_.ScriviLog(QStringLiteral("Launch refused: a value holds a control character"));
        pannelli_.MostraMessaggio(QString::fromUtf8(kValoriNonAmmessi));
        stato_.SessioneTerminata = true;
        return false;
    }
    video_.MostraVideoHost();
    layers_.Open(ScreenLayer::HostScreen);
    shellRoom_.PanelVetrina()->hide();
    stato_.SessioneTerminata = false;
    host_.RichiestaLogout = false;
    pannelli_.MostraAttesa(QStringLiteral("Prego attendere..."));
    try {
        // A program that ran before on this connection left the shell's
        // prompt behind it: read, it does not pass for this program's reply.
        if (std::exchange(promptInArrivo_, false))
            sessione_.Ricevi_dati_da_host(ReceiveMode::Prompt);
        sessione_.InviaComando(*lancio);
        Ciclo_Sessione_Host();
    } catch (const SshError&) {
        interrupted();
    }
    video_.MostraLogin();
    layers_.Close(ScreenLayer::HostScreen);
    host_.RichiestaLogout = false;
    shellRoom_.PanelVetrina()->show();
    w_.Label4->hide();
    return stato_.RispostaHost == 'S';
}

void HostProgram::Ciclo_Sessione_Host()
{
    interprete_.StartStream();
    while (!stato_.SessioneTerminata && !host_.RichiestaLogout) {
        // An ESC F S argument ends with the same 0x1C as a screen: when a read
        // stops right after it, the screen goes on in the next one.
        std::string estratto;
        std::size_t dimensione = 0;
        try {
            do {
                const std::string risposta = sessione_.Ricevi_dati_da_host(ReceiveMode::ScreenEnd);
                dimensione += risposta.size();
                if (estratto.size() <= kEstrattoRisposta)
                    estratto += risposta.substr(0, kEstrattoRisposta + 1 - estratto.size());
                interprete_.ParseAnswer(risposta);
            } while (interprete_.EndsInsideSequence() && !stato_.SessioneTerminata);
            // The interpreter only draws; what the reply asked of the host's
            // files comes now that it is read: the picture it named and the
            // article pictures its list lacks.
            immagini_.LoadHostPicture(stato_);
            tabelle_.DownloadMissingPictures();
        } catch (const WaitAbandonedError&) {
            abandoned();
            return;
        } catch (const AnswerTooLongError&) {
            stato_.SessioneTerminata = true;
            pannelli_.MostraMessaggio(QStringLiteral("Risposta dell'host troppo lunga: sessione terminata"));
            return;
        } catch (const SshError&) {
            interrupted();
            return;
        }
        if (stato_.SessioneTerminata) {
            // The program ended itself: the shell's prompt follows it.
            promptInArrivo_ = true;
            return;
        }
        if (stato_.RichiestaTasto || stato_.RichiestaInput) {
            try {
                risposte_.Rispondi_Host();
            } catch (const SshError&) {
                interrupted();
                return;
            }
            continue;
        }
        unexpectedAnswer(estratto, dimensione);
        stato_.SessioneTerminata = true;
    }
}

// A reply with nothing to answer. The message shows its beginning: a host
// that prints megabytes must not flood the window.
void HostProgram::unexpectedAnswer(const std::string& estratto, std::size_t dimensione)
{
    pannelli_.ScriviLog(QStringLiteral("Unexpected reply of %1 bytes").arg(dimensione));
    if (host_.NoRispostaInattesa)
        return;
    QString testo = DaHost(estratto.substr(0, kEstrattoRisposta));
    if (estratto.size() > kEstrattoRisposta)
        testo += QChar(0x2026);
    pannelli_.MostraMessaggio(QStringLiteral("Risposta inattesa dall'Host: \"") + testo + QStringLiteral("\""));
}

// The user gave up waiting for the host (a confirmed logout), or the window
// is closing: the session is over.
void HostProgram::abandoned()
{
    sessione_.DisconnectAll();
    stato_.SessioneTerminata = true;
    pannelli_.ScriviLog(QStringLiteral("Wait for the host abandoned"));
    if (!shell_.ChiusuraFinestra)
        pannelli_.MostraMessaggio(QStringLiteral("Attesa dell'host interrotta: sessione chiusa"));
}

// The link broke, or stopped answering: the session is over.
void HostProgram::interrupted()
{
    sessione_.DisconnectAll();
    stato_.SessioneTerminata = true;
    if (!shell_.ChiusuraFinestra)
        pannelli_.MostraMessaggio(QStringLiteral("Connessione con l'host interrotta"));
}
