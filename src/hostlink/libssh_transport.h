#pragma once
// The SSH transport over libssh: one session carrying the shell channel and
// the SFTP channel, with the host key trusted on first use.
#include <chrono>
#include <functional>
#include <memory>

#include "hostlink/ssh_transport.h"

class ParallelSftp;
class LibsshChannelStream;

// libssh's handle types, declared here so that users of this class do not
// pull in the library's headers.
struct ssh_session_struct;
struct ssh_channel_struct;
struct sftp_session_struct;
struct sftp_file_struct;
struct ssh_counter_struct;

class LibsshTransport final : public SshTransport {
public:
    LibsshTransport();
    ~LibsshTransport() override;
    LibsshTransport(const LibsshTransport&) = delete;
    LibsshTransport& operator=(const LibsshTransport&) = delete;

    void OpenConnection(const std::string& host, int porta, const std::string& utente,
                  const std::string& password, const std::string& fileChiavi, Compression compressione) override;
    bool Connected() const override;
    void Disconnect() override;

    void OpenShell(const std::string& tipoTerminale) override;
    void OpenShellWithSftp(const std::string& tipoTerminale) override;
    bool ShellOpen() const override;
    void CloseShell() override;
    void WriteShell(std::string_view dati) override;
    std::string ReadShell(int attesaMs) override;

    void InitSftp() override;
    void CloseSftp() override;

    bool OpenFile(const std::string& percorsoHost) override;
    std::int64_t FileModificationTime() override;
    void CloseFile() override;
    std::optional<std::int64_t> ModificationTime(const std::string& percorsoHost) override;
    void Download(const std::string& percorsoHost, std::ostream& destinazione) override;
    void Load(std::istream& origine, const std::string& percorsoHost) override;
    std::optional<std::vector<HostFolderEntry>> ListFolder(const std::string& cartellaHost,
                                                                std::size_t massimo) override;
    std::vector<std::optional<std::vector<HostFolderEntry>>> ListFolders(const std::vector<std::string>& cartelleHost,
                                                                         std::size_t massimo) override;
    std::vector<std::optional<HostFolderEntry>> DescribeFile(const std::vector<std::string>& percorsiHost) override;
    void DownloadStream(const NextDownload& prossimo,
                        const std::function<std::ostream&(std::size_t)>& destinazione,
                        const std::function<void(std::size_t, const DownloadOutcome&)>& finito) override;

    // While the shell is read, a connection that has been silent for
    // `intervallo` gets a keep-alive request; after `mancati` of them in a
    // row with nothing at all coming back, the link counts as dead.
    void SetKeepAlive(std::chrono::milliseconds intervallo, int mancati);

    // The keep-alive requests sent so far on this connection (one at a time:
    // the next goes out once the last was answered).
    int KeepAlivesSent() const { return keepAliveInviati_; }
    // The bytes this connection has read from the network so far, as they
    // crossed it (compressed, when the host compresses).
    std::uint64_t BytesReceived() const;

private:
    friend class LibsshChannelStream;
    // Many SFTP requests at once, on the SFTP channel.
    ParallelSftp& Parallel();
    void CloseParallel();
    // Runs `lavoro` on it, without waiting for the answers nobody needs (a
    // handle's closing); a failure leaves the channel in an unknown state, so it is closed.
    void WithParallel(const std::function<void(ParallelSftp&)>& lavoro);
    // The SFTP session for libssh's own requests: libssh reads the channel
    // itself, so the answers still on their way to ours are taken in first.
    sftp_session_struct* SettledSftp();
    void dropSftp();
    ssh_channel_struct* openChannel(const std::function<bool(ssh_channel_struct*)>& richieste, const char* abbandono);
    ssh_session_struct* ConnectedSession() const;
    void CheckLink();
    bool pending(const std::function<void()>& lavoro);
    // `lavoro` by pending(); given up, `libera` frees what it made and WaitAbandonedError is raised.
    void opening(const std::function<void()>& lavoro, const std::function<void()>& libera, const char* abbandono);
    void NotWhileOpening() const;
    sftp_session_struct* ReadySftp() const;
    std::string ReadAvailable();

    ssh_session_struct* session_ = nullptr;
    ssh_channel_struct* shell_ = nullptr;
    sftp_session_struct* sftp_ = nullptr;
    sftp_session_struct* sftpConLaShell_ = nullptr;  // opened with the shell, for InitSftp to take up
    sftp_file_struct* file_ = nullptr;
    std::unique_ptr<LibsshChannelStream> flussoParallelo_;
    std::unique_ptr<ParallelSftp> parallelo_;
    int presa_ = -1;  // the connection's socket
    bool lavoroInCorso_ = false;          // a channel is being opened on another thread
    bool disconnessioneRinviata_ = false;  // ... and the connection was closed or given up meanwhile

    // Packets received on the connection (libssh counts them here), and when
    // the count last moved.
    std::unique_ptr<ssh_counter_struct> contatore_;
    std::unique_ptr<ssh_counter_struct> byteRete_;  // the bytes read from the socket
    std::uint64_t pacchettiVisti_ = 0;
    std::chrono::steady_clock::time_point ultimoSegnale_;
    std::chrono::steady_clock::time_point ultimaRichiesta_;
    int richiesteSenzaRisposta_ = 0;
    int keepAliveInviati_ = 0;
    std::chrono::milliseconds intervalloKeepAlive_{10000};  // a dead link is found in about 40 s
    int keepAliveMancati_ = 3;
};
