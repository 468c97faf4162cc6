#pragma once
// Interrupting the real program on the paths that hold a user's work: a run
// that can be killed at a point keyed on what it visibly did (files created,
// renamed, written or removed in a folder, here or on the host), the
// connection of a private demo-host instance cut under it, and a small file
// system of its own for a data folder that is full or read-only.
#include <QProcess>
#include <QString>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "e2e/demo_host.h"
#include "support/file_lines.h"
#include "support/program_run.h"

// What a watched folder reported: the file's name and inotify's mask.
struct FileEvent {
    int cartella = -1;  // the index Watch gave the folder
    std::string nome;
    std::uint32_t maschera = 0;
};

// inotify on a few folders: what happens in them, in order, as it happens.
class FolderWatcher {
public:
    FolderWatcher() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~FolderWatcher() { ::close(fd_); }
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // The folder's index in the events, -1 when it cannot be watched.
    int Watch(const std::filesystem::path& cartella,
                std::uint32_t maschera = IN_CREATE | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE)
    {
        const int w = ::inotify_add_watch(fd_, cartella.c_str(), maschera);
        if (w < 0)
            return -1;
        const int indice = static_cast<int>(cartelle_.size());
        cartelle_[w] = indice;
        return indice;
    }

    // The events that came within `attesaMs` (none when nothing did).
    std::vector<FileEvent> Read(int attesaMs)
    {
        std::vector<FileEvent> eventi;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, attesaMs) <= 0)
            return eventi;
        alignas(inotify_event) char blocco[64 * 1024];
        for (ssize_t letti; (letti = ::read(fd_, blocco, sizeof blocco)) > 0;) {
            for (ssize_t i = 0; i < letti;) {
                const auto* e = reinterpret_cast<const inotify_event*>(blocco + i);
                const auto c = cartelle_.find(e->wd);
                if (c != cartelle_.end())
                    eventi.push_back({c->second, e->len > 0 ? std::string(e->name) : std::string(), e->mask});
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return eventi;
    }

private:
    int fd_;
    std::map<int, int> cartelle_;
};

// The real program on the folder `cartella` (data folder `cartella/dati`),
// driven by a script, left running while the test watches it.
class RunningProgram {
public:
    RunningProgram(const QString& cartella, const QString& script)
    {
        const QString percorsoScript = cartella + QStringLiteral("/interrotto.script");
        std::ofstream(percorsoScript.toStdString(), std::ios::binary) << script.toStdString();
        p_.setWorkingDirectory(cartella);
        p_.start(QStringLiteral(RAZIDE_BINARY), RunArguments(cartella, percorsoScript));
        p_.waitForStarted(10000);
    }
    ~RunningProgram() { KillProcess(); }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // QProcess learns of the end only while it waits for it.
    bool InProgress() { return !WaitFor(0); }
    // True once the program has ended (within `attesaMs`).
    bool WaitFor(int attesaMs)
    {
        return p_.state() == QProcess::NotRunning || p_.waitForFinished(attesaMs) ||
               p_.state() == QProcess::NotRunning;
    }
    // SIGKILL: the program gets no chance to tidy anything up.
    void KillProcess()
    {
        if (!InProgress())
            return;
        p_.kill();
        p_.waitForFinished(10000);
    }
    // The exit status of a program that ended by itself; -1 otherwise.
    int Codice()
    {
        return !InProgress() && p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
    }
    QString Errors() { return QString::fromUtf8(p_.readAllStandardError()); }

private:
    QProcess p_;
};

// Runs until the program has done what `punto` waits for (told one event at
// a time, true when the point is reached) or has ended; true at the point.
// The kill then comes at once: the program is still going when it lands.
inline bool UpToThePoint(RunningProgram& p, FolderWatcher& o,
                        const std::function<bool(const FileEvent&)>& punto, int attesaMassimaMs = 60000)
{
    const auto limite = std::chrono::steady_clock::now() + std::chrono::milliseconds(attesaMassimaMs);
    while (std::chrono::steady_clock::now() < limite) {
        for (const FileEvent& e : o.Read(1))
            if (punto(e))
                return p.InProgress();
        if (p.WaitFor(1)) {
            // What the program did last still counts.
            for (const FileEvent& e : o.Read(0))
                punto(e);
            return false;
        }
    }
    ADD_FAILURE() << "the program neither reached the kill point nor ended";
    return false;
}

// A point reached at the n-th event that `countCalls` counts.
inline std::function<bool(const FileEvent&)> AtEventNumber(int n, std::function<bool(const FileEvent&)> countCalls)
{
    return [n, countCalls, visti = 0](const FileEvent& e) mutable { return countCalls(e) && ++visti >= n; };
}

// The demo host's instances keep their pid file here (demo-host/instance.sh).
inline std::filesystem::path InstancePidFile(int porta)
{
    return "/var/lib/razide-demo-host/port-" + std::to_string(porta) + "/sshd.pid";
}

// Every process below the listener of the instance on `porta`: the sessions
// it serves (privileged monitor, the account's sshd, shell, host programs
// and SFTP server). None of another instance's, nor the listener itself.
inline std::vector<pid_t> SessionProcesses(int porta)
{
    std::ifstream filePid(InstancePidFile(porta));
    pid_t ascoltatore = 0;
    if (!(filePid >> ascoltatore) || ascoltatore <= 1)
        return {};
    std::multimap<pid_t, pid_t> figli;
    std::error_code ec;
    for (const auto& voce : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string nome = voce.path().filename().string();
        if (nome.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // The parent follows the command's closing parenthesis: "pid (comm) state ppid".
        const std::string stat = ReadFile(voce.path() / "stat");
        const std::size_t chiusa = stat.rfind(')');
        if (chiusa == std::string::npos)
            continue;
        char stato = 0;
        int genitore = 0;
        if (std::sscanf(stat.c_str() + chiusa + 1, " %c %d", &stato, &genitore) == 2 && stato != 'Z')
            figli.emplace(genitore, static_cast<pid_t>(std::stol(nome)));
    }
    std::vector<pid_t> sotto;
    std::vector<pid_t> daVedere{ascoltatore};
    while (!daVedere.empty()) {
        const pid_t g = daVedere.back();
        daVedere.pop_back();
        const auto [da, a] = figli.equal_range(g);
        for (auto it = da; it != a; ++it) {
            sotto.push_back(it->second);
            daVedere.push_back(it->second);
        }
    }
    return sotto;
}

// Cuts every connection of the instance on `porta` as a dropped link would:
// its session processes die at once. Returns how many there were.
inline int CloseSessions(int porta)
{
    int uccisi = 0;
    for (int giro = 0; giro < 100; ++giro) {
        const std::vector<pid_t> processi = SessionProcesses(porta);
        if (processi.empty())
            break;
        for (const pid_t p : processi)
            uccisi += ::kill(p, SIGKILL) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return uccisi;
}

// The two ways of interrupting a run.
enum class Interruption { Sigkill, Connection };
inline const char* InterruptionName(Interruption i)
{
    return i == Interruption::Sigkill ? "SIGKILL" : "connection";
}

// The private instance the kill loops connect to, which a loop may stop
// (sessions and listener) and start again.
class PrivateInstance {
public:
    explicit PrivateInstance(int porta) : porta_(porta) { Start(); }
    ~PrivateInstance() { Stop(); }
    PrivateInstance(const PrivateInstance&) = delete;
    PrivateInstance& operator=(const PrivateInstance&) = delete;

    bool Start()
    {
        if (!host_)
            host_.emplace(porta_, "");
        return host_->startup.status == 0;
    }
    const CommandResult& RunOutcome() const { return host_->startup; }
    // The sessions first: once the listener is gone they would be nobody's children.
    void Stop()
    {
        CloseSessions(porta_);
        host_.reset();
    }
    // The link dropped under the program: every session killed, and with
    // `giu` the whole host stopped, so that no new connection gets through.
    void Interrupt(bool giu)
    {
        CloseSessions(porta_);
        if (giu)
            Stop();
    }

private:
    int porta_;
    std::optional<ExtraDemoHost> host_;
};

// The text of the message box that made a script's `msg` fail, as the
// driver reports it; empty when no box did.
inline QString UnexpectedMessageText(const QString& errori)
{
    const QString segno = QStringLiteral("the message box says \"");
    const qsizetype inizio = errori.indexOf(segno);
    if (inizio < 0)
        return {};
    const qsizetype da = inizio + segno.size();
    const qsizetype fine = errori.indexOf(QStringLiteral("\", not \""), da);
    return errori.mid(da, fine < 0 ? -1 : fine - da);
}

// The figures of one path's loop, printed on one line.
struct KillPattern {
    int puntiDiUccisione = 0;  // kills that landed while the program was at work
    int finitiPrima = 0;       // runs that ended before their kill point
    int riavvii = 0;
    long fileControllati = 0;
    int persi = 0;
    int doppi = 0;
    std::map<std::string, long> altre;  // figures of this path only

    void Print(const std::string& percorso) const
    {
        std::cout << "[kill-loop] " << percorso << ": kill points " << puntiDiUccisione << ", ended before the point "
                  << finitiPrima << ", restarts " << riavvii << ", files checked " << fileControllati << ", lost "
                  << persi << ", doubled " << doppi;
        for (const auto& [nome, valore] : altre)
            std::cout << ", " << nome << " " << valore;
        std::cout << "\n" << std::flush;
    }
};

// A tmpfs of `byte` mounted on `dove` for one test, unmounted when it ends
// (lazily, should anything still hold it).
class FileSystemPiccolo {
public:
    FileSystemPiccolo(const std::filesystem::path& dove, std::size_t byte) : dove_(dove)
    {
        std::filesystem::create_directories(dove_);
        const std::string opzioni = "size=" + std::to_string(byte) + ",mode=0755";
        montato_ = ::mount("tmpfs", dove_.c_str(), "tmpfs", 0, opzioni.c_str()) == 0;
        if (!montato_)
            errore = std::strerror(errno);
    }
    ~FileSystemPiccolo()
    {
        if (montato_ && ::umount2(dove_.c_str(), 0) != 0)
            ::umount2(dove_.c_str(), MNT_DETACH);
    }
    FileSystemPiccolo(const FileSystemPiccolo&) = delete;
    FileSystemPiccolo& operator=(const FileSystemPiccolo&) = delete;

    bool MountedFolder() const { return montato_; }
    bool MakeReadOnly()
    {
        return montato_ && ::mount("tmpfs", dove_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    std::string errore;

private:
    std::filesystem::path dove_;
    bool montato_ = false;
};

// Fills the file system of `cartella` with the file `riempitivo` until
// nothing more fits, then gives back `lascia` bytes. The bytes written.
inline std::uintmax_t FillToTheBrim(const std::filesystem::path& cartella, std::uintmax_t lascia)
{
    const std::filesystem::path riempitivo = cartella / "riempitivo";
    const int f = ::open(riempitivo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (f < 0)
        return 0;
    const std::string blocco(64 * 1024, 'R');
    std::uintmax_t scritti = 0;
    for (std::size_t quanti = blocco.size(); quanti > 0;) {
        const ssize_t n = ::write(f, blocco.data(), quanti);
        if (n > 0)
            scritti += static_cast<std::uintmax_t>(n);
        else
            quanti /= 2;  // the last pages go in smaller pieces
    }
    if (::ftruncate(f, static_cast<off_t>(scritti > lascia ? scritti - lascia : 0)) == 0)
        scritti = scritti > lascia ? scritti - lascia : 0;
    ::close(f);
    return scritti;
}

// First statement of a test that needs its own file system: without the
// right to mount one it is skipped, unless RAZIDE_E2E_REQUIRED is set.
#define REQUIRE_MOUNT(fsPiccolo)                                                                       \
    do {                                                                                               \
        if (!(fsPiccolo).MountedFolder()) {                                                                  \
            if (std::getenv("RAZIDE_E2E_REQUIRED") != nullptr)                                         \
                FAIL() << "cannot mount a tmpfs for the data folder: " << (fsPiccolo).errore           \
                       << " (RAZIDE_E2E_REQUIRED is set; the tests need root)";                        \
            GTEST_SKIP() << "cannot mount a tmpfs for the data folder (" << (fsPiccolo).errore         \
                         << "); run as root to test a full or read-only data folder";                  \
        }                                                                                              \
    } while (false)
