// The libssh transport against the demo host's sshd: login, the host key
// trusted on first use, the shell, SFTP transfers, and connections that end
// under a reader.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <thread>
#include <utility>

#include "e2e/demo_host.h"
#include "hostlink/libssh_transport.h"
#include "hostlink/transport_loader.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr const char* kAccount = "zudeze";
constexpr std::string_view kPrompt = "]$ ";

fs::path HostHome()
{
    const passwd* account = ::getpwnam(kAccount);
    return account != nullptr ? fs::path(account->pw_dir) : fs::path("/home") / kAccount;
}

std::string RandomBytes(std::size_t quanti)
{
    std::mt19937 caso(std::random_device{}());
    std::string dati(quanti, '\0');
    for (char& c : dati)
        c = static_cast<char>(caso());
    return dati;
}

// A host path under the catalogue folder that no other test run uses.
std::string UniqueHostPath(const std::string& tag)
{
    return "web/vetrina-app/transport-" + tag + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(std::random_device{}()) + ".bin";
}

// Removes a file the test created in the host account, whatever the outcome.
struct HostFileCleanup {
    fs::path percorso;
    ~HostFileCleanup()
    {
        std::error_code ignorato;
        fs::remove(percorso, ignorato);
    }
};

class LibsshTransportTest : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_DEMO_HOST(); }

    void Connect(int porta = kDemoHostPort, Compression compressione = Compression::Off)
    {
        t.OpenConnection("127.0.0.1", porta, kAccount, kAccount, dir.File("known_hosts"), compressione);
    }

    // Shell reads of 200 ms until `finito` holds for all that arrived; gives
    // up after a generous while so that a broken shell cannot hang the run.
    std::string ReadUntil(const std::function<bool(const std::string&)>& finito)
    {
        std::string letto;
        const auto limite = std::chrono::steady_clock::now() + 20s;
        while (!finito(letto) && std::chrono::steady_clock::now() < limite)
            letto += t.ReadShell(200);
        return letto;
    }
    std::string ReadToPrompt()
    {
        return ReadUntil([](const std::string& s) { return s.ends_with(kPrompt); });
    }

    void OpenShellAtPrompt()
    {
        Connect();
        t.OpenShell("ric");
        const std::string benvenuto = ReadToPrompt();
        ASSERT_TRUE(benvenuto.ends_with(kPrompt)) << benvenuto;
    }

    // The sshd process that serves this connection: the parent of its shell.
    pid_t SshdProcess()
    {
        t.WriteShell("echo PID=$PPID\r");
        const std::string risposta = ReadToPrompt();
        std::smatch trovato;
        if (!std::regex_search(risposta, trovato, std::regex("PID=([0-9]+)\r\n"))) {
            ADD_FAILURE() << "no pid in: " << risposta;
            return 0;
        }
        return static_cast<pid_t>(std::stol(trovato[1]));
    }

    // Reads until the transport reports the end; a bounded number of reads.
    void ExpectReadsEndInInterruption()
    {
        for (int i = 0; i < 100; ++i) {
            try {
                t.ReadShell(200);
            } catch (const ConnectionLostError& e) {
                EXPECT_STRNE(e.what(), "");
                return;
            }
        }
        ADD_FAILURE() << "the shell reads never reported the end";
    }

    ScratchDir dir;
    LibsshTransport t;
};

TEST(LibsshTransportOffline, WithoutAConnectionClosingIsHarmlessAndUsingThrows)
{
    LibsshTransport t;
    EXPECT_FALSE(t.Connected());
    EXPECT_FALSE(t.ShellOpen());
    EXPECT_NO_THROW(t.CloseFile());
    EXPECT_NO_THROW(t.CloseSftp());
    EXPECT_NO_THROW(t.CloseShell());
    EXPECT_NO_THROW(t.Disconnect());

    std::istringstream origine("x");
    std::ostringstream destinazione;
    const struct {
        const char* operazione;
        std::function<void()> esegui;
    } usi[] = {
        {"ApriShell", [&] { t.OpenShell("ric"); }},
        {"ScriviShell", [&] { t.WriteShell("ls\r"); }},
        {"LeggiShell", [&] { t.ReadShell(0); }},
        {"InizializzaSftp", [&] { t.InitSftp(); }},
        {"ApriFile", [&] { t.OpenFile(".bashrc"); }},
        {"DataModificaFile", [&] { t.FileModificationTime(); }},
        {"Scarica", [&] { t.Download(".bashrc", destinazione); }},
        {"Carica", [&] { t.Load(origine, "x"); }},
    };
    for (const auto& uso : usi) {
        SCOPED_TRACE(uso.operazione);
        EXPECT_THROW(uso.esegui(), SshError);
    }
}

TEST_F(LibsshTransportTest, ShellRunsACommandUnderTheTerminalTypeAsked)
{
    OpenShellAtPrompt();
    EXPECT_TRUE(t.Connected());
    EXPECT_TRUE(t.ShellOpen());
    t.WriteShell("echo hello $TERM\r");
    const std::string risposta = ReadUntil([](const std::string& s) {
        return s.find("hello ric\r\n") != std::string::npos && s.ends_with(kPrompt);
    });
    EXPECT_NE(risposta.find("hello ric\r\n"), std::string::npos) << risposta;
    EXPECT_TRUE(risposta.ends_with(kPrompt)) << risposta;
}

// Each connection's socket is closed with it: a program that connects for
// every request keeps no socket of the ones before (the host would count
// them as sessions still open).
TEST_F(LibsshTransportTest, DisconnectingClosesTheSocket)
{
    const auto aperti = [] {
        int n = 0;
        for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator("/proc/self/fd"))
            ++n;
        return n;
    };
    const int prima = aperti();
    for (int i = 0; i < 3; ++i) {
        Connect();
        EXPECT_GT(aperti(), prima);
        t.Disconnect();
        EXPECT_EQ(aperti(), prima) << "after connection " << i + 1;
    }
}

TEST_F(LibsshTransportTest, RefusedLoginLeavesNothingOpen)
{
    const struct {
        const char* caso;
        int porta;
        const char* password;
    } casi[] = {
        {"wrong password", kDemoHostPort, "not-the-password"},
        {"nothing listening", 1, kAccount},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        try {
            t.OpenConnection("127.0.0.1", caso.porta, kAccount, caso.password,
                             dir.File("known_hosts"), Compression::Off);
            ADD_FAILURE() << "connected";
        } catch (const ChangedKeyError& e) {
            ADD_FAILURE() << "taken for a changed key: " << e.what();
        } catch (const HostUnreachableError& e) {
            // Only the port where nothing listens counts as out of reach.
            EXPECT_EQ(caso.porta, 1) << e.what();
        } catch (const SshError& e) {
            EXPECT_EQ(caso.porta, kDemoHostPort) << e.what();
            EXPECT_STRNE(e.what(), "");
        }
        EXPECT_FALSE(t.Connected());
    }
    // The same transport connects normally afterwards.
    Connect();
    EXPECT_TRUE(t.Connected());
}

TEST_F(LibsshTransportTest, FirstConnectionStoresTheHostKeyAndLaterOnesUseIt)
{
    // The data folder may not exist yet, and its name is taken literally.
    const std::string chiavi = (dir.Path() / "dati al 100%" / "chiavi" / "known_hosts").string();
    t.OpenConnection("127.0.0.1", kDemoHostPort, kAccount, kAccount, chiavi, Compression::Off);
    EXPECT_TRUE(t.Connected());
    t.Disconnect();
    EXPECT_FALSE(t.Connected());

    const std::string memorizzate = ReadBytes(chiavi);
    EXPECT_TRUE(memorizzate.starts_with("[127.0.0.1]:2222 ")) << memorizzate;
    EXPECT_EQ(std::count(memorizzate.begin(), memorizzate.end(), '\n'), 1) << memorizzate;

    t.OpenConnection("127.0.0.1", kDemoHostPort, kAccount, kAccount, chiavi, Compression::Off);
    EXPECT_TRUE(t.Connected());
    EXPECT_EQ(ReadBytes(chiavi), memorizzate);
}

TEST_F(LibsshTransportTest, AnotherStoredKeyRefusesTheHostAndStaysAsItWas)
{
    // The same key type as the host's, and a type the host does not have.
    for (const std::string tipo : {"ed25519", "ecdsa"}) {
        SCOPED_TRACE(tipo);
        const std::string altra = dir.File("other_" + tipo);
        const CommandResult generata = RunCommand("ssh-keygen -q -t " + tipo + " -N '' -f " + altra);
        ASSERT_EQ(generata.status, 0) << generata.output;
        std::istringstream pubblica(ReadBytes(altra + ".pub"));
        std::string algoritmo, base64;
        pubblica >> algoritmo >> base64;
        const std::string chiavi = dir.File("known_hosts_" + tipo);
        const std::string riga = "[127.0.0.1]:2222 " + algoritmo + " " + base64 + "\n";
        WriteBytes(chiavi, riga);

        EXPECT_THROW(t.OpenConnection("127.0.0.1", kDemoHostPort, kAccount, kAccount,
                                      chiavi, Compression::Off), ChangedKeyError);
        EXPECT_FALSE(t.Connected());
        EXPECT_EQ(ReadBytes(chiavi), riga);
    }
}

TEST_F(LibsshTransportTest, UploadAndDownloadKeepEveryByte)
{
    Connect();
    t.InitSftp();
    const std::string nome = UniqueHostPath("bytes");
    const HostFileCleanup pulizia{HostHome() / nome};
    // Around the transfer block (32 KiB) and the read-ahead (8 blocks);
    // each upload is shorter than the last, so it must truncate the file.
    for (const std::size_t dimensione : {300u * 1024, 8u * 32768 + 1, 32769u, 32768u, 1u, 0u}) {
        SCOPED_TRACE(dimensione);
        const std::string dati = RandomBytes(dimensione);
        std::istringstream origine(dati);
        t.Load(origine, nome);
        EXPECT_TRUE(ReadBytes(pulizia.percorso.string()) == dati) << "the host file differs";

        std::ostringstream scaricati;
        t.Download(nome, scaricati);
        EXPECT_EQ(scaricati.str().size(), dimensione);
        EXPECT_TRUE(scaricati.str() == dati) << "the download differs";
    }
}

TEST_F(LibsshTransportTest, OpenFileGivesItsModificationTime)
{
    Connect();
    t.InitSftp();
    const std::string nome = UniqueHostPath("date");
    const HostFileCleanup pulizia{HostHome() / nome};
    std::istringstream origine("listino");
    t.Load(origine, nome);

    ASSERT_TRUE(t.OpenFile(nome));
    const auto adesso = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    EXPECT_NEAR(static_cast<double>(t.FileModificationTime()), static_cast<double>(adesso.count()), 120'000.0);

    const std::chrono::sys_seconds fissata(1'614'834'367s);
    fs::last_write_time(pulizia.percorso, std::chrono::file_clock::from_sys(fissata));
    ASSERT_TRUE(t.OpenFile(nome));
    EXPECT_EQ(t.FileModificationTime(),
              std::chrono::duration_cast<std::chrono::milliseconds>(fissata.time_since_epoch()).count());

    // A missing file is the host's answer, not an error; the previous file
    // is closed all the same.
    EXPECT_FALSE(t.OpenFile("web/vetrina-app/transport-missing-" + std::to_string(::getpid())));
    EXPECT_THROW(t.FileModificationTime(), SshError);
    EXPECT_TRUE(t.Connected());
}

// The requests in flight together leave their handles' closings unanswered
// on the channel; libssh's own requests that follow, and the next requests
// in flight, still get their own answers.
TEST_F(LibsshTransportTest, RequestsInFlightAndSingleRequestsShareTheChannel)
{
    Connect();
    t.InitSftp();
    const std::string nome = UniqueHostPath("shared");
    const HostFileCleanup pulizia{HostHome() / nome};
    const std::string dati = RandomBytes(100000);
    std::istringstream origine(dati);
    t.Load(origine, nome);
    const std::string cartella = nome.substr(0, nome.rfind('/'));
    const std::string file = nome.substr(nome.rfind('/') + 1);
    const auto elencato = [&](const std::vector<HostFolderEntry>& voci) {
        return std::any_of(voci.begin(), voci.end(),
                           [&](const HostFolderEntry& v) { return v.nome == file && v.dimensione == dati.size(); });
    };
    const auto scaricaInsieme = [&] {
        std::ostringstream arrivati;
        t.DownloadStream(
                [&, dato = false]() mutable -> std::optional<FileToDownload> {
                    if (std::exchange(dato, true))
                        return std::nullopt;
                    return FileToDownload{nome, dati.size(), *t.ModificationTime(nome)};
                },
                [&](std::size_t) -> std::ostream& { return arrivati; }, [](std::size_t, const DownloadOutcome&) {});
        return arrivati.str();
    };

    for (int giro = 0; giro < 2; ++giro) {
        SCOPED_TRACE(giro);
        const auto elenchi = t.ListFolders({cartella, "."}, 100000);
        ASSERT_EQ(elenchi.size(), 2u);
        ASSERT_TRUE(elenchi[0]);
        EXPECT_TRUE(elencato(*elenchi[0]));
        ASSERT_TRUE(t.OpenFile(nome));  // libssh's own, right behind
        EXPECT_GT(t.FileModificationTime(), 0);
        EXPECT_TRUE(scaricaInsieme() == dati);
        std::ostringstream uno;
        t.Download(nome, uno);
        EXPECT_TRUE(uno.str() == dati);
        EXPECT_TRUE(scaricaInsieme() == dati);
        t.CloseFile();
        const auto voce = t.DescribeFile({nome});
        ASSERT_TRUE(voce.front());
        EXPECT_EQ(voce.front()->dimensione, dati.size());
    }
    EXPECT_TRUE(t.Connected());
}

TEST_F(LibsshTransportTest, FailedTransfersThrow)
{
    Connect();
    t.InitSftp();
    std::ostringstream destinazione;
    std::ostream rotto(nullptr);  // a stream that fails every write
    std::istringstream origine("x");
    const struct {
        const char* caso;
        std::function<void()> esegui;
    } casi[] = {
        {"download of a missing file", [&] { t.Download("web/vetrina-app/transport-missing", destinazione); }},
        {"download into a failing stream", [&] { t.Download(".bashrc", rotto); }},
        {"upload into a missing folder", [&] { t.Load(origine, "no-such-folder/transport.bin"); }},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        EXPECT_THROW(caso.esegui(), SshError);
        EXPECT_TRUE(t.Connected());
    }
}

TEST_F(LibsshTransportTest, HostWithoutSftpRefusesTheChannelButKeepsTheShell)
{
    constexpr int kPorta = 2231;
    const ExtraDemoHost host(kPorta, "--no-sftp");
    ASSERT_EQ(host.startup.status, 0) << host.startup.output;

    Connect(kPorta);
    EXPECT_THROW(t.InitSftp(), SshError);
    EXPECT_THROW(t.OpenFile(".bashrc"), SshError);
    EXPECT_TRUE(t.Connected());
    t.OpenShell("ric");
    EXPECT_TRUE(ReadToPrompt().ends_with(kPrompt));

    // Opened together, the shell comes all the same, and SFTP fails as alone.
    t.Disconnect();
    Connect(kPorta);
    t.OpenShellWithSftp("ric");
    EXPECT_TRUE(ReadToPrompt().ends_with(kPrompt));
    EXPECT_THROW(t.InitSftp(), SshError);
    EXPECT_TRUE(t.Connected());
}

// The shell and SFTP opened together: the shell answers as one opened alone,
// and InitSftp takes up the SFTP channel already greeted, whichever is used first.
TEST_F(LibsshTransportTest, ShellAndSftpOpenedTogether)
{
    const std::string nome = UniqueHostPath("together");
    const HostFileCleanup pulizia{HostHome() / nome};
    const std::string dati = RandomBytes(70000);
    for (const bool primaLaShell : {true, false}) {
        SCOPED_TRACE(primaLaShell);
        Connect();
        t.OpenShellWithSftp("ric");
        EXPECT_TRUE(t.ShellOpen());
        if (primaLaShell) {
            EXPECT_TRUE(ReadToPrompt().ends_with(kPrompt));
        }
        t.InitSftp();
        std::istringstream origine(dati);
        t.Load(origine, nome);
        std::ostringstream scaricati;
        t.Download(nome, scaricati);
        EXPECT_TRUE(scaricati.str() == dati);
        if (!primaLaShell) {
            EXPECT_TRUE(ReadToPrompt().ends_with(kPrompt));
        }
        t.WriteShell("echo insieme$((20+3))\n");
        EXPECT_NE(ReadUntil([](const std::string& s) {
                      return s.find("insieme23") != std::string::npos;
                  }).find("insieme23"),
                  std::string::npos);
        t.Disconnect();
    }
}

// The catalogue's text crosses the link compressed when the connection asks
// and the host offers it; otherwise byte for byte. Either way it lands whole.
TEST_F(LibsshTransportTest, CompressionAskedIsUsedWhenTheHostOffersIt)
{
    constexpr int kPortaSenzaCompressione = 2234;
    const ExtraDemoHost senza(kPortaSenzaCompressione, "--no-compression");
    ASSERT_EQ(senza.startup.status, 0) << senza.startup.output;
    const std::string catalogo = "web/vetrina-app/art-x-cat1.txt";
    std::ifstream locale("/home/zudeze/" + catalogo, std::ios::binary);
    const std::string originale{std::istreambuf_iterator<char>(locale), {}};
    ASSERT_GT(originale.size(), 100000u);

    const struct {
        const char* caso;
        int porta;
        Compression chiesta;
        bool compressa;
    } casi[] = {
        {"asked, the host compresses", kDemoHostPort, Compression::Asked, true},
        {"not asked", kDemoHostPort, Compression::Off, false},
        {"asked, the host offers no compression", kPortaSenzaCompressione, Compression::Asked, false},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        Connect(caso.porta, caso.chiesta);
        t.InitSftp();
        const std::uint64_t prima = t.BytesReceived();
        std::ostringstream scaricato;
        t.Download(catalogo, scaricato);
        const std::uint64_t sulFilo = t.BytesReceived() - prima;
        EXPECT_EQ(scaricato.str(), originale);
        if (caso.compressa)
            EXPECT_LT(sulFilo, originale.size() / 2);
        else
            EXPECT_GE(sulFilo, originale.size());
        t.Disconnect();
    }
}

TEST_F(LibsshTransportTest, ShellEndedByTheHostInterruptsTheReads)
{
    OpenShellAtPrompt();
    t.WriteShell("sleep 0.3; exit\r");
    ExpectReadsEndInInterruption();
    EXPECT_FALSE(t.ShellOpen());
    EXPECT_TRUE(t.Connected());
}

TEST_F(LibsshTransportTest, ServerKilledDuringAReadInterruptsIt)
{
    OpenShellAtPrompt();
    const pid_t sshd = SshdProcess();
    ASSERT_GT(sshd, 1);
    // Only ever the process serving this test's own session.
    const std::string command = ReadBytes("/proc/" + std::to_string(sshd) + "/cmdline");
    ASSERT_TRUE(command.starts_with(std::string("sshd: ") + kAccount)) << command;

    std::thread assassino([sshd] {
        std::this_thread::sleep_for(300ms);
        ::kill(sshd, SIGKILL);
    });
    ExpectReadsEndInInterruption();
    assassino.join();
    EXPECT_FALSE(t.Connected());
    EXPECT_NO_THROW(t.Disconnect());
}

// A host program may compute for long without a word: the keep-alive
// requests it answers keep the connection, however long the silence.
TEST_F(LibsshTransportTest, ASilentHostAnswersKeepAlivesAndKeepsTheShell)
{
    t.SetKeepAlive(200ms, 3);
    OpenShellAtPrompt();
    t.WriteShell("sleep 2; echo FI''NE\r");
    const std::string risposta =
        ReadUntil([](const std::string& s) { return s.find("FINE") != std::string::npos && s.ends_with(kPrompt); });
    EXPECT_NE(risposta.find("FINE\r\n"), std::string::npos) << risposta;
    EXPECT_GE(t.KeepAlivesSent(), 3);
    EXPECT_TRUE(t.ShellOpen());
}

// A host that stops answering (its sshd frozen: the TCP link itself stays
// up) is found by the keep-alive requests it leaves unanswered.
TEST_F(LibsshTransportTest, AHostThatStopsAnsweringIsFoundByKeepAlives)
{
    t.SetKeepAlive(200ms, 3);
    OpenShellAtPrompt();
    const pid_t sshd = SshdProcess();
    ASSERT_GT(sshd, 1);
    const std::string command = ReadBytes("/proc/" + std::to_string(sshd) + "/cmdline");
    ASSERT_TRUE(command.starts_with(std::string("sshd: ") + kAccount)) << command;
    ASSERT_EQ(::kill(sshd, SIGSTOP), 0);
    try {
        for (int i = 0; i < 100; ++i)
            t.ReadShell(200);
        ADD_FAILURE() << "the reads never noticed the silent host";
    } catch (const ConnectionLostError& e) {
        EXPECT_NE(std::string(e.what()).find("keep-alive"), std::string::npos) << e.what();
    }
    ::kill(sshd, SIGKILL);
    ::kill(sshd, SIGCONT);
    EXPECT_NO_THROW(t.Disconnect());
}

// Opening a connection leaves the caller's thread free: it is called back
// all along, and giving up ends the attempt at once, not at the timeout.
TEST_F(LibsshTransportTest, AConnectionToAMuteHostCanBeAbandoned)
{
    MuteServer muto;
    int richiami = 0;
    t.ContinuaAttesa = [&richiami] { return ++richiami < 25; };
    EXPECT_THROW(t.OpenConnection("127.0.0.1", muto.porta, kAccount, kAccount,
                                  dir.File("known_hosts"), Compression::Off),
                 WaitAbandonedError);
    EXPECT_EQ(richiami, 25);
    EXPECT_FALSE(t.Connected());
    // The transport is as good as new.
    t.ContinuaAttesa = nullptr;
    Connect();
    EXPECT_TRUE(t.Connected());
}

// The host key of a first connection must reach the key file; when it cannot
// (here its folder cannot be made: a file stands in the way), the connection
// is refused rather than left unchecked.
TEST_F(LibsshTransportTest, AKeyThatCannotBeStoredRefusesTheConnection)
{
    WriteBytes(dir.File("ostacolo"), "not a folder");
    EXPECT_THROW(t.OpenConnection("127.0.0.1", kDemoHostPort, kAccount, kAccount,
                                  dir.File("ostacolo/known_hosts"), Compression::Off),
                 UnstoredKeyError);
    EXPECT_FALSE(t.Connected());
}

// The connection closed while a channel is being opened on the helper
// thread (the window closing), or the wait given up: the opening ends, the
// connection with it, and the transport is as good as new.
TEST_F(LibsshTransportTest, ClosingWhileAChannelOpensEndsItCleanly)
{
    enum class Opening { Shell, Sftp, Together };
    struct FileCase {
        const char* nome;
        bool chiudeLaConnessione;  // else the wait is given up
        Opening apertura;
    };
    const FileCase casi[] = {
            {"closed while the shell opens", true, Opening::Shell},
            {"closed while SFTP opens", true, Opening::Sftp},
            {"given up while the shell opens", false, Opening::Shell},
            {"closed while the shell and SFTP open together", true, Opening::Together},
            {"given up while the shell and SFTP open together", false, Opening::Together},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Connect();
        bool fatto = false;
        t.ContinuaAttesa = [&] {
            if (fatto)
                return true;
            fatto = true;
            if (caso.chiudeLaConnessione)
                t.Disconnect();
            return !caso.chiudeLaConnessione ? false : true;
        };
        switch (caso.apertura) {
        case Opening::Shell:
            EXPECT_THROW(t.OpenShell("ric"), WaitAbandonedError);
            break;
        case Opening::Sftp:
            EXPECT_THROW(t.InitSftp(), WaitAbandonedError);
            break;
        case Opening::Together:
            EXPECT_THROW(t.OpenShellWithSftp("ric"), WaitAbandonedError);
            break;
        }
        EXPECT_TRUE(fatto);
        EXPECT_FALSE(t.Connected());
        EXPECT_FALSE(t.ShellOpen());
        EXPECT_THROW(t.InitSftp(), SshError);
        t.ContinuaAttesa = nullptr;
    }
    Connect();
    t.OpenShell("ric");
    EXPECT_TRUE(t.ShellOpen());
}

// The program's transport is this one loaded from its module at the first
// use: it talks to the host the same, the callbacks set on it reach the
// module's, and the module's errors arrive with their own types.
TEST(TransportFromModuleTest, LoadedAtFirstUseItWorksAsTheTransportItself)
{
    REQUIRE_DEMO_HOST();
    ScratchDir dir;
    const std::unique_ptr<SshTransport> t = TransportFromModule(RAZIDE_LIBSSH_MODULE);
    {
        MuteServer muto;
        int richiami = 0;
        t->ContinuaAttesa = [&richiami] { return ++richiami < 5; };
        EXPECT_THROW(t->OpenConnection("127.0.0.1", muto.porta, kAccount, kAccount,
                                       dir.File("known_hosts"), Compression::Off),
                     WaitAbandonedError);
        EXPECT_EQ(richiami, 5);
        // Another callback set later is the one called.
        int altri = 0;
        t->ContinuaAttesa = [&altri] { return ++altri < 3; };
        EXPECT_THROW(t->OpenConnection("127.0.0.1", muto.porta, kAccount, kAccount,
                                       dir.File("known_hosts"), Compression::Off),
                     WaitAbandonedError);
        EXPECT_EQ(altri, 3);
        EXPECT_EQ(richiami, 5);
        t->ContinuaAttesa = nullptr;
    }
    EXPECT_THROW(t->OpenConnection("127.0.0.1", kDemoHostPort, kAccount, "sbagliata",
                                   dir.File("known_hosts"), Compression::Off),
                 SshError);
    EXPECT_FALSE(t->Connected());

    t->OpenConnection("127.0.0.1", kDemoHostPort, kAccount, kAccount, dir.File("known_hosts"), Compression::Off);
    ASSERT_TRUE(t->Connected());
    t->OpenShell("ric");
    EXPECT_TRUE(t->ShellOpen());
    t->WriteShell("echo MODULO-$((6*7))\r");
    std::string letto;
    const auto limite = std::chrono::steady_clock::now() + 20s;
    while (letto.find("MODULO-42") == std::string::npos && std::chrono::steady_clock::now() < limite)
        letto += t->ReadShell(200);
    EXPECT_NE(letto.find("MODULO-42"), std::string::npos) << letto;
    t->InitSftp();
    EXPECT_EQ(t->ModificationTime("web/vetrina-app/non-esiste.txt"), std::nullopt);
    EXPECT_TRUE(t->ModificationTime("web/vetrina-app/cat1.txt").has_value());
    t->Disconnect();
    EXPECT_FALSE(t->Connected());
}

}  // namespace

