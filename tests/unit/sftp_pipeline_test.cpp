// Many SFTP requests in flight at once, spoken to OpenSSH's own sftp-server
// over a pair of pipes (the same server sshd starts for a client), on real
// files of a scratch folder.
#include "hostlink/sftp_pipeline.h"

#include "hostlink/sftp_transfer.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/file_helpers.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kServer = "/usr/lib/openssh/sftp-server";

// sftp-server started in `cartella`, its standard input and output ours.
class ProcessStream final : public SftpStream {
public:
    // `limiteFile`: how many files the server may hold open (0: the system's).
    explicit ProcessStream(const fs::path& cartella, rlim_t limiteFile = 0)
    {
        ::signal(SIGPIPE, SIG_IGN);  // a server gone is told by write's error
        int verso[2];
        int ritorno[2];
        if (::pipe(verso) != 0 || ::pipe(ritorno) != 0)
            throw std::runtime_error("pipe");
        figlio_ = ::fork();
        if (figlio_ == 0) {
            ::dup2(verso[0], 0);
            ::dup2(ritorno[1], 1);
            ::close(verso[1]);
            ::close(ritorno[0]);
            const rlimit limite{limiteFile, limiteFile};
            if (limiteFile > 0)
                ::setrlimit(RLIMIT_NOFILE, &limite);
            if (::chdir(cartella.c_str()) == 0)
                ::execl(kServer, kServer, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(verso[0]);
        ::close(ritorno[1]);
        scrittura_ = verso[1];
        lettura_ = ritorno[0];
    }
    ~ProcessStream() override
    {
        ::close(scrittura_);
        ::close(lettura_);
        ::kill(figlio_, SIGTERM);
        ::waitpid(figlio_, nullptr, 0);
    }
    void WriteFileData(std::string_view dati) override
    {
        while (!dati.empty()) {
            const ssize_t n = ::write(scrittura_, dati.data(), dati.size());
            if (n <= 0)
                throw ConnectionLostError("the server's input is closed");
            dati.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    std::string Read(int attesaMs) override
    {
        if (primaDiLeggere)
            primaDiLeggere(++letture_);
        pollfd p{lettura_, POLLIN, 0};
        if (::poll(&p, 1, attesaMs) <= 0)
            return {};
        char blocco[65536];
        const ssize_t n = ::read(lettura_, blocco, sizeof blocco);
        if (n <= 0)
            throw ConnectionLostError("the server has gone");
        return std::string(blocco, static_cast<std::size_t>(n));
    }
    // The server goes away at once, as a dropped link would.
    void Cade() { ::kill(figlio_, SIGKILL); }
    // Called before each wait for the server's answers, with their count:
    // what the host's files go through while they are read.
    std::function<void(int)> primaDiLeggere;

private:
    pid_t figlio_ = -1;
    int letture_ = 0;
    int scrittura_ = -1;
    int lettura_ = -1;
};

// As over a far link: what the client writes goes out when it waits, and
// the server's answers to all of it come back together, one round trip.
class FarLink final : public SftpStream {
public:
    explicit FarLink(ProcessStream& server) : server_(server) {}
    void WriteFileData(std::string_view dati) override { uscita_ += dati; }
    std::string Read(int attesaMs) override
    {
        if (uscita_.empty())
            return server_.Read(attesaMs);
        ++giri;
        server_.WriteFileData(uscita_);
        uscita_.clear();
        std::string arrivati = server_.Read(5000);
        for (std::string altri; !(altri = server_.Read(100)).empty();)
            arrivati += altri;
        return arrivati;
    }
    // Whether requests were written and are still to go out with the next wait.
    bool SomethingUnsent() const { return !uscita_.empty(); }
    int giri = 0;

private:
    ProcessStream& server_;
    std::string uscita_;
};

void WriteFileData(const fs::path& p, const std::string& contenuto)
{
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << contenuto;
}

std::string Content(std::size_t n, unsigned seme)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + seme * 7919 + i / 251) & 0xff);
    return s;
}

std::int64_t DataMs(const fs::path& p)
{
    const auto t = std::chrono::file_clock::to_sys(fs::last_write_time(p));
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count() * 1000;
}

// A file of the folder `c` as its listing gives it: its size and date now.
FileToDownload Listed(const ScratchDir& c, const std::string& nome)
{
    const fs::path p = c.Path() / nome;
    return {nome, fs::file_size(p), DataMs(p)};
}

// The files of a list, one at a time.
NextDownload Given(std::vector<FileToDownload> files)
{
    return [files = std::move(files), i = std::size_t{0}]() mutable -> std::optional<FileToDownload> {
        return i < files.size() ? std::optional<FileToDownload>(files[i++]) : std::nullopt;
    };
}

// What a download of several told, file by file.
struct Collector {
    std::map<std::size_t, std::ostringstream> dati;
    std::map<std::size_t, DownloadOutcome::StepKind> esiti;
    int chiamateDoppie = 0;

    void Download(ParallelSftp& s, const std::vector<FileToDownload>& percorsi)
    {
        s.Download(
                Given(percorsi), [this](std::size_t i) -> std::ostream& { return dati[i]; },
                [this](std::size_t i, const DownloadOutcome& e) {
                    chiamateDoppie += esiti.count(i) ? 1 : 0;
                    esiti[i] = e.tipo;
                });
    }
};

}  // namespace

// A listing of ten thousand names comes whole, with dates and sizes; folders
// and links are no plain files; a folder that is not there has no listing.
TEST(ParallelSftp, ListingOfALargeFolder)
{
    ScratchDir c;
    const fs::path cartella = c.Path() / "pict";
    fs::create_directories(cartella);
    for (int i = 0; i < 10000; ++i)
        std::ofstream(cartella / ("P" + std::to_string(i) + ".png"));
    WriteFileData(cartella / "grande.png", std::string(70000, 'x'));
    fs::create_directory(cartella / "sotto");
    fs::create_symlink("grande.png", cartella / "link.png");

    ProcessStream f(c.Path());
    ParallelSftp s(f);
    const auto voci = s.ListFolderEntries("pict");
    ASSERT_TRUE(voci);
    std::map<std::string, HostFolderEntry> perNome;
    for (const HostFolderEntry& v : *voci)
        perNome[v.nome] = v;
    EXPECT_EQ(perNome.size(), 10003u);
    EXPECT_EQ(voci->size(), 10003u);  // no ".", "..", nor a name twice
    EXPECT_TRUE(perNome["P9999.png"].regolare);
    EXPECT_EQ(perNome["grande.png"].dimensione, 70000u);
    EXPECT_EQ(perNome["grande.png"].dataMs, DataMs(cartella / "grande.png"));
    EXPECT_FALSE(perNome["sotto"].regolare);
    EXPECT_FALSE(perNome["link.png"].regolare);
    EXPECT_FALSE(s.ListFolderEntries("manca"));
    // A listing cut short past 500 names says there are more; the files
    // themselves are then described all at once.
    const auto parte = s.ListFolderEntries("pict", 500);
    ASSERT_TRUE(parte);
    EXPECT_GT(parte->size(), 500u);
    EXPECT_LT(parte->size(), 10003u);
    const auto descritti = s.Describe({"pict/grande.png", "pict/manca.png", "pict/sotto", "pict/P7.png"});
    ASSERT_EQ(descritti.size(), 4u);
    ASSERT_TRUE(descritti[0]);
    EXPECT_EQ(descritti[0]->nome, "grande.png");
    EXPECT_EQ(descritti[0]->dimensione, 70000u);
    EXPECT_EQ(descritti[0]->dataMs, DataMs(cartella / "grande.png"));
    EXPECT_TRUE(descritti[0]->regolare);
    EXPECT_FALSE(descritti[1]);
    EXPECT_FALSE(descritti[2]->regolare);
    EXPECT_TRUE(descritti[3]->regolare);
    // The channel is as good as before for what follows.
    EXPECT_EQ(s.ListFolderEntries("pict/sotto")->size(), 0u);
}

// Several folders listed together: each listing whole and its own, a folder
// that is not there without one, the small cap applied to each; the channel
// serves what follows.
TEST(ParallelSftp, SeveralFoldersTogether)
{
    ScratchDir c;
    for (int i = 0; i < 700; ++i)
        WriteFileData(c.Path() / "a" / ("A" + std::to_string(i)), "x");
    WriteFileData(c.Path() / "b" / "solo.txt", "testo");
    fs::create_directories(c.Path() / "vuota");

    ProcessStream f(c.Path());
    ParallelSftp s(f);
    const auto elenchi = s.ListFolders({"a", "manca", "b", "vuota"}, SIZE_MAX);
    ASSERT_EQ(elenchi.size(), 4u);
    ASSERT_TRUE(elenchi[0]);
    EXPECT_EQ(elenchi[0]->size(), 700u);
    EXPECT_FALSE(elenchi[1]);
    ASSERT_TRUE(elenchi[2]);
    ASSERT_EQ(elenchi[2]->size(), 1u);
    EXPECT_EQ(elenchi[2]->front().nome, "solo.txt");
    EXPECT_EQ(elenchi[2]->front().dimensione, 5u);
    ASSERT_TRUE(elenchi[3]);
    EXPECT_TRUE(elenchi[3]->empty());

    const auto parte = s.ListFolders({"a", "b"}, 300);
    EXPECT_GT(parte[0]->size(), 300u);
    EXPECT_LT(parte[0]->size(), 700u);
    EXPECT_EQ(parte[1]->size(), 1u);
    EXPECT_EQ(s.ListFolderEntries("b")->size(), 1u);
}

// Over a far link each round trip counts: folders are listed in two (their
// opening, then reads that bring their ends), files in two (opening, then
// reads with the check behind them); closing a handle waits for nothing, its
// answer is taken in by the next piece of work or by Complete.
TEST(ParallelSftp, RoundTripsOfListingsAndDownloads)
{
    ScratchDir c;
    for (int i = 0; i < 700; ++i)
        WriteFileData(c.Path() / "a" / ("A" + std::to_string(i)), "x");
    WriteFileData(c.Path() / "b" / "uno.txt", "primo");
    WriteFileData(c.Path() / "b" / "due.txt", Content(200000, 2));

    ProcessStream server(c.Path());
    FarLink f(server);
    ParallelSftp s(f);
    const int saluto = f.giri;
    const auto elenchi = s.ListFolders({"a", "b", "manca"}, SIZE_MAX);
    EXPECT_EQ(f.giri - saluto, 2);
    ASSERT_TRUE(elenchi[0] && elenchi[1]);
    EXPECT_EQ(elenchi[0]->size(), 700u);
    EXPECT_EQ(elenchi[1]->size(), 2u);
    EXPECT_FALSE(elenchi[2]);

    Collector r;
    r.Download(s, {Listed(c, "b/uno.txt"), Listed(c, "b/due.txt")});
    EXPECT_EQ(f.giri - saluto, 4);
    EXPECT_EQ(r.dati[0].str(), "primo");
    EXPECT_TRUE(r.dati[1].str() == Content(200000, 2));
    EXPECT_FALSE(f.SomethingUnsent());
    s.Flush();  // the closings go out, with no wait for their answers
    EXPECT_TRUE(f.SomethingUnsent());
    EXPECT_EQ(f.giri - saluto, 4);
    // The next work takes in the closings' answers on its way.
    EXPECT_EQ(s.ListFolderEntries("b")->size(), 2u);
    EXPECT_EQ(f.giri - saluto, 6);
    s.Complete();  // for the closing of that last listing's handle
    EXPECT_EQ(f.giri - saluto, 7);
    s.Complete();
    EXPECT_EQ(f.giri - saluto, 7) << "nothing was left to wait for";
}

// Files of every size around the block's edges, many at once, with one that
// is not there and one that cannot be read in the middle: the others come
// whole, each file is told of once, and only opened files are written.
TEST(ParallelSftp, ManyFilesAtOnceWithFaultsInBetween)
{
    ScratchDir c;
    const std::vector<std::size_t> misure = {0, 1, 32767, 32768, 32769, 65536, 100000, 1200001, 20480};
    std::vector<FileToDownload> percorsi;
    std::map<std::size_t, std::string> attesi;
    for (std::size_t i = 0; i < 150; ++i) {
        const std::string nome = "a/f" + std::to_string(i);
        if (i == 70) {
            percorsi.push_back({"a/assente", 10});
            continue;
        }
        if (i == 71) {
            fs::create_directories(c.Path() / "a/cartella");
            percorsi.push_back({"a/cartella", 4096});  // opens, but no read succeeds
            continue;
        }
        attesi[i] = Content(misure[i % misure.size()], static_cast<unsigned>(i));
        WriteFileData(c.Path() / nome, attesi[i]);
        percorsi.push_back(Listed(c, nome));
    }

    ProcessStream f(c.Path());
    ParallelSftp s(f);
    Collector r;
    r.Download(s, percorsi);
    EXPECT_EQ(r.chiamateDoppie, 0);
    ASSERT_EQ(r.esiti.size(), percorsi.size());
    for (const auto& [i, contenuto] : attesi) {
        EXPECT_EQ(r.esiti[i], DownloadOutcome::StepKind::Completed) << i;
        EXPECT_TRUE(r.dati[i].str() == contenuto) << i << ": " << r.dati[i].str().size() << " bytes";
    }
    EXPECT_EQ(r.esiti[70], DownloadOutcome::StepKind::Missing);
    EXPECT_EQ(r.dati.count(70), 0u);
    EXPECT_EQ(r.esiti[71], DownloadOutcome::StepKind::Error);

    // Every handle was closed: the same channel serves another round.
    Collector ancora;
    ancora.Download(s, {Listed(c, "a/f3")});
    EXPECT_EQ(ancora.dati[0].str(), attesi[3]);
}

// Each file on its way keeps a file of ours open: a process allowed few
// open files has fewer on their way, and every file lands whole.
TEST(ParallelSftp, FewLocalFilesAllowed)
{
    ScratchDir c;
    std::vector<FileToDownload> percorsi;
    for (int i = 0; i < 300; ++i) {
        WriteFileData(c.Path() / "p" / ("f" + std::to_string(i)), "dato " + std::to_string(i));
        percorsi.push_back(Listed(c, "p/f" + std::to_string(i)));
    }
    fs::create_directories(c.Path() / "copie");
    ProcessStream f(c.Path());
    ParallelSftp s(f);
    rlimit prima{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &prima), 0);
    rlimit poche = prima;
    poche.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &poche), 0);
    std::map<std::size_t, std::ofstream> aperti;
    int arrivati = 0;
    s.Download(
            Given(percorsi),
            [&](std::size_t i) -> std::ostream& {
                return aperti[i] = std::ofstream(c.Path() / "copie" / ("f" + std::to_string(i)), std::ios::binary);
            },
            [&](std::size_t i, const DownloadOutcome& e) {
                aperti.erase(i);
                arrivati += e.tipo == DownloadOutcome::StepKind::Completed ? 1 : 0;
            });
    ::setrlimit(RLIMIT_NOFILE, &prima);
    EXPECT_EQ(arrivati, 300);
    EXPECT_EQ(ReadBytes((c.Path() / "copie" / "f299").string()), "dato 299");
}

// A host that may hold only a few files open refuses most of the opens of
// a large batch: they are asked again, fewer at a time, and all come.
TEST(ParallelSftp, HostWithFewOpenings)
{
    ScratchDir c;
    std::vector<FileToDownload> percorsi;
    for (int i = 0; i < 300; ++i) {
        WriteFileData(c.Path() / ("h" + std::to_string(i)), Content(5000, static_cast<unsigned>(i)));
        percorsi.push_back(Listed(c, "h" + std::to_string(i)));
    }
    ProcessStream f(c.Path(), 16);
    ParallelSftp s(f);
    Collector r;
    r.Download(s, percorsi);
    EXPECT_EQ(r.chiamateDoppie, 0);
    ASSERT_EQ(r.esiti.size(), percorsi.size());
    for (std::size_t i = 0; i < percorsi.size(); ++i) {
        EXPECT_EQ(r.esiti[i], DownloadOutcome::StepKind::Completed) << i;
        EXPECT_TRUE(r.dati[i].str() == Content(5000, static_cast<unsigned>(i))) << i;
    }
}

// A destination that takes nothing (a full disk) ends that file as failed;
// the rest go on.
TEST(ParallelSftp, DestinationThatCannotWrite)
{
    ScratchDir c;
    WriteFileData(c.Path() / "x", "primo");
    WriteFileData(c.Path() / "y", "secondo");
    ProcessStream f(c.Path());
    ParallelSftp s(f);
    std::ostream guasto(nullptr);
    std::ostringstream buono;
    std::map<std::size_t, DownloadOutcome::StepKind> esiti;
    s.Download(
            Given({Listed(c, "x"), Listed(c, "y")}),
            [&](std::size_t i) -> std::ostream& { return i == 0 ? guasto : buono; },
            [&](std::size_t i, const DownloadOutcome& e) { esiti[i] = e.tipo; });
    EXPECT_EQ(esiti[0], DownloadOutcome::StepKind::Error);
    EXPECT_EQ(esiti[1], DownloadOutcome::StepKind::Completed);
    EXPECT_EQ(buono.str(), "secondo");
}

// A server that goes away mid-way raises the link's error instead of waiting.
TEST(ParallelSftp, ServerThatDrops)
{
    ScratchDir c;
    std::vector<FileToDownload> percorsi;
    for (int i = 0; i < 40; ++i) {
        WriteFileData(c.Path() / ("g" + std::to_string(i)), Content(300000, static_cast<unsigned>(i)));
        percorsi.push_back(Listed(c, "g" + std::to_string(i)));
    }
    ProcessStream f(c.Path());
    ParallelSftp s(f);
    int finiti = 0;
    EXPECT_THROW(s.Download(
                         Given(percorsi),
                         [&](std::size_t) -> std::ostream& {
                             static std::ostringstream pozzo;
                             return pozzo;
                         },
                         [&](std::size_t, const DownloadOutcome&) {
                             if (++finiti == 2)
                                 f.Cade();
                         }),
                 ConnectionLostError);
    EXPECT_LT(finiti, 40);
}

// A file that is not, while it is read, what its listing said fails, and no
// more than the listed size is ever read of it: one that keeps growing (a
// host program still writing it), one cut short (rewritten meanwhile), one
// rewritten with the same size, and one that changed between its listing and
// its reading. The file after it comes whole.
TEST(ParallelSftp, FileChangingWhileRead)
{
    constexpr std::size_t kMisura = 2 << 20;  // read in many rounds
    const std::string originale = Content(kMisura, 5);
    const auto shorten = [](const fs::path& p, std::size_t n) { fs::resize_file(p, n); };
    struct FileCase {
        const char* nome;
        std::function<void(const fs::path&, int)> primaDiLeggere;  // on the file, before each wait
        std::uint64_t elencata = 0;                                 // 0: the file's own size
    } casi[] = {
            {"grows",
             [&](const fs::path& p, int n) {
                 if (n >= 3 && n < 300)
                     std::ofstream(p, std::ios::binary | std::ios::app) << std::string(64 * 1024, 'g');
             }},
            {"cut to a third", [&](const fs::path& p, int n) { n == 3 ? shorten(p, kMisura / 3) : void(); }},
            {"rewritten, same size",
             [&](const fs::path& p, int n) {
                 if (n == 3)
                     fs::last_write_time(p, fs::last_write_time(p) + std::chrono::hours(1));
             }},
            {"larger than listed", [](const fs::path&, int) {}, kMisura / 2},
            {"smaller than listed", [](const fs::path&, int) {}, kMisura * 3},
    };
    for (const FileCase& caso : casi) {
        ScratchDir c;
        WriteFileData(c.Path() / "a", originale);
        WriteFileData(c.Path() / "b", "dopo");
        FileToDownload a = Listed(c, "a");
        if (caso.elencata)
            a.dimensione = caso.elencata;
        ProcessStream f(c.Path());
        ParallelSftp s(f);
        f.primaDiLeggere = [&](int n) { caso.primaDiLeggere(c.Path() / "a", n); };
        Collector r;
        r.Download(s, {a, Listed(c, "b")});
        f.primaDiLeggere = nullptr;
        EXPECT_EQ(r.esiti[0], DownloadOutcome::StepKind::Error) << caso.nome;
        EXPECT_LE(r.dati[0].str().size(), a.dimensione) << caso.nome;
        EXPECT_EQ(r.esiti[1], DownloadOutcome::StepKind::Completed) << caso.nome;
        EXPECT_EQ(r.dati[1].str(), "dopo") << caso.nome;
    }
}

// What a listing says of a file against its local copy's date.
TEST(ParallelSftp, DecisionFromTheList)
{
    const HostFolderEntry file{"p.png", 1'700'000'000'000, 10, true};
    const HostFolderEntry cartella{"p.png", 1'700'000'000'000, 0, false};
    struct FileCase {
        const HostFolderEntry* voce;
        std::int64_t locale;
        Decision attesa;
    } casi[] = {
            {&file, 1'700'000'000'000, Decision::GiaAggiornato},
            {&file, 1'699'999'999'000, Decision::ToDownload},          // older here
            {&file, 1'700'000'001'000, Decision::ToDownload},          // newer here: the host's copy counts
            {&file, SftpTransfer::kNessunaData, Decision::ToDownload},  // no local copy
            {nullptr, 1'700'000'000'000, Decision::NotFound},          // not on the host
            {&cartella, 1'700'000'000'000, Decision::NotFound},        // not a plain file
    };
    for (const FileCase& c : casi)
        EXPECT_EQ(DecideFromListing(c.voce, c.locale), c.attesa) << c.locale;
}
