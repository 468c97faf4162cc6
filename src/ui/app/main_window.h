#pragma once
// The program's one window: owns every widget and the parts that work on them.
#include <QMainWindow>
#include <functional>
#include <memory>
#include <optional>

#include "catalogue/records.h"
#include "core/hosts_file.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "hostlink/transport_loader.h"
#include "orders/cart.h"
#include "orders/order_book.h"
#include "ui/app/deferred_build.h"
#include "ui/app/shell_room.h"
#include "ui/app/startup.h"
#include "ui/app/state.h"
#include "ui/catalogue/showcase_room.h"
#include "ui/orders/orders_room.h"
#include "ui/screen/terminal_room.h"

struct ShellWidgets;
struct TerminalWidgets;
struct ShowcaseWidgets;
struct OrderWidgets;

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
    // A key no widget took: Escape goes back, as the screen's back key does.
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The tests' and the benchmarks' way in to the parts; the program has none.
    friend struct WindowAccess;

    void buildRest();
    PanelSurroundings panelSurroundings();
    void connectSignals();
    // A key that starts host work: while any such work runs it does nothing.
    void hostWork(const std::function<void()>& work);
    void connectHostScreen();
    void connectShowcase();
    void connectDetail();
    bool fieldKey(int tasto);
    // Escape over any screen: the open panel's answer, the grid's "X", the
    // back key of the screen on top; nothing over the showcase itself.
    bool escapeKey();
    HostLinkEnvironment createEnvironment();
    void BtnEsciVetrinaClick();
    // The back key of the host screen and of the showcase's lists.
    void BtnEsciClick();
    void BtnLogoutClick();
    void BtnLoginVetrinaClick();
    // A tap on a list or table item: the showcase takes the choice, and the
    // orders open the detail when the choice is an article.
    void ListView1ItemClick(int riga);
    void StringGrid1CellClick(int riga);

    AppState& stato;
    const std::optional<RecordHost> profiloAttivo;
    Cart cart;
    OrderBook orderBook;
    std::unique_ptr<SshTransport> transport;
    HostLinkEnvironment hostEnvironment;
    SshSession hostSession;
    SftpTransfer sftp;
    // The four rooms, each owning its widgets and its parts; the window
    // creates them and wires its keys to their parts.
    ShellRoom shellRoom;
    TerminalRoom terminalRoom;
    ShowcaseRoom showcaseRoom;
    OrdersRoom ordersRoom;
    ShellWidgets& shellW;
    TerminalWidgets& terminalW;
    ShowcaseWidgets& showcaseW;
    OrderWidgets& orderW;
    SkippedLinesReport righeSaltate;  // the catalogue readers' skipped lines go to the log
    Startup startup;
    DeferredBuild completamento;
};
