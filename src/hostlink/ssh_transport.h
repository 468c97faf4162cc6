#pragma once
// The one door to SSH: a connection with password authentication, an
// interactive shell channel and an SFTP channel. The session and transfer
// logic above talks to this interface only, so it can run on a fake in tests.
#include <cstdint>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Any failure of the transport; what() is the library's own message.
class SshError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The host presented a key other than the one stored for it.
class ChangedKeyError : public SshError {
public:
    using SshError::SshError;
};

// The host could not be reached: no route, connection refused, no answer,
// or no SSH server speaking on the other side.
class HostUnreachableError : public SshError {
public:
    using SshError::SshError;
};

// The host's key was seen for the first time but could not be stored (the
// data folder cannot be written): without it a later key could not be checked.
class UnstoredKeyError : public SshError {
public:
    using SshError::SshError;
};

// A wait for the host was abandoned: the window is closing, or the user
// gave up waiting.
class WaitAbandonedError : public SshError {
public:
    using SshError::SshError;
};

// The host file to download is not there (or cannot be read).
class MissingFileError : public SshError {
public:
    using SshError::SshError;
};

// The shell channel or the whole connection is gone.
class ConnectionLostError : public SshError {
public:
    using SshError::SshError;
};

// Whether a connection asks the host to compress what crosses it. Text (the
// catalogue, the host's screens) shrinks several times over, which pays on a
// slow link; pictures are compressed already and would only cost the host's
// time. A host that offers no compression is used without it.
enum class Compression { Off, Asked };

// One entry of a host folder's listing.
struct HostFolderEntry {
    std::string nome;
    std::int64_t dataMs = 0;  // modification time, milliseconds since the epoch
    std::uint64_t dimensione = 0;
    bool regolare = false;  // a plain file (not a folder, link or device)
};

// One file of a download of several, with the size and date its folder's
// listing gave: no more than that size is read, and a file whose size or
// date is no longer that at the end of its reading is a failed download.
struct FileToDownload {
    std::string percorso;
    std::uint64_t dimensione = 0;
    std::int64_t dataMs = 0;
};

// The next file of a download of several; none when there is none for now.
using NextDownload = std::function<std::optional<FileToDownload>()>;

// How one file of a download of several ended.
struct DownloadOutcome {
    enum class StepKind { Completed, Missing, Error };
    StepKind tipo = StepKind::Completed;
    std::string messaggio;  // the host's or the writer's words when not done
};

class SshTransport {
public:
    virtual ~SshTransport() = default;

    // Connects and authenticates with the password. The host's key is checked
    // against `fileChiavi` (OpenSSH known_hosts format): a host seen for the
    // first time is stored silently, a different key raises ChangedKeyError.
    // The network work does not hold up the caller's thread: ContinuaAttesa is
    // called meanwhile, and its false abandons the attempt (WaitAbandonedError).
    // A host that cannot be reached raises HostUnreachableError.
    virtual void OpenConnection(const std::string& host, int porta, const std::string& utente,
                          const std::string& password, const std::string& fileChiavi,
                          Compression compressione) = 0;
    virtual bool Connected() const = 0;
    // Closes everything; harmless when nothing is open.
    virtual void Disconnect() = 0;

    // Opens the interactive shell with a pseudo-terminal of the given type.
    virtual void OpenShell(const std::string& tipoTerminale) = 0;
    // The same, with an SFTP channel opened along with the shell, where a
    // transport can do both at once; the InitSftp that follows takes it up
    // (or, when it could not be opened, opens SFTP and tells why not).
    virtual void OpenShellWithSftp(const std::string& tipoTerminale) { OpenShell(tipoTerminale); }
    virtual bool ShellOpen() const = 0;
    virtual void CloseShell() = 0;
    virtual void WriteShell(std::string_view dati) = 0;
    // What has arrived within `attesaMs` milliseconds, possibly nothing.
    // Raises ConnectionLostError once the channel or connection is gone.
    virtual std::string ReadShell(int attesaMs) = 0;

    virtual void InitSftp() = 0;
    virtual void CloseSftp() = 0;

    // Opens a host file for reading and keeps it as the current file; false
    // when the host reports an error (missing, unreadable).
    virtual bool OpenFile(const std::string& percorsoHost) = 0;
    // Modification time of the current file, in milliseconds since the epoch.
    virtual std::int64_t FileModificationTime() = 0;
    virtual void CloseFile() = 0;
    // Modification time of a regular host file in one request; none when the
    // host reports no such file.
    virtual std::optional<std::int64_t> ModificationTime(const std::string& percorsoHost) = 0;
    // Whole-file transfers; failures raise SshError (MissingFileError when
    // the host file does not open).
    virtual void Download(const std::string& percorsoHost, std::ostream& destinazione) = 0;
    virtual void Load(std::istream& origine, const std::string& percorsoHost) = 0;

    // A host folder's entries in one listing; none when it cannot be read.
    // The listing stops past `massimo` entries: more than that many back
    // means the folder is larger (and only part of it is there).
    virtual std::optional<std::vector<HostFolderEntry>> ListFolder(const std::string& cartellaHost,
                                                                        std::size_t massimo) = 0;
    // Several folders' listings, as ListFolder gives each; a transport that
    // can have their requests in flight together does so.
    virtual std::vector<std::optional<std::vector<HostFolderEntry>>> ListFolders(
            const std::vector<std::string>& cartelleHost,
            std::size_t massimo)
    {
        std::vector<std::optional<std::vector<HostFolderEntry>>> elenchi;
        for (const std::string& c : cartelleHost)
            elenchi.push_back(ListFolder(c, massimo));
        return elenchi;
    }
    // The files' entries (name, date, size, kind) with all the requests in
    // flight at once; none for a file the host does not have.
    virtual std::vector<std::optional<HostFolderEntry>> DescribeFile(const std::vector<std::string>& percorsiHost) = 0;
    // Downloads files with several in flight at once, as `prossimo` gives
    // them: it is asked whenever there is room for one more, and its none
    // means nothing for now (it is asked again as files end); the download
    // ends once it has nothing to give and no file is in flight. File i is
    // the i-th it gave. `destinazione(i)` gives where file i's bytes go once
    // the host has opened it; `finito(i, e)` is called exactly once for each
    // file, as it ends, in any order. A link that drops raises
    // ConnectionLostError; files still in flight then get no call.
    virtual void DownloadStream(const NextDownload& prossimo,
                                const std::function<std::ostream&(std::size_t)>& destinazione,
                                const std::function<void(std::size_t, const DownloadOutcome&)>& finito) = 0;

    // Called when the host asks questions at login (keyboard-interactive)
    // instead of taking the password.
    std::function<void()> PromptInterattivo;
    // Called again and again while a connection is being opened; false
    // abandons it.
    std::function<bool()> ContinuaAttesa;
};
