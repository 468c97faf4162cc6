#pragma once
// Runs the real program offscreen on a data folder, driven by a script, as
// Execute does, and also tells how much memory that one run took at its
// peak: the kernel's figure for the process, read when it is reaped.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.h"
#include "support/scratch_dir.h"

extern char** environ;

struct MeasuredRun {
    ProgramRun esecuzione;
    long piccoKiB = -1;  // the largest resident set of the run
};

// The program's standard error goes to errori.txt in the folder (then into
// ProgramRun::errori), so a program that writes much there never waits for a reader.
inline MeasuredRun RunMeasured(const QString& cartella, const QString& script, int attesaMs = 60000)
{
    const std::string dir = cartella.toStdString();
    const std::string percorsoScript = dir + "/prova.script";
    const std::string errori = dir + "/errori.txt";
    WriteBytes(percorsoScript, script.toStdString());

    std::vector<std::string> argomenti{RAZIDE_BINARY};
    for (const QString& a : RunArguments(cartella, QString::fromStdString(percorsoScript)))
        argomenti.push_back(a.toStdString());
    std::vector<char*> argv;
    for (std::string& a : argomenti)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actionBar;
    posix_spawn_file_actions_init(&actionBar);
    posix_spawn_file_actions_addchdir_np(&actionBar, dir.c_str());
    posix_spawn_file_actions_addopen(&actionBar, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actionBar, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actionBar, STDERR_FILENO, errori.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int startup = ::posix_spawn(&pid, argv[0], &actionBar, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actionBar);
    MeasuredRun m;
    if (startup != 0) {
        ADD_FAILURE() << "cannot start " << RAZIDE_BINARY << ": " << std::strerror(startup);
        return m;
    }

    int stato = 0;
    rusage uso{};
    const auto scadenza = std::chrono::steady_clock::now() + std::chrono::milliseconds(attesaMs);
    const auto attendi = [&](int opzioni) {
        pid_t finito;
        while ((finito = ::wait4(pid, &stato, opzioni, &uso)) < 0 && errno == EINTR) {
        }
        return finito == pid;
    };
    bool finito = attendi(WNOHANG);
    while (!finito && std::chrono::steady_clock::now() < scadenza) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        finito = attendi(WNOHANG);
    }
    if (!finito) {
        ADD_FAILURE() << "the program did not end within " << attesaMs << " ms: killed";
        ::kill(pid, SIGKILL);
        attendi(0);
    }
    m.esecuzione.codice = finito && WIFEXITED(stato) ? WEXITSTATUS(stato) : -1;
    m.esecuzione.errori = QString::fromStdString(ReadBytes(errori));
    m.esecuzione.widget = ReadDump(cartella + QStringLiteral("/dump.jsonl"));
    m.piccoKiB = uso.ru_maxrss;
    return m;
}
