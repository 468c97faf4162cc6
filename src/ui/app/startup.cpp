/*
 * Lays out the window at start-up and closes it down at the end. FormCreate builds the first
 * picture (showcase over the terminal login), and it reads the profile, the flavour and the
 * operating mode, in that order, into AppState. PrepareHiddenScreens sets up the other screens
 * once they are built. FormClose and TerminaProgramma both save the cart grid and disconnect the
 * host session; only the second ends the process.
 */
#include "ui/app/startup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <cstdio>
#include <unistd.h>

#include "ui/screen/host_screen.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "core/text_helpers.h"
#include "ui/app/widget_kinds.h"
#include "ui/app/window_widgets.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/showcase_room.h"
#include "ui/orders/orders_room.h"
#include "ui/screen/terminal_room.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_login.h"
#include "ui/orders/cart_grid.h"
#include "hostlink/ssh_session.h"

namespace {

// The window is fixed at this size, and the title-bar geometry below is computed from it.
constexpr int kLarghezzaFinestra = 320;
constexpr int kAltezzaFinestra = 490;
// The title bar's keys: a fifth of the window wide.
constexpr int kLarghezzaTasto = kLarghezzaFinestra / 5;
constexpr int kAltezzaTasto = 27;

// Changes only the pixel size of the widget's current font, so family and weight stay as they
// were.
void setFontSize(QWidget* x, int pixel)
{
    QFont f = x->font();
    f.setPixelSize(pixel);
    x->setFont(f);
}

}  // namespace

// It keeps references to each room's widgets and to the caller's optional profile, so all of them
// must outlive this object.
Startup::Startup(QWidget* finestra, ShellRoom& shell, TerminalRoom& terminal, ShowcaseRoom& showcase,
                 OrdersRoom& orders, AppState& s, Panels& panels, VideoHost& video, Showcase& showcaseGrid,
                 ShowcaseLogin& login, CartGrid& cartGrid, SshSession& hostSession,
                 const std::optional<RecordHost>& profilo)
    : finestra_(finestra), shellW_(shell.widgets()), terminalW_(terminal.widgets()),
      showcaseW_(showcase.widgets()), orderW_(orders.widgets()), s_(s), pannelli_(panels), video_(video),
      vetrina_(showcaseGrid), login_(login), griglia_(cartGrid), sessione_(hostSession), profilo_(profilo)
{
}

// What the first picture of the window shows: the showcase over the terminal
// login screen, and the panels that may float above it.
void Startup::FormCreate()
{
    AppState& s = s_;

    showcaseW_.PanelLoginVetrina->hide();
    showcaseW_.LabelStatusVetrina->resize(showcaseW_.LabelStatusVetrina->width(), 24);
    showcaseW_.RectangleStatusVetrina->resize(showcaseW_.RectangleStatusVetrina->width(), 24);
    for (QWidget* x : std::initializer_list<QWidget*>{showcaseW_.LabelStatusVetrina, showcaseW_.LabelPrivacy})
        setFontSize(x, 12);
    for (QWidget* x : std::initializer_list<QWidget*>{terminalW_.LabelModalitaOperativa, terminalW_.BtnCambiaModalita,
                                                      shellW_.PanelMessaggio, shellW_.PanelMessaggioVetrina})
        x->hide();
    showcaseW_.EditCercaClienteOffline->hide();
    showcaseW_.EditFunzioniOnline->hide();

    // Pins the window at 320 by 490 and makes Panel1 cover all of it.
    finestra_->setFixedSize(kLarghezzaFinestra, kAltezzaFinestra);
    shellW_.Panel1->resize(kLarghezzaFinestra, kAltezzaFinestra);
    shellW_.PanelVetrina->move(0, 0);
    // The bar's height must be set here, before yTitolo is computed from it.
    shellW_.InsegnaVetrina->resize(shellW_.InsegnaVetrina->width(), 34);

    MostraParametriLogin();
    shellW_.PanelMessaggio->resize(60, 60);

    // The logo is optional: ImageControl1 loads it only when the file exists under the data
    // folder.
    const QString logo = QS(PathLocale(s.shell.percorsi, "logoapp.png"));
    if (QFile::exists(logo))
        terminalW_.ImageControl1->loadFile(logo);

    showcaseW_.PanelImgVetrina1->show();
    // PanelVetrina fills the window and is raised, so the showcase lies above the terminal login
    // screen.
    shellW_.PanelVetrina->setGeometry(0, 0, kLarghezzaFinestra, kAltezzaFinestra);
    shellW_.PanelVetrina->show();
    shellW_.PanelVetrina->raise();
    terminalW_.Label4->hide();

    // Both login fields are emptied before LeggiLoginSalvato runs, so it starts from blank fields.
    showcaseW_.EditCodCliVetrina->clear();
    showcaseW_.EditPwdVetrina->clear();
    login_.LeggiLoginSalvato();

    video_.ComputeFontMetrics(true);
    shellW_.TestoInsegnaVetrina->setText(QStringLiteral("Razide3000Doredar"));

    // The keys are centred vertically in the bar: (34 − 27) / 2 = 3 in integer division.
    const int yTitolo = (shellW_.InsegnaVetrina->height() - kAltezzaTasto) / 2;
    // Login sits 8 px from the left, 64 wide; Esci ends 4 px before the bar's right edge, so a
    // 320-wide bar puts it at x = 252.
    showcaseW_.BtnLoginVetrina->setGeometry(8, yTitolo, kLarghezzaTasto, kAltezzaTasto);
    showcaseW_.LabelBtnLoginVetrina->resize(showcaseW_.BtnLoginVetrina->size());
    showcaseW_.BtnEsciVetrina->setGeometry(shellW_.InsegnaVetrina->width() - kLarghezzaTasto - 4, yTitolo,
                                           kLarghezzaTasto, kAltezzaTasto);

    // The two search labels split the window into halves of 160 px, and a space pads each text on
    // its outer side.
    const int meta = kLarghezzaFinestra / 2;
    showcaseW_.LabelCercaCat1->setGeometry(0, 0, meta, showcaseW_.LabelCercaCat1->height());
    showcaseW_.LabelCercaCat2->setGeometry(meta, 0, meta, showcaseW_.LabelCercaCat2->height());
    showcaseW_.LabelCercaCat1->setText(QStringLiteral(" ") + QStringLiteral("Ricerca per marchio"));
    showcaseW_.LabelCercaCat2->setText(QStringLiteral("Ricerca per categoria") + QStringLiteral(" "));

    // The edits move to the right half and keep their y. This must happen before the captions
    // below copy that y.
    for (QWidget* x : std::initializer_list<QWidget*>{showcaseW_.EditCodCliVetrina, showcaseW_.EditPwdVetrina,
                                                      showcaseW_.CheckBoxSalvaPwdVetrina})
        x->move(meta, x->y());
    // Each caption is int(0.9 × 160) = 144 px wide and starts at x = 0, leaving 16 px before the
    // edits.
    const int larghezzaDidascalia = int(0.9 * meta);
    showcaseW_.LabelCodCliVetrina->setGeometry(0, showcaseW_.EditCodCliVetrina->y(), larghezzaDidascalia,
                                               showcaseW_.LabelCodCliVetrina->height());
    showcaseW_.LabelPwdVetrina->setGeometry(0, showcaseW_.EditPwdVetrina->y(), larghezzaDidascalia,
                                            showcaseW_.LabelPwdVetrina->height());
    showcaseW_.LabelSalvaPwdVetrina->setGeometry(0, showcaseW_.CheckBoxSalvaPwdVetrina->y(), larghezzaDidascalia,
                                        showcaseW_.LabelSalvaPwdVetrina->height());
    // BtnEntraVetrina's right edge lines up with the password edit's right edge, on the check
    // box's row.
    showcaseW_.BtnEntraVetrina->move(
            showcaseW_.EditPwdVetrina->x() + showcaseW_.EditPwdVetrina->width() - showcaseW_.BtnEntraVetrina->width(),
            showcaseW_.CheckBoxSalvaPwdVetrina->y());

    vetrina_.CaricaVetrinaLocale();
    // Nobody is logged in yet, whatever the flavour; an agent's session of
    // today rewrites the line below.
    showcaseW_.LabelStatusVetrina->setText(QStringLiteral("Login non effettuato"));

    // readActiveProfile does not touch CodDitta or NomeServer, so these two values stay for the
    // rest of start-up.
    s.collegamento.CodDitta = "01";
    s.collegamento.NomeServer = "VoreRededu";
    readActiveProfile();
    chooseVersion();
    // A catalogue that is not complete asks for synchronisation.
    s.shell.SincronizzazioneRichiesta = !s.showcase.CatalogoCompleto;
    if (s.showcase.GestioneClienti)
        showcaseW_.EditCercaClienteOffline->show();
    chooseOperatingMode();

    AzzeraFlagSessione(s.showcase.flag);
    vetrina_.LeggiParametriHost();
    vetrina_.ImpaginaVetrina();
    vetrina_.ImpostaMenuAzioni();
    griglia_.InizVar_Gest_Carrello_Avanzata();
}

// The screens built once the showcase is up, in the state the start leaves them.
void Startup::PrepareHiddenScreens()
{
    // None of these widgets shows when a screen first appears.
    for (QWidget* x : std::initializer_list<QWidget*>{
                 terminalW_.LabelCerca, terminalW_.EditCerca, orderW_.PanelQtaColore, orderW_.MemoNote,
                 orderW_.ListBoxCodAlt, orderW_.PanelDettaglio, orderW_.Imagedettaglio, orderW_.EditQtaColore,
                 orderW_.LabelQtaColore, orderW_.BtnMettiCodalt, orderW_.BtnTogliCodAlt, orderW_.BtnNuovoCodAlt,
                 orderW_.StringGridCodAlt, orderW_.ListViewCodAlt, terminalW_.BtnNuovo, terminalW_.BtnModifica,
                 terminalW_.ButtonInvio, showcaseW_.PanelMessaggioAggiornaVetrina, terminalW_.LabelTitolo})
        x->hide();
    video_.NascondiRigheCampi();
    terminalW_.ListBoxCat1->hide();
    terminalW_.ListView1->hide();
    // Only one row of ListView1 can be selected at a time.
    terminalW_.ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (QWidget* x :
         std::initializer_list<QWidget*>{terminalW_.LabelBtnAggiornaImgVetrina, terminalW_.LabelBtnAggiornaDBLocale,
                                         terminalW_.LabelBtnAggiornaImgArticoli})
        setFontSize(x, 12);
    for (QWidget* x : std::initializer_list<QWidget*>{
                 terminalW_.ImageCerca, terminalW_.RectangleImpostazioni, terminalW_.ButtonAvantiGrid,
                 terminalW_.ButtonIndietro, terminalW_.ButtonSeguenti, terminalW_.BtnAggiornaDbLocale,
                 terminalW_.BtnAggiornaImgArticoli, terminalW_.BtnAggiornaImgVetrina, terminalW_.PanelImage,
                 terminalW_.StringGrid1})
        x->hide();
    terminalW_.BtnPgdn->hide();
    terminalW_.BtnPgUp->hide();

    terminalW_.ImageZudezeHost->move(0, 0);
    terminalW_.LabelTitolo->resize(terminalW_.LabelTitolo->width(), 34);
    // The terminal's title keys use the same 64 by 27 size as the showcase's. Esci lands at 320 −
    // 64 − 3 = 253.
    terminalW_.BtnLogout->setGeometry(3, 4, kLarghezzaTasto, kAltezzaTasto);
    terminalW_.BtnEsci->setGeometry(kLarghezzaFinestra - kLarghezzaTasto - 3, 4, kLarghezzaTasto, kAltezzaTasto);
    setFontSize(terminalW_.StringGrid1, 20);
    pannelli_.ScriviLog(QStringLiteral("VETRINA PER CLIENTE FINALE"));
    terminalW_.PanelCercaCliente->hide();
}

// The built-in connection holds until an active profile replaces its fields;
// the packed options count from any profile, active or not.
void Startup::readActiveProfile()
{
    AppState& s = s_;
    // The five connection fields are overwritten from ConnectionFromProfile even when there is no
    // profile. The download options that follow are read only from a profile.
    const ProfileConnection c = ConnectionFromProfile(profilo_);
    s.collegamento.IndirizzoHost = c.indirizzo;
    s.collegamento.UtenteSistema = c.utente;
    s.collegamento.PasswordSistema = c.password;
    s.collegamento.UtenteVetrina = c.UtenteVetrina;
    s.collegamento.PasswordZudeze = c.PasswordZudeze;
    if (!profilo_)
        return;
    const RecordHost& r = *profilo_;
    s.shell.ScaricoAutomaticoFoto = AutoDownloadFromRecord(r);
    // A count of zero or less leaves NrScaricoFotoGrid at its current value.
    if (const int n = PictureDownloadCountFromRecord(r); n > 0)
        s.shell.NrScaricoFotoGrid = n;
}

void Startup::chooseVersion()
{
    AppState& s = s_;
    // The "CLIENTE" user keeps the flavour flags as they are. Any other user gets the full
    // catalogue and customer management.
    if (s.collegamento.UtenteVetrina == "CLIENTE")
        return;
    s.showcase.CatalogoCompleto = true;
    s.showcase.GestioneClienti = true;
    showcaseW_.LabelCodCliVetrina->setText(QStringLiteral("Utente:"));
    showcaseW_.LabelRegistrati->clear();
    showcaseW_.LabelRegistrati->hide();
    // Verifica_Sessione(false) decides whether an existing session is taken up. If it is, the
    // login key reads Logout and the current customer is read again.
    if (vetrina_.Verifica_Sessione(false)) {
        showcaseW_.LabelBtnLoginVetrina->setText(QStringLiteral("Logout"));
        s.showcase.Customer.LeggiClienteCorrente();
        vetrina_.AggiornaStatoVetrina();
    }
    showcaseW_.EditCercaClienteOffline->show();
    showcaseW_.EditFunzioniOnline->show();
}

void Startup::chooseOperatingMode()
{
    AppState& s = s_;
    // The profile's address is kept as the external one before IndirizzoHost may be switched to
    // the internal address.
    s.collegamento.IndirizzoEsterno = s.collegamento.IndirizzoHost;
    s.collegamento.IndirizzoInterno = profilo_ ? SS(QS16(InternalAddressFromRecord(*profilo_))) : std::string();
    const bool inSede = QFile::exists(QS(PathLocale(s.shell.percorsi, "vetrina/insede.flg")));
    // In-house mode needs both the flag file under the data folder and an internal address that
    // passes TestoVuoto. Otherwise the mode stays 1.
    if (inSede && !TestoVuoto(s.collegamento.IndirizzoInterno)) {
        s.shell.ModalitaOperativa = 2;
        // LabelModalitaOperativa gets this text even though FormCreate hid it.
        terminalW_.LabelModalitaOperativa->setText(QStringLiteral("Modalita' operativa: IN SEDE"));
        s.collegamento.IndirizzoHost = s.collegamento.IndirizzoInterno;
    } else {
        s.shell.ModalitaOperativa = 1;
    }
}

void Startup::MostraParametriLogin()
{
    // Without a profile, the edits, the label and the scale are left unchanged.
    const std::optional<RecordHost>& r = profilo_;
    if (!r)
        return;
    terminalW_.Edit1->setText(QS16(CampoInTesto(*r, 3)));
    terminalW_.Edit2->setText(QS16(CampoInTesto(*r, 4)));
    // The label shows field 1 trimmed, or field 2 trimmed when field 1 is blank.
    const QString nome = QS16(CampoInTesto(*r, 1)).trimmed();
    terminalW_.Label3->setText(QStringLiteral("Razide3000Doredar@") +
                      (nome.isEmpty() ? QS16(CampoInTesto(*r, 2)).trimmed() : nome));
    // The scale changes only when the record yields a factor.
    if (const std::optional<double> scala = ScaleFactorFromRecord(*r))
        s_.shell.ScalaVideo = *scala;
}

// The cart grid's edits are kept; every wait ends when it sees the window
// closing (a request's wait takes it for an escape).
void Startup::FormClose()
{
    griglia_.SaveOnProgramEnd();
    s_.shell.ChiusuraFinestra = true;
    // The host session is disconnected after the cart is saved.
    sessione_.DisconnectAll();
}

void Startup::TerminaProgramma(int codice)
{
    griglia_.SaveOnProgramEnd();
    sessione_.DisconnectAll();
    // _exit skips destructors, atexit handlers and stdio flushing. So the cart is saved, the
    // sessions are closed and every open output stream is flushed before it is called.
    std::fflush(nullptr);
    ::_exit(codice);
}
