// Times the program's own picture sync against the demo host: one connection,
// then the conditional download of N pictures together (DownloadIfDifferent:
// one listing of the folder, the downloads several at a time).
// bench/picture_sync runs it next to OpenSSH sftp and rsync on the same files.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "hostlink/libssh_transport.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"

namespace fs = std::filesystem;

namespace {

// The demo host that demo-host/setup starts.
constexpr const char* kHostName = "127.0.0.1";
constexpr const char* kHostUser = "zudeze";
constexpr const char* kHostPassword = "zudeze";
// Upper bound for --files, and the first bound on --port, since both go through ParseCount.
constexpr int kMaxFiles = 1000000;

// Printed to stderr, with exit status 2, whenever the options or --local-dir are rejected.
const char* const kUsage =
    "Usage: bench_picture_sync --host-dir DIR --local-dir DIR --files N [--port P] [--compression yes|no]\n"
    "  --host-dir DIR   host folder relative to the account's home, e.g. pict/arkb/bench/app\n"
    "  --local-dir DIR  local copy; its parent is the data folder (known_hosts lives there)\n"
    "  --files N        pictures P00000.png .. P<N-1>.png, as bench/picture_sync makes them\n"
    "  --port P         the host's SSH port on 127.0.0.1 (default 2222: the demo host; another\n"
    "                   port may be a relay in front of it)\n"
    "  --compression    whether the connection asks the host to compress (default no, as the\n"
    "                   program's picture downloads)\n"
    "Connects to the demo host as zudeze and prints one line (received: the bytes that crossed\n"
    "the link after the login):\n"
    "  seconds=S connect=S downloaded=N current=N missing=N received=N\n";

// The defaults are port 2222 and no compression. A files value of 0 marks --files as not given,
// since ParseCount never returns 0.
struct Options {
    std::string hostDir;
    std::string localDir;
    int files = 0;
    int port = 2222;
    Compression compression = Compression::Off;
};

// Accepts only a whole decimal text in 1..kMaxFiles. For "12x", std::stoi stops after two
// characters, so used differs from the size and the text is rejected. Text std::stoi cannot read,
// or that overflows int, throws and also yields nullopt.
std::optional<int> ParseCount(const std::string& text)
{
    try {
        std::size_t used = 0;
        const int n = std::stoi(text, &used);
        if (used == text.size() && n >= 1 && n <= kMaxFiles)
            return n;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<Options> ParseOptions(int argc, char** argv)
{
    Options o;
    // Reads name/value pairs, and a repeated name keeps its last value. With argc 6 the loop reads
    // two pairs and leaves argv[5] unread, which the argc check below rejects.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--host-dir") {
            o.hostDir = value;
        } else if (name == "--local-dir") {
            o.localDir = value;
        } else if (name == "--files") {
            const std::optional<int> n = ParseCount(value);
            if (!n)
                return std::nullopt;
            o.files = *n;
        } else if (name == "--port") {
            const std::optional<int> p = ParseCount(value);
            if (!p || *p > 65535)
                return std::nullopt;
            o.port = *p;
        } else if (name == "--compression" && (value == "yes" || value == "no")) {
            o.compression = value == "yes" ? Compression::Asked : Compression::Off;
        } else {
            return std::nullopt;
        }
    }
    // An even argc means a name was given without a value. The three required options must all
    // have been given.
    if (argc % 2 == 0 || o.hostDir.empty() || o.localDir.empty() || o.files == 0)
        return std::nullopt;
    return o;
}

std::string PictureName(int index)
{
    char name[32];
    // Index 42 gives "P00042.png". Indices past 99999 simply take more digits, still well inside
    // the buffer.
    std::snprintf(name, sizeof name, "P%05d.png", index);
    return name;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The transfer accepts only local paths under the data folder, so the
    // local copy is a folder of it, as the showcase's pictures are.
    const fs::path local = fs::absolute(options->localDir).lexically_normal();
    // A trailing separator leaves no filename after normalising, so "/data/pics/" is taken as
    // "/data/pics".
    const fs::path copy = local.has_filename() ? local : local.parent_path();
    // Rejects a folder such as "/pics", whose parent is the root, so the data folder is never the
    // root itself.
    if (!copy.has_parent_path() || copy.parent_path() == copy.root_path()) {
        std::fprintf(stderr, "--local-dir must be a folder inside another folder: %s\n", options->localDir.c_str());
        return 2;
    }

    Paths paths;
    // The copy's parent becomes the data folder. With "/data" as that parent, PathLocale prefixes
    // "/data/" to every local name, known_hosts included.
    ImpostaPercorsoHosts(paths, copy.parent_path().string());
    std::string lastLog;
    HostLinkEnvironment environment;
    // Only the last log line is kept, and it is the message printed if connecting fails.
    environment.ScriviLog = [&](const std::string& line) { lastLog = line; };
    environment.MostraMessaggio = [](const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); };
    environment.MostraAttesa = [](const std::string&) {};
    // Always true, so no wait is ever given up from this side.
    environment.ContinuaAttesa = [] { return true; };

    LibsshTransport transport;
    SshSession session(transport, PathLocale(paths, "known_hosts"), environment);
    SftpTransfer sftp(transport, paths, environment, session);

    // The clock starts before connecting, so seconds covers the whole run and connect is its first
    // part.
    const auto start = std::chrono::steady_clock::now();
    const std::string address = std::string(kHostName) + ":" + std::to_string(options->port);
    if (!session.OpenConnection(address, kHostUser, kHostPassword, options->compression) ||
        !session.InitSftp(false)) {
        std::fprintf(stderr, "%s\n", lastLog.c_str());
        return 1;
    }
    const double connectSeconds = SecondsSince(start);

    const std::string folder = copy.filename().string();
    int downloaded = 0;
    int current = 0;
    int missing = 0;
    std::vector<FileToUpdate> pictures;
    for (int i = 0; i < options->files; ++i) {
        const std::string name = PictureName(i);
        // Host paths are relative to the account's home. Local paths land in the copy folder under
        // the data folder, e.g. "/data/pics/P00000.png".
        pictures.push_back({"./" + options->hostDir + "/" + name, PathLocale(paths, folder + "/" + name)});
    }
    try {
        // Each outcome adds one to one of the three tallies, and the callback returns true for
        // every picture.
        sftp.DownloadIfDifferent(pictures, [&](std::size_t, UpdateOutcome e) {
            downloaded += e == UpdateOutcome::Scaricato ? 1 : 0;
            current += e == UpdateOutcome::GiaAggiornato ? 1 : 0;
            missing += e == UpdateOutcome::NotFound ? 1 : 0;
            return true;
        });
    } catch (const SshError& e) {
        // The sum of the tallies is the number of pictures that had an outcome before the error.
        std::fprintf(stderr, "transfer failed after %d files: %s\n", downloaded + current + missing, e.what());
        return 1;
    }
    const double seconds = SecondsSince(start);
    // Read before disconnecting, so the count ends with the sync.
    const unsigned long long received = transport.BytesReceived();
    session.DisconnectAll();

    std::printf("seconds=%.3f connect=%.3f downloaded=%d current=%d missing=%d received=%llu\n", seconds,
                connectSeconds, downloaded, current, missing, received);
    // Any missing picture fails the run with status 1, while 2 stays reserved for rejected
    // options.
    return missing == 0 ? 0 : 1;
}
