/*
 * Runs the showcase's login panel for both agents and customers. BtnLoginVetrinaClick either logs
 * out or opens the panel prefilled from login.dat. BtnEntraVetrinaClick opens a host connection,
 * hands off to agentLogin or customerLogin, then closes the connection and applies a new page
 * layout if the session brought one. An agent's login downloads and reads the session file. On a
 * first login on the device it writes a mark file that stays until firstRefresh returns, so
 * ResumeFirstRefresh can finish an interrupted refresh. A customer's login is checked by the host
 * program and may replay a pending brand and category request.
 */
#include "ui/catalogue/showcase_login.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

#include "catalogue/session.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "screen/interpreter.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/catalogue_refresh.h"
#include "ui/catalogue/maintenance.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/screen/host_program.h"
#include "ui/screen/terminal_room.h"

namespace {

const char* const kLoginNonEseguito = "ATTENZIONE: Login NON eseguito!";
// Present from a first login's session download to the end of its refresh.
const char* const kPrimoAggiornamentoInCorso = "vetrina/primo-aggiornamento.flag";

// A field that holds nothing but blanks is emptied; any other keeps its text.
void clearIfEmpty(QLineEdit* campo)
{
    // Three blanks pass both tests and the field is cleared. An empty field is left alone, and " a
    // " keeps its blanks.
    if (!campo->text().isEmpty() && campo->text().trimmed().isEmpty())
        campo->clear();
}

}  // namespace

std::string ShowcaseLogin::fileLogin() const
{
    return PathLocale(shell_.percorsi, "login.dat");
}

void ShowcaseLogin::MostraLoginVetrina()
{
    // The fields are emptied first because LeggiLoginSalvato only fills what it finds; without
    // this, a previous attempt's text would survive a missing or unreadable login.dat.
    w_.EditCodCliVetrina->clear();
    w_.EditPwdVetrina->clear();
    w_.CheckBoxSalvaPwdVetrina->setChecked(false);
    LeggiLoginSalvato();
    // The panel covers the same rectangle as both grid pages (0, 64, 320, 338). Raising it and
    // hiding the pages keeps it the only thing visible there.
    w_.PanelLoginVetrina->show();
    w_.PanelLoginVetrina->raise();
    w_.PanelImgVetrina1->hide();
    w_.PanelImgVetrina2->hide();
}

void ShowcaseLogin::LeggiLoginSalvato()
{
    // Any failure to read or decode returns early, leaving the fields as MostraLoginVetrina
    // emptied them.
    const std::optional<std::string> byte = ReadRegularFile(fileLogin(), 64 * 1024);
    const std::optional<SavedLogin> login = byte ? DecodeLogin(*byte) : std::nullopt;
    if (!login)
        return;
    w_.EditCodCliVetrina->setText(QString::fromStdU16String(login->codice));
    // The password is restored only when the record says it was stored; otherwise only the code
    // comes back.
    if (login->passwordSalvata) {
        w_.CheckBoxSalvaPwdVetrina->setChecked(true);
        w_.EditPwdVetrina->setText(QString::fromStdU16String(login->password));
    }
}

void ShowcaseLogin::SalvaLogin()
{
    try {
        // The checkbox state is written into the record so that LeggiLoginSalvato knows whether to
        // restore the password.
        WriteFileAtomically(fileLogin(), EncodeLogin(w_.EditCodCliVetrina->text().toStdU16String(),
                                                     w_.EditPwdVetrina->text().toStdU16String(),
                                                     w_.CheckBoxSalvaPwdVetrina->isChecked()));
    } catch (const std::exception& e) {
        // Only the convenience of the next login is lost.
        pannelli_.ScriviLog(QStringLiteral("login.dat not saved: ") + QString::fromUtf8(e.what()));
    }
}

void ShowcaseLogin::BtnLoginVetrinaClick()
{
    // A brand and category pair still waiting from before is dropped on every press, on both the
    // logout and the login path.
    vetrina_.CoppiaInSospeso.reset();
    // The caption doubles as the login state: only a successful agentLogin or customerLogin sets
    // "Logout", so this branch undoes one.
    if (w_.LabelBtnLoginVetrina->text() == QStringLiteral("Logout")) {
        programma_.ReleaseConnection();
        w_.LabelBtnLoginVetrina->setText(QStringLiteral("Login"));
        // In agent mode, logging out clears the agent code and current customer and deletes the
        // session file, so the status refresh finds no session.
        if (vista_.AgentMode()) {
            vetrina_.CodAgente.clear();
            vetrina_.Customer.Clear();
            CancellaFileSeEsiste(vista_.SessionFile());
            vista_.AggiornaStatoVetrina();
        } else {
            // The customer's requests no longer go out in his name.
            vetrina_.ClienteConnesso = false;
            vetrina_.CodiceClienteConnesso.clear();
            vetrina_.PasswordClienteConnesso.clear();
            w_.LabelStatusVetrina->setText(QStringLiteral("Login non effettuato"));
        }
        pannelli_.MostraMessaggio(QStringLiteral("Logout eseguito come richiesto"));
        // The session flags are reset on both logout branches, after the message.
        AzzeraFlagSessione(vetrina_.flag);
        return;
    }
    // While the synchronisation check fails, the panel is not even shown.
    if (!catalogo_.VerificaSincronizzazione())
        return;
    MostraLoginVetrina();
    if (vista_.AgentMode()) {
        // An agent cannot change the code: it is the link's showcase user, and it overwrites
        // whatever login.dat supplied.
        w_.EditCodCliVetrina->setText(DaHost(collegamento_.UtenteVetrina));
        w_.EditCodCliVetrina->setReadOnly(true);
    }
    // This runs after the prefill, so a saved or host code made only of blanks opens as an empty
    // field.
    clearIfEmpty(w_.EditCodCliVetrina);
    clearIfEmpty(w_.EditPwdVetrina);
}

void ShowcaseLogin::BtnEntraVetrinaClick()
{
    const bool agente = vista_.AgentMode();
    // A code of blanks counts as missing. Agents may leave the password empty; customers may not.
    if (w_.EditCodCliVetrina->text().trimmed().isEmpty() ||
        (!agente && w_.EditPwdVetrina->text().trimmed().isEmpty())) {
        pannelli_.MostraMessaggio(QStringLiteral("Digitare sia codice utente che password"));
        return;
    }
    pannelli_.MostraAttesa(QStringLiteral("Verifica credenziali..."));
    // A failed connection also drops the pending pair, so no request is replayed by a later login.
    if (!programma_.Esegui_Connessione_Vetrina(true)) {
        pannelli_.NascondiAttesa();
        programma_.TellShowcaseConnectFailure();
        vetrina_.CoppiaInSospeso.reset();
        return;
    }
    // The password is converted once and used by either path.
    const std::string password = PerHost(w_.EditPwdVetrina->text());
    if (agente)
        agentLogin(password);
    else
        customerLogin(PerHost(w_.EditCodCliVetrina->text()), password);
    programma_.CloseConnection();
    // std::exchange reads and resets the flag together, so a layout brought by one agent login is
    // applied once.
    if (std::exchange(nuovaImpaginazione_, false))
        vista_.ImpaginaVetrina();
    vista_.ShowFirstPage();
    vetrina_.CoppiaInSospeso.reset();
}

bool ShowcaseLogin::runRequest(const std::string& programma, const std::vector<LaunchArgument>& valori)
{
    // Every request carries the link's company code and showcase user. A customer's own code and
    // password travel in the arguments.
    return programma_.Esegui_Programma_Vetrina(programma, collegamento_.CodDitta, collegamento_.UtenteVetrina, valori);
}

void ShowcaseLogin::agentLogin(const std::string& password)
{
    // The user code is stripped before it names the request's user and the session files built
    // from it.
    collegamento_.UtenteVetrina = StripSpaces(collegamento_.UtenteVetrina);
    // A refused password stops here, before any download, and releases the connection.
    if (!runRequest("pro7/phone pr=log2", {{"pw", password}})) {
        pannelli_.NascondiAttesa();
        pannelli_.MostraMessaggio(QString::fromLatin1(kLoginNonEseguito));
        programma_.ReleaseConnection();
        return;
    }
    const std::string utente = collegamento_.UtenteVetrina;
    // From here a first login must end with its refresh: marked before
    // today's session arrives, so that a stop at any point is finished later.
    const bool primo = !SftpTransfer::EsisteFileLocale(vista_.LocalPath("vetrina/clienti.txt"));
    if (primo)
        CreaFileFlag(vista_.LocalPath(kPrimoAggiornamentoInCorso));
    // Without today's session the login has not happened, whatever an older copy says.
    bool ricevuta = false;
    try {
        // Only SshError is caught. ricevuta stays false in that case, so the local copy is not
        // read.
        sftp_.Scarica_File_Da_Host(NomeFileDaHost(HostSessionFile(utente)),
                                   NomeFileDaHost(LocalSessionFile(utente)));
        ricevuta = true;
    } catch (const SshError& e) {
        pannelli_.ScriviLog(QStringLiteral("Session file not received: ") + QString::fromUtf8(e.what()));
    }
    // The code is cleared before reading, so every failure below leaves it empty; that emptiness
    // is the failure test further down.
    vetrina_.CodAgente.clear();
    const std::optional<SessionFirstLine> hostSession =
        ricevuta ? ReadSession(vista_.SessionFile()) : std::nullopt;
    // A session carrying a defect text is refused and its local copy deleted, so no later check
    // finds it.
    if (hostSession && !hostSession->difetto.empty()) {
        // No order may be composed or sent under such a code: no login.
        pannelli_.ScriviLog(QStringLiteral("Session file refused: ") + DaHost(hostSession->difetto));
        CancellaFileSeEsiste(vista_.SessionFile());
    } else if (hostSession) {
        vetrina_.CodAgente = hostSession->CodAgente;
        // The flags are copied before LeggiParametriHost overwrites them. A change in Active(8)
        // rebuilds the action menu, and a change in FLG[1] or FLG[2] marks a new layout.
        const SessionFlags prima = vetrina_.flag;
        vista_.LeggiParametriHost();
        if (prima.Active(8) != vetrina_.flag.Active(8))
            vista_.ImpostaMenuAzioni();
        // The pages take the session's layout when the login is over, not at the next start.
        nuovaImpaginazione_ = prima.FLG[1] != vetrina_.flag.FLG[1] || prima.FLG[2] != vetrina_.flag.FLG[2];
    }
    pannelli_.NascondiAttesa();
    w_.PanelLoginVetrina->hide();
    // A failure shows two messages: the generic one, then either the host's defect text or the
    // reception error.
    if (vetrina_.CodAgente.empty()) {
        pannelli_.MostraMessaggio(QString::fromLatin1(kLoginNonEseguito));
        pannelli_.MostraMessaggio(hostSession && !hostSession->difetto.empty()
                                      ? DaHost(hostSession->difetto)
                                      : QStringLiteral("Errore in ricezione file da host"));
    } else {
        w_.LabelBtnLoginVetrina->setText(QStringLiteral("Logout"));
        pannelli_.MostraMessaggio(QStringLiteral("Login eseguito con successo"));
    }
    // These run whether the login succeeded or not, so the current customer and status line follow
    // the session or its absence.
    vetrina_.Customer.LeggiClienteCorrente();
    vista_.AggiornaStatoVetrina();
    // The typed code and password are remembered even after a failed login.
    SalvaLogin();
    programma_.ReleaseConnection();
    // The refresh runs only after a successful login, either on a first login or when an earlier
    // run left the mark behind.
    if (!vetrina_.CodAgente.empty() && (primo || FileExists(vista_.LocalPath(kPrimoAggiornamentoInCorso))))
        firstRefresh();
}

// An agent's first login on this device fetches the catalogue at once. The
// mark stays only when the program ends before the refresh does, so that the
// next start finishes it.
void ShowcaseLogin::firstRefresh()
{
    // The mark is created again because the resume path arrives here without it having been
    // written in this run.
    const std::string segno = vista_.LocalPath(kPrimoAggiornamentoInCorso);
    CreaFileFlag(segno);
    const bool conferma = shell_.ConfermaAggiornamento;
    // ConfermaAggiornamento is false only for the duration of the refresh call and is then
    // restored to its previous value.
    shell_.ConfermaAggiornamento = false;
    manutenzione_.LabelBtnAggiornaDBLocaleClick();
    shell_.ConfermaAggiornamento = conferma;
    // The mark is removed only once the refresh call has returned; an end of the program during
    // the call leaves it in place.
    CancellaFileSeEsiste(segno);
    // After the refresh, the terminal's settings rectangle and its update, paging and mode buttons
    // are hidden.
    for (QWidget* x : {terminal_.RectangleImpostazioni(), static_cast<QWidget*>(terminal_.BtnAggiornaImgVetrina()),
                       static_cast<QWidget*>(terminal_.BtnAggiornaDbLocale()),
                       static_cast<QWidget*>(terminal_.BtnAggiornaImgArticoli()),
                       static_cast<QWidget*>(terminal_.ButtonIndietro()),
                       static_cast<QWidget*>(terminal_.ButtonSeguenti()),
                       static_cast<QWidget*>(terminal_.BtnCambiaModalita())})
        x->hide();
}

bool ShowcaseLogin::FirstRefreshPending() const
{
    // Both a logged-in agent and the mark are needed, so a customer or a logged-out agent never
    // resumes the refresh.
    return !vetrina_.CodAgente.empty() && FileExists(vista_.LocalPath(kPrimoAggiornamentoInCorso));
}

void ShowcaseLogin::ResumeFirstRefresh()
{
    if (FirstRefreshPending())
        firstRefresh();
}

void ShowcaseLogin::customerLogin(const std::string& codice, const std::string& password)
{
    // The flag is held for the login and its replayed request, and is reset at the end on both
    // branches.
    host_.NoRispostaInattesa = true;
    if (runRequest("pro7/phone pr=log", {{"cl", codice}, {"pw", password}})) {
        pannelli_.NascondiAttesa();
        w_.PanelLoginVetrina->hide();
        pannelli_.MostraMessaggio(QStringLiteral("Login eseguito con successo"));
        vetrina_.ClienteConnesso = true;
        // The credentials are kept so that later requests go out in the customer's name; logout
        // clears them.
        vetrina_.CodiceClienteConnesso = codice;
        vetrina_.PasswordClienteConnesso = password;
        // The start's "Login non effettuato" would stay otherwise.
        w_.LabelStatusVetrina->setText(DaHost("Cliente:" + StripSpaces(codice)));
        SalvaLogin();
        w_.LabelBtnLoginVetrina->setText(QStringLiteral("Logout"));
        // The pair is replayed only when both the brand and the category have text, with the
        // customer's credentials; the result is not checked.
        const std::optional<BrandCategoryPair> coppia = vetrina_.CoppiaInSospeso;
        if (coppia && !TestoVuoto(coppia->marchio) && !TestoVuoto(coppia->categoria)) {
            runRequest("pro7/phone pr=art",
                            {{"cat1", coppia->marchio}, {"cat2", coppia->categoria}, {"cl", codice}, {"pw", password}});
        }
    } else {
        pannelli_.NascondiAttesa();
        pannelli_.MostraMessaggio(QString::fromLatin1(kLoginNonEseguito));
        pannelli_.MostraMessaggio(QStringLiteral("errore utente e/o password"));
        // Only the failure branch releases the connection here. On success, BtnEntraVetrinaClick
        // closes it.
        programma_.ReleaseConnection();
    }
    host_.NoRispostaInattesa = false;
}

void ShowcaseLogin::BtnEsciLoginVetrinaClick()
{
    // Closing the panel brings back only the first grid page; the second stays hidden.
    w_.PanelLoginVetrina->hide();
    w_.PanelImgVetrina1->show();
}

void ShowcaseLogin::LabelRegistratiClick()
{
    // Agents do not register: the link is not theirs.
    if (vista_.AgentMode())
        return;
    // Registration uses its own connection; the request's result is ignored before the connection
    // is released and the session disconnected.
    if (!programma_.Esegui_Connessione_Vetrina(true)) {
        programma_.TellShowcaseConnectFailure();
        return;
    }
    runRequest("pro7/phone pr=reg");
    programma_.ReleaseConnection();
    sessione_.DisconnectAll();
}
