/*
 * Builds the program's single main window and connects its widgets to the rooms that hold the
 * program's behaviour. The constructor builds members in header order: the cart and order book,
 * then the SSH transport, session and SFTP transfer, which share one HostLinkEnvironment, then the
 * four rooms, which take each other by reference, then widget references taken from the rooms, and
 * finally startup. Only the first screen is built at once. The hidden screens and every signal
 * connection come from buildRest, which completamento runs when CompleteWindow first asks for it.
 * Keys reach the parts through eventFilter, keyPressEvent and the click handlers, which choose a
 * target by what is open: the message panel, the cart grid, the settings layer or the host screen.
 */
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
#include "ui/app/window_widgets.h"

// The pictures and the style sheet live in the window's library: make sure
// the linker keeps them (the macro cannot be used inside a namespace).
static void loadResources()
{
    // Registers the razide resources; it has to run before anything reads a ":/" path, such as the
    // style sheet read in the constructor.
    Q_INIT_RESOURCE(razide);
}

namespace {

// Gives an empty string when the resource cannot be opened, and setStyleSheet then leaves the
// window with no style sheet.
QString appStyleSheet()
{
    QFile f(QStringLiteral(":/style.qss"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

void SetProgramFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is set in pixels, not points, so it does not follow the screen's DPI setting;
    // applied through QApplication it becomes the default font for widgets.
    font.setPixelSize(14);
    QApplication::setFont(font);
}

// Members are built in their header order, and the list follows it: transport must exist before
// hostSession and sftp take *transport. When no transport is passed, one is loaded from
// ProgramLibsshModule. hostEnvironment holds only lambdas that reach shellRoom, which is built
// later, so the session must not call them during construction.
MainWindow::MainWindow(AppState& s, std::optional<RecordHost> profilo, std::unique_ptr<SshTransport> t)
    : stato(s),
      profiloAttivo(std::move(profilo)),
      cart(PathLocale(stato.shell.percorsi, "vetrina")),
      orderBook(cart, stato.showcase.Customer, PathLocale(stato.shell.percorsi, "vetrina")),
      transport(t ? std::move(t) : TransportFromModule(ProgramLibsshModule())),
      hostEnvironment(createEnvironment()),
      hostSession(*transport, PathLocale(stato.shell.percorsi, "known_hosts"), hostEnvironment),
      sftp(*transport, stato.shell.percorsi, hostEnvironment, hostSession),
      shellRoom(this, stato.shell, [this] { return panelSurroundings(); },
                [this] { return std::vector<QWidget*>{terminalW.BtnLogout, shellW.PanelMessaggio}; }),
      terminalRoom(this, shellRoom, stato, hostSession, sftp, profiloAttivo, [this] { CompleteWindow(); },
                   [this] { startup.MostraParametriLogin(); }, [this] { startup.TerminaProgramma(); }),
      showcaseRoom(this, shellRoom, terminalRoom, stato, hostSession, sftp, cart, orderBook),
      ordersRoom(shellRoom, terminalRoom, showcaseRoom, stato, hostSession, sftp, cart, orderBook),
      shellW(shellRoom.widgets()),
      terminalW(terminalRoom.widgets()),
      showcaseW(showcaseRoom.widgets()),
      orderW(ordersRoom.widgets()),
      righeSaltate([this](const std::string& percorso, std::size_t saltate) {
          // Example: saltate 3 for path "a.txt" logs "Skipped 3 lines too long (or past the size
          // allowed) in a.txt"; ScriviLog holds the line until the log widget is ready.
          shellRoom.panels().ScriviLog(QStringLiteral("Skipped %1 lines too long (or past the size allowed) in %2")
                                           .arg(saltate)
                                           .arg(QString::fromStdString(percorso)));
      }),
      startup(this, shellRoom, terminalRoom, showcaseRoom, ordersRoom, stato, shellRoom.panels(),
              terminalRoom.video(), showcaseRoom.pages(), showcaseRoom.login(), ordersRoom.grid(), hostSession,
              profiloAttivo),
      completamento([this] { buildRest(); })
{
    showcaseRoom.pages().PrefetchPictures();
    // Must come before appStyleSheet below, which reads the style sheet from these resources.
    loadResources();

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Razide3000Doredar"));
    auto* panel1 = new QWidget(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    setCentralWidget(panel1);
    setStyleSheet(appStyleSheet());
    // Builds only shellW, terminalW and showcaseW under panel1; orderW's widgets and the hidden
    // screens wait for buildRest.
    BuildWidgets(shellW, terminalW, showcaseW, panel1);
    // Runs once the first screen's widgets exist.
    startup.FormCreate();
    // The other screens are built when first needed (the user's first
    // touch, or a call of CompleteWindow).
    completamento.Arm();
    // What the program was doing when it was stopped: the first login's
    // refresh is finished, and an order it was sending comes back before the
    // user touches the cart.
    QTimer::singleShot(0, this, [this] {
        // The zero-delay timer fires after the constructor has returned and the event loop is
        // running. It does nothing unless a first refresh is pending or an order needs recovering;
        // otherwise CompleteWindow runs first, so the hidden screens and their connections exist
        // before either step.
        if (!showcaseRoom.login().FirstRefreshPending() && !ordersRoom.menu().OrderToRecover())
            return;
        CompleteWindow();
        showcaseRoom.login().ResumeFirstRefresh();
        ordersRoom.menu().RecoverUnsentOrder();
    });
}

void MainWindow::CompleteWindow()
{
    // Runs buildRest through completamento, which was given buildRest at construction.
    completamento.Complete();
}

QString MainWindow::TopLayerName() const
{
    const std::string_view nome = ScreenLayers::Name(shellRoom.layers().Top());
    // The size is passed explicitly because a string_view need not end in a null character.
    return QString::fromLatin1(nome.data(), qsizetype(nome.size()));
}

// What the panels lie over; built when first asked for.
PanelSurroundings MainWindow::panelSurroundings()
{
    // Any request for the surroundings first forces the hidden screens to be built, so the six
    // pointers below are always ready when this is asked for.
    CompleteWindow();
    // Positional aggregate initialisation: the order of these pointers must follow the order of
    // PanelSurroundings' fields.
    return {terminalW.StringGrid1,        terminalW.ImageCerca,       terminalW.LabelTitolo,
            showcaseW.Img[0],             terminalW.LabelModalitaOperativa, terminalW.BtnCambiaModalita};
}

void MainWindow::buildRest()
{
    // The hidden screens, orderW included, must exist before the steps below touch their widgets.
    BuildHiddenScreens(shellW, terminalW, showcaseW, orderW);
    // Log lines written before this point were buffered; from here on they go to Memo1.
    shellRoom.panels().LogPronto(terminalW.Memo1);
    // Connections come after all widgets exist, since connectDetail and connectHostScreen use
    // orderW's pointers.
    connectSignals();
    startup.PrepareHiddenScreens();
    FinishHiddenScreens(shellW);
}

HostLinkEnvironment MainWindow::createEnvironment()
{
    HostLinkEnvironment a;
    // Each lambda captures this and is called later by the session or the transfer, bridging their
    // std::string messages to the panels' QString.
    a.ScriviLog = [this](const std::string& riga) { shellRoom.panels().ScriviLog(QString::fromStdString(riga)); };
    a.MostraMessaggio = [this](const std::string& m) { shellRoom.panels().MostraMessaggio(QString::fromStdString(m)); };
    a.MostraAttesa = [this](const std::string& m) { shellRoom.panels().MostraAttesa(QString::fromStdString(m)); };
    // While the host is awaited the window repaints, but takes no input
    // other than the logout, which abandons the wait.
    a.ContinuaAttesa = [this] {
        shellRoom.waitFilter().Pump();
        // Returning false ends the wait, which happens when either a window close
        // (ChiusuraFinestra) or a logout request (RichiestaLogout) is set.
        return !stato.shell.ChiusuraFinestra && !stato.host.RichiestaLogout;
    };
    // true shows a wait panel only if none is showing; false hides only a panel that this path
    // showed (see Panels::HostSilent).
    a.AttesaLunga = [this](bool silente) { shellRoom.panels().HostSilent(silente); };
    return a;
}

void MainWindow::hostWork(const std::function<void()>& work)
{
    shellRoom.hostWork().Run(work);
}

void MainWindow::connectSignals()
{
    shellRoom.ConnectKeys();
    connect(showcaseW.BtnEsciVetrina, &QPushButton::clicked, this, [this] { BtnEsciVetrinaClick(); });
    connectHostScreen();
    connectShowcase();
    connectDetail();
}

void MainWindow::connectDetail()
{
    // The cart, order and favourites images run through hostWork, so a tap while host work runs is
    // dropped.
    connect(showcaseW.ImageCarrelloVetrina, &PictureBox::clicked, this,
            [this] { hostWork([this] { ordersRoom.actions().ImageCarrelloVetrinaClick(); }); });
    connect(showcaseW.ImageOrdinaVetrina, &PictureBox::clicked, this,
            [this] { hostWork([this] { ordersRoom.actions().ImageOrdinaVetrinaClick(); }); });
    connect(showcaseW.ImagePreferitiVetrina, &PictureBox::clicked, this,
            [this] { hostWork([this] { ordersRoom.actions().ImagePreferitiVetrinaClick(); }); });
    connect(orderW.BtnConfermaDettaglio, &QPushButton::clicked, this,
            [this] { ordersRoom.detail().BtnConfermaDettaglioClick(); });
    // The label and the button give the same confirmation.
    connect(orderW.LabelConfermaDettaglio, &ClickableLabel::clicked, this,
            [this] { ordersRoom.detail().BtnConfermaDettaglioClick(); });
    connect(orderW.ButtonDettaglio[1], &QPushButton::clicked, this,
            [this] { ordersRoom.detail().ButtonDettaglio2Click(); });
    connect(orderW.BtnNote, &QPushButton::clicked, this, [this] { ordersRoom.detail().BtnNoteClick(); });
    // Both buttons run the same calculation of the detail.
    for (QPushButton* calcola : {orderW.ButtonDettaglio[2], orderW.ButtonAvantiDettaglio})
        connect(calcola, &QPushButton::clicked, this, [this] { ordersRoom.detail().CalcolaDettaglio(); });
    connect(orderW.ButtonDettaglio[0], &QPushButton::clicked, this,
            [this] { ordersRoom.colours().ButtonDettaglio1Click(); });
    connect(orderW.ListViewCodAlt, &QListView::clicked, this,
            [this](const QModelIndex& i) { ordersRoom.colours().ListViewCodAltItemClick(i.row()); });
    connect(orderW.BtnTogliCodAlt, &QPushButton::clicked, this, [this] { ordersRoom.colours().BtnTogliCodAltClick(); });
    connect(orderW.BtnMettiCodalt, &QPushButton::clicked, this, [this] { ordersRoom.colours().BtnMettiCodaltClick(); });
    connect(orderW.BtnNuovoCodAlt, &QPushButton::clicked, this, [this] { ordersRoom.colours().BtnNuovoCodAltClick(); });
    // Enter in the colour quantity field works as the back key.
    connect(orderW.EditQtaColore, &QLineEdit::returnPressed, this, [this] { BtnEsciClick(); });
    connect(orderW.BtnGridUP, &QPushButton::clicked, this, [this] { ordersRoom.grid().BtnGridUPClick(); });
    connect(orderW.BtnGridDN, &QPushButton::clicked, this, [this] { ordersRoom.grid().BtnGridDNClick(); });
    connect(orderW.ImageCercaGrid, &PictureBox::clicked, this, [this] { ordersRoom.grid().ImageCercaGridClick(); });
    connect(orderW.ImagePreferitiGrid, &PictureBox::clicked, this,
            [this] { ordersRoom.grid().ImagePreferitiGridClick(); });
    connect(orderW.ImageCercaNomeArt, &PictureBox::clicked, this,
            [this] { ordersRoom.grid().ImageCercaNomeArtClick(); });
}

void MainWindow::connectShowcase()
{
    connect(showcaseW.LabelCercaCat1, &ClickableLabel::clicked, this,
            [this] { showcaseRoom.browse().LabelCercaCat1Click(); });
    connect(showcaseW.LabelCercaCat2, &ClickableLabel::clicked, this,
            [this] { showcaseRoom.browse().LabelCercaCat2Click(); });
    for (PictureBox* cell : showcaseW.Img) {
        const std::string nome = cell->objectName().mid(3).toStdString();  // "ImgB2" is cell "B2"
        // nome is captured by value, so each cell's lambda keeps its own cell name.
        connect(cell, &PictureBox::clicked, this, [this, nome] { showcaseRoom.browse().ApriCellaVetrina(nome); });
    }
    connect(showcaseW.Panel1AltreImmagini, &ClickableLabel::clicked, this,
            [this] { showcaseRoom.pages().Panel1AltreImmaginiClick(); });
    connect(showcaseW.Panel2AltreImmagini, &ClickableLabel::clicked, this,
            [this] { showcaseRoom.pages().Panel2AltreImmaginiClick(); });
    connect(showcaseW.LabelChiudiMessaggioAggiornaVetrina, &ClickableLabel::clicked, this,
            [this] { showcaseRoom.pages().LabelChiudiMessaggioAggiornaVetrinaClick(); });
    connect(showcaseW.ImageCercaVetrina, &PictureBox::clicked, this,
            [this] { ordersRoom.actions().ImageCercaVetrinaClick(); });
    // With these filters, a mouse release on either field opens the agent functions (see
    // eventFilter) rather than editing the field.
    showcaseW.EditCercaClienteOffline->installEventFilter(this);
    showcaseW.EditFunzioniOnline->installEventFilter(this);
    connect(showcaseW.BtnLoginVetrina, &QPushButton::clicked, this, [this] { BtnLoginVetrinaClick(); });
    connect(showcaseW.BtnEntraVetrina, &QPushButton::clicked, this,
            [this] { hostWork([this] { showcaseRoom.login().BtnEntraVetrinaClick(); }); });
    // Enter in the password field does the same as BtnEntraVetrina.
    connect(showcaseW.EditPwdVetrina, &QLineEdit::returnPressed, this,
            [this] { hostWork([this] { showcaseRoom.login().BtnEntraVetrinaClick(); }); });
    connect(showcaseW.BtnEsciLoginVetrina, &QPushButton::clicked, this,
            [this] { showcaseRoom.login().BtnEsciLoginVetrinaClick(); });
    connect(showcaseW.LabelRegistrati, &ClickableLabel::clicked, this,
            [this] { hostWork([this] { showcaseRoom.login().LabelRegistratiClick(); }); });
    connect(terminalW.BtnCambiaModalita, &QPushButton::clicked, this,
            [this] { showcaseRoom.maintenance().BtnCambiaModalitaClick(); });
    connect(terminalW.BtnAggiornaDbLocale, &QPushButton::clicked, this,
            [this] { hostWork([this] { showcaseRoom.maintenance().LabelBtnAggiornaDBLocaleClick(); }); });
    connect(terminalW.BtnAggiornaImgVetrina, &QPushButton::clicked, this, [this] {
        hostWork([this] {
            showcaseRoom.maintenance().BtnAggiornaImgVetrinaClick();
            // The pictures done, the settings screen closes.
            if (stato.host.ModalitaSessione == SessionMode::Impostazioni)
                terminalRoom.answers().RequestExit();
        });
    });
    connect(showcaseW.ImageImpostazioniVetrina, &PictureBox::clicked, this,
            [this] { ordersRoom.actions().ImageImpostazioniVetrinaClick(); });
    connect(terminalW.BtnAggiornaImgArticoli, &QPushButton::clicked, this,
            [this] { hostWork([this] { showcaseRoom.maintenance().LabelBtnAggiornaImgArticoliClick(); }); });
}

void MainWindow::connectHostScreen()
{
    connect(terminalW.Button1, &QPushButton::clicked, this,
            [this] { hostWork([this] { terminalRoom.program().Button1Click(); }); });
    connect(terminalW.Label5, &ClickableLabel::clicked, this, [this] { terminalRoom.settings().Impostazioni(false); });
    // A table of button and HostAnswers member function, so the eight buttons are connected by one
    // loop.
    const std::pair<QPushButton*, void (HostAnswers::*)()> tasti[] = {
            {terminalW.BtnConferma, &HostAnswers::BtnConfermaClick},
            {terminalW.ButtonInvio, &HostAnswers::ButtonInvioClick},
            {terminalW.BtnModifica, &HostAnswers::BtnModificaClick},
            {terminalW.BtnNuovo, &HostAnswers::BtnNuovoClick},
            {terminalW.ButtonSeguenti, &HostAnswers::ButtonSeguentiClick},
            {terminalW.ButtonIndietro, &HostAnswers::ButtonIndietroClick},
            {terminalW.BtnPgdn, &HostAnswers::BtnPgdnClick},
            {terminalW.BtnPgUp, &HostAnswers::BtnPgUpClick}};
    for (const auto& [tasto, gestore] : tasti)
        connect(tasto, &QPushButton::clicked, this, [this, gestore = gestore] { (terminalRoom.answers().*gestore)(); });
    connect(terminalW.BtnEsci, &QPushButton::clicked, this, [this] { BtnEsciClick(); });
    connect(terminalW.BtnLogout, &QPushButton::clicked, this, [this] { BtnLogoutClick(); });
    connect(terminalW.ImageCerca, &PictureBox::clicked, this, [this] { terminalRoom.answers().ImageCercaClick(); });
    connect(terminalW.ButtonAvantiGrid, &QPushButton::clicked, this,
            [this] { terminalRoom.tables().ButtonAvantiGridClick(); });
    connect(terminalW.LabelImage, &ClickableLabel::clicked, this,
            [this] { terminalRoom.pictures().LabelImageClick(); });
    connect(terminalW.Image1, &PictureBox::clicked, this, [this] { terminalRoom.pictures().Image1Click(); });
    connect(orderW.Imagedettaglio, &PictureBox::clicked, this,
            [this] { terminalRoom.pictures().Enlarge(orderW.Imagedettaglio, orderW.PanelDettaglio->rect()); });
    connect(terminalW.StringGrid1, &QTableWidget::cellClicked, this,
            [this](int riga, int) { StringGrid1CellClick(riga); });
    connect(terminalW.ListView1, &QListView::clicked, this,
            [this](const QModelIndex& i) { ListView1ItemClick(i.row()); });
    // textEdited fires only on the user's edits, not on setText. The text goes to the settings
    // when the session is in Impostazioni, to the customer search when RicercaClientiAttiva is
    // set, and to the showcase lists otherwise.
    connect(terminalW.EditCerca, &QLineEdit::textEdited, this, [this](const QString& testo) {
        if (stato.host.ModalitaSessione == SessionMode::Impostazioni)
            terminalRoom.settings().EditCercaModificato(testo);
        else if (stato.showcase.RicercaClientiAttiva)
            showcaseRoom.customers().EditCercaModificato(testo);
        else
            showcaseRoom.lists().EditCercaModificato(testo);
    });
    // The handlers number rows from 1: LabelRiga[0] is row 1 and LabelRiga[13] is row 14.
    for (int i = 0; i < 14; ++i)
        connect(terminalW.LabelRiga[i], &ClickableLabel::clicked, this,
                [this, i] { terminalRoom.answers().LabelRigaClick(i + 1); });
    // These filters let fieldKey, or PanelKey while the message panel is open, take keys typed in
    // the host fields, the search field and the memo.
    for (QLineEdit* campo : terminalW.EditCampo)
        campo->installEventFilter(this);
    terminalW.EditReadKbd->installEventFilter(this);
    terminalW.EditCerca->installEventFilter(this);
    shellW.MemoBox->installEventFilter(this);
}

// At a keyboard the keys of the host screen work as its buttons do.
bool MainWindow::fieldKey(int tasto)
{
    // Returns true when the key was consumed; any other key goes on to the widget.
    switch (tasto) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        terminalRoom.answers().ButtonInvioClick();
        return true;
    case Qt::Key_F10:
        terminalRoom.answers().BtnConfermaClick();
        return true;
    case Qt::Key_PageDown:
        terminalRoom.answers().BtnPgdnClick();
        return true;
    case Qt::Key_PageUp:
        terminalRoom.answers().BtnPgUpClick();
        return true;
    case Qt::Key_Escape:
        BtnEsciClick();
        return true;
    default:
        return false;
    }
}

void MainWindow::keyPressEvent(QKeyEvent* e)
{
    // Escape is consumed only when escapeKey acted; otherwise it, and every other key, goes to
    // QMainWindow's own handling.
    if (e->key() == Qt::Key_Escape && escapeKey())
        return;
    QMainWindow::keyPressEvent(e);
}

bool MainWindow::escapeKey()
{
    // The message panel comes first. For example, with Si and No showing, PanelKey answers No.
    if (shellW.PanelMessaggio->isVisible())
        return shellRoom.panels().PanelKey(Qt::Key_Escape, false);
    if (ordersRoom.grid().GrigliaAperta()) {
        BtnEsciVetrinaClick();
        return true;
    }
    // Over the base screen nothing is open to go back from, so the key is left unhandled.
    if (shellRoom.layers().Top() == ScreenLayer::Base)
        return false;
    BtnEsciClick();
    return true;
}

bool MainWindow::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        // While the message panel is open the keys are its own.
        if (shellW.PanelMessaggio->isVisible())
            return shellRoom.panels().PanelKey(tasto->key(), tasto->modifiers() & Qt::ControlModifier) ||
                   QMainWindow::eventFilter(oggetto, evento);
        // Outside the panel, the host-screen keys of fieldKey apply in every filtered field,
        // including EditCerca and the memo.
        return fieldKey(tasto->key()) || QMainWindow::eventFilter(oggetto, evento);
    }
    // A field entered by the user: tapped, or reached with Tab. Focus that
    // moves by itself (a panel closing) is no choice of the user's.
    const auto perTastiera = [](QEvent* e) {
        const Qt::FocusReason r = static_cast<QFocusEvent*>(e)->reason();
        return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason;
    };
    // Only in AgentMode is the release on these two showcase fields swallowed and turned into
    // their functions.
    if (evento->type() == QEvent::MouseButtonRelease && showcaseRoom.pages().AgentMode()) {
        if (oggetto == showcaseW.EditCercaClienteOffline) {
            showcaseRoom.customers().EditCercaClienteOffLineClick();
            return true;
        }
        if (oggetto == showcaseW.EditFunzioniOnline) {
            ordersRoom.actions().EditFunzioniOnlineClick();
            return true;
        }
    }
    // The 24 host fields number from 1. Entering a field by press, Tab or Backtab tells the
    // answers part which field is current; the event still goes on to the base filter.
    if (evento->type() == QEvent::MouseButtonPress || (evento->type() == QEvent::FocusIn && perTastiera(evento))) {
        for (int i = 0; i < 24; ++i)
            if (oggetto == terminalW.EditCampo[i])
                terminalRoom.answers().EditCampoEnter(i + 1);
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

void MainWindow::Terminate(int codice)
{
    // FormClose runs before the program ends, as in closeEvent.
    startup.FormClose();
    startup.TerminaProgramma(codice);
}

void MainWindow::BtnEsciVetrinaClick()
{
    // With the grid open, the key closes its search if one is open and otherwise leaves the grid;
    // only with no grid does the program end.
    if (ordersRoom.grid().GrigliaAperta()) {
        if (ordersRoom.grid().SearchOpen())
            ordersRoom.grid().CloseSearch();
        else
            ordersRoom.grid().LeaveTheGrid();
        return;
    }
    shellRoom.panels().MostraAttesa(QStringLiteral("Chiusura in corso..."));
    startup.TerminaProgramma();
}

void MainWindow::BtnEsciClick()
{
    // The settings screen's back key leaves it.
    if (shellRoom.layers().IsOpen(ScreenLayer::Settings)) {
        terminalRoom.answers().RequestExit();
        return;
    }
    // Over the cart grid's lists the back key goes back to the grid.
    if (ordersRoom.grid().SearchOpen()) {
        ordersRoom.grid().CloseSearch();
        return;
    }
    // Over the article detail and its own screens the wait text does not show.
    if (!terminalRoom.answers().BtnEsciClick(shellRoom.layers().IsOpen(ScreenLayer::Detail)) ||
        stato.showcase.ModoElenco == 0)
        return;
    // The steps here run only in list mode (ModoElenco nonzero) and when the answers part lets the
    // back go on. An open detail layer closes first, and only when none was open does the showcase
    // step back from its list.
    if (!ordersRoom.detail().CloseLayer())
        showcaseRoom.browse().BackFromList();
}

void MainWindow::BtnLoginVetrinaClick()
{
    // While the grid is open, the login button leaves it instead.
    if (ordersRoom.grid().GrigliaAperta())
        ordersRoom.grid().LeaveTheGrid();
    else
        showcaseRoom.login().BtnLoginVetrinaClick();
}

void MainWindow::ListView1ItemClick(int riga)
{
    // While the grid's search is open the list belongs to the grid; otherwise the showcase takes
    // the row and may open the article detail.
    if (ordersRoom.grid().SearchOpen())
        ordersRoom.grid().ListView1ItemClick(riga);
    else if (showcaseRoom.browse().ListView1ItemClick(riga))
        ordersRoom.detail().ApriDettaglioArticolo();
}

void MainWindow::StringGrid1CellClick(int riga)
{
    if (showcaseRoom.browse().StringGrid1CellClick(riga))
        ordersRoom.detail().ApriDettaglioArticolo();
}

void MainWindow::BtnLogoutClick()
{
    // While the cart grid is open the button is the grid's.
    if (ordersRoom.grid().GrigliaAperta()) {
        ordersRoom.grid().LeaveTheGrid();
        return;
    }
    terminalRoom.answers().BtnLogoutClick();
    // Over the showcase's own lists, with no host program and no transfer
    // running, there is nothing to end but the lists: they close.
    if (!stato.host.RichiestaLogout || stato.host.ModalitaSessione != SessionMode::Showcase ||
        terminalRoom.program().Connected() || hostSession.SftpAttivo == SftpState::Active)
        return;
    // The request is cleared here because nothing else is running that would end it.
    stato.host.RichiestaLogout = false;
    if (stato.showcase.ModoElenco > 0)
        showcaseRoom.browse().CloseLists();
}

void MainWindow::closeEvent(QCloseEvent* e)
{
    // The settings screen is left first, as with its back key: it checks the
    // profiles and may keep the window open; left, it closes it. Host work
    // started from it (a refresh, a download) is ended by the close instead,
    // as every wait is.
    if (shellRoom.layers().IsOpen(ScreenLayer::Settings) && !shellRoom.hostWork().Busy()) {
        // ChiusuraInAttesa records that a close was asked for, and ignore keeps the window open
        // until the settings are left.
        stato.shell.ChiusuraInAttesa = true;
        terminalRoom.answers().RequestExit();
        e->ignore();
        return;
    }
    // FormClose runs first; then every other visible top-level window is closed.
    startup.FormClose();
    // A message box still open would keep the program alive behind the closed window.
    for (QWidget* x : QApplication::topLevelWidgets())
        if (x != this && x->isVisible())
            x->close();
    e->accept();
}
