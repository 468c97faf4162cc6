// Terminal sessions replayed from recorded host traffic: the host's replies
// come from a fixture, the user acts through the script driver, and the bytes
// the program writes back are compared with what the host program expects.
#include <QEventLoop>
#include <fstream>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include "ui/app/script_driver.h"
#include "ui/screen/host_list_view.h"
#include "support/interpreter_bench.h"
#include "support/replay_transport.h"
#include "support/window_fixture.h"

namespace {

using interpreter_bench::Bytes;
using interpreter_bench::Readable;

// The shell prompt the replayed host shows. Each answer list gives it twice before the first
// screen, and the program writes nothing until it sees one; LogoutWhileWaitingForPrompt shows that
// an empty written stream follows when the prompt never comes.
const std::string kPrompt = "[zudeze@host ~]$ ";

// The process's peak memory in kilobytes, since the last MemoryPeakFromHere.
long MemoryPeak()
{
    // On Linux, VmHWM is the resident high-water mark. It is read as text from the process's own
    // status file.
    std::ifstream stato("/proc/self/status");
    // A line such as "VmHWM:    123456 kB" gives 123456. substr(6) skips the six characters of
    // "VmHWM:", and stol skips the blanks and stops at " kB".
    for (std::string riga; std::getline(stato, riga);)
        if (riga.starts_with("VmHWM:"))
            return std::stol(riga.substr(6));
    // The result is 0 when the file can't be opened or has no VmHWM line.
    return 0;
}

// Starts measuring the peak again from the memory in use now; returns it.
long MemoryPeakFromHere()
{
    // On Linux, writing 5 to clear_refs resets the high-water mark to the current resident size.
    // The temporary stream is flushed when it is destroyed at the end of this statement, so the
    // reset is done before the read below.
    std::ofstream("/proc/self/clear_refs") << "5";
    return MemoryPeak();
}
// The launch line expected after a "demo" login. DEMO plus 16 blanks fills 20 columns, just as
// MARIO plus 15 does in TelnetBridgeToHeadOffice. The program name is followed by 30 blanks.
// answers() cuts the written stream right after this line.
const std::string kLancioDemo = "./vozodovev pro7/phone 01 DEMO" + std::string(16, ' ') + " 91 030114 pro7/phone" +
                                std::string(30, ' ') + " client=PHONE\r";

// A form with two fields, the confirm key and page keys; field `campo` asked
// with `valore`.
std::string Modulo(int campo, const std::string& valore)
{
    // The field number is appended after two fixed zeros. A campo of 2 therefore gives 002, and
    // only one-digit numbers keep three digits. valore is placed after the prompt code as it is,
    // with no padding.
    return Bytes("<ESC>FIClienti<ESC>FI<ESC>FV<SO>Codice @      Nome @<SO><F10> Salva  <PGDN> Avanti<SO><ESC>"
                 "<ESC>FP001000101<ESC>FP002ROSSI<ESC>FP00") +
           std::to_string(campo) + Bytes("<ESC>?") + valore + Bytes("<FS>");
}

// Builds one window around a replay transport and runs one script on it. Use one per case, because
// the transport's answers are consumed as they are read.
struct Replay {
    // This pointer is not owned. f takes ownership through the unique_ptr, so it stays valid
    // exactly as long as f does. It is declared before f so that it is already set when f's
    // initializer uses it.
    ReplayTransport* t;
    TestWindow f;
    // Collects everything the driver reports through its error sink. The tests append it to a
    // failing exit-code check as the explanation.
    QString errori;

    explicit Replay(std::vector<std::string> answers, const std::vector<RecordHost>* profili = nullptr)
        : t(new ReplayTransport(std::move(answers))),
          f(profili, {}, std::unique_ptr<SshTransport>(t))
    {
    }

    // Plays the script on the window; the exit code of the driver.
    int runReplay(const QString& script)
    {
        // This stays -1 only if neither the driver nor the timeout reports an exit code.
        int codice = -1;
        QEventLoop ciclo;
        // A failed script leaves the program waiting for the user: closing
        // the window ends every wait, so the test ends too.
        const auto fine = [&](int c) {
            // The code is recorded before the loop quits, so exec() returning always finds it set.
            codice = c;
            if (c != 0)
                f.finestra->close();
            ciclo.quit();
        };
        // The driver reports its exit code through fine, which also ends the local event loop.
        ScriptDriver driver(f.finestra.get(), fine);
        driver.setErrorSink([this](const QString& m) { errori += m; });
        QString errore;
        // A script that fails to load is reported but still started, so the loop is ended by the
        // driver or the timeout.
        EXPECT_TRUE(driver.loadText(script, &errore)) << errore.toStdString();
        driver.start();
        // This is a safety limit of 60 s that returns -1 and closes the window. The timer's
        // context is ciclo, so Qt drops the call if the function has already returned and ciclo is
        // gone.
        QTimer::singleShot(60000, &ciclo, [&] { fine(-1); });
        ciclo.exec();
        return codice;
    }
    // Returns what the program wrote back after the launch line. The transport's AnswersAfter
    // decides where that cut falls.
    std::string answers() const { return t->AnswersAfter(kLancioDemo); }
};

TEST(Replay, UnchangedFieldAndConfirm)
{
    // The fourth reading is the screen that follows the form once the program has replied to it.
    Replay r({kPrompt, kPrompt, Modulo(2, "ROSSI"), Bytes("<ESC>FZ<FS>")});
    EXPECT_EQ(r.runReplay("type Edit1 demo\nclick Button1\nwait EditCampo2 editable\nscreenshot /dev/null\n"
                       "key EditCampo2 F10\nwait ImageZudezeHost hidden\nquit"),
              0)
        << r.errori.toStdString();
    // The first 11 bytes written are "stty -echo\r", before any launch line.
    EXPECT_EQ(r.t->scritto.substr(0, 11), "stty -echo\r");
    EXPECT_NE(r.t->scritto.find(kLancioDemo), std::string::npos);
    // F10 over an unchanged field sends the same three bytes as the confirm button in
    // KeysAndValues. No value goes with them.
    EXPECT_EQ(r.answers(), "\fD\f");
    EXPECT_FALSE(r.f.programma().Connected());
    // Both the program's view and the transport must report the connection as closed.
    EXPECT_FALSE(r.t->Connected());  // the session's connection ends with it
    EXPECT_TRUE(r.f.w().PanelVetrina->isVisible());  // back after the session
    // The demo login goes to the fixed local address and port. Compare OnlyDemoAndDemonstration,
    // where DEMO reaches the profile's host.
    EXPECT_EQ(r.t->ultimoHost, "127.0.0.1");
    EXPECT_EQ(r.t->ultimaPorta, 2222);
}

// Each case runs the same form with a different action. The bytes written after the launch are
// then compared with the case's expectation.
TEST(Replay, KeysAndValues)
{
    struct FileCase {
        const char* nome;
        const char* actionBar;  // after the field is open
        std::string attese;
    };
    // The form's field 2 holds ROSSI, which is five characters. ROS comes back with two blanks
    // added to make five, while BIANCHI, which is longer, is sent whole. Page keys and confirm put
    // one letter between form feeds, and Escape and a confirmed logout both send a single ESC.
    const FileCase casi[] = {
        {"typed value is padded to the host's width", "type EditCampo2 BIANCHI\nkey EditCampo2 Return",
         "BIANCHI\f\f"},
        {"shorter value padded with blanks", "type EditCampo2 ROS\nkey EditCampo2 Return", "ROS  \f\f"},
        {"page down", "key EditCampo2 PageDown", "\fQ\f"},
        {"page up", "key EditCampo2 PageUp", "\fI\f"},
        {"escape", "key EditCampo2 Escape", "\x1b"},
        {"logout confirmed", "click BtnLogout\nwait ButtonSi visible\nclick ButtonSi", "\x1b"},
        {"tap on another field", "click EditCampo1", "\fV0000001\f"},
        {"confirm key", "click BtnConferma", "\fD\f"},
    };
    for (const FileCase& caso : casi) {
        // SCOPED_TRACE labels any failure inside this iteration with the case name.
        SCOPED_TRACE(caso.nome);
        Replay r({kPrompt, kPrompt, Modulo(2, "ROSSI"), Bytes("<ESC>FZ<FS>")});
        EXPECT_EQ(r.runReplay(QStringLiteral("type Edit1 demo\nclick Button1\nwait EditCampo2 editable\n%1\n"
                                          "wait ImageZudezeHost hidden\nquit")
                               .arg(QString::fromUtf8(caso.actionBar))),
                  0)
            << r.errori.toStdString();
        // Readable is applied to both sides, so they are compared in the same converted form.
        EXPECT_EQ(Readable(r.answers()), Readable(caso.attese));
    }
}

TEST(Replay, KeyRequest)
{
    const std::string menu = Bytes("<ESC>FV<SO>1. Clienti<SO><PGDN> Seguenti<SO><ESC><ESC>Z2<ESC>?<FS>");
    struct FileCase {
        const char* azione;
        std::string attese;
    };
    // In a key request, the page button sends 0x1C followed by the letter, with no closing form
    // feed. A form sends "\fQ\f" for the same key, as the KeysAndValues case shows. Return sends a
    // bare carriage return.
    const FileCase casi[] = {{"click BtnPgdn", "\x1cQ"}, {"key EditReadKbd Return", "\r"}, {"click BtnEsci", "\x1b"}};
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.azione);
        Replay r({kPrompt, kPrompt, menu, Bytes("<ESC>FZ<FS>")});
        EXPECT_EQ(r.runReplay(QStringLiteral("type Edit1 demo\nclick Button1\nwaittext LabelRiga1 Clienti\n"
                                          "wait EditReadKbd editable\n%1\nwait ImageZudezeHost hidden\nquit")
                               .arg(QString::fromUtf8(caso.azione))),
                  0)
            << r.errori.toStdString();
        EXPECT_EQ(Readable(r.answers()), Readable(caso.attese));
    }
}

TEST(Replay, UnexpectedAnswerEndsTheSession)
{
    Replay r({kPrompt, kPrompt, Bytes("solo testo<FS>")});
    // The message quotes the reply exactly as received, including its closing 0x1C byte.
    EXPECT_EQ(r.runReplay("type Edit1 demo\nclick Button1\nmsg Risposta inattesa dall'Host: \"solo testo\x1c\"\n"
                       "wait ImageZudezeHost hidden\nquit"),
              0)
        << r.errori.toStdString();
    // Nothing is written after the launch line once the reply is judged unexpected.
    EXPECT_EQ(r.answers(), "");
    EXPECT_TRUE(r.f.interpreterState().SessioneTerminata);
}

TEST(Replay, PromptMidProgramEndsTheSession)
{
    // Here a shell prompt arrives where a screen was expected, after the program's own output. The
    // message only has to start with the text given.
    Replay r({kPrompt, kPrompt, Bytes("programma finito") + "\r\n" + kPrompt});
    EXPECT_EQ(r.runReplay("type Edit1 demo\nclick Button1\nmsg Risposta inattesa\nwait ImageZudezeHost hidden\nquit"),
              0)
            << r.errori.toStdString();
}

TEST(Replay, DroppedConnectionReturnsToLogin)
{
    Replay r({kPrompt, kPrompt, Modulo(2, "ROSSI")});
    // Once its three readings are used, the transport drops the connection instead of waiting. The
    // Return below therefore meets a closed line.
    r.t->cadeQuandoFinisconoLetture = true;
    EXPECT_EQ(r.runReplay("type Edit1 demo\nclick Button1\nwait EditCampo2 editable\nkey EditCampo2 Return\n"
                       "msg Connessione con l'host interrotta\nwait ImageZudezeHost hidden\nquit"),
              0)
        << r.errori.toStdString();
    EXPECT_FALSE(r.f.programma().Connected());
    // isVisibleTo checks visibility relative to Panel1, so it holds even if Panel1 itself is
    // hidden.
    EXPECT_TRUE(r.f.w().GroupBox1->isVisibleTo(r.f.w().Panel1));
}

TEST(Replay, MissingFieldEndsTheProgram)
{
    // The screen declares one @ field, but the request names a different position.
    Replay r({kPrompt, kPrompt, Bytes("<ESC>FV<SO>Codice @<SO><ESC><ESC>FP009<ESC>?abc<FS>")});
    // sleep gives the program time to close the window before quit.
    EXPECT_EQ(r.runReplay("type Edit1 demo\nclick Button1\nmsg Screenalfa(): Errore in Ult_Posizione\nsleep 200\nquit"),
              0)
        << r.errori.toStdString();
    EXPECT_FALSE(r.f.finestra->isVisible());
    // The window is closed and ChiusuraFinestra is set, so the whole program ends, not just the
    // session.
    EXPECT_TRUE(r.f.stato.shell.ChiusuraFinestra);
}

TEST(Replay, TelnetBridgeToHeadOffice)
{
    // The last argument holds fixed columns: the address and its blanks, a one-letter switch, the
    // user, and the password. Here the switch is S, and the written stream shows telnet followed
    // by the user and the password.
    RecordHost p = TestProfile(u"Sede", u"10.0.0.1", u"MARIO", true,
                                  u"192.168.5.9     Sutente    segreta   ");
    TestoInCampo(p, 5, u"pro7/phone");
    TestoInCampo(p, 6, u"01");
    const std::vector<RecordHost> profili{p};
    // The readings follow the bridge dialogue: two local prompts, the telnet banner with its login
    // prompt, the password prompt, the head office prompt, and the final screen.
    Replay r({kPrompt, kPrompt, "Trying 192.168.5.9...\r\nlogin: ", "Password: ", "[mario@sede ~]$ ",
              Bytes("<ESC>FZ<FS>")},
             &profili);
    EXPECT_EQ(r.runReplay("type Edit1 sshuser\ntype Edit2 sshpass\nclick Button1\n"
                       "wait ImageZudezeHost hidden\nquit"),
              0)
        << r.errori.toStdString();
    // The address goes out with its trailing blanks, while user and password go out trimmed. The
    // launch line uses the profile's MARIO padded to 20 columns, not the login typed in the
    // window.
    EXPECT_EQ(Readable(r.t->scritto),
              Readable("stty -echo\rtelnet 192.168.5.9     \rutente\rsegreta\r./vozodovev pro7/phone 01 MARIO" +
                       std::string(15, ' ') + " 91 030114 pro7/phone" + std::string(30, ' ') + " client=PHONE\r"));
    // The SSH login itself uses the credentials typed in the window.
    EXPECT_EQ(r.t->ultimoUtente, "sshuser");
    EXPECT_TRUE(r.f.w().Memo1->toPlainText().contains("Bridging su IP interno..."));
}

TEST(Replay, SshBridgeToHeadOffice)
{
    // With N in the switch column, the bridge uses ssh, sends no user, and answers only the
    // password prompt.
    RecordHost p = TestProfile(u"Sede", u"10.0.0.1", u"MARIO", true,
                                  u"192.168.5.9     N          segreta   ");
    TestoInCampo(p, 5, u"pro7/phone");
    TestoInCampo(p, 6, u"01");
    const std::vector<RecordHost> profili{p};
    Replay r({kPrompt, kPrompt, "mario@192.168.5.9's password: ", "[mario@sede ~]$ ", Bytes("<ESC>FZ<FS>")},
             &profili);
    EXPECT_EQ(r.runReplay("type Edit1 sshuser\ntype Edit2 sshpass\nclick Button1\nwait ImageZudezeHost hidden\nquit"),
              0)
            << r.errori.toStdString();
    // Only the part before the launch line is compared.
    EXPECT_EQ(Readable(r.t->scritto.substr(0, r.t->scritto.find("./vozodovev"))),
              Readable("stty -echo\rssh 192.168.5.9     \rsegreta\r"));
    EXPECT_TRUE(r.f.w().Memo1->toPlainText().contains("ssh 192.168.5.9     ..."));
}

TEST(Replay, UnexpectedAnswerWithoutMessage)
{
    Replay r({kPrompt, Bytes("solo testo<FS>")});
    // The address is set by hand because the connection is opened directly, without a login
    // through the window.
    r.f.stato.collegamento.IndirizzoHost = "127.0.0.1:2222";
    // With this flag set, the unexpected reply still ends the session, but no message is shown. No
    // script is run and the calls below are checked directly.
    r.f.stato.host.NoRispostaInattesa = true;
    ASSERT_TRUE(r.f.programma().Esegui_Connessione_Vetrina(false));
    // Only one prompt precedes the unexpected text, and the launch returns false.
    EXPECT_FALSE(r.f.programma().Esegui_Programma_Vetrina("pro7/phone pr=log", "01", "CLIENTE"));
    EXPECT_TRUE(r.f.interpreterState().SessioneTerminata);
}

TEST(Replay, ListOfArticles)
{
    const std::string lista =
            Bytes("<ESC>ZGA<ESC>F!Elenco articoli<LF>A00001+IMGART01|Penna a sfera blu|PZ|1,20|||1<LF>"
                  "A00017|Cartella|PZ|2,80|||17<LF><ESC>ZR<ESC>?<FS>");
    struct FileCase {
        const char* actionBar;
        std::string attese;
    };
    // Picking an item sends its code, its description followed by a blank, and its record number,
    // joined by tabs. The part after + in A00001+IMGART01 is not sent. The page buttons send 0x1C
    // followed by a letter, as in the key request.
    const FileCase casi[] = {
        {"pick ListView1 1", "\fA00017\tCartella \t17\f"},
        {"pick ListView1 0", "\fA00001\tPenna a sfera blu \t1\f"},
        {"click ButtonSeguenti", "\x1cQ"},
        {"click ButtonIndietro", "\x1cI"},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.actionBar);
        Replay r({kPrompt, kPrompt, lista, Bytes("<ESC>Z9<ESC>FZ<FS>")});
        EXPECT_EQ(r.runReplay(QStringLiteral("type Edit1 demo\nclick Button1\nwait ListView1 visible\n"
                                          "wait EditReadKbd editable\nwait PanelVetrina hidden 0\n%1\n"
                                          "wait ImageZudezeHost hidden\nquit")
                               .arg(QString::fromUtf8(caso.actionBar))),
                  0)
            << r.errori.toStdString();
        EXPECT_EQ(Readable(r.answers()), Readable(caso.attese));
        // The model is checked after every case, since the list is filled before any action.
        const HostListModel* modello = hostListModel(r.f.w().ListView1);
        ASSERT_EQ(modello->size(), 2);
        EXPECT_EQ(modello->item(0).text, "Penna a sfera blu (A00001)");
        // The price 2,80 is padded to 10 columns (4 characters plus 6 blanks) before the record
        // number.
        EXPECT_EQ(modello->item(1).detail, "2,80      (Rec.17)");
    }
}

TEST(Replay, ShowcaseProgram)
{
    Replay r({kPrompt, kPrompt, Bytes("<ESC>ZS<ESC>FZ<FS>")});
    r.f.stato.collegamento.IndirizzoHost = "127.0.0.1:2222";
    ASSERT_TRUE(r.f.programma().Esegui_Connessione_Vetrina(true));
    // A second open while one is live returns false.
    EXPECT_FALSE(r.f.programma().Esegui_Connessione_Vetrina(true));  // already open
    EXPECT_TRUE(r.f.programma().Esegui_Programma_Vetrina("pro7/phone pr=reg", "01", "CLIENTE"));
    // This launch carries no padding. The profile part is appended after client=PHONE, and the
    // code differs from the demo's 91.
    EXPECT_EQ(r.t->scritto,
              "stty -echo\r./vozodovev pro7/phone 01 CLIENTE 92 030114 pro7/phone client=PHONE pr=reg\r");
    EXPECT_TRUE(r.f.w().PanelVetrina->isVisible());
    // The connection is still open after the program ends, because closing it is left to the
    // caller.
    EXPECT_TRUE(r.f.programma().Connected());  // the caller closes it
}

// Enter over a host list is no choice: it sends the search typed so far and
// nothing when there is none; the list keeps waiting for a tap. A list that
// can be searched takes the keyboard in its search line.
TEST(Replay, EnterOverAList)
{
    const std::string codici = Bytes("<ESC>ZGT<ESC>F!Pagamenti<LF>01|Contanti|<LF>02|Bonifico|<LF><ESC>ZR<ESC>?<FS>");
    const std::string articoli =
        Bytes("<ESC>ZGA<ESC>F!Elenco articoli<LF>A00017|Cartella|PZ|2,80|||17<LF><ESC>ZR<ESC>?<FS>");
    struct FileCase {
        const char* nome;
        std::string lista;
        const char* actionBar;
        std::string attese;
    };
    // A list without a record column sends 0 as the record number, and the code 02 is padded with
    // two blanks. A search sends the typed text, an empty description and -999. A blank search
    // sends nothing, so the button pressed after it produces the only reply.
    const FileCase casi[] = {
        {"a list without a search line", codici,
         "key EditReadKbd Return\nsleep 300\nwait EditReadKbd editable 1\npick ListView1 1",
         "\f02  \tBonifico \t0\f"},
        {"a blank search", articoli,
         "wait EditCerca focused\nkey EditCerca Return\nsleep 300\nwait EditReadKbd editable 1\n"
         "click ButtonSeguenti",
         "\x1cQ"},
        {"a search", articoli, "wait EditCerca focused\ntype EditCerca PENNA\nkey EditCerca Return",
         "\fPENNA\t\t-999\f"},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Replay r({kPrompt, kPrompt, caso.lista, Bytes("<ESC>Z9<ESC>FZ<FS>")});
        EXPECT_EQ(r.runReplay(QStringLiteral("type Edit1 demo\nclick Button1\nwait ListView1 visible\n"
                                          "wait EditReadKbd editable\n%1\nwait ImageZudezeHost hidden\nquit")
                               .arg(QString::fromUtf8(caso.actionBar))),
                  0)
            << r.errori.toStdString();
        EXPECT_EQ(Readable(r.answers()), Readable(caso.attese));
    }
}

// A saved memo goes back one line per memo line, empty lines included, and
// an empty memo sends no line at all.
TEST(Replay, MemoLines)
{
    struct FileCase {
        const char* nome;
        std::string righe;
        std::string attese;
    };
    const FileCase casi[] = {
        {"empty first and middle lines", Bytes("<LF>x<LF><LF>y<LF>"), "\f\f\rx\r\ry\r\f"},
        {"no lines", "", "\f\f\f"},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // The memo text sits between its opening and closing codes, and the prompt asks about it.
        // The final reading ends the program after the reply.
        Replay r({kPrompt, kPrompt, Bytes("<ESC>F!") + caso.righe + Bytes("<ESC>FU<ESC>?Snota<FS>"),
                  Bytes("<ESC>FZ<FS>")});
        EXPECT_EQ(r.runReplay("type Edit1 demo\nclick Button1\nwait ButtonSi visible\nclick ButtonSi\n"
                           "wait ImageZudezeHost hidden\nquit"),
                  0)
            << r.errori.toStdString();
        // Each memo line comes back followed by a carriage return, between the opening and closing
        // form feeds. An empty line gives a lone carriage return.
        EXPECT_EQ(Readable(r.answers()), Readable(caso.attese));
    }
}

// The 0x1C that closes an ESC F S argument is no end of the screen: a read
// that stops right after it leaves the screen to the next read.
TEST(Replay, AnswerSplitAfterAnArgument)
{
    Replay r({kPrompt, kPrompt, Bytes("<ESC>FV<SO>Codice @<SO><F10> Fine<SO><ESC><ESC>FSstampa<FS>"),
              Bytes("<ESC>FP001ABC<ESC>?ABC<FS>"), Bytes("<ESC>FZ<FS>")});
    // continuazioni makes the transport split its readings in the way the comment above describes.
    r.t->continuazioni = {3};
    EXPECT_EQ(r.runReplay("type Edit1 demo\nclick Button1\nwait EditCampo1 editable\nclick BtnConferma\n"
                       "wait ImageZudezeHost hidden\nquit"),
              0)
        << r.errori.toStdString();
    EXPECT_EQ(Readable(r.answers()), Readable("\fD\f"));
    // The log must not record the split reading as an unexpected reply.
    EXPECT_FALSE(r.f.w().Memo1->toPlainText().contains("Unexpected reply"));
}

// Only "demo" itself is the demonstration: a real account named DEMO reaches
// the configured host.
TEST(Replay, OnlyDemoAndDemonstration)
{
    RecordHost p = TestProfile(u"Sede", u"10.0.0.1", u"MARIO", true);
    TestoInCampo(p, 5, u"pro7/phone");
    TestoInCampo(p, 6, u"01");
    const std::vector<RecordHost> profili{p};
    // No bridge string is given, so the profile connects straight to its host.
    Replay r({kPrompt, kPrompt, Bytes("<ESC>FZ<FS>")}, &profili);
    EXPECT_EQ(r.runReplay("type Edit1 DEMO\ntype Edit2 segreta\nclick Button1\nwait ImageZudezeHost hidden\nquit"), 0)
        << r.errori.toStdString();
    EXPECT_EQ(r.t->ultimoHost, "10.0.0.1");
    // The typed DEMO goes to the transport as the user, while the launch line carries the
    // profile's MARIO.
    EXPECT_EQ(r.t->ultimoUtente, "DEMO");
    EXPECT_NE(r.t->scritto.find("./vozodovev pro7/phone 01 MARIO"), std::string::npos);
}

// A control character in a value of the launch line refuses the launch:
// nothing reaches the host, not even the connection.
TEST(Replay, ControlCharactersInProfile)
{
    // In case 0 the profile's name holds the control character. In case 1 the name is clean, and
    // the bridge string's user holds one.
    const std::u16string campi[] = {u"MA\u0015RIO", u"MARIO"};
    for (int caso = 0; caso < 2; ++caso) {
        SCOPED_TRACE(caso);
        RecordHost p = TestProfile(u"Sede", u"10.0.0.1", campi[caso], true,
                                      caso == 1 ? u"192.168.5.9     Sutente\u0002   segreta   " : u"");
        TestoInCampo(p, 5, u"pro7/phone");
        const std::vector<RecordHost> profili{p};
        Replay r({kPrompt, kPrompt, Bytes("<ESC>FZ<FS>")}, &profili);
        EXPECT_EQ(r.runReplay("type Edit1 sshuser\ntype Edit2 sshpass\nclick Button1\n"
                           "msg Caratteri di controllo non ammessi\nquit"),
                  0)
            << r.errori.toStdString();
        // The transport records no event at all, not even a connection attempt.
        EXPECT_TRUE(r.t->eventi.empty());
        EXPECT_EQ(r.t->scritto, "");
    }
}

// A host that cannot be reached and a refused login are told apart.
TEST(Replay, FailedConnectionMessages)
{
    struct FileCase {
        const char* nome;
        bool nonRaggiungibile;
        const char* messaggio;
    };
    const FileCase casi[] = {
        {"no answer", true, "Host non raggiungibile: 127.0.0.1:2222"},
        {"refused login", false, "Host, utente o password errati"},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.nome);
        // With no readings, nothing follows a failed connection. erroreConnessione makes the
        // connection fail, and nonRaggiungibile selects which of the two messages appears.
        Replay r({});
        r.t->erroreConnessione = "refused";
        r.t->nonRaggiungibile = caso.nonRaggiungibile;
        EXPECT_EQ(r.runReplay(QStringLiteral("type Edit1 demo\nclick Button1\nmsg %1\nquit")
                               .arg(QString::fromUtf8(caso.messaggio))),
                  0)
            << r.errori.toStdString();
        EXPECT_FALSE(r.f.programma().Connected());
    }
}

// A shell that never shows its prompt can be left: the logout, confirmed,
// ends the wait and the session, connection included.
TEST(Replay, LogoutWhileWaitingForPrompt)
{
    // The only reading is a banner with no prompt, so the shell stays waiting.
    Replay r({"Last login: yesterday\r\n"});
    EXPECT_EQ(r.runReplay("type Edit1 demo\nclick Button1\nwait BtnLogout visible\nsleep 300\nclick BtnLogout\n"
                       "wait ButtonSi visible\nclick ButtonSi\nmsg Attesa dell'host interrotta: sessione chiusa\n"
                       "wait ImageZudezeHost hidden\nquit"),
              0)
        << r.errori.toStdString();
    EXPECT_FALSE(r.f.programma().Connected());
    EXPECT_FALSE(r.t->Connected());
    // No stty was written, because the prompt it waits for never arrived.
    EXPECT_EQ(r.t->scritto, "");
}

// An unexpected reply of megabytes: the message shows its beginning, the log
// its size; the session and its connection end.
TEST(Replay, HugeUnexpectedAnswer)
{
    // 2 << 20 is 2,097,152 x characters. Adding CRLF and the 17-byte prompt gives 2,097,171 bytes,
    // the size the log must report.
    const std::string enorme = std::string(2 << 20, 'x') + "\r\n" + kPrompt;
    // The measurement starts before the Replay is built, so its setup is counted too.
    const long prima = MemoryPeakFromHere();
    Replay r({kPrompt, kPrompt, enorme});
    EXPECT_EQ(
            r.runReplay(QStringLiteral("type Edit1 demo\nclick Button1\nmsg Risposta inattesa dall'Host: \"%1\u2026\"\n"
                                       "wait ImageZudezeHost hidden\nquit")
                                .arg(QString(300, QLatin1Char('x')))),
            0)
            << r.errori.toStdString();
    // The limit is 200 × 1024 kB, which is 200 MiB, against a reply of about 2 MiB.
    EXPECT_LT(MemoryPeak() - prima, 200L * 1024);  // kilobytes
    EXPECT_TRUE(r.f.w().Memo1->toPlainText().contains(QStringLiteral("Unexpected reply of %1 bytes")
                                                          .arg(enorme.size())));
    EXPECT_FALSE(r.t->Connected());
}

}  // namespace
