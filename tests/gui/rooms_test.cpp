// The rooms built on their own, without the window: the shell alone, the
// terminal with the shell only under it, the showcase over those two and the
// orders over the three, each driven through its operations.
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "catalogue/session.h"
#include "orders/cart.h"
#include "orders/order_book.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "support/interpreter_bench.h"
#include "support/message_answers.h"
#include "support/file_lines.h"
#include "support/replay_transport.h"
#include "support/window_fixture.h"
#include "ui/app/shell_room.h"
#include "ui/app/window_widgets.h"
#include "ui/catalogue/showcase_room.h"
#include "ui/orders/orders_room.h"
#include "ui/screen/host_list_view.h"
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

namespace {

// The terminal room over the shell alone, on a replayed host, with every
// screen of its own built.
struct TerminalOver : ShellAlone {
    ReplayTransport* transport;
    std::unique_ptr<SshTransport> owner;
    HostLinkEnvironment environment;
    SshSession session;
    SftpTransfer sftp;
    bool hiddenBuilt = false;
    TerminalRoom terminal;
    TerminalWidgets& t = WindowAccess::widgets(terminal);

    explicit TerminalOver(std::vector<std::string> replies = {})
        : transport(new ReplayTransport(std::move(replies))),
          owner(transport),
          environment(Environment(shell)),
          session(*transport, folder.File("known_hosts"), environment),
          sftp(*transport, state.shell.percorsi, environment, session),
          terminal(&window, shell, state, session, sftp, std::nullopt, [this] { hiddenBuilt = true; }, [] {}, [] {})
    {
        BuildTerminalLogin(t, panel1);
        BuildHostScreen(t, panel1);
        BuildCustomerSearch(t, panel1);
        BuildSettings(t, panel1);
        shell.panels().LogPronto(t.Memo1);
    }
    static HostLinkEnvironment Environment(ShellRoom& shell)
    {
        HostLinkEnvironment e;
        e.ScriviLog = [&shell](const std::string& riga) { shell.panels().ScriviLog(QString::fromStdString(riga)); };
        e.MostraMessaggio = [](const std::string&) {};
        e.MostraAttesa = [](const std::string&) {};
        e.ContinuaAttesa = [] { return true; };
        return e;
    }
    void WriteFileData(const std::string& name, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(folder.File(name)).parent_path());
        WriteBytes(folder.File(name), bytes);
    }
};

// The showcase over the terminal and the shell, for an agent with today's
// session and a current customer: brand 10, its category 1, two articles.
struct ShowcaseOver : TerminalOver {
    Cart cart{folder.File("vetrina")};
    OrderBook orders{cart, state.showcase.Customer, folder.File("vetrina")};
    ShowcaseRoom showcase{&window, shell, terminal, state, session, sftp, cart, orders};
    ShowcaseWidgets& sw = WindowAccess::widgets(showcase);

    ShowcaseOver()
    {
        BuildShowcase(sw, WindowAccess::widgets(shell).PanelVetrina, WindowAccess::widgets(shell).InsegnaVetrina);
        BuildPictureNotice(sw);
        state.collegamento.UtenteVetrina = "AGENTE1";
        state.showcase.CatalogoCompleto = true;
        state.showcase.GestioneClienti = true;
        WriteFileData("vetrina/sessione-AGENTE1.txt", "001  " + DataSistema_GGMMAA(std::time(nullptr)) + "\r\n");
        WriteFileData("vetrina/art-x-cat1.txt",
                      "10;1;P1;Penna;  blu;1.20;5;;;;;;;22;9;\r\n10;1;P2;Penna;  rossa;1.30;0;;;;;;;22;9;\r\n");
        WriteFileData("vetrina/clienti.txt", "Rossi;;Via A;;100;001;RB;1;\r\n");
        WriteFileData("vetrina/cliente.txt", "100\r\nRossi\r\n");
        state.showcase.Customer.LeggiClienteCorrente();
        showcase.pages().Verifica_Sessione(false);
    }
    std::vector<QString> Items()
    {
        std::vector<QString> items;
        HostListModel* m = hostListModel(t.ListView1);
        for (int i = 0; i < m->size(); ++i)
            items.push_back(m->item(i).text + " | " + m->item(i).detail);
        return items;
    }
};

}  // namespace

// The terminal with the shell only: a showcase program runs on a replayed
// host, its launch line goes out, its success mark comes back as the
// outcome, and its screen is on top only while it runs.
TEST(Rooms, TheTerminalWithTheShellOnly)
{
    TerminalOver s({"[zudeze@host ~]$ ", "[zudeze@host ~]$ ", interpreter_bench::Bytes("<ESC>ZS<ESC>FZ<FS>")});
    s.state.collegamento.IndirizzoHost = "127.0.0.1:2222";
    HostProgram& program = s.terminal.program();
    ASSERT_TRUE(program.Esegui_Connessione_Vetrina(true));
    EXPECT_TRUE(program.Esegui_Programma_Vetrina("pro7/phone pr=reg", "01", "CLIENTE"));
    EXPECT_EQ(s.transport->scritto,
              "stty -echo\r./vozodovev pro7/phone 01 CLIENTE 92 030114 pro7/phone client=PHONE pr=reg\r");
    EXPECT_EQ(s.shell.layers().Top(), ScreenLayer::Base);
    EXPECT_TRUE(WindowAccess::widgets(s.shell).PanelVetrina->isVisible());
    // Everything was built here: the room asked for nothing more.
    EXPECT_FALSE(s.hiddenBuilt);
    EXPECT_EQ(s.terminal.ListView1(), s.t.ListView1);
    program.CloseConnection();
    EXPECT_FALSE(program.Connected());
}

// The showcase with no orders room and no window: a brand and category's
// articles are listed with the customer's prices over the showcase page,
// their rows go to the working file, and going back brings the page again.
TEST(Rooms, TheShowcaseWithoutTheOrders)
{
    ShowcaseOver s;
    EXPECT_TRUE(s.showcase.lists().ElencoArticoli(1, "10", "1"));
    EXPECT_EQ(s.Items(), (std::vector<QString>{"Penna  blu | P1 1.20 Sc% 5", "Penna  rossa | P2 1.30"}));
    EXPECT_EQ(s.shell.layers().Top(), ScreenLayer::List);
    EXPECT_FALSE(WindowAccess::widgets(s.shell).PanelVetrina->isVisible());
    EXPECT_EQ(ReadFile(s.folder.File("vetrina/tmpgrid.txt")),
              "P1;1.20;5;;;Penna;  blu;;;\r\nP2;1.30;0;;;Penna;  rossa;;;\r\n");
    s.showcase.lists().TornaAllaVetrina();
    EXPECT_EQ(s.shell.layers().Top(), ScreenLayer::Base);
    EXPECT_TRUE(WindowAccess::widgets(s.shell).PanelVetrina->isVisible());
}

// The orders over the other three, wired as the window wires them: two taps
// on a listed article open its detail, a quantity typed and " CONFERMA "
// put its line in the cart and bring the list back.
TEST(Rooms, TheOrdersOverTheOtherRooms)
{
    ShowcaseOver s;
    OrdersRoom orders(s.shell, s.terminal, s.showcase, s.state, s.session, s.sftp, s.cart, s.orders);
    OrderWidgets& o = WindowAccess::widgets(orders);
    BuildOrderPanels(o, s.panel1);
    Widgets w = s.widgets();
    MessageAnswers answers(w);
    ASSERT_TRUE(s.showcase.lists().ElencoArticoli(1, "10", "1"));
    s.state.showcase.LivelloNavigazione = 3;  // a category's articles, as browsing down leaves it
    EXPECT_FALSE(s.showcase.browse().ListView1ItemClick(1));  // the first tap selects
    ASSERT_TRUE(s.showcase.browse().ListView1ItemClick(1));
    orders.detail().ApriDettaglioArticolo();
    EXPECT_EQ(s.shell.layers().Top(), ScreenLayer::Detail);
    EXPECT_EQ(o.EditDettaglio[0]->text(), "P2");
    o.EditDettaglio[2]->setText("3");
    orders.detail().BtnConfermaDettaglioClick();
    EXPECT_EQ(answers.avvisi, std::vector<QString>{"Art.P2 in carrello, qta=3 \"Penna\" \"  rossa\""});
    EXPECT_EQ(ReadFile(s.cart.Files().articoli), "P2;Penna;  rossa;3;1.30;0;;;\r\n");
    EXPECT_EQ(s.shell.layers().Top(), ScreenLayer::List);
    EXPECT_TRUE(s.t.ListView1->isVisible());
}
