/*
 * Runs the settings screen over the host screen. Impostazioni switches the session mode and the
 * settings layer on around runScreen and off after it. runScreen loads the profiles from the hosts
 * file into lista_, lays out the rows and loops in waitForKey until the screen is left. corrente_
 * points into lista_ at the shown profile: MostraRecordHost copies that profile into the edits,
 * and AcquisisciRecordHost copies the edits back, so every move stores the edits first and then
 * shows the next profile. On leaving, validAddresses checks the profiles to be saved, and
 * saveOnLeaving writes them and decides whether the program must end for a restart.
 */
#include "ui/screen/settings_screen.h"
#include "ui/app/screen_layers.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <stdexcept>

#include "core/profile_form.h"
#include "core/text_helpers.h"
#include "hostlink/host_address.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/shell_room.h"
#include "ui/app/state.h"
#include "ui/app/waits.h"
#include "ui/app/window_message_box.h"
#include "ui/screen/host_answers.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/host_tables.h"
#include "ui/screen/screen_widgets.h"

namespace {

// Height of each settings row; the search line plus ten of these rows give the panel its height.
constexpr int kAltezzaRiga = 22;
constexpr int kAltezzaTastoManutenzione = 36;

// The sixteen row labels of the table. Each ends with the separators of the two-column layout
// passed to Apri_Tabella.
const char* const kRigheTabella[] = {
    "IP Host:||",          "Utente sistema:||",     "Password sistema:||",    "Programma zudeze:||",
    "Azienda zudeze:||",   "Utente zudeze:||",      "Password utente:||",     "Cartella di lavoro:||",
    "Connessione attiva:||", "IP Host interno:||",  "Telnet su IP interno:||", "Login Usr IP interno:||",
    "Login Pwd IP interno:||", "Fattore scala video:||", "Nr.scarico foto grid:||", "Scarico aut.foto art:||"};

}  // namespace

void SettingsScreen::Impostazioni(bool daVetrina)
{
    // While the screen is open its tables and lists answer to it.
    const SessionMode modo = host_.ModalitaSessione;
    // The previous mode is kept and restored once runScreen returns. This also happens when
    // runScreen returns early because the window is closing or the program is ending.
    host_.ModalitaSessione = SessionMode::Impostazioni;
    layers_.Open(ScreenLayer::Settings);
    runScreen(daVetrina);
    layers_.Close(ScreenLayer::Settings);
    host_.ModalitaSessione = modo;
    // A window close that was asked for while the screen was open happens only now, after the
    // layer is closed and the mode restored.
    if (shell_.ChiusuraInAttesa) {
        shell_.ChiusuraInAttesa = false;
        w_.ImageZudezeHost->window()->close();
    }
}

void SettingsScreen::runScreen(bool daVetrina)
{
    TerminalWidgets& w = w_;
    video_.MostraVideoHost();
    video_.ImpostaTitolo(QStringLiteral("Impostazioni"));
    video_.PulisciVideo();

    // aperti keeps the profiles as they were opened, so saveOnLeaving can compare them with the
    // edited list.
    lista_ = ProfilesToEdit(shell_.percorsi.PercorsoHosts);
    const ListaHost aperti = lista_;
    corrente_ = lista_.begin();

    w.BtnConferma->hide();
    // The table is opened with two 20-character columns, filled with the row labels, halved in
    // height and hidden, while the settings panel shows the edits.
    tabelle_.Apri_Tabella("12345678901234567890|12345678901234567890|");
    w.StringGrid1->resize(w.StringGrid1->width(), w.StringGrid1->height() / 2);
    for (const char* riga : kRigheTabella)
        tabelle_.Aggiungi_Riga_Tabella(riga);
    w.StringGrid1->hide();
    layOut();
    // The search line's read-only state is saved and lifted, because the profile's name is typed
    // there. Both the state and the Cerca caption are restored only when the screen is left
    // without a restart.
    const bool cercaSoloLettura = w.EditCerca->isReadOnly();
    w.EditCerca->setReadOnly(false);
    w.LabelCerca->setText(QStringLiteral("Server:"));
    if (daVetrina)
        layOutMaintenance();

    // waitForKey returns false only when the window is closing; the screen is then left as it is,
    // with nothing saved and no widget restored.
    if (!waitForKey())
        return;
    // A save that needs a restart shows the message and ends the program; otherwise the screen
    // undoes its layout and returns to the login screen.
    if (saveOnLeaving(aperti)) {
        pannelli_.MostraMessaggio(QStringLiteral("Riavviare l'App per rendere effettive le nuove impostazioni"));
        termina_();
        return;
    }
    w.LabelCerca->setText(QStringLiteral("Cerca:"));
    w.EditCerca->setReadOnly(cercaSoloLettura);
    if (daVetrina)
        hideMaintenance();
    lista_.clear();
    tabelle_.Chiudi_Tabella();
    w_.RectangleImpostazioni->hide();
    video_.MostraLogin();
    // The login screen is refreshed from the active profile, which the edits may have changed.
    mostraParametriLogin_();
    w.BtnConferma->show();
}

bool SettingsScreen::saveOnLeaving(const ListaHost& aperti)
{
    // OnLeaving compares the opened profiles with the edited ones; Nothing means no file is
    // written at all.
    const SettingsLeave uscita = OnLeaving(aperti, lista_);
    if (uscita == SettingsLeave::Nothing)
        return false;
    lista_ = ProfilesToSave(std::move(lista_));
    try {
        // SalvaHost's announcements are shown as messages. A write error arrives as runtime_error:
        // it is shown, nothing is saved and the program keeps running.
        const bool scritto = SalvaHost(lista_, shell_.percorsi.PercorsoHosts, [this](const std::string& annuncio) {
            pannelli_.MostraMessaggio(QString::fromStdString(annuncio));
        });
        // A restart is asked for only when the file was written and the leave kind is
        // SaveAndRestart; any other save keeps the program running.
        return scritto && uscita == SettingsLeave::SaveAndRestart;
    } catch (const std::runtime_error&) {
        pannelli_.MostraMessaggio(QStringLiteral("Errore di scrittura hosts.dat: impostazioni non salvate"));
        return false;
    }
}

void SettingsScreen::layOut()
{
    TerminalWidgets& f = w_;
    QWidget* r = f.RectangleImpostazioni;
    const int larghezza = shellRoom_.PanelVetrina()->width();
    // The panel starts under the showcase's sign and spans the showcase's width. Its height is the
    // search line plus ten 22-pixel rows; for example, the 28-pixel search line gives 248.
    r->setGeometry(0, shellRoom_.InsegnaVetrina()->height(), larghezza, w_.LabelCerca->height() + 10 * kAltezzaRiga);
    // The name is edited in the search line above the rows.
    f.LabelServer->setGeometry(0, 0, larghezza, w_.LabelCerca->height());
    // LabelServer is hidden, and its EditServer child with it, because the name is typed in the
    // search line; EditCercaModificato copies that text into EditServer.
    f.LabelServer->hide();
    QLabel* righe[] = {f.LabelIP,       f.LabelUtente,    f.LabelPassword,         f.LabelUtenteZudeze,
                       f.LabelPasswordZudeze, f.LabelConnessioneAttiva, f.LabelIPInterno, f.LabelFattoreScalaVideo,
                       f.LabelNrScaricoFoto, f.LabelScaricoAut};
    int y = w_.LabelCerca->height();
    for (QLabel* riga : righe) {
        riga->setGeometry(0, y, larghezza, kAltezzaRiga);
        y += kAltezzaRiga;
    }
    r->show();
    r->raise();
    // The search line and the paging keys are raised after the panel so that it does not cover
    // them.
    for (QWidget* x : {static_cast<QWidget*>(w_.LabelCerca), static_cast<QWidget*>(w_.EditCerca),
                       static_cast<QWidget*>(w_.ButtonIndietro), static_cast<QWidget*>(w_.ButtonSeguenti)})
        x->raise();
    // EditCerca stretches to 4 pixels short of the showcase's right edge.
    w_.EditCerca->resize(larghezza - w_.EditCerca->x() - 4, w_.EditCerca->height());
}

void SettingsScreen::layOutMaintenance()
{
    TerminalWidgets& f = w_;
    QWidget* r = f.RectangleImpostazioni;
    // sotto is the settings panel's bottom edge. The mode line goes 10 pixels below it, and the
    // first key goes 10 pixels below the mode line.
    const int sotto = r->y() + r->height();
    const int larghezzaTasto = r->width() - 40;
    f.LabelModalitaOperativa->move(0, sotto + 10);
    const int primo = f.LabelModalitaOperativa->y() + f.LabelModalitaOperativa->height() + 10;
    // Keys are 40 pixels narrower than the panel and centred, so x comes out at 20 for any panel
    // width.
    const int x = (r->width() - larghezzaTasto) / 2;
    f.BtnAggiornaImgVetrina->setGeometry(x, primo, larghezzaTasto, kAltezzaTastoManutenzione);
    QPushButton* tasti[] = {f.BtnAggiornaDbLocale, f.BtnAggiornaImgVetrina, f.BtnAggiornaImgArticoli};
    // With the full catalogue or customer management, all three keys are stacked 41 pixels apart
    // from primo, database first, and the mode line and its Cambia key move to 2 pixels below the
    // panel. Otherwise only the showcase-pictures key shows, and the mode line is hidden.
    if (vetrina_.CatalogoCompleto || vetrina_.GestioneClienti) {
        int y = primo;
        for (QPushButton* t : tasti) {
            t->setGeometry(x, y, larghezzaTasto, kAltezzaTastoManutenzione);
            y += kAltezzaTastoManutenzione + 5;
            t->show();
        }
        f.LabelModalitaOperativa->move(0, sotto + 2);
        f.BtnCambiaModalita->move(f.LabelModalitaOperativa->width() + 2, sotto + 2);
        f.LabelModalitaOperativa->show();
        f.BtnCambiaModalita->show();
    } else {
        f.BtnAggiornaImgVetrina->show();
        f.LabelModalitaOperativa->hide();
        f.BtnCambiaModalita->hide();
    }
    // These five are raised so that the table and lists, which share their parent, do not cover
    // them.
    for (QWidget* t : {static_cast<QWidget*>(f.LabelModalitaOperativa), static_cast<QWidget*>(f.BtnCambiaModalita),
                       static_cast<QWidget*>(tasti[0]), static_cast<QWidget*>(tasti[1]),
                       static_cast<QWidget*>(tasti[2])})
        t->raise();
}

void SettingsScreen::hideMaintenance()
{
    TerminalWidgets& f = w_;
    for (QWidget* x : {static_cast<QWidget*>(f.BtnAggiornaImgVetrina), static_cast<QWidget*>(f.BtnAggiornaDbLocale),
                       static_cast<QWidget*>(f.BtnAggiornaImgArticoli),
                       static_cast<QWidget*>(f.LabelModalitaOperativa), static_cast<QWidget*>(f.BtnCambiaModalita)})
        x->hide();
}

bool SettingsScreen::waitForKey()
{
    // The choice, the exit flag and the key are cleared first, so nothing left from before acts on
    // the first pass, where the empty key just shows the current profile.
    risposte_.ResetChoiceAndExit();
    risposte_.ResetKey();
    for (;;) {
        const std::string tasto = risposte_.Answer().TastoPremuto;
        if (tasto.empty()) {
            MostraRecordHost();
        } else if (tasto == "I") {
            if (corrente_ != lista_.begin()) {
                AcquisisciRecordHost();
                --corrente_;
                MostraRecordHost();
            } else {
                pannelli_.MostraMessaggio(QStringLiteral("INIZIO TABELLA RAGGIUNTO"));
            }
        } else if (tasto == "Q") {
            // At the last profile, Q offers to append a new one, set up by InizializzaRecordHost,
            // unless the window is closing.
            if (std::next(corrente_) != lista_.end()) {
                AcquisisciRecordHost();
                ++corrente_;
                MostraRecordHost();
            } else if (!shell_.ChiusuraFinestra &&
                       WindowMessageBox::Question(w_.ImageZudezeHost->window(),
                                                  QStringLiteral("FINE TABELLA RAGGIUNTA: INSERIRE UN NUOVO DATO ?"))) {
                AcquisisciRecordHost();
                RecordHost nuovo;
                InizializzaRecordHost(nuovo);
                corrente_ = lista_.insert(lista_.end(), nuovo);
                MostraRecordHost();
            }
        } else if (!risposte_.Answer().UscitaRichiesta) {
            MostraRecordHost();
        }
        risposte_.ResetKey();
        // Waits for a key or an exit request; a closing window ends the loop right after.
        WaitUntil(shell_, [this] {
            return risposte_.Answer().UscitaRichiesta || !risposte_.Answer().TastoPremuto.empty();
        });
        if (shell_.ChiusuraFinestra)
            return false;
        if (!risposte_.Answer().UscitaRichiesta)
            continue;
        // On exit, the edits are stored first so that the address check sees them.
        AcquisisciRecordHost();
        if (validAddresses())
            return true;
        // The screen stays, on the profile to put right, and so does the window.
        risposte_.ResetChoiceAndExit();
        shell_.ChiusuraInAttesa = false;
    }
}

bool SettingsScreen::validAddresses()
{
    for (auto it = lista_.begin(); it != lista_.end(); ++it) {
        // Profiles that will not be saved are skipped; only profiles to be saved need valid
        // addresses.
        if (!ProfileToSave(*it))
            continue;
        const ProfileForm m = ModuloDaRecord(*it);
        const std::string indirizzo = Utf8(m.ip);
        const std::string interno = Utf8(m.ipInterno);
        const bool buono = ValidAddress(indirizzo);
        // The internal address may be empty, but the main one must be valid. errato names
        // whichever failed, and the main address is reported first.
        if (buono && (interno.empty() || ValidAddress(interno)))
            continue;
        const std::string& errato = buono ? interno : indirizzo;
        // corrente_ moves to the faulty profile, so the screen stays on it when waitForKey
        // resumes.
        corrente_ = it;
        MostraRecordHost();
        pannelli_.MostraMessaggio(
                QStringLiteral("Indirizzo non valido: \"%1\". Scrivere il nome dell'host o il suo indirizzo IP, "
                               "seguito se occorre da \":\" e dalla porta. Nessuna impostazione salvata.")
                        .arg(QString::fromStdString(errato)));
        return false;
    }
    return true;
}

void SettingsScreen::MostraRecordHost()
{
    TerminalWidgets& f = w_;
    const ProfileForm m = ModuloDaRecord(*corrente_);
    // The search line gets the profile's first field as text, the name that is edited there.
    w_.EditCerca->setText(QS16(CampoInTesto(*corrente_, 1)));
    const std::pair<QLineEdit*, const std::u16string*> campi[] = {
        {f.EditServer, &m.server},         {f.EditIP, &m.ip},
        {f.EditUtente, &m.utente},         {f.EditPassword, &m.password},
        {f.EditUtenteZudeze, &m.utenteZudeze}, {f.EditPasswordZudeze, &m.passwordZudeze},
        {f.EditIPInterno, &m.ipInterno},   {f.EditFattoreScalaVideo, &m.fattoreScala},
        {f.EditNrScaricoFoto, &m.nrScaricoFoto}, {f.EditScaricoAut, &m.scaricoAut}};
    for (const auto& [campo, testo] : campi)
        campo->setText(QS16(*testo));
    f.CheckBoxConnessioneAttiva->setChecked(m.attiva);
}

void SettingsScreen::AcquisisciRecordHost()
{
    TerminalWidgets& f = w_;
    ProfileForm m;
    m.server = SS16(f.EditServer->text());
    m.ip = SS16(f.EditIP->text());
    m.utente = SS16(f.EditUtente->text());
    m.password = SS16(f.EditPassword->text());
    m.utenteZudeze = SS16(f.EditUtenteZudeze->text());
    m.passwordZudeze = SS16(f.EditPasswordZudeze->text());
    m.attiva = f.CheckBoxConnessioneAttiva->isChecked();
    m.ipInterno = SS16(f.EditIPInterno->text());
    m.fattoreScala = SS16(f.EditFattoreScalaVideo->text());
    m.nrScaricoFoto = SS16(f.EditNrScaricoFoto->text());
    m.scaricoAut = SS16(f.EditScaricoAut->text());
    // The form's values replace the current profile's fields. A profile marked active is then
    // passed to SingleActive along with the whole list.
    ModuloInRecord(m, *corrente_);
    if (m.attiva)
        SingleActive(lista_, corrente_);
}

void SettingsScreen::EditCercaModificato(const QString& testo)
{
    // The name is trimmed before it reaches EditServer, so spaces typed at either end are not
    // stored with the profile.
    w_.EditServer->setText(testo.trimmed());
}
