// The rooms built on their own, without the window: the shell alone, and the
// terminal with the shell only under it, each driven through its operations.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "support/interpreter_bench.h"
#include "support/message_answers.h"
#include "support/replay_transport.h"
#include "support/window_fixture.h"
#include "ui/app/shell_room.h"
#include "ui/app/window_widgets.h"
#include "ui/screen/terminal_room.h"

namespace {

// A window holding the shell's widgets and stand-ins for what the panels lie
// over, which the other rooms give in the program.
struct ShellAlone {
    ScratchDir folder;
    AppState state;
    QWidget window;
    QWidget* panel1 = new QWidget(&window);
    QWidget* grid = new QWidget(panel1);
    QWidget* modeLine = new QWidget(panel1);
    QWidget* cell = nullptr;  // on the showcase page, once it is built
    ShellRoom shell{&window, state.shell,
                    [this] { return PanelSurroundings{grid, grid, grid, cell, modeLine, modeLine}; },
                    [] { return std::vector<QWidget*>{}; }};

    ShellAlone()
    {
        InitState(state, "/nonexistent-documents", folder.Path().string());
        window.resize(320, 490);
        panel1->resize(320, 490);
        WindowAccess::widgets(shell).Panel1 = panel1;
        BuildShowcasePage(WindowAccess::widgets(shell), panel1);
        cell = new QWidget(WindowAccess::widgets(shell).PanelVetrina);
        cell->setGeometry(0, 34, 106, 106);
        BuildMessagePanels(WindowAccess::widgets(shell), panel1);
        shell.ConnectKeys();
        window.show();
    }
    // The tests' view of the widgets: the shell's alone.
    Widgets widgets()
    {
        Widgets x;
        static_cast<ShellWidgets&>(x) = WindowAccess::widgets(shell);
        return x;
    }
};

}  // namespace

// The shell alone: a question moves what it lies over out of the way and
// puts it back, the answer is returned; the screen on top follows the
// layers opened and closed.
TEST(Rooms, TheShellAlone)
{
    ShellAlone s;
    Widgets w = s.widgets();
    s.shell.panels().MostraAttesa(QStringLiteral("Prego attendere..."));
    EXPECT_TRUE(w.PanelMessaggioVetrina->isVisible());
    EXPECT_FALSE(s.modeLine->isVisible());
    s.shell.panels().NascondiAttesa();
    EXPECT_TRUE(s.modeLine->isVisible());

    MessageAnswers answers(w, {'N'});
    EXPECT_EQ(s.shell.panels().ChiediSiNoAnnulla(QStringLiteral("Procedere ?")), 'N');
    EXPECT_EQ(answers.domande, std::vector<QString>{QStringLiteral("Procedere ?")});
    EXPECT_TRUE(s.grid->isVisible());
    EXPECT_FALSE(w.PanelMessaggio->isVisible());

    ScreenLayers& layers = s.shell.layers();
    layers.Open(ScreenLayer::List);
    layers.Open(ScreenLayer::Detail);
    layers.Open(ScreenLayer::HostScreen);
    EXPECT_EQ(layers.TopAmong({ScreenLayer::Detail, ScreenLayer::List}), ScreenLayer::Detail);
    layers.Close(ScreenLayer::HostScreen);
    EXPECT_EQ(layers.Top(), ScreenLayer::Detail);
    layers.Close(ScreenLayer::List);
    EXPECT_EQ(layers.Top(), ScreenLayer::Base);
}

// The terminal with the shell only: a showcase program runs on a replayed
// host, its launch line goes out, its success mark comes back as the
// outcome, and its screen is on top only while it runs.
TEST(Rooms, TheTerminalWithTheShellOnly)
{
    ShellAlone s;
    auto* transport = new ReplayTransport({"[zudeze@host ~]$ ", "[zudeze@host ~]$ ",
                                           interpreter_bench::Bytes("<ESC>ZS<ESC>FZ<FS>")});
    const std::unique_ptr<SshTransport> owner(transport);
    HostLinkEnvironment environment;
    environment.ScriviLog = [&s](const std::string& riga) { s.shell.panels().ScriviLog(QString::fromStdString(riga)); };
    environment.MostraMessaggio = [](const std::string&) {};
    environment.MostraAttesa = [](const std::string&) {};
    environment.ContinuaAttesa = [] { return true; };
    SshSession session(*transport, s.folder.File("known_hosts"), environment);
    SftpTransfer sftp(*transport, s.state.shell.percorsi, environment, session);
    bool hiddenBuilt = false;
    TerminalRoom terminal(
            &s.window, s.shell, s.state, session, sftp, std::nullopt, [&hiddenBuilt] { hiddenBuilt = true; }, [] {},
            [] {});
    TerminalWidgets& t = WindowAccess::widgets(terminal);
    BuildTerminalLogin(t, s.panel1);
    BuildHostScreen(t, s.panel1);
    BuildCustomerSearch(t, s.panel1);
    BuildSettings(t, s.panel1);
    s.shell.panels().LogPronto(t.Memo1);

    s.state.collegamento.IndirizzoHost = "127.0.0.1:2222";
    HostProgram& program = terminal.program();
    ASSERT_TRUE(program.Esegui_Connessione_Vetrina(true));
    EXPECT_TRUE(program.Esegui_Programma_Vetrina("pro7/phone pr=reg", "01", "CLIENTE"));
    EXPECT_EQ(transport->scritto,
              "stty -echo\r./vozodovev pro7/phone 01 CLIENTE 92 030114 pro7/phone client=PHONE pr=reg\r");
    EXPECT_EQ(s.shell.layers().Top(), ScreenLayer::Base);
    EXPECT_TRUE(WindowAccess::widgets(s.shell).PanelVetrina->isVisible());
    // Everything was built here: the room asked for nothing more.
    EXPECT_FALSE(hiddenBuilt);
    EXPECT_EQ(terminal.ListView1(), t.ListView1);
    program.CloseConnection();
    EXPECT_FALSE(program.Connected());
}
