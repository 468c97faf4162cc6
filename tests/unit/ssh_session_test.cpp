// The shell session over a scripted transport: reply framing, log lines,
// opening failures, dropped connections.
#include "hostlink/ssh_session.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "hostlink/host_address.h"
#include "support/fake_transport.h"

namespace {

// The bench wires a scripted transport to a session through an environment whose first callback
// appends to log, second to messaggi and third discards its text, while the fourth reports
// continua, so a test can end a wait by clearing that flag. Members are built in declaration
// order, so t and a exist before hostSession is constructed from them.
struct TestBench {
    FakeTransport t;
    std::vector<std::string> log;
    std::vector<std::string> messaggi;
    bool continua = true;
    HostLinkEnvironment a{
        [this](const std::string& r) { log.push_back(r); },
        [this](const std::string& m) { messaggi.push_back(m); },
        [](const std::string&) {},
        [this] { return continua; },
        {},
    };
    // The session hands this path to the transport as its key file, as OpenSucceeds checks through
    // ultimoFileChiavi.
    SshSession hostSession{t, "/data/known_hosts", a};
};

TEST(Answer, AnswerEndReadReadByRead)
{
    struct FileCase {
        const char* nome;
        int modo;
        const char* prompt;
        std::vector<std::string> letture;
        // Number of reads the session reports in its closing log line, counting empty reads too.
        int contaAttesa;
    };
    // Mode 1 ends only when the data ends with the prompt text: "[z@h ~]$" lacks the final blank,
    // so a second read of " " is needed and the count is 2. Mode 2 ends at a trailing 0x1C or at
    // the shell prompt. In "a\x1c" "b" the mark is not last, so another read ending in 0x1C is
    // awaited.
    const FileCase casi[] = {
        {"prompt split across reads", 1, "]$ ", {"ls\r\nfile\r\n[z@h ~]", "$ "}, 2},
        {"prompt without its final blank waits", 1, "]$ ", {"[z@h ~]$", " "}, 2},
        {"empty reads are counted", 1, "]$ ", {"", "", "[z@h ~]$ "}, 3},
        {"reply shorter than the prompt", 1, "]$ ", {"$ ", "]$ "}, 2},
        {"password question with d: prompt", 1, "d: ", {"[z@h ~]$ ", "Password: "}, 2},
        {"login question with n: prompt", 1, "n: ", {"host login: "}, 1},
        {"mode 2 ends at 0x1C", 2, "]$ ", {"screen", "\x1b[H text\x1c"}, 2},
        {"mode 2 ends at the shell prompt", 2, "]$ ", {"bye\r\n[z@h ~]$ "}, 1},
        {"text after the mark waits for another mark", 2, "]$ ", {"a\x1c" "b", "\x1c"}, 2},
        {"a lone 0x1C", 2, "]$ ", {"\x1c"}, 1},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.nome);
        TestBench b;
        // letture is the queue of pending reads. It must be empty afterwards, so every scripted
        // read was consumed and none was left over.
        b.t.letture.assign(caso.letture.begin(), caso.letture.end());
        const std::string risposta = b.hostSession.Ricevi_dati_da_host(ReceiveMode(caso.modo), caso.prompt);
        std::string atteso;
        // The reply is expected to be the plain concatenation of all reads, escape sequences and
        // the 0x1C mark included.
        for (const std::string& l : caso.letture)
            atteso += l;
        EXPECT_EQ(risposta, atteso);
        EXPECT_TRUE(b.t.letture.empty());
        EXPECT_TRUE(b.hostSession.RispostaCompleta());
        EXPECT_FALSE(b.hostSession.LetturaInCorso());
        ASSERT_EQ(b.log.size(), 2u);
        EXPECT_EQ(b.log[0], "Attesa dati da host:");
        // The count is written after fixed spacing, so the expected text is built with the same
        // four blanks.
        EXPECT_EQ(b.log[1], "buffer completo (conta=    " + std::to_string(caso.contaAttesa) + ")");
    }
}

TEST(Answer, ADroppedConnectionEndsTheWaitWithAnError)
{
    TestBench b;
    // A successful open returns 1, and every failure case below returns 0.
    ASSERT_EQ(b.hostSession.ricssh_connetti("127.0.0.1:2222", "zudeze", "zudeze"), 1);
    b.t.letture = {"partial"};
    // The transport drops the link once its reads run out, so after "partial" the wait finds the
    // connection gone instead of an end mark.
    b.t.cadeQuandoFinisconoLetture = true;
    // Clearing here leaves only the wait's own lines, so back() is the disconnect line.
    b.log.clear();
    EXPECT_THROW(b.hostSession.Ricevi_dati_da_host(ReceiveMode::ScreenEnd), ConnectionLostError);
    // Unlike a completed reply, a lost connection leaves the read marked as still in progress.
    EXPECT_TRUE(b.hostSession.LetturaInCorso());
    EXPECT_FALSE(b.t.Connected());
    EXPECT_EQ(b.log.back(), "SSH connection to server: \"127.0.0.1\" port: 2222 disconnected.");
}

TEST(Answer, ClosingTheWindowAbandonsTheWait)
{
    TestBench b;
    b.hostSession.ricssh_connetti("h", "u", "p");
    // With the fourth callback now false, the wait throws instead of returning a reply.
    b.continua = false;
    EXPECT_THROW(b.hostSession.Ricevi_dati_da_host(ReceiveMode::Prompt), WaitAbandonedError);
}

// A reply still awaited past the threshold is told once, and its end too,
// however the wait ends; a reply in time is told nothing.
TEST(Answer, ALongWaitIsToldItsStartAndEnd)
{
    struct Case {
        const char* name;
        std::vector<std::string> letture;
        std::chrono::milliseconds soglia;
        bool abbandona;
        // Each call of AttesaLunga is recorded: true when a long wait is first reported, false
        // when it ends.
        std::vector<bool> detto;
    };
    // A threshold of one hour is never reached, so nothing is told. A zero threshold reports the
    // start and then the end exactly once, and the end is still reported when the wait is
    // abandoned.
    const Case cases[] = {
        {"in time", {"", "[z@h ~]$ "}, std::chrono::hours(1), false, {}},
        {"past the threshold", {"", "", "[z@h ~]$ "}, std::chrono::milliseconds(0), false, {true, false}},
        {"abandoned", {"", ""}, std::chrono::milliseconds(0), true, {true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBench b;
        std::vector<bool> detto;
        b.a.AttesaLunga = [&detto](bool inizia) { detto.push_back(inizia); };
        b.a.sogliaAttesaLunga = c.soglia;
        b.t.letture = {c.letture.begin(), c.letture.end()};
        b.continua = !c.abbandona;
        if (c.abbandona)
            EXPECT_THROW(b.hostSession.Ricevi_dati_da_host(ReceiveMode::Prompt), WaitAbandonedError);
        else
            EXPECT_EQ(b.hostSession.Ricevi_dati_da_host(ReceiveMode::Prompt), "[z@h ~]$ ");
        EXPECT_EQ(detto, c.detto);
    }
}

TEST(ShellCommand, LineClosedByItsTerminator)
{
    TestBench b;
    // The default terminator is '\r', and an empty command writes only its terminator.
    b.hostSession.InviaComando("stty -echo");
    b.hostSession.InviaComando("");
    b.hostSession.InviaComando("", '\x1b');
    b.hostSession.InviaComando("D", '\f');
    // The literal is split after "\x1b" because a hex escape takes every following hex digit, so
    // "\x1bD" would be read as one escape.
    EXPECT_EQ(b.t.scritto, "stty -echo\r\r\x1b" "D\f");
}

TEST(Connection, OpenSucceeds)
{
    TestBench b;
    // Blanks are trimmed from the address and the user name but not from the password.
    EXPECT_EQ(b.hostSession.ricssh_connetti(" 127.0.0.1:2222 ", " zudeze ", "zudeze "), 1);
    EXPECT_EQ(b.t.ultimoHost, "127.0.0.1");
    EXPECT_EQ(b.t.ultimaPorta, 2222);
    EXPECT_EQ(b.t.ultimoUtente, "zudeze");
    EXPECT_EQ(b.t.ultimaPassword, "zudeze ");  // blanks may belong to a password
    EXPECT_EQ(b.t.ultimoFileChiavi, "/data/known_hosts");
    // The opening order is connect, then the shell, then SFTP.
    EXPECT_EQ(b.t.eventi, (std::vector<std::string>{"connect", "shell ric", "sftp"}));
    EXPECT_EQ(b.hostSession.SftpAttivo, SftpState::Active);
    EXPECT_EQ(b.log, (std::vector<std::string>{"SSH connection to server: \"127.0.0.1\" port: 2222 established.",
                                               "Command shell opened.", "SFTP connection initialized."}));
    EXPECT_TRUE(b.messaggi.empty());

    b.log.clear();
    b.hostSession.DisconnectAll();
    EXPECT_EQ(b.log, (std::vector<std::string>{"Command shell closed.",
                                               "SSH connection to server: \"127.0.0.1\" port: 2222 disconnected."}));
    b.log.clear();
    // A second DisconnectAll on a closed session writes no log line.
    b.hostSession.DisconnectAll();  // harmless when already closed
    EXPECT_TRUE(b.log.empty());
}

TEST(Connection, Failures)
{
    struct FileCase {
        const char* nome;
        // Captureless lambdas convert to this function pointer, so each case can set up its own
        // transport failure.
        void (*prepara)(FakeTransport&);
        std::vector<std::string> log;
        std::vector<std::string> messaggi;
        ConnectOutcome esito;
    };
    const FileCase casi[] = {
        {"wrong password", [](FakeTransport& t) { t.erroreConnessione = "Access denied"; },
         {"Error on establishing SSH connection to 10.0.0.1:22 : Access denied"}, {}, ConnectOutcome::AccessDenied},
        {"no answer",
         [](FakeTransport& t) {
             t.erroreConnessione = "Connection refused";
             // This flag alone separates Unreachable from AccessDenied; both cases produce the
             // same kind of log line.
             t.nonRaggiungibile = true;
         },
         {"Error on establishing SSH connection to 10.0.0.1:22 : Connection refused"}, {},
         ConnectOutcome::Unreachable},
        {"shell refused", [](FakeTransport& t) { t.erroreShell = "Channel request shell failed"; },
         {"SSH connection to server: \"10.0.0.1\" port: 22 established.",
          "Error on opening command shell: Channel request shell failed",
          "SSH connection to server: \"10.0.0.1\" port: 22 disconnected."},
         {"Errore in apertura shell"}, ConnectOutcome::ChannelError},
        {"no SFTP subsystem", [](FakeTransport& t) { t.erroreSftp = "subsystem request failed"; },
         {"SSH connection to server: \"10.0.0.1\" port: 22 established.", "Command shell opened.",
          "Error on establishing SFTP connection: subsystem request failed", "Command shell closed.",
          "SSH connection to server: \"10.0.0.1\" port: 22 disconnected."},
         {"Errore sulla connessione SFTP"}, ConnectOutcome::ChannelError},
        {"changed host key", [](FakeTransport& t) { t.chiaveCambiata = true; },
         {"Host key of 10.0.0.1 has changed: connection refused"},
         {"ATTENZIONE: la chiave di sicurezza del server e' cambiata. Connessione rifiutata."},
         ConnectOutcome::KeyRefused},
        {"host key not stored", [](FakeTransport& t) { t.chiaveNonMemorizzata = true; },
         {"Host key not stored, connection refused: known_hosts not written"},
         {"Impossibile memorizzare la chiave di sicurezza del server: la cartella dei dati non e' scrivibile. "
          "Connessione rifiutata."},
         ConnectOutcome::KeyRefused},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.nome);
        TestBench b;
        caso.prepara(b.t);
        // With no port given the session uses 22, as the expected log lines show.
        EXPECT_EQ(b.hostSession.ricssh_connetti("10.0.0.1", "u", "p"), 0);
        EXPECT_EQ(b.log, caso.log);
        EXPECT_EQ(b.messaggi, caso.messaggi);
        EXPECT_EQ(b.hostSession.LastOutcome(), caso.esito);
        // KeyRefused() is true exactly when the outcome is KeyRefused.
        EXPECT_EQ(b.hostSession.KeyRefused(), caso.esito == ConnectOutcome::KeyRefused);
        // Every failure leaves neither the connection, the shell nor SFTP open.
        EXPECT_FALSE(b.t.Connected());
        EXPECT_FALSE(b.t.ShellOpen());
        EXPECT_EQ(b.hostSession.SftpAttivo, SftpState::Closed);
    }
}

// Connecting again with the values of the open connection keeps it, with
// its shell; other values drop it first.
TEST(Connection, SameValuesKeepTheConnection)
{
    TestBench b;
    ASSERT_EQ(b.hostSession.ricssh_connetti("10.0.0.1", "u", "p"), 1);
    ASSERT_EQ(b.hostSession.ricssh_connetti("10.0.0.1", "u", "p"), 1);
    // Repeating the same host, user and password only adds another "sftp" event, with no new
    // connect or shell.
    EXPECT_EQ(b.t.eventi, (std::vector<std::string>{"connect", "shell ric", "sftp", "sftp"}));
    EXPECT_TRUE(b.t.ShellOpen());
    // Changing only the password is enough to disconnect and open everything again.
    ASSERT_EQ(b.hostSession.ricssh_connetti("10.0.0.1", "u", "altra"), 1);
    EXPECT_EQ(b.t.eventi, (std::vector<std::string>{"connect", "shell ric", "sftp", "sftp", "disconnect", "connect",
                                                    "shell ric", "sftp"}));
}

// A reply that never ends may not grow without bound: past the limit the
// session is closed and the buffer let go.
TEST(Answer, AnEndlessAnswerHasALimit)
{
    TestBench b;
    ASSERT_EQ(b.hostSession.ricssh_connetti("10.0.0.1", "u", "p"), 1);
    const std::string mega(1024 * 1024, 'x');
    // That many 1 MiB chunks always add up to more than kMaxRisposta, so the limit is crossed
    // before the final 0x1C read.
    b.t.letture.assign(kMaxRisposta / mega.size() + 1, mega);
    b.t.letture.push_back("\x1c");
    EXPECT_THROW(b.hostSession.Ricevi_dati_da_host(ReceiveMode::ScreenEnd), AnswerTooLongError);
    EXPECT_FALSE(b.t.Connected());
    // The unread end mark proves that reading stopped as soon as the limit was exceeded.
    EXPECT_EQ(b.t.letture.size(), 1u);  // the end mark was never waited for
    EXPECT_NE(std::find(b.log.begin(), b.log.end(),
                        "Reply of " + std::to_string(kMaxRisposta + mega.size()) +
                            " bytes without an end: session closed"),
              b.log.end());
}

TEST(Address, HostAndPort)
{
    struct FileCase {
        const char* testo;
        bool valido;
        const char* host;
        int porta;
    };
    // Ports must be digits only and in 1..65535, and 22 is used when none is given. A bracketed
    // host may carry a port, while a bare "::1" is taken whole as the host. An empty or blank host
    // is refused, and blanks around the whole text are trimmed.
    const FileCase casi[] = {
        {"127.0.0.1:2222", true, "127.0.0.1", 2222},  {"server.example", true, "server.example", 22},
        {"  10.0.0.1  ", true, "10.0.0.1", 22},       {"[::1]:2200", true, "::1", 2200},
        {"[fe80::1]", true, "fe80::1", 22},           {"::1", true, "::1", 22},
        {"host:", false, "", 0},                      {"host:0", false, "", 0},
        {"host:65536", false, "", 0},                 {"host:22x", false, "", 0},
        {":22", false, "", 0},                        {"", false, "", 0},
        {"[::1]x", false, "", 0},                     {"[]:22", false, "", 0},
        {"[ ]", false, "", 0},                        {"[ ]:22", false, "", 0},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.testo);
        const std::optional<HostAddress> r = SplitAddress(caso.testo);
        // ASSERT stops the case before the fields of an empty optional are read.
        ASSERT_EQ(r.has_value(), caso.valido);
        if (r) {
            EXPECT_EQ(r->host, caso.host);
            EXPECT_EQ(r->porta, caso.porta);
        }
    }
}

}  // namespace
