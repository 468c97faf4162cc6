#pragma once
// The program's one window: owns every widget and the parts that work on them.
#include <QMainWindow>
#include <memory>

#include "catalogue/records.h"
#include "ui/screen/host_screen.h"
#include "ui/screen/screen_metrics.h"
#include "ui/app/panels.h"
#include "ui/app/screen_layers.h"
#include "ui/app/startup.h"
#include "ui/app/state.h"
#include "ui/app/waits.h"
#include "ui/app/deferred_build.h"
#include "ui/app/window_widgets.h"
#include "ui/app/shell_room.h"
#include "ui/catalogue/showcase_room.h"
#include "ui/orders/orders_room.h"
#include "ui/screen/terminal_room.h"
#include "ui/catalogue/article_list.h"
#include "ui/catalogue/catalogue_refresh.h"
#include "ui/catalogue/customer_choice.h"
#include "ui/catalogue/maintenance.h"
#include "ui/catalogue/showcase.h"
#include "ui/catalogue/showcase_browse.h"
#include "ui/catalogue/showcase_login.h"
#include "ui/orders/action_bar.h"
#include "ui/orders/article_detail.h"
#include "ui/orders/cart_grid.h"
#include "ui/orders/article_colours.h"
#include "ui/orders/orders_menu.h"
#include "hostlink/transport_loader.h"
#include "orders/cart.h"
#include "orders/order_book.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "ui/screen/host_answers.h"
#include "ui/screen/host_pictures.h"
#include "ui/screen/host_program.h"
#include "ui/screen/host_screen_view.h"
#include "ui/screen/host_tables.h"
#include "ui/screen/settings_screen.h"
#include "screen/interpreter.h"

// The program's font for every widget; set once the application exists.
void SetProgramFont();

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `profilo`: the active connection profile, as start-up read it. Without a
    // transport the window talks SSH through the libssh module beside the program.
    MainWindow(AppState& stato, std::optional<RecordHost> profilo, std::unique_ptr<SshTransport> transport = nullptr);

    // Builds the screens that start hidden, if they are not built yet. The
    // window does it by itself before the user's first input reaches it;
    // whoever works on it otherwise (the script driver) asks first.
    void CompleteWindow();

    // The name of the screen on top (see ScreenLayers::Name).
    QString TopLayerName() const;

    // Ends the program at once: every wait ends, every connection closes, the
    // process exits with `codice` (the script driver's end).
    [[noreturn]] void Terminate(int codice);

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The tests' and the benchmarks' way in to the parts; the program has none.
    friend struct WindowAccess;

    void buildRest();
    PanelSurroundings panelSurroundings();
    void connectSignals();
    void connectHostScreen();
    void connectShowcase();
    void connectDetail();
    bool fieldKey(int tasto);
    HostLinkEnvironment createEnvironment();
    void BtnEsciVetrinaClick();
    // The back key of the host screen and of the showcase's lists.
    void BtnEsciClick();
    void BtnLogoutClick();
    void BtnLoginVetrinaClick();
    void ListView1ItemClick(int riga);

    AppState& stato;
    const std::optional<RecordHost> profiloAttivo;
    Cart cart;
    OrderBook orderBook;
    // The four rooms, each owning its widgets; the window hands each part
    // its own room's widgets and the other rooms' operations.
    ShellRoom shellRoom;
    TerminalRoom terminalRoom;
    ShowcaseRoom showcaseRoom;
    OrdersRoom ordersRoom;
    ShellWidgets& shellW;
    TerminalWidgets& terminalW;
    ShowcaseWidgets& showcaseW;
    OrderWidgets& orderW;
    ScreenLayers layers;
    ScreenState v;
    Panels panels;
    SkippedLinesReport righeSaltate;  // the catalogue readers' skipped lines go to the log
    VideoHost video;
    Showcase showcase;
    Startup startup;
    std::unique_ptr<SshTransport> transport;
    HostLinkEnvironment hostEnvironment;
    SshSession hostSession;
    SftpTransfer sftp;
    InterpreterState interpreterState;
    HostAnswers answers;
    HostProgram programma;
    HostTables tables;
    HostPictures hostPictures;
    // After the tables: the view holds them by their list face, which exists
    // only once they are built.
    HostScreenView vista;
    ScreenInterpreter interpreter;
    SettingsScreen impostazioni;
    CatalogueRefresh catalogue;
    Maintenance maintenance;
    ShowcaseLogin login;
    ArticleList lists;
    CartGrid cartGrid;
    CustomerChoice customerChoice;
    ShowcaseBrowse browse;
    ArticleColours colourTable;
    ArticleDetail articleDetail;
    OrdersMenu ordersMenu;
    ActionBar actionBar;
    HostWaitFilter filtroAttesa;
    DeferredBuild completamento;
};
