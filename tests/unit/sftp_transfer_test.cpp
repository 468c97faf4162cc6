// Conditional downloads, uploads and local folders over a scripted transport,
// on real files of a scratch data folder.
#include "hostlink/ordered_outcomes.h"
#include "hostlink/sftp_transfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>

#include "core/file_helpers.h"
#include "core/hosts_file.h"
#include "support/fake_transport.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kDataHost = 1'700'000'000'000;  // whole seconds, as OpenSSH reports them

// The data folder's paths, as start-up decides them for a user's data folder.
Paths PathsOf(const ScratchDir& cartella)
{
    Paths p;
    ImpostaPercorsoHosts(p, cartella.Path().string());
    return p;
}

struct TestBench {
    ScratchDir cartella;
    FakeTransport t;
    const Paths percorsi = PathsOf(cartella);
    std::vector<std::string> log, messaggi, attese;
    HostLinkEnvironment a{
        [this](const std::string& r) { log.push_back(r); },
        [this](const std::string& m) { messaggi.push_back(m); },
        [this](const std::string& m) { attese.push_back(m); },
        [] { return true; },
        {},
    };
    SshSession hostSession{t, PathLocale(percorsi, "known_hosts"), a};
    SftpTransfer sftp{t, percorsi, a, hostSession};

    TestBench()
    {
        t.OpenConnection("127.0.0.1", 22, "zudeze", "zudeze", "known_hosts", Compression::Off);
        t.eventi.clear();
        hostSession.SftpAttivo = SftpState::Active;
        t.fileHost["./web/vetrina-app/marchi.txt"] = {"A;Alfa;\r\nB;Beta;\r\n", kDataHost};
    }
    std::string locale(const std::string& nome) const { return PathLocale(percorsi, nome); }
};

std::int64_t DataMs(const std::string& percorso)
{
    const auto t = std::chrono::file_clock::to_sys(fs::last_write_time(percorso));
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

void SetDate(const std::string& percorso, std::int64_t ms)
{
    fs::last_write_time(percorso, std::chrono::file_clock::from_sys(
                                      std::chrono::sys_time<std::chrono::milliseconds>(std::chrono::milliseconds(ms))));
}

TEST(SftpDownload, FirstTimeThenAlreadyUpToDate)
{
    TestBench b;
    const std::string locale = b.locale("vetrina/sub/marchi.txt");
    b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", locale, "Aggiornamento marchi...");
    EXPECT_TRUE(b.sftp.Scaricato);
    EXPECT_FALSE(b.sftp.GiaAggiornato);
    EXPECT_EQ(ReadBytes(locale), "A;Alfa;\r\nB;Beta;\r\n");
    EXPECT_EQ(DataMs(locale), kDataHost);
    EXPECT_EQ(b.attese, std::vector<std::string>{"Aggiornamento marchi..."});

    b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", locale, " ");
    EXPECT_FALSE(b.sftp.Scaricato);
    EXPECT_TRUE(b.sftp.GiaAggiornato);
    EXPECT_EQ(b.t.scaricamenti, 1);
    EXPECT_EQ(b.attese.size(), 1u);  // a blank message shows no wait text
}

TEST(SftpDownload, AnyDateDifferenceDownloads)
{
    struct FileCase {
        const char* nome;
        std::int64_t dataLocale;
        bool scaricato;
    };
    const FileCase casi[] = {{"host newer", kDataHost - 5000, true},
                         {"host older", kDataHost + 5000, true},
                         {"one millisecond apart", kDataHost + 1, true},
                         {"same instant", kDataHost, false}};
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.nome);
        TestBench b;
        const std::string locale = b.locale("vetrina/marchi.txt");
        fs::create_directories(fs::path(locale).parent_path());
        WriteBytes(locale, "old");
        SetDate(locale, caso.dataLocale);
        b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", locale, "");
        EXPECT_EQ(b.sftp.Scaricato, caso.scaricato);
        EXPECT_EQ(b.sftp.GiaAggiornato, !caso.scaricato);
        EXPECT_EQ(ReadBytes(locale), caso.scaricato ? "A;Alfa;\r\nB;Beta;\r\n" : "old");
    }
}

TEST(SftpDownload, NothingToDoWithoutSftpOrHostFiles)
{
    TestBench b;
    const std::string locale = b.locale("vetrina/x.txt");
    b.sftp.Scarica_Se_Diverso("./web/vetrina-app/manca.txt", locale, "msg");
    EXPECT_FALSE(b.sftp.Scaricato);
    EXPECT_FALSE(b.sftp.GiaAggiornato);
    b.hostSession.SftpAttivo = SftpState::Closed;
    b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", locale, "msg");
    b.sftp.Scarica_File_Da_Host("./web/vetrina-app/marchi.txt", "vetrina/x.txt");
    b.sftp.Carica_File_Su_Host(locale, "./web/ordini/app/x.txt");
    EXPECT_FALSE(b.sftp.Scaricato);
    EXPECT_EQ(b.t.scaricamenti, 0);
    EXPECT_FALSE(fs::exists(locale));
    EXPECT_FALSE(b.t.fileHost.count("./web/ordini/app/x.txt"));
    EXPECT_TRUE(b.attese.empty());
}

TEST(SftpDownload, AnInterruptedTransferLeavesTheLocalCopyIntact)
{
    TestBench b;
    const std::string locale = b.locale("vetrina/marchi.txt");
    fs::create_directories(fs::path(locale).parent_path());
    WriteBytes(locale, "the old, whole copy");
    b.t.erroreScaricaDopo = "connection lost";
    EXPECT_THROW(b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", locale, ""), SshError);
    EXPECT_EQ(ReadBytes(locale), "the old, whole copy");
    EXPECT_FALSE(b.sftp.Scaricato);
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(locale).parent_path()), fs::directory_iterator()), 1);
}

TEST(SftpDownload, LocalFolderImpossible)
{
    TestBench b;
    fs::create_directories(b.locale("vetrina"));
    WriteBytes(b.locale("vetrina/blocco"), "a file where a folder should be");
    const std::string locale = b.locale("vetrina/blocco/marchi.txt");
    EXPECT_THROW(b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", locale, ""), SshError);
    EXPECT_FALSE(b.sftp.Scaricato);
    EXPECT_EQ(ReadBytes(b.locale("vetrina/blocco")), "a file where a folder should be");
}

// A plain download shows no message and dates the copy like the host's, so
// that an unchanged file is not fetched again; `sempre` fetches it anyway.
TEST(SftpDownload, WithoutMessagesDatedAsOnHost)
{
    TestBench b;
    b.sftp.Scarica_File_Da_Host("./web/vetrina-app/marchi.txt", "vetrina/deep/er/marchi.txt");
    const std::string locale = b.locale("vetrina/deep/er/marchi.txt");
    EXPECT_EQ(ReadBytes(locale), "A;Alfa;\r\nB;Beta;\r\n");
    EXPECT_EQ(DataMs(locale), kDataHost);
    EXPECT_TRUE(b.attese.empty());
    EXPECT_EQ(b.t.scaricamenti, 1);
    b.sftp.Scarica_File_Da_Host("./web/vetrina-app/marchi.txt", "vetrina/deep/er/marchi.txt");
    EXPECT_EQ(b.t.scaricamenti, 1);
    WriteBytes(locale, "changed here");
    fs::last_write_time(locale, fs::file_time_type::clock::now());
    b.sftp.Scarica_File_Da_Host("./web/vetrina-app/marchi.txt", "vetrina/deep/er/marchi.txt");
    EXPECT_EQ(b.t.scaricamenti, 2);
    b.sftp.Scarica_File_Da_Host("./web/vetrina-app/marchi.txt", "vetrina/deep/er/marchi.txt", true);
    EXPECT_EQ(b.t.scaricamenti, 3);
    b.sftp.Scarica_File_Da_Host("./web/vetrina-app/manca.txt", "vetrina/manca.txt", true);
    EXPECT_EQ(b.t.scaricamenti, 3);
    EXPECT_FALSE(fs::exists(b.locale("vetrina/manca.txt")));
}

TEST(Paths, NamesOutsideTheFolderRefused)
{
    TestBench b;
    b.t.fileHost["../../etc/passwd"] = {"root", 1};
    b.t.fileHost["/etc/passwd"] = {"root", 1};
    b.sftp.Scarica_File_Da_Host("./web/vetrina-app/marchi.txt", "../fuori.txt");
    b.sftp.Scarica_File_Da_Host("./web/vetrina-app/marchi.txt", "vetrina/../../fuori.txt");
    b.sftp.Scarica_File_Da_Host("../../etc/passwd", "vetrina/p.txt");
    b.sftp.Scarica_Se_Diverso("/etc/passwd", b.locale("vetrina/p.txt"), "");
    b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", "/tmp/fuori.txt", "");
    b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", b.locale("../fuori.txt"), "");
    EXPECT_EQ(b.t.scaricamenti, 0);
    EXPECT_FALSE(fs::exists(b.cartella.Path().parent_path() / "fuori.txt"));
    EXPECT_EQ(b.log.size(), 6u);
    EXPECT_THROW(b.sftp.CaricaFile(b.locale("vetrina/p.txt"), "../x"), SshError);

    for (const char* buono : {"vetrina/a.png", "./web/vetrina-app/x.txt", "pict/arkb/arti01/app/A..B.png"})
        EXPECT_TRUE(SafeRelativeName(buono)) << buono;
    for (const char* cattivo : {"", "/abs", "..", "a/../b", "a\\..\\b", "\\x"})
        EXPECT_FALSE(SafeRelativeName(cattivo)) << cattivo;
}

// Links inside the data folder may point anywhere: a download never writes
// through one, and an upload never reads through one.
TEST(Paths, SymlinksDoNotLeadOutside)
{
    ScratchDir fuori;
    const std::string bersaglio = fuori.File("bersaglio.txt");
    WriteBytes(bersaglio, "da non toccare");

    // A folder of the data folder that is a link to elsewhere.
    {
        TestBench b;
        fs::create_symlink(fuori.Path(), b.locale("pict"));
        b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", b.locale("pict/sub/marchi.txt"), "");
        b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", b.locale("pict/marchi.txt"), "");
        EXPECT_FALSE(b.sftp.Scaricato);
        EXPECT_EQ(b.t.scaricamenti, 0);
        EXPECT_FALSE(fs::exists(fuori.Path() / "sub"));
        EXPECT_FALSE(fs::exists(fuori.Path() / "marchi.txt"));
        EXPECT_EQ(b.log.size(), 2u);
    }
    // The file itself, and a temporary name someone planted, as links to elsewhere.
    {
        TestBench b;
        const std::string locale = b.locale("marchi.txt");
        fs::create_symlink(bersaglio, locale);
        fs::create_symlink(bersaglio, locale + ".part");
        b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", locale, "");
        EXPECT_TRUE(b.sftp.Scaricato);
        EXPECT_FALSE(fs::is_symlink(locale));
        EXPECT_EQ(ReadBytes(locale), "A;Alfa;\r\nB;Beta;\r\n");
        EXPECT_EQ(ReadBytes(bersaglio), "da non toccare");
        EXPECT_THROW(b.sftp.CaricaFile(locale + ".part", "./web/ordini/app/x.txt"), SshError);
        EXPECT_EQ(b.t.fileHost.count("./web/ordini/app/x.txt"), 0u);
    }
}

// With paths relative to the working folder (mode 1) the folders are made
// there, whichever separator the path uses, and files land there.
TEST(Upload, FoldersInRelativeMode)
{
    ScratchDir cartella;
    const fs::path prima = fs::current_path();
    fs::current_path(cartella.Path());
    TestBench b;
    Paths relativi;
    ImpostaPercorsoHosts(relativi, "");
    ASSERT_EQ(relativi.ModoPercorsi, 1);
    SftpTransfer sftp(b.t, relativi, b.a, b.hostSession);
    sftp.CreaPathLocale(PathLocale(relativi, "vetrina\\img/a.png"));
    const bool fatta = fs::is_directory(cartella.Path() / "vetrina" / "img");
    const bool senzaFile = !fs::exists(cartella.Path() / "vetrina" / "img" / "a.png");
    // A name without folders lands in the working folder too.
    sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", PathLocale(relativi, "marchi.txt"), "");
    const bool scaricato = sftp.Scaricato;
    const std::string contenuto = ReadBytes((cartella.Path() / "marchi.txt").string());
    fs::current_path(prima);
    EXPECT_TRUE(fatta);
    EXPECT_TRUE(senzaFile);
    EXPECT_TRUE(scaricato);
    EXPECT_EQ(contenuto, "A;Alfa;\r\nB;Beta;\r\n");
}

TEST(Upload, ExistenceAndFolders)
{
    TestBench b;
    const std::string locale = b.locale("vetrina/ordini.txt");
    b.sftp.CreaPathLocale(b.locale("vetrina\\img\\a.png"));
    EXPECT_TRUE(fs::is_directory(b.locale("vetrina/img")));
    EXPECT_FALSE(fs::exists(b.locale("vetrina/img/a.png")));
    WriteBytes(locale, "ordine 1\r\n");
    b.sftp.Carica_File_Su_Host(locale, "./web/ordini/app/utente-mario.txt");
    EXPECT_EQ(b.t.fileHost.at("./web/ordini/app/utente-mario.txt").contenuto, "ordine 1\r\n");
    EXPECT_TRUE(b.sftp.EsisteFileHost("./web/ordini/app/utente-mario.txt"));
    EXPECT_FALSE(b.sftp.EsisteFileHost("./web/ordini/app/altro.txt"));
    EXPECT_TRUE(SftpTransfer::EsisteFileLocale(locale));
    EXPECT_FALSE(SftpTransfer::EsisteFileLocale(b.locale("vetrina")));
}

TEST(Reactivation, WithTheGivenValues)
{
    struct FileCase {
        const char* nome;
        SftpState sftp;
        bool connette;
    };
    const FileCase casi[] = {
        {"not active: connects with the values given", SftpState::Closed, true},
        {"already active: nothing", SftpState::Active, false},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.nome);
        TestBench b;
        b.t.Disconnect();
        b.t.eventi.clear();
        b.hostSession.SftpAttivo = caso.sftp;
        b.sftp.RiattivaSftp("10.9.8.7", "agente", "p\xc3\xa4sswort");
        EXPECT_EQ(!b.t.eventi.empty(), caso.connette);
        if (caso.connette) {
            EXPECT_EQ(b.t.ultimoHost, "10.9.8.7");
            EXPECT_EQ(b.t.ultimaPorta, 22);
            EXPECT_EQ(b.t.ultimaPassword, "p\xc3\xa4sswort");
            EXPECT_EQ(b.t.eventi, (std::vector<std::string>{"connect", "sftp"}));
            EXPECT_EQ(b.hostSession.SftpAttivo, SftpState::Active);
        }
    }
}

// A shell at work (a host program's session) keeps its connection: SFTP is
// opened again on it.
TEST(Reactivation, TheOpenShellStays)
{
    TestBench b;
    b.t.Disconnect();
    ASSERT_EQ(b.hostSession.ricssh_connetti("192.168.1.1", "agente", "segreta"), 1);
    b.hostSession.SftpAttivo = SftpState::Closed;
    b.t.eventi.clear();
    b.sftp.RiattivaSftp("10.9.8.7", "agente", "segreta");
    EXPECT_EQ(b.t.eventi, (std::vector<std::string>{"sftp"}));
    EXPECT_TRUE(b.t.ShellOpen());
    EXPECT_EQ(b.hostSession.SftpAttivo, SftpState::Active);
}

// A shell's connection carries text and asks the host to compress; one
// opened for SFTP alone carries pictures, compressed already, and does not.
TEST(Reactivation, OnlyTheShellsConnectionAsksForCompression)
{
    const struct {
        const char* caso;
        std::function<void(TestBench&)> apri;
        Compression chiesta;
    } casi[] = {
        {"shell", [](TestBench& b) { b.hostSession.ricssh_connetti("192.168.1.1", "agente", "segreta"); },
         Compression::Asked},
        {"SFTP alone", [](TestBench& b) { b.sftp.RiattivaSftp("192.168.1.1", "agente", "segreta"); },
         Compression::Off},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        TestBench b;
        b.t.Disconnect();
        b.hostSession.SftpAttivo = SftpState::Closed;
        b.t.ultimaCompressione = caso.chiesta == Compression::Off ? Compression::Asked : Compression::Off;
        caso.apri(b);
        ASSERT_TRUE(b.t.Connected());
        EXPECT_EQ(b.t.ultimaCompressione, caso.chiesta);
    }
}

// A connection for a long run of pictures asks for compression and keeps it
// when the host is far; a host that opens SFTP at once (a local network) gets
// the connection again without. SFTP is active either way.
TEST(Reactivation, ALongRunCompressesOnlyOverAFarLink)
{
    using namespace std::chrono_literals;
    const struct {
        const char* caso;
        std::chrono::milliseconds aperturaSftp;
        std::vector<Compression> attese;
    } casi[] = {
            {"near", 0ms, {Compression::Asked, Compression::Off}},
            {"far", 60ms, {Compression::Asked}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        TestBench b;
        b.t.Disconnect();
        b.hostSession.SftpAttivo = SftpState::Closed;
        b.t.compressioni.clear();
        b.t.aperturaSftp = caso.aperturaSftp;
        b.sftp.RiattivaSftp("192.168.1.1", "agente", "segreta", SftpTransfer::FilesToCarry::LongRun);
        EXPECT_EQ(b.t.compressioni, caso.attese);
        EXPECT_TRUE(b.t.Connected());
        EXPECT_EQ(b.hostSession.SftpAttivo, SftpState::Active);
    }
}

// A parked connection loses its shell and keeps its SFTP channel: the next
// request takes both up without logging in again, opening only what it
// lacks; once taken up, it is no longer closed as parked.
TEST(Parking, TheNextRequestTakesUpTheConnection)
{
    const struct {
        const char* caso;
        std::function<void(TestBench&)> riprendi;
        std::vector<std::string> eventi;
    } casi[] = {
        {"SFTP alone", [](TestBench& b) { b.sftp.RiattivaSftp("192.168.1.1", "agente", "segreta"); }, {}},
        {"shell", [](TestBench& b) { b.hostSession.ricssh_connetti("192.168.1.1", "agente", "segreta"); },
         {"shell ric"}},
    };
    for (const auto& caso : casi) {
        SCOPED_TRACE(caso.caso);
        TestBench b;
        b.t.Disconnect();
        ASSERT_EQ(b.hostSession.ricssh_connetti("192.168.1.1", "agente", "segreta"), 1);
        b.hostSession.Park();
        EXPECT_TRUE(b.hostSession.Parked());
        EXPECT_EQ(b.hostSession.SftpAttivo, SftpState::Closed);
        EXPECT_FALSE(b.t.ShellOpen());
        b.t.eventi.clear();
        caso.riprendi(b);
        EXPECT_EQ(b.t.eventi, caso.eventi);
        EXPECT_EQ(b.hostSession.SftpAttivo, SftpState::Active);
        EXPECT_FALSE(b.hostSession.Parked());
        b.hostSession.CloseParked();
        EXPECT_TRUE(b.t.Connected());
    }
}

// Parked and never taken up, the connection closes; one the host has ended
// is not parked at all.
TEST(Parking, AConnectionNotTakenUpCloses)
{
    for (const bool persa : {false, true}) {
        SCOPED_TRACE(persa ? "lost" : "alive");
        TestBench b;
        b.t.Disconnect();
        ASSERT_EQ(b.hostSession.ricssh_connetti("192.168.1.1", "agente", "segreta"), 1);
        if (persa)
            b.t.Disconnect();
        b.hostSession.Park();
        EXPECT_EQ(b.hostSession.Parked(), !persa);
        b.hostSession.CloseParked();
        EXPECT_FALSE(b.t.Connected());
        EXPECT_FALSE(b.hostSession.Parked());
        EXPECT_EQ(b.log.back(), "SSH connection to server: \"192.168.1.1\" port: 22 disconnected.");
    }
}

// After the connection dropped, the checks answer as for a file that is not
// there, and say why in the log; nothing is thrown at the caller. A download
// that must bring the host's copy (a session, the customers) is told of the
// lost link instead: an older copy here is no answer.
TEST(SftpDownload, AfterADroppedConnection)
{
    TestBench b;
    b.t.Disconnect();
    const std::string locale = b.locale("vetrina/marchi.txt");
    EXPECT_FALSE(b.sftp.ApriFileHost("./web/vetrina-app/marchi.txt"));
    EXPECT_FALSE(b.sftp.EsisteFileHost("./web/vetrina-app/marchi.txt"));
    EXPECT_NO_THROW(b.sftp.Scarica_Se_Diverso("./web/vetrina-app/marchi.txt", locale, "Attendere"));
    EXPECT_FALSE(b.sftp.Scaricato);
    EXPECT_FALSE(b.sftp.GiaAggiornato);
    EXPECT_TRUE(b.attese.empty());
    ASSERT_EQ(b.log.size(), 3u);
    for (const std::string& riga : b.log)
        EXPECT_EQ(riga, "Error on checking host file ./web/vetrina-app/marchi.txt: not connected");

    EXPECT_THROW(b.sftp.Scarica_File_Da_Host("./web/vetrina-app/marchi.txt", "vetrina/marchi.txt"), SshError);
    EXPECT_FALSE(fs::exists(locale));
}

// Many pictures brought up to date together: one listing per host folder,
// each file told of in the list's order, current and missing ones left
// alone, new and changed ones downloaded and dated like the host's.
struct Lotto : TestBench {
    std::vector<FileToUpdate> files;
    std::vector<std::pair<std::size_t, UpdateOutcome>> detti;

    Lotto()
    {
        for (int i = 0; i < 6; ++i) {
            const std::string nome = "p" + std::to_string(i) + ".png";
            t.fileHost["./pict/arkb/arti01/app/" + nome] = {"foto " + std::to_string(i), kDataHost};
            files.push_back({"./pict/arkb/arti01/app/" + nome, locale("pict/arkb/arti01/app/" + nome)});
        }
        t.fileHost["./pict/arkb/marchi/app/m.png"] = {"marchio", kDataHost};
        files.push_back({"./pict/arkb/marchi/app/m.png", locale("pict/arkb/marchi/app/m.png")});
    }
    std::function<bool(std::size_t, UpdateOutcome)> logCall()
    {
        return [this](std::size_t i, UpdateOutcome e) {
            detti.emplace_back(i, e);
            return true;
        };
    }
    std::vector<std::string> partials() const
    {
        std::vector<std::string> r;
        for (const auto& f : fs::recursive_directory_iterator(cartella.Path()))
            if (f.path().string().find(".part-") != std::string::npos)
                r.push_back(f.path().string());
        return r;
    }
};

// A few files of a folder are described together, in one go; a folder of
// many is listed once. Either way the outcomes come in the list's order.
TEST(DownloadTogether, OneListingPerFolderAndOutcomesInOrder)
{
    Lotto b;
    b.t.fileHost.erase("./pict/arkb/arti01/app/p2.png");  // not on the host
    fs::create_directories(fs::path(b.files[0].percorsoLocale).parent_path());
    WriteBytes(b.files[0].percorsoLocale, "foto 0");
    SetDate(b.files[0].percorsoLocale, kDataHost);       // current
    WriteBytes(b.files[1].percorsoLocale, "vecchia");
    SetDate(b.files[1].percorsoLocale, kDataHost + 5000);  // newer here: still replaced
    b.files.insert(b.files.begin() + 3, {"./pict/../../etc/passwd", b.locale("pict/x.png")});

    b.sftp.DownloadIfDifferent(b.files, b.logCall());
    using E = UpdateOutcome;
    const std::vector<std::pair<std::size_t, E>> attesi = {
            {0, E::GiaAggiornato}, {1, E::Scaricato}, {2, E::NotFound}, {3, E::NotFound},
            {4, E::Scaricato},     {5, E::Scaricato}, {6, E::Scaricato},  {7, E::Scaricato}};
    EXPECT_EQ(b.detti, attesi);
    EXPECT_EQ(b.t.descrizioni, 2);
    EXPECT_EQ(b.t.lists, 0);
    EXPECT_EQ(ReadBytes(b.files[1].percorsoLocale), "foto 1");
    EXPECT_EQ(DataMs(b.files[1].percorsoLocale), kDataHost);
    EXPECT_EQ(ReadBytes(b.files[7].percorsoLocale), "marchio");
    EXPECT_FALSE(fs::exists(b.files[2].percorsoLocale));
    EXPECT_FALSE(fs::exists(b.locale("pict/x.png")));

    // Again: everything there is current, nothing is fetched.
    const int prima = b.t.scaricamenti;
    b.detti.clear();
    b.sftp.DownloadIfDifferent(b.files, b.logCall());
    EXPECT_EQ(b.t.scaricamenti, prima);
    EXPECT_EQ(b.detti[1].second, E::GiaAggiornato);

    // Many of one folder: it is listed once, and described no more.
    b.detti.clear();
    std::vector<FileToUpdate> molti;
    for (int i = 0; i < 100; ++i) {
        const std::string nome = "./pict/arkb/arti01/app/m" + std::to_string(i) + ".png";
        b.t.fileHost[nome] = {"molti", kDataHost};
        molti.push_back({nome, b.locale(nome.substr(2))});
    }
    b.sftp.DownloadIfDifferent(molti, b.logCall());
    EXPECT_EQ(b.t.lists, 1);
    EXPECT_EQ(b.t.descrizioni, 4);
    ASSERT_EQ(b.detti.size(), 100u);
    EXPECT_EQ(b.detti.back(), std::make_pair(std::size_t{99}, E::Scaricato));
    EXPECT_EQ(ReadBytes(molti.back().percorsoLocale), "molti");
}

// A folder far larger than what is asked of it is not listed whole: the
// files asked are described one by one, all at once, and decided the same.
TEST(DownloadTogether, FolderMuchLargerThanAsked)
{
    Lotto b;
    for (int i = 0; i < 1500; ++i)
        b.t.fileHost["./pict/arkb/arti01/app/altro" + std::to_string(i) + ".png"] = {"x", kDataHost};
    b.t.fileHost.erase("./pict/arkb/arti01/app/p2.png");
    // Enough of the folder's files to want its listing.
    for (int i = 0; i < 100; ++i) {
        const std::string nome = "./pict/arkb/arti01/app/altro" + std::to_string(i) + ".png";
        b.files.push_back({nome, b.locale(nome.substr(2))});
    }
    b.sftp.DownloadIfDifferent(b.files, b.logCall());
    EXPECT_EQ(b.t.lists, 1);        // the pictures' folder, too large to keep
    EXPECT_EQ(b.t.descrizioni, 2);  // its files then; and the brands' one, of a single file
    ASSERT_EQ(b.detti.size(), b.files.size());
    EXPECT_EQ(b.detti[2].second, UpdateOutcome::NotFound);
    EXPECT_EQ(b.detti[5].second, UpdateOutcome::Scaricato);
    EXPECT_EQ(ReadBytes(b.files[5].percorsoLocale), "foto 5");
}

// One download failing in the middle: the others land, the failed one leaves
// no file, nothing from it on is told (a resume point stays before it), and
// the run ends with an error; the next run fetches only that one.
TEST(DownloadTogether, OneThatFailsInTheMiddle)
{
    Lotto b;
    b.t.scaricoFallisce.insert("./pict/arkb/arti01/app/p3.png");
    EXPECT_THROW(b.sftp.DownloadIfDifferent(b.files, b.logCall()), SshError);
    ASSERT_EQ(b.detti.size(), 3u);
    EXPECT_EQ(b.detti.back().first, 2u);
    EXPECT_FALSE(fs::exists(b.files[3].percorsoLocale));
    EXPECT_EQ(ReadBytes(b.files[4].percorsoLocale), "foto 4");
    EXPECT_TRUE(b.partials().empty());

    b.t.scaricoFallisce.clear();
    b.detti.clear();
    const int prima = b.t.scaricamenti;
    b.sftp.DownloadIfDifferent(b.files, b.logCall());
    EXPECT_EQ(b.t.scaricamenti, prima + 1);
    EXPECT_EQ(b.detti.size(), b.files.size());
    EXPECT_EQ(ReadBytes(b.files[3].percorsoLocale), "foto 3");
}

// Files fetched ahead come with a call's own and wait in temporary files:
// the later call lands them without fetching them again, unless the host's
// copy is another by then (or another host file is asked for); one that
// fails is not the earlier call's failure, and those never asked for go with
// the listings.
TEST(DownloadTogether, FetchedAheadLandWhenAskedFor)
{
    Lotto b;
    const std::vector<FileToUpdate> primi(b.files.begin(), b.files.begin() + 4);
    std::vector<FileToUpdate> dopo(b.files.begin() + 4, b.files.end());
    std::vector<FileToUpdate> insieme = primi;
    for (FileToUpdate f : dopo) {
        f.inAnticipo = true;
        insieme.push_back(f);
    }
    b.t.scaricoFallisce.insert(dopo[1].percorsoHost);
    const HeldListings tenuti(b.sftp, {});
    b.sftp.DownloadIfDifferent(insieme, b.logCall());
    EXPECT_EQ(b.t.scaricamenti, 7);
    ASSERT_EQ(b.detti.size(), 7u);
    for (const FileToUpdate& f : dopo)
        EXPECT_FALSE(fs::exists(f.percorsoLocale)) << f.percorsoLocale;
    EXPECT_EQ(b.partials().size(), 2u);  // the two that came whole

    // The host's copy of the last changes meanwhile: that one comes again.
    b.t.fileHost[dopo[2].percorsoHost] = {"marchio nuovo", kDataHost + 1000};
    b.detti.clear();
    b.t.scaricoFallisce.clear();
    b.sftp.DownloadIfDifferent(dopo, b.logCall());
    using E = UpdateOutcome;
    EXPECT_EQ(b.detti,
              (std::vector<std::pair<std::size_t, E>>{{0, E::Scaricato}, {1, E::Scaricato}, {2, E::Scaricato}}));
    EXPECT_EQ(b.t.scaricamenti, 9);  // the one that had failed, and the changed one
    EXPECT_EQ(ReadBytes(dopo[0].percorsoLocale), "foto 4");
    EXPECT_EQ(DataMs(dopo[0].percorsoLocale), kDataHost);
    EXPECT_EQ(ReadBytes(dopo[2].percorsoLocale), "marchio nuovo");
    EXPECT_TRUE(b.partials().empty());

    // Another host file for the same local one, of the same size and date:
    // what was fetched ahead is not it.
    const std::string altro = b.locale("pict/altro.png");
    b.sftp.DownloadIfDifferent({{primi[0].percorsoHost, altro, true, UINT64_MAX, true}}, b.logCall());
    b.sftp.DownloadIfDifferent({{primi[1].percorsoHost, altro, true}}, b.logCall());
    EXPECT_EQ(b.t.scaricamenti, 11);
    EXPECT_EQ(ReadBytes(altro), "foto 1");

    // Fetched ahead and never asked for: gone with the listings.
    dopo[0].inAnticipo = true;
    dopo[0].sempre = true;
    b.sftp.DownloadIfDifferent({dopo[0]}, b.logCall());
    EXPECT_EQ(b.partials().size(), 1u);
    b.sftp.ForgetListings();
    EXPECT_TRUE(b.partials().empty());
}

// The link drops mid-batch: what was told is whole, nothing half-written stays.
TEST(DownloadTogether, ConnectionThatDrops)
{
    Lotto b;
    b.t.cadeAlloScaricamento = 4;
    EXPECT_THROW(b.sftp.DownloadIfDifferent(b.files, b.logCall()), ConnectionLostError);
    ASSERT_EQ(b.detti.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(ReadBytes(b.files[i].percorsoLocale), "foto " + std::to_string(i));
    EXPECT_FALSE(fs::exists(b.files[3].percorsoLocale));
    EXPECT_TRUE(b.partials().empty());
}

// Outcomes set in any order are told in the files' order, each once; a
// telling's "stop" ends the telling there.
TEST(OrderedOutcomes, ToldInTheFilesOrder)
{
    std::vector<std::size_t> detti;
    std::size_t fermaA = SIZE_MAX;
    OrderedOutcomes esiti([&](std::size_t i, UpdateOutcome) {
        detti.push_back(i);
        return i != fermaA;
    });
    for (int i = 0; i < 5; ++i)
        esiti.Add({"f" + std::to_string(i), "l" + std::to_string(i)});
    esiti.Set(2, UpdateOutcome::Scaricato);
    esiti.Set(1, UpdateOutcome::GiaAggiornato);
    EXPECT_TRUE(detti.empty());
    EXPECT_EQ(esiti.File(2).percorsoHost, "f2");
    esiti.Set(0, UpdateOutcome::Scaricato);
    EXPECT_EQ(detti, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_EQ(esiti.Waiting(), 2u);

    fermaA = 3;
    esiti.Set(4, UpdateOutcome::Scaricato);
    esiti.Set(3, UpdateOutcome::NotFound);
    EXPECT_EQ(detti, (std::vector<std::size_t>{0, 1, 2, 3}));
    EXPECT_TRUE(esiti.Stopped());
}

// The pictures' files of a batch given two at a time, counting the blocks asked for.
struct InBlocks {
    std::vector<FileToUpdate> files;
    int chiesti = 0;
    std::size_t dati = 0;

    SftpTransfer::NextBlock next()
    {
        return [this]() -> std::optional<std::vector<FileToUpdate>> {
            ++chiesti;
            if (dati == files.size())
                return std::nullopt;
            const std::size_t fine = std::min(dati + 2, files.size());
            std::vector<FileToUpdate> blocco(files.begin() + static_cast<std::ptrdiff_t>(dati),
                                             files.begin() + static_cast<std::ptrdiff_t>(fine));
            dati = fine;
            return blocco;
        };
    }
};

// A run in blocks: one listing and one download for the whole run, the
// files numbered across the blocks and told in order.
TEST(DownloadBlocks, OneListingAndOneStreamForTheWholeRun)
{
    Lotto b;
    b.files.pop_back();  // the pictures' folder alone
    b.t.fileHost.erase("./pict/arkb/arti01/app/p3.png");
    InBlocks blocchi{b.files};
    b.sftp.DownloadBlocksIfDifferent(blocchi.next(), b.logCall());
    using E = UpdateOutcome;
    const std::vector<std::pair<std::size_t, E>> attesi = {{0, E::Scaricato}, {1, E::Scaricato}, {2, E::Scaricato},
                                                           {3, E::NotFound},  {4, E::Scaricato}, {5, E::Scaricato}};
    EXPECT_EQ(b.detti, attesi);
    EXPECT_EQ(b.t.lists, 1);
    EXPECT_EQ(b.t.flussi, 1);
    EXPECT_EQ(blocchi.chiesti, 4);  // the last one: no more
    EXPECT_EQ(ReadBytes(b.files[5].percorsoLocale), "foto 5");
    EXPECT_TRUE(b.partials().empty());
}

// A failure or a telling's "stop" in the second block: the run reads no
// further block and tells nothing from there on; after a failure the files
// already queued still land, and the run ends with an error.
TEST(DownloadBlocks, AFailureOrAStopEndsTheRunThere)
{
    {
        Lotto b;
        b.files.pop_back();
        b.t.scaricoFallisce.insert("./pict/arkb/arti01/app/p2.png");
        InBlocks blocchi{b.files};
        EXPECT_THROW(b.sftp.DownloadBlocksIfDifferent(blocchi.next(), b.logCall()), SshError);
        ASSERT_EQ(b.detti.size(), 2u);
        EXPECT_EQ(blocchi.chiesti, 2);
        EXPECT_FALSE(fs::exists(b.files[2].percorsoLocale));
        EXPECT_EQ(ReadBytes(b.files[3].percorsoLocale), "foto 3");
        EXPECT_FALSE(fs::exists(b.files[4].percorsoLocale));
        EXPECT_TRUE(b.partials().empty());
    }
    {
        Lotto b;
        b.files.pop_back();
        InBlocks blocchi{b.files};
        b.sftp.DownloadBlocksIfDifferent(blocchi.next(), [&](std::size_t i, UpdateOutcome e) {
            b.detti.emplace_back(i, e);
            return i < 2;
        });
        EXPECT_EQ(b.detti.size(), 3u);
        EXPECT_EQ(blocchi.chiesti, 2);
        EXPECT_FALSE(fs::exists(b.files[4].percorsoLocale));
    }
}

// A link that died before the listing: nothing is told (no picture passes
// for missing, so a resume point stays where it was) and the link's error
// comes through.
TEST(DownloadTogether, ALinkLostBeforeTheListing)
{
    Lotto b;
    b.t.Disconnect();
    EXPECT_THROW(b.sftp.DownloadIfDifferent(b.files, b.logCall()), ConnectionLostError);
    EXPECT_TRUE(b.detti.empty());
}

// What a killed run left in flight goes before new downloads land beside
// it; nothing else of the folder is touched.
TEST(DownloadTogether, LeftoversOfAnInterruptedRun)
{
    Lotto b;
    const fs::path cartella = fs::path(b.files[0].percorsoLocale).parent_path();
    fs::create_directories(cartella);
    WriteBytes((cartella / ".part-0123abcd").string(), "mezzo");
    WriteBytes((cartella / "appunti.part-mia").string(), "mio");
    WriteBytes((cartella / "vecchia.png").string(), "resta");
    b.sftp.DownloadIfDifferent(b.files, b.logCall());
    EXPECT_FALSE(fs::exists(cartella / ".part-0123abcd"));
    EXPECT_TRUE(fs::exists(cartella / "appunti.part-mia"));
    EXPECT_TRUE(fs::exists(cartella / "vecchia.png"));
    EXPECT_EQ(ReadBytes(b.files[4].percorsoLocale), "foto 4");
}

// A file this device cannot take (a name near the system's limit, a folder
// that cannot be made, a size beyond the free space) never stops the run: a
// long name gets its temporary file and lands; the others are logged, told
// as not written in their turn and leave nothing behind, and every file
// after them lands.
TEST(DownloadTogether, AnUnwritableFileDoesNotStopTheRest)
{
    using E = UpdateOutcome;
    const std::string lungo = "pict/arkb/arti01/app/" + std::string(245, 'A') + ".png";
    struct FileCase {
        const char* nome;
        std::function<void(Lotto&)> prepara;
        E atteso;
    } casi[] = {
            {"long name",
             [&](Lotto& b) {
                 b.t.fileHost["./" + lungo] = {"lunga", kDataHost};
                 b.files[2] = {"./" + lungo, b.locale(lungo)};
             },
             E::Scaricato},
            {"folder that is a file",
             [](Lotto& b) {
                 WriteBytes(b.locale("blocco"), "un file");
                 b.files[2].percorsoLocale = b.locale("blocco/p2.png");
             },
             E::NotWritten},
            {"larger than the free space",
             [](Lotto& b) { b.t.fileHost["./pict/arkb/arti01/app/p2.png"].dimensioneDichiarata = 1ull << 62; },
             E::NotWritten},
    };
    for (const FileCase& c : casi) {
        Lotto b;
        c.prepara(b);
        EXPECT_NO_THROW(b.sftp.DownloadIfDifferent(b.files, b.logCall())) << c.nome;
        if (b.detti.size() != b.files.size()) {
            ADD_FAILURE() << c.nome << ": " << b.detti.size() << " files told";
            continue;
        }
        for (std::size_t i = 0; i < b.files.size(); ++i) {
            EXPECT_EQ(b.detti[i], std::make_pair(i, i == 2 ? c.atteso : E::Scaricato)) << c.nome << " " << i;
            if (i != 2) {
                EXPECT_TRUE(fs::exists(b.files[i].percorsoLocale)) << c.nome << " " << i;
            }
        }
        EXPECT_EQ(fs::exists(b.files[2].percorsoLocale), c.atteso == E::Scaricato) << c.nome;
        if (c.atteso == E::Scaricato) {
            EXPECT_EQ(ReadBytes(b.files[2].percorsoLocale), "lunga");
        }
        const bool registrato = std::any_of(b.log.begin(), b.log.end(), [](const std::string& r) {
            return r.starts_with("Cannot write the download of ./pict/arkb/arti01/app/p2.png");
        });
        EXPECT_EQ(registrato, c.atteso == E::NotWritten) << c.nome;
        EXPECT_TRUE(b.partials().empty()) << c.nome;
    }
}

// The caller may stop after any file: nothing more is told or fetched.
TEST(DownloadTogether, StoppedByTheListener)
{
    Lotto b;
    b.sftp.DownloadIfDifferent(b.files, [&](std::size_t i, UpdateOutcome e) {
        b.detti.emplace_back(i, e);
        return i < 1;
    });
    EXPECT_EQ(b.detti.size(), 2u);
    EXPECT_EQ(b.t.scaricamenti, 2);
    EXPECT_TRUE(b.partials().empty());
}

}  // namespace

// A host copy over its file's cap is not valid: told so, not fetched, and
// the local copy stays as it was; a copy of the cap's size is fetched.
TEST(DownloadTogether, OverTheCapNotValid)
{
    Lotto b;
    fs::create_directories(fs::path(b.files[0].percorsoLocale).parent_path());
    WriteBytes(b.files[0].percorsoLocale, "vecchia");
    b.files[0].dimensioneMassima = 5;  // "foto 0" has 6 bytes
    b.files[1].dimensioneMassima = 6;
    b.files[2].dimensioneMassima = 5;
    b.files[2].sempre = true;
    b.files.resize(3);

    b.sftp.DownloadIfDifferent(b.files, b.logCall());
    using E = UpdateOutcome;
    const std::vector<std::pair<std::size_t, E>> attesi = {{0, E::Invalid}, {1, E::Scaricato}, {2, E::Invalid}};
    EXPECT_EQ(b.detti, attesi);
    EXPECT_EQ(ReadBytes(b.files[0].percorsoLocale), "vecchia");
    EXPECT_EQ(ReadBytes(b.files[1].percorsoLocale), "foto 1");
    EXPECT_FALSE(fs::exists(b.files[2].percorsoLocale));
    EXPECT_TRUE(b.partials().empty());
}
