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
static void loadResources()
{
    Q_INIT_RESOURCE(razide);
}

namespace {

QString appStyleSheet()
{
    QFile f(QStringLiteral(":/style.qss"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

void SetProgramFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(14);
    QApplication::setFont(font);
}

MainWindow::MainWindow(AppState& s, std::optional<RecordHost> profilo, std::unique_ptr<SshTransport> t)
    : stato(s),
      profiloAttivo(std::move(profilo)),
      cart(PathLocale(stato.shell.percorsi, "vetrina")),
      orderBook(cart, stato.showcase.Customer, PathLocale(stato.shell.percorsi, "vetrina")),
      panels(this, w, [this] { return panelSurroundings(); }, stato.shell),
      righeSaltate([this](const std::string& percorso, std::size_t saltate) {
          panels.ScriviLog(QStringLiteral("Skipped %1 lines too long (or past the size allowed) in %2")
                                     .arg(saltate)
                                     .arg(QString::fromStdString(percorso)));
      }),
      video(this, w, w, stato.shell, stato.host, v),
      showcase(this, w, w, stato.shell, stato.showcase, stato.collegamento, panels),
      startup(this, w, stato, panels, video, showcase, login, cartGrid, hostSession, profiloAttivo),
      transport(t ? std::move(t) : TransportFromModule(ProgramLibsshModule())),
      hostEnvironment(createEnvironment()),
      hostSession(*transport, PathLocale(stato.shell.percorsi, "known_hosts"), hostEnvironment),
      sftp(*transport, stato.shell.percorsi, hostEnvironment, hostSession),
      answers(this, w, w, stato.shell, stato.host, v, panels, hostSession, tables, hostPictures, interpreterState),
      programma(w, w, stato.shell, stato.collegamento, stato.host, panels, layers, video, hostSession, sftp, tables,
                hostPictures, interpreterState, interpreter, answers, profiloAttivo),
      tables(this, w, w, stato.shell, stato.host, panels, hostSession, hostPictures, answers),
      hostPictures(this, w, w, stato.shell, stato.host, v, panels, video, hostSession, sftp),
      vista(w, w, v, video, tables),
      interpreter(interpreterState, v.modello, vista),
      impostazioni(w, w, stato.shell, stato.host, stato.showcase, panels, layers, video, tables, answers,
                   [this] { startup.MostraParametriLogin(); }, [this] { startup.TerminaProgramma(); }),
      catalogue(stato.shell, stato.showcase, stato.host, stato.collegamento, panels, showcase, programma, hostSession,
               sftp),
      maintenance(w, w, w, stato.shell, stato.showcase, stato.host, stato.collegamento, panels, showcase, catalogue,
                   programma, hostSession, sftp),
      login(w, w, w, stato.shell, stato.showcase, stato.host, stato.collegamento, panels, showcase,
            catalogue, maintenance, programma, hostSession, sftp),
      lists(w, w, stato.shell, stato.showcase, stato.host, panels, layers, showcase, video, tables, hostPictures, programma,
              hostSession, cart),
      cartGrid(w, w, w, w, stato.showcase, stato.host, panels, layers, showcase, lists, cart, orderBook),
      customerChoice(w, w, stato.showcase, stato.host, panels, layers, showcase, video, tables, answers, cart,
                    orderBook),
      browse(w, w, w, stato.shell, stato.showcase, stato.host, stato.collegamento, panels, layers,
                  showcase, catalogue, login, video, tables, answers, programma, lists),
      colourTable(w, w, w, v, panels, layers),
      articleDetail(w, w, w, stato.showcase, stato.host, v, video, panels, layers, showcase, answers, colourTable, browse,
                cart, orderBook),
      ordersMenu(w, w, w, stato.showcase, stato.host, stato.collegamento, panels, layers, showcase, video,
                 tables, answers, programma, sftp, cart, orderBook),
      actionBar(w, w, stato.showcase, stato.host, stato.collegamento, panels, layers, showcase, video, programma,
             hostSession, sftp, catalogue, customerChoice, browse, ordersMenu, cartGrid, impostazioni),
      filtroAttesa(this, [this] { return std::vector<QWidget*>{w.BtnLogout, w.PanelMessaggio}; }),
      completamento([this] { buildRest(); })
{
    showcase.PrefetchPictures();
    loadResources();
    interpreter.Azzera_Interprete();

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Razide3000Doredar"));
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    setCentralWidget(panel1);
    setStyleSheet(appStyleSheet());
    BuildWidgets(w, panel1);
    startup.FormCreate();
    // The other screens are built when first needed (the user's first
    // touch, or a call of CompleteWindow).
    completamento.Arm();
    // What the program was doing when it was stopped: the first login's
    // refresh is finished, and an order it was sending comes back before the
    // user touches the cart.
    QTimer::singleShot(0, this, [this] {
        if (!login.FirstRefreshPending() && !ordersMenu.OrderToRecover())
            return;
        CompleteWindow();
        login.ResumeFirstRefresh();
        ordersMenu.RecoverUnsentOrder();
    });
}

void MainWindow::CompleteWindow()
{
    completamento.Complete();
}

QString MainWindow::TopLayerName() const
{
    const std::string_view nome = ScreenLayers::Name(layers.Top());
    return QString::fromLatin1(nome.data(), qsizetype(nome.size()));
}

// What the panels lie over; built when first asked for.
PanelSurroundings MainWindow::panelSurroundings()
{
    CompleteWindow();
    return {w.StringGrid1, w.ImageCerca, w.LabelTitolo, w.Img[0]};
}

void MainWindow::buildRest()
{
    BuildHiddenScreens(w);
    panels.LogPronto(w.Memo1);
    connectSignals();
    startup.PrepareHiddenScreens();
    FinishHiddenScreens(w);
}

HostLinkEnvironment MainWindow::createEnvironment()
{
    HostLinkEnvironment a;
    a.ScriviLog = [this](const std::string& riga) { panels.ScriviLog(QString::fromStdString(riga)); };
    a.MostraMessaggio = [this](const std::string& m) { panels.MostraMessaggio(QString::fromStdString(m)); };
    a.MostraAttesa = [this](const std::string& m) { panels.MostraAttesa(QString::fromStdString(m)); };
    // While the host is awaited the window repaints, but takes no input
    // other than the logout, which abandons the wait.
    a.ContinuaAttesa = [this] {
        filtroAttesa.Pump();
        return !stato.shell.ChiusuraFinestra && !stato.host.RichiestaLogout;
    };
    return a;
}

void MainWindow::connectSignals()
{
    connect(w.ButtonSi, &QPushButton::clicked, this, [this] { panels.ButtonSiClick(); });
    connect(w.ButtonNo, &QPushButton::clicked, this, [this] { panels.ButtonNoClick(); });
    connect(w.ButtonAnnulla, &QPushButton::clicked, this, [this] { panels.ButtonAnnullaClick(); });
    connect(w.BtnEsciVetrina, &QPushButton::clicked, this, [this] { BtnEsciVetrinaClick(); });
    connectHostScreen();
    connectShowcase();
    connectDetail();
}

void MainWindow::connectDetail()
{
    browse.SetOpenDetail([this] { articleDetail.ApriDettaglioArticolo(); });
    connect(w.ImageCarrelloVetrina, &PictureBox::clicked, this, [this] { actionBar.ImageCarrelloVetrinaClick(); });
    connect(w.ImageOrdinaVetrina, &PictureBox::clicked, this, [this] { actionBar.ImageOrdinaVetrinaClick(); });
    connect(w.ImagePreferitiVetrina, &PictureBox::clicked, this, [this] { actionBar.ImagePreferitiVetrinaClick(); });
    connect(w.BtnConfermaDettaglio, &QPushButton::clicked, this, [this] { articleDetail.BtnConfermaDettaglioClick(); });
    connect(w.LabelConfermaDettaglio, &ClickableLabel::clicked, this,
            [this] { articleDetail.BtnConfermaDettaglioClick(); });
    connect(w.ButtonDettaglio[1], &QPushButton::clicked, this, [this] { articleDetail.ButtonDettaglio2Click(); });
    connect(w.BtnNote, &QPushButton::clicked, this, [this] { articleDetail.BtnNoteClick(); });
    for (QPushButton* calcola : {w.ButtonDettaglio[2], w.ButtonAvantiDettaglio})
        connect(calcola, &QPushButton::clicked, this, [this] { articleDetail.CalcolaDettaglio(); });
    connect(w.ButtonDettaglio[0], &QPushButton::clicked, this, [this] { colourTable.ButtonDettaglio1Click(); });
    connect(w.ListViewCodAlt, &QListView::clicked, this,
            [this](const QModelIndex& i) { colourTable.ListViewCodAltItemClick(i.row()); });
    connect(w.BtnTogliCodAlt, &QPushButton::clicked, this, [this] { colourTable.BtnTogliCodAltClick(); });
    connect(w.BtnMettiCodalt, &QPushButton::clicked, this, [this] { colourTable.BtnMettiCodaltClick(); });
    connect(w.BtnNuovoCodAlt, &QPushButton::clicked, this, [this] { colourTable.BtnNuovoCodAltClick(); });
    connect(w.EditQtaColore, &QLineEdit::returnPressed, this, [this] { BtnEsciClick(); });
    connect(w.BtnGridUP, &QPushButton::clicked, this, [this] { cartGrid.BtnGridUPClick(); });
    connect(w.BtnGridDN, &QPushButton::clicked, this, [this] { cartGrid.BtnGridDNClick(); });
    connect(w.ImageCercaGrid, &PictureBox::clicked, this, [this] { cartGrid.ImageCercaGridClick(); });
    connect(w.ImagePreferitiGrid, &PictureBox::clicked, this, [this] { cartGrid.ImagePreferitiGridClick(); });
    connect(w.ImageCercaNomeArt, &PictureBox::clicked, this, [this] { cartGrid.ImageCercaNomeArtClick(); });
}

void MainWindow::connectShowcase()
{
    connect(w.LabelCercaCat1, &ClickableLabel::clicked, this, [this] { browse.LabelCercaCat1Click(); });
    connect(w.LabelCercaCat2, &ClickableLabel::clicked, this, [this] { browse.LabelCercaCat2Click(); });
    for (PictureBox* cell : w.Img) {
        const std::string nome = cell->objectName().mid(3).toStdString();  // "ImgB2" is cell "B2"
        connect(cell, &PictureBox::clicked, this, [this, nome] { browse.ApriCellaVetrina(nome); });
    }
    connect(w.Panel1AltreImmagini, &ClickableLabel::clicked, this, [this] { showcase.Panel1AltreImmaginiClick(); });
    connect(w.Panel2AltreImmagini, &ClickableLabel::clicked, this, [this] { showcase.Panel2AltreImmaginiClick(); });
    connect(w.LabelChiudiMessaggioAggiornaVetrina, &ClickableLabel::clicked, this,
            [this] { showcase.LabelChiudiMessaggioAggiornaVetrinaClick(); });
    connect(w.ImageCercaVetrina, &PictureBox::clicked, this, [this] { actionBar.ImageCercaVetrinaClick(); });
    w.EditCercaClienteOffline->installEventFilter(this);
    w.EditFunzioniOnline->installEventFilter(this);
    connect(w.BtnLoginVetrina, &QPushButton::clicked, this, [this] { BtnLoginVetrinaClick(); });
    connect(w.BtnEntraVetrina, &QPushButton::clicked, this, [this] { login.BtnEntraVetrinaClick(); });
    connect(w.EditPwdVetrina, &QLineEdit::returnPressed, this, [this] { login.BtnEntraVetrinaClick(); });
    connect(w.BtnEsciLoginVetrina, &QPushButton::clicked, this, [this] { login.BtnEsciLoginVetrinaClick(); });
    connect(w.LabelRegistrati, &ClickableLabel::clicked, this, [this] { login.LabelRegistratiClick(); });
    connect(w.BtnCambiaModalita, &QPushButton::clicked, this, [this] { maintenance.BtnCambiaModalitaClick(); });
    connect(w.BtnAggiornaDbLocale, &QPushButton::clicked, this,
            [this] { maintenance.LabelBtnAggiornaDBLocaleClick(); });
    connect(w.BtnAggiornaImgVetrina, &QPushButton::clicked, this, [this] {
        maintenance.BtnAggiornaImgVetrinaClick();
        // The pictures done, the settings screen closes.
        if (stato.host.ModalitaSessione == SessionMode::Impostazioni)
            answers.RequestExit();
    });
    connect(w.ImageImpostazioniVetrina, &PictureBox::clicked, this, [this] { actionBar.ImageImpostazioniVetrinaClick(); });
    connect(w.BtnAggiornaImgArticoli, &QPushButton::clicked, this,
            [this] { maintenance.LabelBtnAggiornaImgArticoliClick(); });
}

void MainWindow::connectHostScreen()
{
    connect(w.Button1, &QPushButton::clicked, this, [this] { programma.Button1Click(); });
    connect(w.Label5, &ClickableLabel::clicked, this, [this] { impostazioni.Impostazioni(false); });
    const std::pair<QPushButton*, void (HostAnswers::*)()> tasti[] = {
        {w.BtnConferma, &HostAnswers::BtnConfermaClick}, {w.ButtonInvio, &HostAnswers::ButtonInvioClick},
        {w.BtnModifica, &HostAnswers::BtnModificaClick}, {w.BtnNuovo, &HostAnswers::BtnNuovoClick},
        {w.ButtonSeguenti, &HostAnswers::ButtonSeguentiClick},
        {w.ButtonIndietro, &HostAnswers::ButtonIndietroClick}, {w.BtnPgdn, &HostAnswers::BtnPgdnClick},
        {w.BtnPgUp, &HostAnswers::BtnPgUpClick}};
    for (const auto& [tasto, gestore] : tasti)
        connect(tasto, &QPushButton::clicked, this, [this, gestore = gestore] { (answers.*gestore)(); });
    connect(w.BtnEsci, &QPushButton::clicked, this, [this] { BtnEsciClick(); });
    connect(w.BtnLogout, &QPushButton::clicked, this, [this] { BtnLogoutClick(); });
    connect(w.ImageCerca, &PictureBox::clicked, this, [this] { answers.ImageCercaClick(); });
    connect(w.ButtonAvantiGrid, &QPushButton::clicked, this, [this] { tables.ButtonAvantiGridClick(); });
    connect(w.LabelImage, &ClickableLabel::clicked, this, [this] { hostPictures.LabelImageClick(); });
    connect(w.Image1, &PictureBox::clicked, this, [this] { hostPictures.Image1Click(); });
    connect(w.Imagedettaglio, &PictureBox::clicked, this,
            [this] { hostPictures.Enlarge(w.Imagedettaglio, w.PanelDettaglio->rect()); });
    connect(w.StringGrid1, &QTableWidget::cellClicked, this,
            [this](int riga, int) { browse.StringGrid1CellClick(riga); });
    connect(w.ListView1, &QListView::clicked, this, [this](const QModelIndex& i) { ListView1ItemClick(i.row()); });
    connect(w.EditCerca, &QLineEdit::textEdited, this, [this](const QString& testo) {
        if (stato.host.ModalitaSessione == SessionMode::Impostazioni)
            impostazioni.EditCercaModificato(testo);
        else if (stato.showcase.RicercaClientiAttiva)
            customerChoice.EditCercaModificato(testo);
        else
            lists.EditCercaModificato(testo);
    });
    for (int i = 0; i < 14; ++i)
        connect(w.LabelRiga[i], &ClickableLabel::clicked, this, [this, i] { answers.LabelRigaClick(i + 1); });
    for (QLineEdit* campo : w.EditCampo)
        campo->installEventFilter(this);
    w.EditReadKbd->installEventFilter(this);
    w.EditCerca->installEventFilter(this);
    w.MemoBox->installEventFilter(this);
}

// At a keyboard the keys of the host screen work as its buttons do.
bool MainWindow::fieldKey(int tasto)
{
    switch (tasto) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        answers.ButtonInvioClick();
        return true;
    case Qt::Key_F10:
        answers.BtnConfermaClick();
        return true;
    case Qt::Key_PageDown:
        answers.BtnPgdnClick();
        return true;
    case Qt::Key_PageUp:
        answers.BtnPgUpClick();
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
            return panels.PanelKey(tasto->key(), tasto->modifiers() & Qt::ControlModifier) ||
                   QMainWindow::eventFilter(oggetto, evento);
        return fieldKey(tasto->key()) || QMainWindow::eventFilter(oggetto, evento);
    }
    // A field entered by the user: tapped, or reached with Tab. Focus that
    // moves by itself (a panel closing) is no choice of the user's.
    const auto perTastiera = [](QEvent* e) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
    };
    if (evento->type() == QEvent::MouseButtonRelease && showcase.AgentMode()) {
        if (oggetto == w.EditCercaClienteOffline) {
            customerChoice.EditCercaClienteOffLineClick();
            return true;
        }
        if (oggetto == w.EditFunzioniOnline) {
            actionBar.EditFunzioniOnlineClick();
            return true;
        }
    }
    if (evento->type() == QEvent::MouseButtonPress || (evento->type() == QEvent::FocusIn && perTastiera(evento))) {
        for (int i = 0; i < 24; ++i)
            if (oggetto == w.EditCampo[i])
                answers.EditCampoEnter(i + 1);
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void MainWindow::Terminate(int codice)
{
    startup.FormClose();
    startup.TerminaProgramma(codice);
}

void MainWindow::BtnEsciVetrinaClick()
{
    if (cartGrid.GrigliaAperta()) {
        if (cartGrid.SearchOpen())
            cartGrid.CloseSearch();
        else
            cartGrid.LeaveTheGrid();
        return;
    }
    panels.MostraAttesa(QStringLiteral("Chiusura in corso..."));
    startup.TerminaProgramma();
}

void MainWindow::BtnEsciClick()
{
    // The settings screen's back key leaves it.
    if (layers.IsOpen(ScreenLayer::Settings)) {
        answers.RequestExit();
        return;
    }
    // Over the cart grid's lists the back key goes back to the grid.
    if (cartGrid.SearchOpen()) {
        cartGrid.CloseSearch();
        return;
    }
    // Over the article detail and its own screens the wait text does not show.
    if (!answers.BtnEsciClick(layers.IsOpen(ScreenLayer::Detail)) || stato.showcase.ModoElenco == 0)
        return;
    if (!articleDetail.CloseLayer())
        browse.BackFromList();
}

void MainWindow::BtnLoginVetrinaClick()
{
    if (cartGrid.GrigliaAperta())
        cartGrid.LeaveTheGrid();
    else
        login.BtnLoginVetrinaClick();
}

void MainWindow::ListView1ItemClick(int riga)
{
    if (cartGrid.SearchOpen())
        cartGrid.ListView1ItemClick(riga);
    else
        browse.ListView1ItemClick(riga);
}

void MainWindow::BtnLogoutClick()
{
    // While the cart grid is open the button is the grid's.
    if (cartGrid.GrigliaAperta()) {
        cartGrid.LeaveTheGrid();
        return;
    }
    answers.BtnLogoutClick();
    // Over the showcase's own lists, with no host program and no transfer
    // running, there is nothing to end but the lists: they close.
    if (!stato.host.RichiestaLogout || stato.host.ModalitaSessione != SessionMode::Showcase ||
        programma.Connected() || hostSession.SftpAttivo == SftpState::Active)
        return;
    stato.host.RichiestaLogout = false;
    if (stato.showcase.ModoElenco > 0)
        browse.CloseLists();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    startup.FormClose();
    // A message box still open would keep the program alive behind the closed window.
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x != this && x->isVisible())
            x->close();
    e->accept();
}
