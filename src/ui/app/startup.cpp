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
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_login.h"
#include "ui/orders/cart_grid.h"
#include "hostlink/ssh_session.h"

namespace {

constexpr int kLarghezzaFinestra = 320;
constexpr int kAltezzaFinestra = 490;
// The title bar's keys: a fifth of the window wide.
constexpr int kLarghezzaTasto = kLarghezzaFinestra / 5;
constexpr int kAltezzaTasto = 27;

void setFontSize(QWidget* x, int pixel)
{
    QFont f = x->font();
    f.setPixelSize(pixel);
    x->setFont(f);
}

std::string textField(const RecordHost& r, int campo)
{
    return SS(QS16(CampoInTesto(r, campo)));
}

}  // namespace

// What the first picture of the window shows: the showcase over the terminal
// login screen, and the panels that may float above it.
void Startup::FormCreate()
{
    Widgets& w = w_;
    AppState& s = s_;

    w.PanelLoginVetrina->hide();
    w.LabelStatusVetrina->resize(w.LabelStatusVetrina->width(), 24);
    w.RectangleStatusVetrina->resize(w.RectangleStatusVetrina->width(), 24);
    for (QWidget* x : std::initializer_list<QWidget*>{w.LabelStatusVetrina, w.LabelPrivacy})
        setFontSize(x, 12);
    for (QWidget* x : std::initializer_list<QWidget*>{w.LabelModalitaOperativa, w.BtnCambiaModalita, w.PanelMessaggio,
                                                      w.PanelMessaggioVetrina})
        x->hide();
    w.EditCercaClienteOffline->hide();
    w.EditFunzioniOnline->hide();

    finestra_->setFixedSize(kLarghezzaFinestra, kAltezzaFinestra);
    w.Panel1->resize(kLarghezzaFinestra, kAltezzaFinestra);
    w.PanelVetrina->move(0, 0);
    w.InsegnaVetrina->resize(w.InsegnaVetrina->width(), 34);

    MostraParametriLogin();
    w.PanelMessaggio->resize(60, 60);

    const QString logo = QS(PathLocale(s.shell.percorsi, "logoapp.png"));
    if (QFile::exists(logo))
        w.ImageControl1->loadFile(logo);

    w.PanelImgVetrina1->show();
    w.PanelVetrina->setGeometry(0, 0, kLarghezzaFinestra, kAltezzaFinestra);
    w.PanelVetrina->show();
    w.PanelVetrina->raise();
    w.Label4->hide();

    w.EditCodCliVetrina->clear();
    w.EditPwdVetrina->clear();
    login_.LeggiLoginSalvato();

    video_.ComputeFontMetrics(true);
    w.TestoInsegnaVetrina->setText(QStringLiteral("Razide3000Doredar"));

    const int yTitolo = (w.InsegnaVetrina->height() - kAltezzaTasto) / 2;
    w.BtnLoginVetrina->setGeometry(8, yTitolo, kLarghezzaTasto, kAltezzaTasto);
    w.LabelBtnLoginVetrina->resize(w.BtnLoginVetrina->size());
    w.BtnEsciVetrina->setGeometry(w.InsegnaVetrina->width() - kLarghezzaTasto - 4, yTitolo, kLarghezzaTasto,
                                  kAltezzaTasto);

    const int meta = kLarghezzaFinestra / 2;
    w.LabelCercaCat1->setGeometry(0, 0, meta, w.LabelCercaCat1->height());
    w.LabelCercaCat2->setGeometry(meta, 0, meta, w.LabelCercaCat2->height());
    w.LabelCercaCat1->setText(QStringLiteral(" ") + QStringLiteral("Ricerca per marchio"));
    w.LabelCercaCat2->setText(QStringLiteral("Ricerca per categoria") + QStringLiteral(" "));

    for (QWidget* x : std::initializer_list<QWidget*>{w.EditCodCliVetrina, w.EditPwdVetrina,
                                                      w.CheckBoxSalvaPwdVetrina})
        x->move(meta, x->y());
    const int larghezzaDidascalia = int(0.9 * meta);
    w.LabelCodCliVetrina->setGeometry(0, w.EditCodCliVetrina->y(), larghezzaDidascalia, w.LabelCodCliVetrina->height());
    w.LabelPwdVetrina->setGeometry(0, w.EditPwdVetrina->y(), larghezzaDidascalia, w.LabelPwdVetrina->height());
    w.LabelSalvaPwdVetrina->setGeometry(0, w.CheckBoxSalvaPwdVetrina->y(), larghezzaDidascalia,
                                        w.LabelSalvaPwdVetrina->height());
    w.BtnEntraVetrina->move(w.EditPwdVetrina->x() + w.EditPwdVetrina->width() - w.BtnEntraVetrina->width(),
                            w.CheckBoxSalvaPwdVetrina->y());

    vetrina_.CaricaVetrinaLocale();
    // Nobody is logged in yet, whatever the flavour; an agent's session of
    // today rewrites the line below.
    w.LabelStatusVetrina->setText(QStringLiteral("Login non effettuato"));

    s.collegamento.CodDitta = "01";
    s.collegamento.NomeServer = "VoreRededu";
    readActiveProfile();
    chooseVersion();
    s.shell.SincronizzazioneRichiesta = !s.showcase.CatalogoCompleto;
    if (s.showcase.GestioneClienti)
        w.EditCercaClienteOffline->show();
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
    Widgets& w = w_;
    for (QWidget* x : std::initializer_list<QWidget*>{
             w.LabelCerca, w.EditCerca, w.PanelQtaColore, w.MemoNote, w.ListBoxCodAlt, w.PanelDettaglio,
             w.Imagedettaglio, w.EditQtaColore, w.LabelQtaColore, w.BtnMettiCodalt, w.BtnTogliCodAlt,
             w.BtnNuovoCodAlt, w.StringGridCodAlt, w.ListViewCodAlt, w.BtnNuovo, w.BtnModifica, w.ButtonInvio,
             w.PanelMessaggioAggiornaVetrina, w.LabelTitolo})
        x->hide();
    video_.NascondiRigheCampi();
    w.ListBoxCat1->hide();
    w.ListView1->hide();
    w.ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (QWidget* x : std::initializer_list<QWidget*>{w.LabelBtnAggiornaImgVetrina, w.LabelBtnAggiornaDBLocale,
                                                      w.LabelBtnAggiornaImgArticoli})
        setFontSize(x, 12);
    for (QWidget* x : std::initializer_list<QWidget*>{
             w.ImageCerca, w.RectangleImpostazioni, w.ButtonAvantiGrid, w.ButtonIndietro, w.ButtonSeguenti,
             w.BtnAggiornaDbLocale, w.BtnAggiornaImgArticoli, w.BtnAggiornaImgVetrina, w.PanelImage, w.StringGrid1})
        x->hide();
    w.BtnPgdn->hide();
    w.BtnPgUp->hide();

    w.ImageZudezeHost->move(0, 0);
    w.LabelTitolo->resize(w.LabelTitolo->width(), 34);
    w.BtnLogout->setGeometry(3, 4, kLarghezzaTasto, kAltezzaTasto);
    w.BtnEsci->setGeometry(kLarghezzaFinestra - kLarghezzaTasto - 3, 4, kLarghezzaTasto, kAltezzaTasto);
    setFontSize(w.StringGrid1, 20);
    pannelli_.ScriviLog(QStringLiteral("VETRINA PER CLIENTE FINALE"));
    w.PanelCercaCliente->hide();
}

// The built-in connection holds until an active profile replaces its fields;
// the packed options count from any profile, active or not.
void Startup::readActiveProfile()
{
    AppState& s = s_;
    s.collegamento.IndirizzoHost = "127.0.0.1:2222";
    s.collegamento.UtenteSistema = "zudeze";
    s.collegamento.PasswordSistema = "zudeze";
    s.collegamento.UtenteVetrina = "CLIENTE";
    s.collegamento.PasswordZudeze.clear();

    if (!profilo_)
        return;
    const RecordHost& r = *profilo_;
    const std::u16string active = CampoInTesto(r, 10);
    if (!active.empty() && active[0] == u'S') {
        if (!CampoVuoto(r, 2))
            s.collegamento.IndirizzoHost = StripSpaces(textField(r, 2));
        if (!CampoVuoto(r, 3))
            s.collegamento.UtenteSistema = StripTrailingSpaces(textField(r, 3));
        if (!CampoVuoto(r, 4))
            s.collegamento.PasswordSistema = StripTrailingSpaces(textField(r, 4));
        if (!CampoVuoto(r, 7))
            s.collegamento.UtenteVetrina = StripSpaces(textField(r, 7));
        if (!CampoVuoto(r, 8))
            s.collegamento.PasswordZudeze = StripTrailingSpaces(textField(r, 8));
    }
    s.shell.ScaricoAutomaticoFoto = AutoDownloadFromRecord(r);
    if (const int n = PictureDownloadCountFromRecord(r); n > 0)
        s.shell.NrScaricoFotoGrid = n;
}

void Startup::chooseVersion()
{
    Widgets& w = w_;
    AppState& s = s_;
    if (s.collegamento.UtenteVetrina == "CLIENTE")
        return;
    s.showcase.CatalogoCompleto = true;
    s.showcase.GestioneClienti = true;
    w.LabelCodCliVetrina->setText(QStringLiteral("Utente:"));
    w.LabelRegistrati->clear();
    if (vetrina_.Verifica_Sessione(false)) {
        w.LabelBtnLoginVetrina->setText(QStringLiteral("Logout"));
        s.showcase.Customer.LeggiClienteCorrente();
        vetrina_.AggiornaStatoVetrina();
    }
    w.EditCercaClienteOffline->show();
    w.EditFunzioniOnline->show();
}

void Startup::chooseOperatingMode()
{
    AppState& s = s_;
    s.collegamento.IndirizzoEsterno = s.collegamento.IndirizzoHost;
    s.collegamento.IndirizzoInterno = profilo_ ? SS(QS16(InternalAddressFromRecord(*profilo_))) : std::string();
    const bool inSede = QFile::exists(QS(PathLocale(s.shell.percorsi, "vetrina/insede.flg")));
    if (inSede && !TestoVuoto(s.collegamento.IndirizzoInterno)) {
        s.shell.ModalitaOperativa = 2;
        w_.LabelModalitaOperativa->setText(QStringLiteral("Modalita' operativa: IN SEDE"));
        s.collegamento.IndirizzoHost = s.collegamento.IndirizzoInterno;
    } else {
        s.shell.ModalitaOperativa = 1;
    }
}

void Startup::MostraParametriLogin()
{
    const std::optional<RecordHost>& r = profilo_;
    if (!r)
        return;
    Widgets& w = w_;
    w.Edit1->setText(QS16(CampoInTesto(*r, 3)));
    w.Edit2->setText(QS16(CampoInTesto(*r, 4)));
    const QString nome = QS16(CampoInTesto(*r, 1)).trimmed();
    w.Label3->setText(QStringLiteral("Razide3000Doredar@") +
                      (nome.isEmpty() ? QS16(CampoInTesto(*r, 2)).trimmed() : nome));
    if (const std::optional<double> scala = ScaleFactorFromRecord(*r))
        s_.shell.ScalaVideo = *scala;
}

// The cart grid's edits are kept; every wait ends when it sees the window
// closing (a request's wait takes it for an escape).
void Startup::FormClose()
{
    griglia_.SaveOnProgramEnd();
    s_.shell.ChiusuraFinestra = true;
    sessione_.DisconnectAll();
}

void Startup::TerminaProgramma(int codice)
{
    griglia_.SaveOnProgramEnd();
    sessione_.DisconnectAll();
    std::fflush(nullptr);
    ::_exit(codice);
}
