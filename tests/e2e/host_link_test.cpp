// The host link of the real window against the demo host's sshd: the shell
// dialogue, conditional downloads, uploads, refused keys and dropped links.
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

#include "e2e/demo_host.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;

namespace {

// Files are written straight into this folder on the local file system and then reached over SFTP
// as "./" paths, so the demo host's home must be this same folder on the machine that runs the
// tests.
const fs::path kCasaHost = "/home/zudeze";

// A file placed on the host by hand, as the company's system would.
void FileOnHost(const std::string& relativo, const std::string& contenuto, std::int64_t secondi)
{
    // Creates any missing parent folders so that nested paths such as "web/vetrina-app/..." or a
    // fresh "pict/e2e-lotto-..." folder can be written in one call.
    const fs::path p = kCasaHost / relativo;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contenuto;
    // Sets the modification time to the given Unix seconds; file_clock::from_sys converts from the
    // system clock, so 1'700'000'000 here is read back by DataLocaleMs as 1'700'000'000'000 once a
    // download has copied it.
    fs::last_write_time(p, std::chrono::file_clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(secondi))));
    // Makes the file rw-r--r-- so the host's user can read it; tests that want an unreadable file
    // remove these rights afterwards.
    fs::permissions(p, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

// Gives a local file's modification time as Unix milliseconds, the unit in which the tests compare
// it with the host's time.
std::int64_t DataLocaleMs(const std::string& percorso)
{
    const auto t = std::chrono::file_clock::to_sys(fs::last_write_time(percorso));
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// Fixture over the real window; log() reads the text of Memo1, where the session writes the lines
// the tests search for.
struct Link : TestWindow {
    QString log() { return w().Memo1->toPlainText(); }

    // Connects as a screen does: first prompt, "stty -echo", prompt again.
    void openLink()
    {
        // A result of 1 means connected; any other value stops the helper and prints the log
        // gathered so far.
        ASSERT_EQ(hostSession().ricssh_connetti("127.0.0.1:2222", "zudeze", "zudeze"), 1) << log().toStdString();
        hostSession().Ricevi_dati_da_host(ReceiveMode::Prompt);
        // With echo off, later replies carry only the command's output; DialogueWithTheShell
        // relies on this when it finds no "echo" in a reply.
        hostSession().InviaComando("stty -echo");
        hostSession().Ricevi_dati_da_host(ReceiveMode::Prompt);
    }
    // Every message box is answered with OK; their texts are collected.
    const QStringList& answerMessages()
    {
        // The timer is a child of the window, so it is deleted with it and keeps polling for the
        // whole test.
        auto* controlla = new QTimer(finestra.get());
        QObject::connect(controlla, &QTimer::timeout, [this] {
            // A modal box runs its own event loop, and the timer still fires inside it, so the box
            // can be recorded and closed while the connect call that opened it is still waiting.
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messaggi << box->text();
                box->accept();
            }
        });
        controlla->start(5);
        // The reference grows as boxes appear; callers take it before connecting and compare it
        // afterwards.
        return messaggi;
    }
    QStringList messaggi;

    // The pid of the sshd process serving this connection.
    pid_t sshdProcess()
    {
        // In the remote shell $PPID is the process that started the shell; the tests later kill
        // this process to drop the link from the host's side.
        hostSession().InviaComando("echo PID=$PPID");
        const std::string r = hostSession().Ricevi_dati_da_host(ReceiveMode::Prompt);
        // std::stol reads the digits after "PID=" and stops at the first non-digit, so the newline
        // and the prompt that follow are ignored.
        return pid_t(std::stol(r.substr(r.find("PID=") + 4)));
    }
};

TEST(Link, DialogueWithTheShell)
{
    REQUIRE_DEMO_HOST();
    Link c;
    c.openLink();
    // The shell expands $((6*7)) to 42, so "42" can only come from the shell's output and never
    // from an echo of the typed command.
    c.hostSession().InviaComando("echo $((6*7))");
    const std::string risposta = c.hostSession().Ricevi_dati_da_host(ReceiveMode::Prompt);
    EXPECT_NE(risposta.find("42"), std::string::npos);
    EXPECT_EQ(risposta.find("echo"), std::string::npos);  // no echo after stty -echo
    // The reply runs up to and including the prompt, which is what the Prompt mode waits for.
    EXPECT_TRUE(risposta.ends_with("]$ "));
    EXPECT_EQ(c.hostSession().SftpAttivo, SftpState::Active);
    const QString log = c.log();
    EXPECT_TRUE(log.contains("SSH connection to server: \"127.0.0.1\" port: 2222 established."));
    EXPECT_TRUE(log.contains("Command shell opened.\nSFTP connection initialized."));
    EXPECT_TRUE(log.contains("Attesa dati da host:\nbuffer completo (conta="));
    c.hostSession().DisconnectAll();
    EXPECT_TRUE(c.log().endsWith(
            "Command shell closed.\nSSH connection to server: \"127.0.0.1\" port: 2222 disconnected."));
}

TEST(Link, WrongPasswordOnlyInLog)
{
    REQUIRE_DEMO_HOST();
    Link c;
    // A refused password gives 0 and no message box, only the log line checked next.
    EXPECT_EQ(c.hostSession().ricssh_connetti("127.0.0.1:2222", "zudeze", "sbagliata"), 0);
    EXPECT_TRUE(c.log().contains("Error on establishing SSH connection to 127.0.0.1:2222 : ")) << c.log().toStdString();
    EXPECT_FALSE(c.transport()->Connected());
}

TEST(Link, ChangedKeyRefused)
{
    REQUIRE_DEMO_HOST();
    Link c;
    // A key stored earlier for this host that the server no longer has.
    std::ofstream(c.cartella.File("known_hosts"))
        << "[127.0.0.1]:2222 ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIEKrhGE1SM+Y7KfWuCn6OTDffb6p4bOwXoWHqH5dkNSw\n";
    // Collection starts before connecting because the warning box is shown from inside
    // ricssh_connetti.
    const QStringList& visti = c.answerMessages();
    EXPECT_EQ(c.hostSession().ricssh_connetti("127.0.0.1:2222", "zudeze", "zudeze"), 0);
    EXPECT_TRUE(c.hostSession().KeyRefused());
    // Exactly one box, with exactly this text.
    EXPECT_EQ(visti, QStringList{"ATTENZIONE: la chiave di sicurezza del server e' cambiata. Connessione rifiutata."});
    EXPECT_TRUE(c.log().contains("Host key of 127.0.0.1 has changed: connection refused"));
}

TEST(Link, LoginQuestionsWithoutAnswer)
{
    REQUIRE_DEMO_HOST();
    const ExtraDemoHost domande(2232, "--questions-only");
    // The extra host on port 2232 must have started, or the connect below would test nothing.
    ASSERT_EQ(domande.startup.status, 0) << domande.startup.output;
    Link c;
    const QStringList& visti = c.answerMessages();
    EXPECT_EQ(c.hostSession().ricssh_connetti("127.0.0.1:2232", "zudeze", "zudeze"), 0);
    ASSERT_FALSE(visti.isEmpty());
    // Only the first box is checked; the test requires at least one.
    EXPECT_EQ(visti.front(), "qui chiamato fmPrompt");
    EXPECT_TRUE(c.log().contains("Error on establishing SSH connection to 127.0.0.1:2232 : "));
}

TEST(Link, FirstKeyStored)
{
    REQUIRE_DEMO_HOST();
    Link c;
    c.openLink();
    c.hostSession().DisconnectAll();
    std::ifstream f(c.cartella.File("known_hosts"));
    std::string riga;
    ASSERT_TRUE(std::getline(f, riga));
    // The known_hosts form "[address]:port" is the one used for a port other than 22.
    EXPECT_TRUE(riga.starts_with("[127.0.0.1]:2222 ")) << riga;
    // The key stored by the first connection now matches, so the connection succeeds without a
    // box.
    c.openLink();  // the same key again: accepted silently
}

TEST(Link, ConnectionKilledWhileWaiting)
{
    REQUIRE_DEMO_HOST();
    Link c;
    c.openLink();
    const pid_t sshd = c.sshdProcess();
    // The command keeps the shell silent for 30 seconds, so the wait below can only end because
    // the link drops.
    c.hostSession().InviaComando("sleep 30");
    std::thread assassino([sshd] {
        // The 300 ms delay lets the wait begin before sshd is killed.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(sshd, SIGKILL);
    });
    const auto inizio = std::chrono::steady_clock::now();
    EXPECT_THROW(c.hostSession().Ricevi_dati_da_host(ReceiveMode::Prompt), ConnectionLostError);
    // The thread is joined before the remaining checks so it has finished whatever happened to the
    // wait.
    assassino.join();
    // Ten seconds is well below the 30-second sleep, so the wait was ended by the loss and not by
    // the command finishing.
    EXPECT_LT(std::chrono::steady_clock::now() - inizio, std::chrono::seconds(10));  // ended, not hung
    EXPECT_TRUE(c.log().endsWith("port: 2222 disconnected."));
    EXPECT_FALSE(c.transport()->Connected());
}

// Connecting does not hold up the window: the wait text shows meanwhile, and
// closing the window ends the attempt at once (a mute host would otherwise
// keep it for the whole connection timeout).
TEST(Link, ClosingTheWindowWhileConnecting)
{
    MuteServer muto;
    // The port is taken from muto.porta; only the address is built here.
    const std::u16string indirizzo = u"127.0.0.1:" + QString::number(muto.porta).toStdU16String();
    const std::vector<RecordHost> profili{TestProfile(u"Muto", indirizzo, u"MARIO", true)};
    TestWindow f(&profili);
    QString attesa;
    // The timer can only fire while Button1Click runs the event loop, so the label is read during
    // the attempt and the close happens mid-connection.
    QTimer::singleShot(300, f.finestra.get(), [&] {
        attesa = f.w().PanelMessaggioVetrina->isVisible() ? f.w().LabelMessaggioVetrina->text() : QString();
        f.finestra->close();
    });
    // User and password are filled in before the click, so the attempt gets as far as connecting.
    f.w().Edit1->setText(QStringLiteral("utente"));
    f.w().Edit2->setText(QStringLiteral("segreta"));
    f.programma().Button1Click();
    EXPECT_EQ(attesa, QStringLiteral("Connessione in corso..."));
    EXPECT_FALSE(f.programma().Connected());
    EXPECT_FALSE(f.transport()->Connected());
    EXPECT_TRUE(f.w().Memo1->toPlainText().contains("abandoned")) << f.w().Memo1->toPlainText().toStdString();
}

// A data folder with no room left: the host key of a first connection cannot
// be stored, so the connection is refused, and so is every later one, even
// after the host's key changed.
TEST(Link, DataFolderFull)
{
    REQUIRE_DEMO_HOST();
    Link c;
    const std::string cartella = c.cartella.Path().string();
    // A 64 KiB tmpfs is mounted over the data folder; the test is skipped where mounting is not
    // allowed.
    if (RunCommand("mount -t tmpfs -o size=64k tmpfs '" + cartella + "'").status != 0)
        GTEST_SKIP() << "cannot mount a small file system here";
    struct Unmount {
        std::string cartella;
        // The destructor unmounts even when a check stops the test early; -l detaches the mount
        // even if files in it are still open.
        ~Unmount() { RunCommand("umount -l '" + cartella + "'"); }
    } smonta{cartella};
    {
        std::ofstream riempimento(c.cartella.File("riempimento"), std::ios::binary);
        const std::string blocco(4096, 'x');
        // Writes 4096-byte blocks until a write or a flush fails, which leaves the small file
        // system with no room.
        while (riempimento << blocco && riempimento.flush()) {
        }
    }
    // A fresh host on port 2232 whose key is not yet stored, so the first connection must store
    // one and cannot.
    const ExtraDemoHost altro(2232, "");
    ASSERT_EQ(altro.startup.status, 0) << altro.startup.output;
    const QStringList& visti = c.answerMessages();
    EXPECT_EQ(c.hostSession().ricssh_connetti("127.0.0.1:2232", "zudeze", "zudeze"), 0);
    EXPECT_TRUE(c.hostSession().KeyRefused());

    // The same port again, with a key that differs from the first; with nothing stored there is
    // still no place to keep it.
    const ExtraDemoHost cambiato(2232, "--new-host-key");
    ASSERT_EQ(cambiato.startup.status, 0) << cambiato.startup.output;
    EXPECT_EQ(c.hostSession().ricssh_connetti("127.0.0.1:2232", "zudeze", "zudeze"), 0);
    EXPECT_FALSE(c.transport()->Connected());
    const QString messaggio = QStringLiteral("Impossibile memorizzare la chiave di sicurezza del server: la cartella "
                                             "dei dati non e' scrivibile. Connessione rifiutata.");
    // One identical box for each refused attempt.
    EXPECT_EQ(visti, (QStringList{messaggio, messaggio}));
}

TEST(Transfers, ConditionalDownloadAndUpload)
{
    REQUIRE_DEMO_HOST();
    Link c;
    c.openLink();
    // The pid in the name keeps parallel runs from touching each other's files.
    const std::string nome = "web/vetrina-app/e2e-" + std::to_string(::getpid()) + ".txt";
    FileOnHost(nome, "marchio;uno;\r\n", 1'700'000'000);
    const std::string locale = PathLocale(c.stato.shell.percorsi, "vetrina/e2e/" + fs::path(nome).filename().string());

    c.sftp().Scarica_Se_Diverso("./" + nome, locale, "");
    EXPECT_TRUE(c.sftp().Scaricato);
    EXPECT_EQ(ReadBytes(locale), "marchio;uno;\r\n");
    // The download copies the host's modification time, 1'700'000'000 s, as milliseconds.
    EXPECT_EQ(DataLocaleMs(locale), 1'700'000'000'000);

    c.sftp().Scarica_Se_Diverso("./" + nome, locale, "");
    // Same time on both sides, so the second call fetches nothing.
    EXPECT_TRUE(c.sftp().GiaAggiornato);
    EXPECT_FALSE(c.sftp().Scaricato);

    FileOnHost(nome, "marchio;vecchio;\r\n", 1'600'000'000);  // older than the local copy
    c.sftp().Scarica_Se_Diverso("./" + nome, locale, "");
    // An older host copy is still fetched: only a difference in time counts, not which side is
    // newer.
    EXPECT_TRUE(c.sftp().Scaricato);
    EXPECT_EQ(ReadBytes(locale), "marchio;vecchio;\r\n");

    const std::string ordini = "web/ordini/app/utente-e2e-" + std::to_string(::getpid()) + ".txt";
    WriteBytes(locale, "ordine;1;\r\n");
    c.sftp().Carica_File_Su_Host(locale, "./" + ordini);
    // The upload is read back through the local path of the host's home, not over SFTP.
    std::ifstream caricato(kCasaHost / ordini, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(caricato), {}), "ordine;1;\r\n");
    EXPECT_TRUE(c.sftp().EsisteFileHost("./" + ordini));
    fs::remove(kCasaHost / nome);
    fs::remove(kCasaHost / ordini);
}

TEST(Transfers, UnreadableFileAsMissing)
{
    REQUIRE_DEMO_HOST();
    Link c;
    c.openLink();
    const std::string nome = "web/vetrina-app/e2e-chiuso-" + std::to_string(::getpid()) + ".txt";
    FileOnHost(nome, "riservato", 1'700'000'000);
    // No rights at all: the file can no longer be read by the host's user.
    fs::permissions(kCasaHost / nome, fs::perms::none);
    const std::string locale = PathLocale(c.stato.shell.percorsi, "vetrina/chiuso.txt");
    c.sftp().Scarica_Se_Diverso("./" + nome, locale, "");
    EXPECT_FALSE(c.sftp().Scaricato);
    EXPECT_FALSE(c.sftp().GiaAggiornato);
    EXPECT_FALSE(fs::exists(locale));
    // The time can still be read because stat needs only access to the folder, not read permission
    // on the file.
    EXPECT_EQ(c.transport()->ModificationTime("./" + nome), 1'700'000'000'000);
    // A missing path gives no time, the same as for a folder on the next line.
    EXPECT_FALSE(c.transport()->ModificationTime("./web/vetrina-app/non-esiste.txt"));
    EXPECT_FALSE(c.transport()->ModificationTime("./web/vetrina-app"));  // a folder is no file
    fs::remove(kCasaHost / nome);
}

TEST(Transfers, SftpReactivation)
{
    REQUIRE_DEMO_HOST();
    Link c;
    // Without a profiles file the built-in profile names the demo host.
    const SshAccess accesso = ProfileSshAccess(*LeggiHostAttivo(c.stato.shell.percorsi.PercorsoHosts));
    // With the session's stored address set to something else, an active SFTP below shows that the
    // address passed as an argument was used.
    c.stato.collegamento.IndirizzoHost = "10.255.255.1";  // an in-house address, which plays no part
    c.sftp().RiattivaSftp(accesso.indirizzo, accesso.utente, accesso.password);
    EXPECT_EQ(c.hostSession().SftpAttivo, SftpState::Active) << c.log().toStdString();
    EXPECT_TRUE(c.sftp().EsisteFileHost("./web/vetrina-app"));
    // Reactivation opens SFTP alone; no shell is started.
    EXPECT_FALSE(c.transport()->ShellOpen());
}

TEST(Transfers, InterruptedTransferKeepsTheLocalCopyWhole)
{
    REQUIRE_DEMO_HOST();
    Link c;
    c.openLink();
    const pid_t sshd = c.sshdProcess();
    const std::string nome = "web/vetrina-app/e2e-big-" + std::to_string(::getpid()) + ".bin";
    // 64 MiB filled from a seeded generator, so every run has the same bytes and a transfer long
    // enough to kill mid-way.
    std::string grande(64 << 20, '\0');
    std::mt19937 caso(7);
    for (char& ch : grande)
        ch = char(caso());
    FileOnHost(nome, grande, 1'700'000'000);
    const std::string locale = PathLocale(c.stato.shell.percorsi, "vetrina/big.bin");
    fs::create_directories(fs::path(locale).parent_path());
    // An existing local copy that must survive the failed download unchanged.
    WriteBytes(locale, "the old copy");

    std::atomic<bool> fatto{false};
    std::thread assassino([&] {
        // Kill the server once the download is well under way.
        while (!fatto) {
            std::error_code ec;
            // The error_code overloads keep the loop from throwing while the ".part-" file is
            // being created or renamed.
            for (const fs::directory_entry& e : fs::directory_iterator(fs::path(locale).parent_path(), ec))
                if (e.path().filename().string().starts_with(".part-") && e.file_size(ec) > (4u << 20)) {
                    ::kill(sshd, SIGKILL);
                    return;
                }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    EXPECT_THROW(c.sftp().Scarica_Se_Diverso("./" + nome, locale, ""), SshError);
    // Set after the throw so the thread stops on its own if it never found the temporary file.
    fatto = true;
    assassino.join();
    EXPECT_EQ(ReadBytes(locale), "the old copy");
    for (const fs::directory_entry& e : fs::directory_iterator(fs::path(locale).parent_path()))
        EXPECT_EQ(e.path(), fs::path(locale)) << "left behind";
    fs::remove(kCasaHost / nome);
}

// Hundreds of pictures over the real link, several in flight: the link is
// killed part-way; what was told is whole and nothing half-written stays.
// Connected again, the rest come and what landed is not fetched twice.
TEST(Transfers, ManyFilesAtOnceAndDroppingLink)
{
    REQUIRE_DEMO_HOST();
    Link c;
    c.openLink();
    const pid_t sshd = c.sshdProcess();
    const std::string cartella = "pict/e2e-lotto-" + std::to_string(::getpid());
    const std::string locali = PathLocale(c.stato.shell.percorsi, "pict/lotto");
    std::mt19937 caso(11);
    std::vector<FileToUpdate> files;
    std::vector<std::string> contenuti;
    for (int i = 0; i < 600; ++i) {
        const std::string nome = "P" + std::to_string(1000 + i) + ".png";
        // Sizes run from 20000 to 79999 bytes: caso() % 60000 plus 20000.
        std::string contenuto(20000 + caso() % 60000, '\0');
        for (char& ch : contenuto)
            ch = char(caso());
        // Index 5 becomes a folder and index 7 an unreadable file; of the 600 entries, 598 are
        // real pictures.
        if (i == 5)
            fs::create_directories(kCasaHost / cartella / nome);  // a folder is no picture
        else
            FileOnHost(cartella + "/" + nome, contenuto, 1'700'000'000 + i);
        if (i == 7)
            fs::permissions(kCasaHost / cartella / nome, fs::perms::none);  // unreadable: as if absent
        // Each entry pairs the host path with the local path that DownloadIfDifferent fills.
        files.push_back({"./" + cartella + "/" + nome, locali + "/" + nome});
        contenuti.push_back(contenuto);
    }
    fs::create_directories(locali);
    const auto parziali = [&] {
        int n = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(locali))
            n += e.path().filename().string().find(".part-") != std::string::npos ? 1 : 0;
        return n;
    };

    std::atomic<bool> fatto{false};
    std::thread assassino([&] {
        while (!fatto) {
            std::error_code ec;
            int arrivati = 0;
            for (fs::directory_iterator it(locali, ec), fine; !ec && it != fine; it.increment(ec))
                arrivati += it->path().filename().string().find(".part-") == std::string::npos ? 1 : 0;
            // More than 150 finished entries in the folder means the batch is well under way.
            if (arrivati > 150) {
                ::kill(sshd, SIGKILL);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::vector<std::pair<std::size_t, UpdateOutcome>> detti;
    const auto annota = [&](std::size_t i, UpdateOutcome e) {
        detti.emplace_back(i, e);
        // Each outcome is recorded in the order it was reported.
        return true;
    };
    EXPECT_THROW(c.sftp().DownloadIfDifferent(files, annota), SshError);
    fatto = true;
    assassino.join();
    ASSERT_LT(detti.size(), files.size());
    EXPECT_GT(detti.size(), 0u);
    for (std::size_t k = 0; k < detti.size(); ++k) {
        const auto [i, e] = detti[k];
        // Reports come in index order with no gaps, even with several transfers running at once.
        EXPECT_EQ(i, k);
        if (i == 5 || i == 7)
            EXPECT_EQ(e, UpdateOutcome::NotFound);
        else
            EXPECT_TRUE(e == UpdateOutcome::Scaricato && ReadBytes(files[i].percorsoLocale) == contenuti[i]) << i;
    }
    EXPECT_EQ(parziali(), 0);

    // Same session fixture, new link, for the second batch.
    c.openLink();
    detti.clear();
    c.sftp().DownloadIfDifferent(files, annota);
    ASSERT_EQ(detti.size(), files.size());
    int scaricati = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i == 5 || i == 7)
            continue;
        scaricati += detti[i].second == UpdateOutcome::Scaricato ? 1 : 0;
        EXPECT_TRUE(ReadBytes(files[i].percorsoLocale) == contenuti[i]) << i;
        // Each copy carries its own host time, e.g. index 3 has 1'700'000'003'000 ms.
        EXPECT_EQ(DataLocaleMs(files[i].percorsoLocale), (1'700'000'000 + std::int64_t(i)) * 1000);
    }
    // Of the 598 pictures, more than 140 had landed whole with the right time before the kill, so
    // fewer than 458 are fetched again.
    EXPECT_LT(scaricati, 598 - 140);  // those that had landed were current
    EXPECT_EQ(parziali(), 0);
    // The SFTP channel they shared serves one file's requests as before.
    c.sftp().Scarica_Se_Diverso(files[0].percorsoHost, files[0].percorsoLocale, "");
    EXPECT_TRUE(c.sftp().GiaAggiornato);
    EXPECT_TRUE(c.sftp().EsisteFileHost(files[1].percorsoHost));
    fs::remove_all(kCasaHost / cartella);
}

}  // namespace
