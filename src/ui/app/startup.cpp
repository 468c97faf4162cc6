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

void impostaDimensioneFont(QWidget* x, int pixel)
{
    QFont f = x->font();
    f.setPixelSize(pixel);
    x->setFont(f);
}

std::string campoTesto(const RecordHost& r, int campo)
{
    return SS(QS16(CampoInTesto(r, campo)));
}

}  // namespace

void Avvio::FormCreate()
{
    Widgets& w = w_;
    StatoApp& s = s_;

    for (QWidget* x : std::initializer_list<QWidget*>{
             w.LabelCerca, w.EditCerca, w.PanelLoginVetrina, w.PanelQtaColore, w.MemoNote, w.ListBoxCodAlt,
             w.PanelDettaglio, w.Imagedettaglio, w.EditQtaColore, w.LabelQtaColore, w.BtnMettiCodalt,
             w.BtnTogliCodAlt, w.BtnNuovoCodAlt, w.StringGridCodAlt, w.ListViewCodAlt, w.BtnNuovo, w.BtnModifica,
             w.ButtonInvio, w.PanelMessaggioAggiornaVetrina, w.LabelTitolo})
        x->hide();
    video_.NascondiRigheCampi();

    w.LabelStatusVetrina->resize(w.LabelStatusVetrina->width(), 24);
    w.RectangleStatusVetrina->resize(w.RectangleStatusVetrina->width(), 24);
    w.ListBoxCat1->hide();
    w.ListView1->hide();
    w.ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    for (QWidget* x : std::initializer_list<QWidget*>{w.LabelStatusVetrina, w.LabelPrivacy,
                                                      w.LabelBtnAggiornaImgVetrina, w.LabelBtnAggiornaDBLocale,
                                                      w.LabelBtnAggiornaImgArticoli})
        impostaDimensioneFont(x, 12);
    for (QWidget* x : std::initializer_list<QWidget*>{
             w.ImageCerca, w.RectangleImpostazioni, w.ButtonAvantiGrid, w.ButtonIndietro, w.ButtonSeguenti,
             w.LabelModalitaOperativa, w.BtnCambiaModalita, w.BtnAggiornaDbLocale, w.BtnAggiornaImgArticoli,
             w.BtnAggiornaImgVetrina, w.PanelMessaggio, w.PanelImage, w.StringGrid1, w.PanelMessaggioVetrina})
        x->hide();
    w.EditCercaClienteOffline->hide();
    w.EditFunzioniOnline->hide();
    w.BtnPgdn->hide();
    w.BtnPgUp->hide();

    finestra_->setFixedSize(kLarghezzaFinestra, kAltezzaFinestra);
    w.Panel1->resize(kLarghezzaFinestra, kAltezzaFinestra);
    w.ImageZudezeHost->move(0, 0);
    w.PanelVetrina->move(0, 0);
    w.LabelTitolo->resize(w.LabelTitolo->width(), 34);
    w.InsegnaVetrina->resize(w.InsegnaVetrina->width(), 34);

    const int larghezzaTasto = kLarghezzaFinestra / 5;
    w.BtnLogout->setGeometry(3, 4, larghezzaTasto, 27);
    w.BtnLoginVetrina->setGeometry(3, 4, larghezzaTasto, 27);
    w.BtnEsci->setGeometry(kLarghezzaFinestra - larghezzaTasto - 3, 4, larghezzaTasto, 27);
    w.BtnEsciVetrina->setGeometry(kLarghezzaFinestra - larghezzaTasto - 3, 4, larghezzaTasto, 27);

    MostraParametriLogin();
    w.PanelMessaggio->resize(60, 60);

    const QString logo = QS(PathLocale(s.shell.percorsi, "logoapp.png"));
    if (QFile::exists(logo))
        w.ImageControl1->loadFile(logo);

    impostaDimensioneFont(w.StringGrid1, 20);
    pannelli_.ScriviLog(QStringLiteral("VETRINA PER CLIENTE FINALE"));

    w.PanelImgVetrina1->show();
    w.PanelVetrina->setGeometry(0, 0, kLarghezzaFinestra, kAltezzaFinestra);
    w.PanelVetrina->show();
    w.PanelVetrina->raise();
    w.Label4->hide();

    w.EditCodCliVetrina->clear();
    w.EditPwdVetrina->clear();
    login_.LeggiLoginSalvato();

    video_.CalcolaMetricheCarattere(true);
    w.TestoInsegnaVetrina->setText(QStringLiteral("Razide3000Doredar"));

    const int yTitolo = (w.InsegnaVetrina->height() - w.BtnLogout->height()) / 2;
    w.BtnLoginVetrina->setGeometry(8, yTitolo, w.BtnLogout->width(), w.BtnLogout->height());
    w.LabelBtnLoginVetrina->resize(w.BtnLoginVetrina->size());
    w.BtnEsciVetrina->setGeometry(w.InsegnaVetrina->width() - w.BtnEsci->width() - 4, yTitolo, w.BtnEsci->width(),
                                  w.BtnEsci->height());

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
    leggiProfiloAttivo();
    scegliVersione();
    s.shell.SincronizzazioneRichiesta = !s.vetrina.CatalogoCompleto;
    if (s.vetrina.GestioneClienti)
        w.EditCercaClienteOffline->show();
    scegliModalitaOperativa();

    AzzeraFlagSessione(s.vetrina.flag);
    vetrina_.LeggiParametriHost();
    vetrina_.ImpaginaVetrina();
    vetrina_.ImpostaMenuAzioni();
    griglia_.InizVar_Gest_Carrello_Avanzata();
    w.PanelCercaCliente->hide();
}

// The built-in connection holds until an active profile replaces its fields;
// the packed options count from any profile, active or not.
void Avvio::leggiProfiloAttivo()
{
    StatoApp& s = s_;
    s.collegamento.IndirizzoHost = "127.0.0.1:2222";
    s.collegamento.UtenteSistema = "zudeze";
    s.collegamento.PasswordSistema = "zudeze";
    s.collegamento.UtenteVetrina = "CLIENTE";
    s.collegamento.PasswordZudeze.clear();

    if (!profilo_)
        return;
    const RecordHost& r = *profilo_;
    const std::u16string attivo = CampoInTesto(r, 10);
    if (!attivo.empty() && attivo[0] == u'S') {
        if (!CampoVuoto(r, 2))
            s.collegamento.IndirizzoHost = TogliSpazi(campoTesto(r, 2));
        if (!CampoVuoto(r, 3))
            s.collegamento.UtenteSistema = TogliSpaziFinali(campoTesto(r, 3));
        if (!CampoVuoto(r, 4))
            s.collegamento.PasswordSistema = TogliSpaziFinali(campoTesto(r, 4));
        if (!CampoVuoto(r, 7))
            s.collegamento.UtenteVetrina = TogliSpazi(campoTesto(r, 7));
        if (!CampoVuoto(r, 8))
            s.collegamento.PasswordZudeze = TogliSpaziFinali(campoTesto(r, 8));
    }
    s.shell.ScaricoAutomaticoFoto = ScaricoAutomaticoDaRecord(r);
    if (const int n = NrScaricoFotoDaRecord(r); n > 0)
        s.shell.NrScaricoFotoGrid = n;
}

void Avvio::scegliVersione()
{
    Widgets& w = w_;
    StatoApp& s = s_;
    if (s.collegamento.UtenteVetrina == "CLIENTE")
        return;
    s.vetrina.CatalogoCompleto = true;
    s.vetrina.GestioneClienti = true;
    w.LabelCodCliVetrina->setText(QStringLiteral("Utente:"));
    w.LabelRegistrati->clear();
    if (vetrina_.Verifica_Sessione(false)) {
        w.LabelBtnLoginVetrina->setText(QStringLiteral("Logout"));
        vetrina_.LeggiClienteCorrente();
        vetrina_.AggiornaStatoVetrina();
    }
    w.EditCercaClienteOffline->show();
    w.EditFunzioniOnline->show();
}

void Avvio::scegliModalitaOperativa()
{
    StatoApp& s = s_;
    s.collegamento.IndirizzoEsterno = s.collegamento.IndirizzoHost;
    s.collegamento.IndirizzoInterno = profilo_ ? SS(QS16(IndirizzoInternoDaRecord(*profilo_))) : std::string();
    const bool inSede = QFile::exists(QS(PathLocale(s.shell.percorsi, "vetrina/insede.flg")));
    if (inSede && !TestoVuoto(s.collegamento.IndirizzoInterno)) {
        s.shell.ModalitaOperativa = 2;
        w_.LabelModalitaOperativa->setText(QStringLiteral("Modalita' operativa: IN SEDE"));
        s.collegamento.IndirizzoHost = s.collegamento.IndirizzoInterno;
    } else {
        s.shell.ModalitaOperativa = 1;
    }
}

void Avvio::MostraParametriLogin()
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
    if (const std::optional<double> scala = FattoreScalaDaRecord(*r))
        s_.shell.ScalaVideo = *scala;
}

// Every wait ends when it sees the window closing (a request's wait takes it
// for an escape).
void Avvio::FormClose()
{
    s_.shell.ChiusuraFinestra = true;
    sessione_.DisconnectAll();
}

void Avvio::TerminaProgramma(int codice)
{
    sessione_.DisconnectAll();
    std::fflush(nullptr);
    ::_exit(codice);
}
