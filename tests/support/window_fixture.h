/*
 * Builds a real MainWindow for tests. TestWindow first writes hosts.dat and any extra files into a
 * scratch folder, then initialises the app state on that folder, then builds the window with a
 * transport, shows it and calls CompleteWindow. WindowAccess reaches the window's members and its
 * rooms' parts so that tests can inspect or drive them. TestProfile makes the host records that go
 * into hosts.dat. Files must be written before the window is built, because the window is given
 * what LeggiHostAttivo returns for the hosts path in the state.
 */
#pragma once
// A real window on a scratch data folder, built the way the program builds it.
#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "core/hosts_file.h"
#include "support/all_widgets.h"
#include "ui/app/main_window.h"
#include "hostlink/transport_loader.h"
#include "support/scratch_dir.h"

#ifndef RAZIDE_LIBSSH_MODULE
#error "the window fixture loads the libssh module of the build tree: build with raz_window_fixture()"
#endif

// The way in to the window's parts, for the tests and the benchmarks only.
struct WindowAccess {
    // The rooms' widgets as they stand: a widget of a screen not built yet is null.
    static Widgets w(MainWindow& f)
    {
        // Widgets is built from four base parts, and each is assigned from the window's matching
        // group. The result is a copy taken at this moment: widgets the window builds later do not
        // show up in it.
        Widgets x;
        static_cast<ShellWidgets&>(x) = f.shellW;
        static_cast<TerminalWidgets&>(x) = f.terminalW;
        static_cast<ShowcaseWidgets&>(x) = f.showcaseW;
        static_cast<OrderWidgets&>(x) = f.orderW;
        return x;
    }
    static ShellRoom& shellRoom(MainWindow& f) { return f.shellRoom; }
    // A tap on a ListView1 item or a StringGrid1 row, as the window takes it.
    static void tapList(MainWindow& f, int riga) { f.ListView1ItemClick(riga); }
    // Both calls go straight to the window's own handlers with the row index, as a user tap would.
    static void tapTable(MainWindow& f, int riga) { f.StringGrid1CellClick(riga); }
    // A room's own widgets, for a room built without the window.
    static ShellWidgets& widgets(ShellRoom& r) { return r.widgets(); }
    static TerminalWidgets& widgets(TerminalRoom& r) { return r.widgets(); }
    static ShowcaseWidgets& widgets(ShowcaseRoom& r) { return r.widgets(); }
    static OrderWidgets& widgets(OrdersRoom& r) { return r.widgets(); }
    static TerminalWidgets& terminalWidgets(MainWindow& f) { return f.terminalW; }
    static ScreenState& v(MainWindow& f) { return f.terminalRoom.screen(); }
    static Panels& panels(MainWindow& f) { return f.shellRoom.panels(); }
    static ScreenLayers& layers(MainWindow& f) { return f.shellRoom.layers(); }
    static HostLinkEnvironment& hostEnvironment(MainWindow& f) { return f.hostEnvironment; }
    static VideoHost& video(MainWindow& f) { return f.terminalRoom.video(); }
    static Startup& startup(MainWindow& f) { return f.startup; }
    static Showcase& showcase(MainWindow& f) { return f.showcaseRoom.pages(); }
    static ShowcaseLogin& login(MainWindow& f) { return f.showcaseRoom.login(); }
    static Maintenance& maintenance(MainWindow& f) { return f.showcaseRoom.maintenance(); }
    static CatalogueRefresh& catalogue(MainWindow& f) { return f.showcaseRoom.catalogue(); }
    static ShowcaseBrowse& browse(MainWindow& f) { return f.showcaseRoom.browse(); }
    static ArticleList& lists(MainWindow& f) { return f.showcaseRoom.lists(); }
    static CustomerChoice& customerChoice(MainWindow& f) { return f.showcaseRoom.customers(); }
    static ArticleDetail& articleDetail(MainWindow& f) { return f.ordersRoom.detail(); }
    static ArticleColours& articleColours(MainWindow& f) { return f.ordersRoom.colours(); }
    static OrdersMenu& ordersMenu(MainWindow& f) { return f.ordersRoom.menu(); }
    static CartGrid& cartGrid(MainWindow& f) { return f.ordersRoom.grid(); }
    static ActionBar& actionBar(MainWindow& f) { return f.ordersRoom.actions(); }
    // A reference to the owning pointer lets a test swap or reset the window's transport.
    static std::unique_ptr<SshTransport>& transport(MainWindow& f) { return f.transport; }
    static SshSession& hostSession(MainWindow& f) { return f.hostSession; }
    static SftpTransfer& sftp(MainWindow& f) { return f.sftp; }
    // These three take the terminal room's members directly rather than through an accessor.
    static InterpreterState& interpreterState(MainWindow& f) { return f.terminalRoom.interpreterState_; }
    static HostScreenView& vista(MainWindow& f) { return f.terminalRoom.view_; }
    static ScreenInterpreter& interpreter(MainWindow& f) { return f.terminalRoom.interpreter_; }
    static HostAnswers& answers(MainWindow& f) { return f.terminalRoom.answers(); }
    static HostProgram& programma(MainWindow& f) { return f.terminalRoom.program(); }
    static HostTables& tables(MainWindow& f) { return f.terminalRoom.tables(); }
    static HostPictures& hostPictures(MainWindow& f) { return f.terminalRoom.pictures(); }
};

// Members are built in this order, so the scratch folder exists before the state and the window.
// They are destroyed in reverse, so the window goes before its folder does.
struct TestWindow {
    ScratchDir cartella;
    AppState stato;
    std::unique_ptr<MainWindow> finestra;
    Widgets widgets_;

    // Writes hosts.dat (when `profili` is given) and extra files, then builds the window.
    explicit TestWindow(const std::vector<RecordHost>* profili = nullptr,
                             const std::vector<std::string>& fileVuoti = {},
                             std::unique_ptr<SshTransport> transport = nullptr)
    {
        if (profili) {
            std::string byte;
            // Records are joined with no separator between them.
            for (const RecordHost& r : *profili)
                byte += RecordInByte(r);
            WriteBytes(cartella.File("hosts.dat"), byte);
        }
        for (const std::string& nome : fileVuoti) {
            // Names are relative to the scratch folder, and missing parent folders are created.
            // Each file gets the same single CR LF line.
            std::filesystem::create_directories(std::filesystem::path(cartella.File(nome)).parent_path());
            WriteBytes(cartella.File(nome), "File di flag\r\n");
        }
        // The documents path points to a folder that does not exist, while the data path is the
        // scratch folder.
        InitState(stato, "/nonexistent-documents", cartella.Path().string());
        if (!transport)
            transport = TransportFromModule(RAZIDE_LIBSSH_MODULE);
        // The transport is moved into the window, so the local pointer is empty from here on.
        finestra = std::make_unique<MainWindow>(stato, LeggiHostAttivo(stato.shell.percorsi.PercorsoHosts),
                                                std::move(transport));
        finestra->show();
        // CompleteWindow runs only after show, so the window is shown before it is completed.
        finestra->CompleteWindow();
    }
    // Taken once the window is whole: its widgets stay as they are.
    Widgets& w()
    {
        // Each call takes a fresh copy into widgets_, overwriting the one a caller still holds by
        // reference.
        widgets_ = WindowAccess::w(*finestra);
        return widgets_;
    }
    ScreenState& v() { return WindowAccess::v(*finestra); }
    Panels& panels() { return WindowAccess::panels(*finestra); }
    VideoHost& video() { return WindowAccess::video(*finestra); }
    Startup& startup() { return WindowAccess::startup(*finestra); }
    Showcase& showcase() { return WindowAccess::showcase(*finestra); }
    std::unique_ptr<SshTransport>& transport() { return WindowAccess::transport(*finestra); }
    SshSession& hostSession() { return WindowAccess::hostSession(*finestra); }
    SftpTransfer& sftp() { return WindowAccess::sftp(*finestra); }
    InterpreterState& interpreterState() { return WindowAccess::interpreterState(*finestra); }
    HostScreenView& vista() { return WindowAccess::vista(*finestra); }
    ScreenInterpreter& interpreter() { return WindowAccess::interpreter(*finestra); }
    HostAnswers& answers() { return WindowAccess::answers(*finestra); }
    HostProgram& programma() { return WindowAccess::programma(*finestra); }
    HostTables& tables() { return WindowAccess::tables(*finestra); }
    HostPictures& hostPictures() { return WindowAccess::hostPictures(*finestra); }

};

inline RecordHost TestProfile(std::u16string_view nome, std::u16string_view indirizzo,
                                 std::u16string_view utenteZudeze, bool active,
                                 std::u16string_view opzioni = u"")
{
    // Starts from InizializzaRecordHost's defaults and then writes name, address, the fixed ssh
    // user and password, the Zudeze user and the options into fields 1, 2, 3, 4, 7 and 11. Field
    // 10 gets "S" only for an active profile; otherwise it keeps its default.
    RecordHost r;
    InizializzaRecordHost(r);
    TestoInCampo(r, 1, nome);
    TestoInCampo(r, 2, indirizzo);
    TestoInCampo(r, 3, u"sshuser");
    TestoInCampo(r, 4, u"sshpass");
    TestoInCampo(r, 7, utenteZudeze);
    if (active)
        TestoInCampo(r, 10, u"S");
    TestoInCampo(r, 11, opzioni);
    return r;
}
