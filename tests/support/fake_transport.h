/*
 * Stands in for SshTransport with no network: a test fills the scripted fields (replies, failure
 * flags, the fileHost map), runs the code under test, then reads the recorded fields such as
 * scritto, eventi and the counters. OpenConnection sets connesso_, and the file and listing calls
 * throw ConnectionLostError unless it is set. Download and DownloadStream share the scaricamenti
 * counter, so cadeAlloScaricamento counts files across single downloads and streams alike. A
 * simulated drop clears connesso_, so later calls fail as on a lost link until OpenConnection
 * succeeds again.
 */
#pragma once
// A transport with no network: replies scripted read by read, host files in a
// map, and every byte written to the shell recorded.
#include <chrono>
#include <deque>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hostlink/ssh_transport.h"

class FakeTransport : public SshTransport {
public:
    struct FileHost {
        std::string contenuto;
        std::int64_t dataMs = 0;
        std::uint64_t dimensioneDichiarata = 0;  // what listings claim instead of the real size, when not 0
        // A non-zero dimensioneDichiarata wins over the real size: with contenuto "abc", 0 gives 3
        // and 100 gives 100.
        std::uint64_t fileSize() const { return dimensioneDichiarata ? dimensioneDichiarata : contenuto.size(); }
    };

    // Scripted behaviour
    std::deque<std::string> letture;       // one element per ReadShell; empty deque = nothing arrives
    // With this set, an exhausted letture makes ReadShell throw ConnectionLostError instead of
    // returning an empty read.
    bool cadeQuandoFinisconoLetture = false;
    std::string erroreConnessione;         // non-empty: OpenConnection fails with it
    bool nonRaggiungibile = false;         // ... as a host that cannot be reached
    // Checked before every other failure, so it wins even when chiaveNonMemorizzata or
    // erroreConnessione are also set.
    bool chiaveCambiata = false;
    bool chiaveNonMemorizzata = false;
    std::string erroreShell;
    std::string erroreSftp;
    std::string erroreScaricaDopo;         // non-empty: Download writes half and fails with it
    // The count comes from scaricamenti, which both Download and DownloadStream raise, so 2 drops
    // the second file whichever of the two fetches it.
    int cadeAlloScaricamento = 0;          // > 0: the link drops during that download (counting from 1)
    std::chrono::milliseconds aperturaSftp{0};  // how long opening SFTP takes (a host far away)
    std::map<std::string, FileHost> fileHost;

    // What happened
    std::string scritto;
    std::vector<std::string> eventi;
    std::string ultimoHost;
    int ultimaPorta = 0;
    std::string ultimoUtente, ultimaPassword, ultimoFileChiavi;
    Compression ultimaCompressione = Compression::Off;
    std::vector<Compression> compressioni;  // each connection's, in turn
    int scaricamenti = 0;

    // The arguments, the "connect" event and the compression are recorded before any failure is
    // thrown, so a refused attempt still shows in eventi and compressioni. Failures are checked in
    // a fixed order: changed key, unstored key, unreachable host, plain error; only when none
    // applies does the link count as open.
    void OpenConnection(const std::string& host, int porta, const std::string& utente, const std::string& password,
                  const std::string& fileChiavi, Compression compressione) override
    {
        ultimaCompressione = compressione;
        ultimoHost = host;
        ultimaPorta = porta;
        ultimoUtente = utente;
        ultimaPassword = password;
        ultimoFileChiavi = fileChiavi;
        eventi.push_back("connect");
        compressioni.push_back(compressione);
        if (chiaveCambiata)
            throw ChangedKeyError("host key mismatch");
        if (chiaveNonMemorizzata)
            throw UnstoredKeyError("known_hosts not written");
        if (!erroreConnessione.empty() && nonRaggiungibile)
            throw HostUnreachableError(erroreConnessione);
        if (!erroreConnessione.empty())
            throw SshError(erroreConnessione);
        connesso_ = true;
    }
    bool Connected() const override { return connesso_; }
    // "disconnect" is logged only when a link was open, so repeated calls leave a single event;
    // the shell closes with the link.
    void Disconnect() override
    {
        if (connesso_)
            eventi.push_back("disconnect");
        connesso_ = false;
        shell_ = false;
    }
    void OpenShell(const std::string& tipo) override
    {
        eventi.push_back("shell " + tipo);
        if (!erroreShell.empty())
            throw SshError(erroreShell);
        shell_ = true;
    }
    bool ShellOpen() const override { return shell_; }
    void CloseShell() override { shell_ = false; }
    void WriteShell(std::string_view dati) override { scritto += dati; }
    // The timeout argument is ignored. With nothing queued and the link still open, the result is
    // an empty read, not a wait.
    std::string ReadShell(int) override
    {
        if (letture.empty()) {
            if (cadeQuandoFinisconoLetture || !connesso_)
                throw ConnectionLostError("channel closed");
            return {};
        }
        std::string d = letture.front();
        letture.pop_front();
        return d;
    }
    void InitSftp() override
    {
        eventi.push_back("sftp");
        // The delay comes before the failure check, so a slow host also delays a failing SFTP
        // opening.
        std::this_thread::sleep_for(aperturaSftp);
        if (!erroreSftp.empty())
            throw SshError(erroreSftp);
    }
    void CloseSftp() override {}
    bool OpenFile(const std::string& p) override
    {
        if (!connesso_)
            throw ConnectionLostError("not connected");
        // An empty aperto_ means no file is open; FileModificationTime then throws.
        aperto_ = fileHost.count(p) ? p : std::string();
        return !aperto_.empty();
    }
    std::int64_t FileModificationTime() override
    {
        if (aperto_.empty())
            throw SshError("no file open");
        return fileHost.at(aperto_).dataMs;
    }
    void CloseFile() override { aperto_.clear(); }
    std::optional<std::int64_t> ModificationTime(const std::string& p) override
    {
        if (!connesso_)
            throw ConnectionLostError("not connected");
        const auto it = fileHost.find(p);
        return it == fileHost.end() ? std::nullopt : std::optional<std::int64_t>(it->second.dataMs);
    }
    void Download(const std::string& p, std::ostream& out) override
    {
        ++scaricamenti;
        // Checked before the path lookup, so the drop happens even for a path the map lacks.
        if (scaricamenti == cadeAlloScaricamento) {
            connesso_ = false;
            throw ConnectionLostError("connection lost");
        }
        const auto it = fileHost.find(p);
        if (it == fileHost.end())
            throw MissingFileError("no such file");
        if (!erroreScaricaDopo.empty()) {
            // Writes the first half, rounded down: a 7-byte content gives 3 bytes before the
            // error.
            out << it->second.contenuto.substr(0, it->second.contenuto.size() / 2);
            throw SshError(erroreScaricaDopo);
        }
        out << it->second.contenuto;
    }
    void Load(std::istream& in, const std::string& p) override
    {
        std::ostringstream s;
        s << in.rdbuf();
        // Replaces any earlier entry with dataMs 0 and no declared size, so the stored file
        // reports its real size.
        fileHost[p] = {s.str(), 0};
    }
    // The map's files directly in the folder (a leading "./" counts for nothing).
    std::optional<std::vector<HostFolderEntry>> ListFolder(const std::string& cartella,
                                                                std::size_t massimo) override
    {
        if (!connesso_)
            throw ConnectionLostError("not connected");
        // Counted whenever the link is open, even when the folder turns out empty.
        ++lists;
        cartelleElencate.push_back(cartella);
        // Both sides lose one leading "./": listing "./a" matches key "./a/b.txt" as "a/b.txt" and
        // yields "b.txt", while "a/c/d.txt" is skipped because a '/' follows the prefix.
        const std::string dentro = withoutDot(cartella) + "/";
        std::vector<HostFolderEntry> voci;
        for (const auto& [percorso, file] : fileHost) {
            const std::string p = withoutDot(percorso);
            if (p.compare(0, dentro.size(), dentro) == 0 && p.find('/', dentro.size()) == std::string::npos)
                voci.push_back({p.substr(dentro.size()), file.dataMs, file.fileSize(), true});
        }
        // A folder with no file gives nullopt, never an empty vector.
        if (voci.empty())
            return std::nullopt;
        // Cut to one more than massimo, so the caller can tell the limit was passed: massimo 2
        // with 5 files returns 3 entries, in the map's key order.
        if (voci.size() > massimo)
            voci.resize(massimo + 1);
        return voci;
    }
    std::vector<std::optional<HostFolderEntry>> DescribeFile(const std::vector<std::string>& percorsi) override
    {
        if (!connesso_)
            throw ConnectionLostError("not connected");
        ++descrizioni;
        std::vector<std::optional<HostFolderEntry>> voci;
        // One slot per path, in order, looked up by exact key with no "./" removal; a missing path
        // leaves an empty optional. The name is the text after the last '/', or the whole path
        // when there is none.
        for (const std::string& p : percorsi) {
            const auto it = fileHost.find(p);
            if (it == fileHost.end())
                voci.emplace_back();
            else
                voci.push_back(HostFolderEntry{p.substr(p.rfind('/') + 1), it->second.dataMs,
                                                it->second.fileSize(), true});
        }
        return voci;
    }
    int descrizioni = 0;  // files asked after one by one, in batches
    // One file after the other, with the same failures as Download.
    void DownloadStream(const NextDownload& prossimo,
                        const std::function<std::ostream&(std::size_t)>& destinazione,
                        const std::function<void(std::size_t, const DownloadOutcome&)>& finito) override
    {
        ++flussi;
        // i indexes the files in the order prossimo hands them out and is passed to destinazione
        // and finito; it advances for missing files too.
        for (std::size_t i = 0;; ++i) {
            const std::optional<FileToDownload> f = prossimo();
            if (!f)
                return;
            if (allInizio)
                allInizio(f->percorso);
            ++scaricamenti;
            // A drop leaves the whole stream by exception; finito is not called for that file.
            if (scaricamenti == cadeAlloScaricamento) {
                connesso_ = false;
                throw ConnectionLostError("connection lost");
            }
            const auto it = fileHost.find(f->percorso);
            if (it == fileHost.end()) {
                // A missing file is reported without asking destinazione for a stream.
                finito(i, {DownloadOutcome::StepKind::Missing, "no such file"});
                continue;
            }
            std::ostream& out = destinazione(i);
            // Either the global error or the path's presence in scoreFallisce makes the file stop
            // half-way, always with the text "read failed".
            if (!erroreScaricaDopo.empty() || scaricoFallisce.count(f->percorso)) {
                out << it->second.contenuto.substr(0, it->second.contenuto.size() / 2);
                finito(i, {DownloadOutcome::StepKind::Error, "read failed"});
                continue;
            }
            out << it->second.contenuto;
            // Success is reported with a default-constructed DownloadOutcome.
            finito(i, {});
        }
    }
    int lists = 0;                       // listings asked for
    std::vector<std::string> cartelleElencate;  // the folders listed, in turn
    int flussi = 0;                      // downloads of several begun
    std::set<std::string> scaricoFallisce;  // downloads of several that fail half-way
    std::function<void(const std::string&)> allInizio;  // told of each file of a stream as it begins

private:
    // Strips a single leading "./" only; "././x" becomes "./x".
    static std::string withoutDot(const std::string& p) { return p.compare(0, 2, "./") == 0 ? p.substr(2) : p; }
    bool connesso_ = false;
    bool shell_ = false;
    std::string aperto_;
};
