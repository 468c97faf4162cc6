#include "ui/app/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "ui/app/widget_kinds.h"

// The pictures and the style sheet live in the window's library: make sure
// the linker keeps them (the macro cannot be used inside a namespace).
static void caricaRisorse()
{
    Q_INIT_RESOURCE(razide);
}

namespace {

QString foglioStile()
{
    QFile f(QStringLiteral(":/style.qss"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

void ImpostaFontProgramma()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    QApplication::setFont(font);
}

MainWindow::MainWindow(StatoApp& s, std::optional<RecordHost> profilo, std::unique_ptr<TrasportoSsh> t)
    : stato(s),
      profiloAttivo(std::move(profilo)),
      cart(PathLocale(stato.shell.percorsi, "vetrina")),
      orderBook(cart, stato.vetrina.Cliente, PathLocale(stato.shell.percorsi, "vetrina")),
      pannelli(this, w, [this] { return intorno(); }, stato.shell),
      righeSaltate([this](const std::string& percorso, std::size_t saltate) {
          pannelli.ScriviLog(QStringLiteral("Skipped %1 lines too long (or past the size allowed) in %2")
                                     .arg(saltate)
                                     .arg(QString::fromStdString(percorso)));
      }),
      video(this, w, w, stato.shell, stato.host, v),
      vetrina(this, w, w, stato.shell, stato.vetrina, stato.collegamento, pannelli),
      avvio(this, w, stato, pannelli, video, vetrina, login, griglia, sessione, profiloAttivo),
      trasporto(t ? std::move(t) : TrasportoDaModulo(ModuloLibsshDelProgramma())),
      ambiente(creaAmbiente()),
      sessione(*trasporto, PathLocale(stato.shell.percorsi, "known_hosts"), ambiente),
      sftp(*trasporto, stato.shell.percorsi, ambiente, sessione),
      risposte(this, w, w, stato.shell, stato.host, v, pannelli, sessione, tabelle, immagini, statoInterprete),
      programma(w, w, stato.shell, stato.collegamento, stato.host, pannelli, layers, video, sessione, sftp, tabelle,
                immagini, statoInterprete, interprete, risposte, profiloAttivo),
      tabelle(this, w, w, stato.shell, stato.host, pannelli, sessione, immagini, risposte),
      immagini(this, w, w, stato.shell, stato.host, v, pannelli, video, sessione, sftp),
      vista(w, w, v, video, tabelle),
      interprete(statoInterprete, v.modello, vista),
      impostazioni(w, w, stato.shell, stato.host, stato.vetrina, pannelli, layers, video, tabelle, risposte,
                   [this] { avvio.MostraParametriLogin(); }, [this] { avvio.TerminaProgramma(); }),
      catalogo(stato.shell, stato.vetrina, stato.host, stato.collegamento, pannelli, vetrina, programma, sessione,
               sftp),
      manutenzione(w, w, w, stato.shell, stato.vetrina, stato.host, stato.collegamento, pannelli, vetrina, catalogo,
                   programma, sessione, sftp),
      login(w, w, w, stato.shell, stato.vetrina, stato.host, stato.collegamento, pannelli, vetrina,
            catalogo, manutenzione, programma, sessione, sftp),
      elenchi(w, w, stato.shell, stato.vetrina, stato.host, pannelli, layers, vetrina, video, tabelle, immagini, programma,
              sessione, cart),
      griglia(w, w, w, w, stato.vetrina, stato.host, pannelli, layers, vetrina, elenchi, cart, orderBook),
      sceltaCliente(w, w, stato.vetrina, stato.host, pannelli, layers, vetrina, video, tabelle, risposte, cart,
                    orderBook),
      navigazione(w, w, w, stato.shell, stato.vetrina, stato.host, stato.collegamento, pannelli, layers,
                  vetrina, catalogo, login, video, tabelle, risposte, programma, elenchi),
      colori(w, w, w, v, pannelli, layers),
      dettaglio(w, w, w, stato.vetrina, stato.host, v, video, pannelli, layers, vetrina, risposte, colori, navigazione,
                cart, orderBook),
      menuOrdini(w, w, w, stato.vetrina, stato.host, stato.collegamento, pannelli, layers, vetrina, video,
                 tabelle, risposte, programma, sftp, cart, orderBook),
      azioni(w, w, stato.vetrina, stato.host, stato.collegamento, pannelli, layers, vetrina, video, programma,
             sessione, sftp, catalogo, sceltaCliente, navigazione, menuOrdini, griglia, impostazioni),
      filtroAttesa(this, [this] { return std::vector<QWidget*>{w.BtnLogout, w.PanelMessaggio}; }),
      completamento([this] { costruisciResto(); })
{
    vetrina.LeggiImmaginiInAnticipo();
    caricaRisorse();
    interprete.Azzera_Interprete();

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Razide3000Doredar"));
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    setCentralWidget(panel1);
    setStyleSheet(foglioStile());
    CostruisciWidget(w, panel1);
    avvio.FormCreate();
    // The other screens are built when first needed (the user's first
    // touch, or a call of CompletaFinestra).
    completamento.Arma();
    // What the program was doing when it was stopped: the first login's
    // refresh is finished, and an order it was sending comes back before the
    // user touches the cart.
    QTimer::singleShot(0, this, [this] {
        if (!login.PrimoAggiornamentoInSospeso() && !menuOrdini.OrdineDaRecuperare())
            return;
        CompletaFinestra();
        login.RiprendiPrimoAggiornamento();
        menuOrdini.RecuperaOrdineNonInviato();
    });
}

void MainWindow::CompletaFinestra()
{
    completamento.Completa();
}

QString MainWindow::StratoAperto() const
{
    const std::string_view nome = ScreenLayers::Name(layers.Top());
    return QString::fromLatin1(nome.data(), qsizetype(nome.size()));
}

// What the panels lie over; built when first asked for.
PanelSurroundings MainWindow::intorno()
{
    CompletaFinestra();
    return {w.StringGrid1, w.ImageCerca, w.LabelTitolo, w.Img[0]};
}

void MainWindow::costruisciResto()
{
    CostruisciSchermiNascosti(w);
    pannelli.LogPronto(w.Memo1);
    collegaSegnali();
    avvio.PreparaSchermiNascosti();
    RifinisciSchermiNascosti(w);
}

AmbienteHostLink MainWindow::creaAmbiente()
{
    AmbienteHostLink a;
    a.ScriviLog = [this](const std::string& riga) { pannelli.ScriviLog(QString::fromStdString(riga)); };
    a.MostraMessaggio = [this](const std::string& m) { pannelli.MostraMessaggio(QString::fromStdString(m)); };
    a.MostraAttesa = [this](const std::string& m) { pannelli.MostraAttesa(QString::fromStdString(m)); };
    // While the host is awaited the window repaints, but takes no input
    // other than the logout, which abandons the wait.
    a.ContinuaAttesa = [this] {
        filtroAttesa.Pompa();
        return !stato.shell.ChiusuraFinestra && !stato.host.RichiestaLogout;
    };
    return a;
}

void MainWindow::collegaSegnali()
{
    connect(w.ButtonSi, &QPushButton::clicked, this, [this] { pannelli.ButtonSiClick(); });
    connect(w.ButtonNo, &QPushButton::clicked, this, [this] { pannelli.ButtonNoClick(); });
    connect(w.ButtonAnnulla, &QPushButton::clicked, this, [this] { pannelli.ButtonAnnullaClick(); });
    connect(w.BtnEsciVetrina, &QPushButton::clicked, this, [this] { BtnEsciVetrinaClick(); });
    collegaVideoHost();
    collegaVetrina();
    collegaDettaglio();
}

void MainWindow::collegaDettaglio()
{
    navigazione.ImpostaApriDettaglio([this] { dettaglio.ApriDettaglioArticolo(); });
    connect(w.ImageCarrelloVetrina, &PictureBox::clicked, this, [this] { azioni.ImageCarrelloVetrinaClick(); });
    connect(w.ImageOrdinaVetrina, &PictureBox::clicked, this, [this] { azioni.ImageOrdinaVetrinaClick(); });
    connect(w.ImagePreferitiVetrina, &PictureBox::clicked, this, [this] { azioni.ImagePreferitiVetrinaClick(); });
    connect(w.BtnConfermaDettaglio, &QPushButton::clicked, this, [this] { dettaglio.BtnConfermaDettaglioClick(); });
    connect(w.LabelConfermaDettaglio, &ClickableLabel::clicked, this,
            [this] { dettaglio.BtnConfermaDettaglioClick(); });
    connect(w.ButtonDettaglio[1], &QPushButton::clicked, this, [this] { dettaglio.ButtonDettaglio2Click(); });
    connect(w.BtnNote, &QPushButton::clicked, this, [this] { dettaglio.BtnNoteClick(); });
    for (QPushButton* calcola : {w.ButtonDettaglio[2], w.ButtonAvantiDettaglio})
        connect(calcola, &QPushButton::clicked, this, [this] { dettaglio.CalcolaDettaglio(); });
    connect(w.ButtonDettaglio[0], &QPushButton::clicked, this, [this] { colori.ButtonDettaglio1Click(); });
    connect(w.ListViewCodAlt, &QListView::clicked, this,
            [this](const QModelIndex& i) { colori.ListViewCodAltItemClick(i.row()); });
    connect(w.BtnTogliCodAlt, &QPushButton::clicked, this, [this] { colori.BtnTogliCodAltClick(); });
    connect(w.BtnMettiCodalt, &QPushButton::clicked, this, [this] { colori.BtnMettiCodaltClick(); });
    connect(w.BtnNuovoCodAlt, &QPushButton::clicked, this, [this] { colori.BtnNuovoCodAltClick(); });
    connect(w.EditQtaColore, &QLineEdit::returnPressed, this, [this] { BtnEsciClick(); });
    connect(w.BtnGridUP, &QPushButton::clicked, this, [this] { griglia.BtnGridUPClick(); });
    connect(w.BtnGridDN, &QPushButton::clicked, this, [this] { griglia.BtnGridDNClick(); });
    connect(w.ImageCercaGrid, &PictureBox::clicked, this, [this] { griglia.ImageCercaGridClick(); });
    connect(w.ImagePreferitiGrid, &PictureBox::clicked, this, [this] { griglia.ImagePreferitiGridClick(); });
    connect(w.ImageCercaNomeArt, &PictureBox::clicked, this, [this] { griglia.ImageCercaNomeArtClick(); });
}

void MainWindow::collegaVetrina()
{
    connect(w.LabelCercaCat1, &ClickableLabel::clicked, this, [this] { navigazione.LabelCercaCat1Click(); });
    connect(w.LabelCercaCat2, &ClickableLabel::clicked, this, [this] { navigazione.LabelCercaCat2Click(); });
    for (PictureBox* cella : w.Img) {
        const std::string nome = cella->objectName().mid(3).toStdString();  // "ImgB2" is cell "B2"
        connect(cella, &PictureBox::clicked, this, [this, nome] { navigazione.ApriCellaVetrina(nome); });
    }
    connect(w.Panel1AltreImmagini, &ClickableLabel::clicked, this, [this] { vetrina.Panel1AltreImmaginiClick(); });
    connect(w.Panel2AltreImmagini, &ClickableLabel::clicked, this, [this] { vetrina.Panel2AltreImmaginiClick(); });
    connect(w.LabelChiudiMessaggioAggiornaVetrina, &ClickableLabel::clicked, this,
            [this] { vetrina.LabelChiudiMessaggioAggiornaVetrinaClick(); });
    connect(w.ImageCercaVetrina, &PictureBox::clicked, this, [this] { azioni.ImageCercaVetrinaClick(); });
    w.EditCercaClienteOffline->installEventFilter(this);
    w.EditFunzioniOnline->installEventFilter(this);
    connect(w.BtnLoginVetrina, &QPushButton::clicked, this, [this] { BtnLoginVetrinaClick(); });
    connect(w.BtnEntraVetrina, &QPushButton::clicked, this, [this] { login.BtnEntraVetrinaClick(); });
    connect(w.EditPwdVetrina, &QLineEdit::returnPressed, this, [this] { login.BtnEntraVetrinaClick(); });
    connect(w.BtnEsciLoginVetrina, &QPushButton::clicked, this, [this] { login.BtnEsciLoginVetrinaClick(); });
    connect(w.LabelRegistrati, &ClickableLabel::clicked, this, [this] { login.LabelRegistratiClick(); });
    connect(w.BtnCambiaModalita, &QPushButton::clicked, this, [this] { manutenzione.BtnCambiaModalitaClick(); });
    connect(w.BtnAggiornaDbLocale, &QPushButton::clicked, this,
            [this] { manutenzione.LabelBtnAggiornaDBLocaleClick(); });
    connect(w.BtnAggiornaImgVetrina, &QPushButton::clicked, this, [this] {
        manutenzione.BtnAggiornaImgVetrinaClick();
        // The pictures done, the settings screen closes.
        if (stato.host.ModalitaSessione == ModoSessione::Impostazioni)
            risposte.RichiediUscita();
    });
    connect(w.ImageImpostazioniVetrina, &PictureBox::clicked, this, [this] { azioni.ImageImpostazioniVetrinaClick(); });
    connect(w.BtnAggiornaImgArticoli, &QPushButton::clicked, this,
            [this] { manutenzione.LabelBtnAggiornaImgArticoliClick(); });
}

void MainWindow::collegaVideoHost()
{
    connect(w.Button1, &QPushButton::clicked, this, [this] { programma.Button1Click(); });
    connect(w.Label5, &ClickableLabel::clicked, this, [this] { impostazioni.Impostazioni(false); });
    const std::pair<QPushButton*, void (RisposteHost::*)()> tasti[] = {
        {w.BtnConferma, &RisposteHost::BtnConfermaClick}, {w.ButtonInvio, &RisposteHost::ButtonInvioClick},
        {w.BtnModifica, &RisposteHost::BtnModificaClick}, {w.BtnNuovo, &RisposteHost::BtnNuovoClick},
        {w.ButtonSeguenti, &RisposteHost::ButtonSeguentiClick},
        {w.ButtonIndietro, &RisposteHost::ButtonIndietroClick}, {w.BtnPgdn, &RisposteHost::BtnPgdnClick},
        {w.BtnPgUp, &RisposteHost::BtnPgUpClick}};
    for (const auto& [tasto, gestore] : tasti)
        connect(tasto, &QPushButton::clicked, this, [this, gestore = gestore] { (risposte.*gestore)(); });
    connect(w.BtnEsci, &QPushButton::clicked, this, [this] { BtnEsciClick(); });
    connect(w.BtnLogout, &QPushButton::clicked, this, [this] { BtnLogoutClick(); });
    connect(w.ImageCerca, &PictureBox::clicked, this, [this] { risposte.ImageCercaClick(); });
    connect(w.ButtonAvantiGrid, &QPushButton::clicked, this, [this] { tabelle.ButtonAvantiGridClick(); });
    connect(w.LabelImage, &ClickableLabel::clicked, this, [this] { immagini.LabelImageClick(); });
    connect(w.Image1, &PictureBox::clicked, this, [this] { immagini.Image1Click(); });
    connect(w.Imagedettaglio, &PictureBox::clicked, this,
            [this] { immagini.Ingrandisci(w.Imagedettaglio, w.PanelDettaglio->rect()); });
    connect(w.StringGrid1, &QTableWidget::cellClicked, this,
            [this](int riga, int) { navigazione.StringGrid1CellClick(riga); });
    connect(w.ListView1, &QListView::clicked, this, [this](const QModelIndex& i) { ListView1ItemClick(i.row()); });
    connect(w.EditCerca, &QLineEdit::textEdited, this, [this](const QString& testo) {
        if (stato.host.ModalitaSessione == ModoSessione::Impostazioni)
            impostazioni.EditCercaModificato(testo);
        else if (stato.vetrina.RicercaClientiAttiva)
            sceltaCliente.EditCercaModificato(testo);
        else
            elenchi.EditCercaModificato(testo);
    });
    for (int i = 0; i < 14; ++i)
        connect(w.LabelRiga[i], &ClickableLabel::clicked, this, [this, i] { risposte.LabelRigaClick(i + 1); });
    for (QLineEdit* campo : w.EditCampo)
        campo->installEventFilter(this);
    w.EditReadKbd->installEventFilter(this);
    w.EditCerca->installEventFilter(this);
    w.MemoBox->installEventFilter(this);
}

// At a keyboard the keys of the host screen work as its buttons do.
bool MainWindow::tastoDelCampo(int tasto)
{
    switch (tasto) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        risposte.ButtonInvioClick();
        return true;
    case Qt::Key_F10:
        risposte.BtnConfermaClick();
        return true;
    case Qt::Key_PageDown:
        risposte.BtnPgdnClick();
        return true;
    case Qt::Key_PageUp:
        risposte.BtnPgUpClick();
        return true;
    case Qt::Key_Escape:
        BtnEsciClick();
        return true;
    default:
        return false;
    }
}

bool MainWindow::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        // While the message panel is open the keys are its own.
        if (w.PanelMessaggio->isVisible())
            return pannelli.TastoPannello(tasto->key(), tasto->modifiers() & Qt::ControlModifier) ||
                   QMainWindow::eventFilter(oggetto, evento);
        return tastoDelCampo(tasto->key()) || QMainWindow::eventFilter(oggetto, evento);
    }
    // A field entered by the user: tapped, or reached with Tab. Focus that
    // moves by itself (a panel closing) is no choice of the user's.
    const auto perTastiera = [](QEvent* e) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
    };
    if (evento->type() == QEvent::MouseButtonRelease && vetrina.ModoAgente()) {
        if (oggetto == w.EditCercaClienteOffline) {
            sceltaCliente.EditCercaClienteOffLineClick();
            return true;
        }
        if (oggetto == w.EditFunzioniOnline) {
            azioni.EditFunzioniOnlineClick();
            return true;
        }
    }
    if (evento->type() == QEvent::MouseButtonPress || (evento->type() == QEvent::FocusIn && perTastiera(evento))) {
        for (int i = 0; i < 24; ++i)
            if (oggetto == w.EditCampo[i])
                risposte.EditCampoEnter(i + 1);
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void MainWindow::Termina(int codice)
{
    avvio.FormClose();
    avvio.TerminaProgramma(codice);
}

void MainWindow::BtnEsciVetrinaClick()
{
    if (griglia.GrigliaAperta()) {
        if (griglia.RicercaAperta())
            griglia.ChiudiRicerca();
        else
            griglia.EsciDallaGriglia();
        return;
    }
    pannelli.MostraAttesa(QStringLiteral("Chiusura in corso..."));
    avvio.TerminaProgramma();
}

void MainWindow::BtnEsciClick()
{
    // The settings screen's back key leaves it.
    if (layers.IsOpen(ScreenLayer::Settings)) {
        risposte.RichiediUscita();
        return;
    }
    // Over the cart grid's lists the back key goes back to the grid.
    if (griglia.RicercaAperta()) {
        griglia.ChiudiRicerca();
        return;
    }
    // Over the article detail and its own screens the wait text does not show.
    if (!risposte.BtnEsciClick(layers.IsOpen(ScreenLayer::Detail)) || stato.vetrina.ModoElenco == 0)
        return;
    if (!dettaglio.ChiudiStrato())
        navigazione.IndietroDaElenco();
}

void MainWindow::BtnLoginVetrinaClick()
{
    if (griglia.GrigliaAperta())
        griglia.EsciDallaGriglia();
    else
        login.BtnLoginVetrinaClick();
}

void MainWindow::ListView1ItemClick(int riga)
{
    if (griglia.RicercaAperta())
        griglia.ListView1ItemClick(riga);
    else
        navigazione.ListView1ItemClick(riga);
}

void MainWindow::BtnLogoutClick()
{
    // While the cart grid is open the button is the grid's.
    if (griglia.GrigliaAperta()) {
        griglia.EsciDallaGriglia();
        return;
    }
    risposte.BtnLogoutClick();
    // Over the showcase's own lists, with no host program and no transfer
    // running, there is nothing to end but the lists: they close.
    if (!stato.host.RichiestaLogout || stato.host.ModalitaSessione != ModoSessione::Vetrina ||
        programma.Connesso() || sessione.SftpAttivo == StatoSftp::Attivo)
        return;
    stato.host.RichiestaLogout = false;
    if (stato.vetrina.ModoElenco > 0)
        navigazione.ChiudiElenchi();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    avvio.FormClose();
    // A message box still open would keep the program alive behind the closed window.
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x != this && x->isVisible())
            x->close();
    e->accept();
}
