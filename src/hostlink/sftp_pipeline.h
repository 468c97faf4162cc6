#pragma once
// SFTP (protocol version 3) spoken directly on a channel, so that many
// requests are in flight at once: a folder's listing in a few round trips,
// and many files downloading together, each answer taken as it comes. Over
// a link of tens of milliseconds this is what keeps thousands of small
// files from costing a round trip or three each.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hostlink/ssh_transport.h"

// The channel's bytes both ways.
class SftpStream {
public:
    virtual ~SftpStream() = default;
    virtual void WriteFileData(std::string_view dati) = 0;
    // What has arrived within `attesaMs` milliseconds, possibly nothing;
    // raises ConnectionLostError once the channel is gone.
    virtual std::string Read(int attesaMs) = 0;
};

class ParallelSftp {
public:
    // Greets the server (INIT / VERSION); raises SshError when it does not
    // answer as SFTP. On a channel where SFTP already runs (`giaAperto`) the
    // greeting is skipped, and the request numbers keep clear of the other
    // user's.
    explicit ParallelSftp(SftpStream& flusso, bool giaAperto = false);

    std::optional<std::vector<HostFolderEntry>> ListFolderEntries(const std::string& cartella,
                                                        std::size_t massimo = SIZE_MAX);
    // Several folders' listings with all their requests in flight at once.
    std::vector<std::optional<std::vector<HostFolderEntry>>> ListFolders(const std::vector<std::string>& cartelle,
                                                                         std::size_t massimo);
    std::vector<std::optional<HostFolderEntry>> Describe(const std::vector<std::string>& percorsi);
    // As SshTransport::DownloadStream.
    void Download(const NextDownload& prossimo,
                  const std::function<std::ostream&(std::size_t)>& destinazione,
                  const std::function<void(std::size_t, const DownloadOutcome&)>& finito);

    // Sends the requests gathered that want no waiting for (the handles'
    // closings): their answers are taken in by the next work, or Complete.
    void Flush();
    // Takes in the answers still on their way, so that nothing of ours is
    // left on the channel (before another reader of it reads).
    void Complete();

    // How many files may be open at once (a thousand small pictures on their
    // way keep a link of tens of milliseconds busy; a host that allows fewer
    // gets fewer), and how many reads in flight for each.
    static constexpr std::size_t kFileInVolo = 1024;
    static constexpr std::size_t kLettureInVoloPerFile = 16;
    static constexpr std::uint32_t kBlocco = 32 * 1024;

private:
    struct Packet {
        std::uint8_t tipo = 0;
        std::uint32_t id = 0;
        std::string corpo;  // what follows the id
    };

    std::uint32_t sendPacket(std::uint8_t tipo, const std::string& corpo);
    // The next answer someone waits for; and the next of any.
    Packet receive();
    Packet nextPacket();

    SftpStream& flusso_;
    std::string ricevuti_;
    std::string inUscita_;
    std::set<std::uint32_t> daScartare_;
    std::uint32_t prossimoId_ = 1;
};

// The packets' pieces, exposed for the tests of the codec.
namespace sftp_codec {
void AppendU32(std::string& s, std::uint32_t v);
void AppendU64(std::string& s, std::uint64_t v);
void AppendText(std::string& s, std::string_view t);

// Reads a packet body field by field; any read past the end raises SshError.
class Reader {
public:
    explicit Reader(std::string_view dati) : dati_(dati) {}
    std::uint8_t U8();
    std::uint32_t U32();
    std::uint64_t U64();
    std::string_view ToText();
    bool Finished() const { return dati_.empty(); }

private:
    std::string_view dati_;
};

struct Attributes {
    std::optional<std::uint64_t> dimensione;
    std::optional<std::uint32_t> permessi;
    std::optional<std::uint32_t> mtime;
};
Attributes ReadAttributes(Reader& l);
}  // namespace sftp_codec
