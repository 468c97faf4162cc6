#pragma once
// Files between the host and the data folder: conditional downloads by
// modification date, uploads, local folders, re-activation of SFTP.
#include <chrono>
#include <cstdint>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/file_helpers.h"
#include "hostlink/ssh_session.h"
#include "hostlink/ssh_transport.h"

class OrderedOutcomes;

// A file to bring up to date, and how that went.
struct FileToUpdate {
    std::string percorsoHost;
    std::string percorsoLocale;
    bool sempre = false;  // fetched whenever the host has it, even with the same date
    // A larger host copy is not valid: it is not fetched and the local copy stays.
    std::uint64_t dimensioneMassima = UINT64_MAX;
    // Fetched ahead for a later call, while the listings are held: it waits
    // in a temporary file beside its target and lands when that call asks
    // for it and the host's copy is still the same. Its failures are not
    // this call's (the later one fetches it).
    bool inAnticipo = false;
};
// Invalid: the host's copy is larger than the file may be; it is not
// fetched. NotWritten: the host's file came, or would have, but could not be
// written here (its local name, the disk); it is logged and passed over.
enum class UpdateOutcome { Scaricato, GiaAggiornato, NotFound, Invalid, NotWritten };

// What a folder's listing says of one file, with the local copy's date
// (SftpTransfer::kNessunaData when there is none): the dates are
// compared as one file's check compares them.
enum class Decision { NotFound, GiaAggiornato, ToDownload };
Decision DecideFromListing(const HostFolderEntry* voce, std::int64_t dataLocale);

class SftpTransfer {
public:
    // `percorsi`: the data folder, which no download may leave.
    SftpTransfer(SshTransport& t, Paths percorsi, const HostLinkEnvironment& a, SshSession& hostSession)
        : t_(t), percorsi_(std::move(percorsi)), a_(a), sessione_(hostSession)
    {
    }
    ~SftpTransfer() { forgetFetchedAhead(); }
    SftpTransfer(const SftpTransfer&) = delete;
    SftpTransfer& operator=(const SftpTransfer&) = delete;

    // Raw transfers; failures raise SshError. A download lands in a temporary
    // file beside the target and replaces it only when complete.
    void ScaricaFile(const std::string& percorsoHost, const std::string& percorsoLocale);
    void CaricaFile(const std::string& percorsoLocale, const std::string& percorsoHost);

    bool ApriFileHost(const std::string& percorsoHost);
    void ChiudiFileHost();
    void LeggiDataLocale(const std::string& percorsoLocale);
    bool provaric_filehost_diverso();
    // Whether the host file's date differs from the local copy's (no local
    // copy differs), in one request; none when the host has no such file.
    std::optional<bool> DateDiverse(const std::string& percorsoHost, const std::string& percorsoLocale);

    void Scarica_Se_Diverso(const std::string& percorsoHost, const std::string& percorsoLocale,
                            const std::string& messaggio);
    // The same for many files at once: one listing per host folder (a few
    // files are asked after instead), taken right before the files are
    // decided, then the downloads several at a time. `esito(i, e)` is told
    // of each file in the list's order, once it has landed (or was current,
    // or is not there, or could not be written here); its false stops the
    // rest. A download the host fails (a file that changed while it was read
    // included) stops the telling there and raises SshError at the end, as a
    // link that drops does: the files told of so far are whole, the others
    // untouched. With `massimo`, no more than that many are downloaded: the
    // files after the last of them are not told of.
    void DownloadIfDifferent(const std::vector<FileToUpdate>& files,
                            const std::function<bool(std::size_t, UpdateOutcome)>& esito,
                            std::size_t massimo = SIZE_MAX);
    // Files to bring up to date, a block at a time (it may hold none); none
    // when there are no more.
    using NextBlock = std::function<std::optional<std::vector<FileToUpdate>>()>;
    // The same over the files of every block `prossimoBlocco` gives, numbered
    // across the blocks: each host folder is listed once for the whole call
    // (one too large to keep is asked after file by file, a block at a time),
    // and the downloads go on across the blocks' ends, so that a long run is
    // paced by the link rather than by its blocks. A new block is asked for
    // only while few files wait to be told of.
    void DownloadBlocksIfDifferent(const NextBlock& prossimoBlocco,
                                   const std::function<bool(std::size_t, UpdateOutcome)>& esito);
    // Lists these host folders together, all their requests in flight at
    // once, and keeps the listings for the transfers that follow, until
    // ForgetListings and for a few seconds at most: a file changed on the
    // host after that is seen by a listing of its own. A folder that cannot
    // be read, or larger than a kept listing may be, is listed when asked.
    // The files fetched ahead meanwhile are forgotten with the listings.
    void HoldListings(const std::vector<std::string>& cartelleHost);
    void ForgetListings()
    {
        tenuti_.cartelle.clear();
        forgetFetchedAhead();
    }
    // The folder of a host path, as listings name it ("." for a bare name).
    static std::string HostFolderOf(const std::string& percorsoHost);

    // For each file, whether the host has it with another date than the
    // local copy's (as DateDiverse), from one listing per host folder (or,
    // for a few files, their descriptions).
    std::vector<bool> DifferentDatesTogether(const std::vector<FileToUpdate>& files);
    // Downloads when the dates differ (`sempre`: whenever the host has the
    // file) and dates the copy like the host's; no messages. A download or
    // a link that fails, or a copy that cannot be written here, raises SshError.
    void Scarica_File_Da_Host(const std::string& percorsoHost, const std::string& nomeLocale, bool sempre = false);
    void Carica_File_Su_Host(const std::string& percorsoLocale, const std::string& percorsoHost);
    bool EsisteFileHost(const std::string& percorsoHost);
    static bool EsisteFileLocale(const std::string& percorsoLocale);
    void CreaPathLocale(const std::string& percorsoLocale);
    // What a connection opened for files will carry: a few pictures, or a
    // long run of them (every article's picture).
    enum class FilesToCarry { Few, LongRun };
    // Opens SFTP again when it is not active, connecting with these values
    // (a shell at work keeps its connection instead). Callers take them from
    // the active profile (ProfileSshAccess), not from the in-house
    // address, and do not call without a profile. Pictures are compressed
    // already: a connection for a few asks for no compression. One for a
    // long run asks for it (a slow link carries the listing and each file's
    // requests and answers several times over) unless the host proves near:
    // on a local network the host compressing every picture costs more time
    // than the link saves, so there the connection is opened again without.
    void RiattivaSftp(const std::string& indirizzo,
                      const std::string& utente,
                      const std::string& password,
                      FilesToCarry files = FilesToCarry::Few);

    // Results of the last conditional download.
    bool Scaricato = false;
    bool GiaAggiornato = false;
    // Modification dates under comparison, in milliseconds since the epoch.
    static constexpr std::int64_t kNessunaData = INT64_MIN;
    std::int64_t DataLocale = kNessunaData;
    std::int64_t DataHost = -1;

private:
    struct TransferVerdict {
        Decision decisione = Decision::NotFound;
        HostFolderEntry voce;  // the host's entry, when there is one
    };
    // Host folders' listings kept for a while: each file's entry by its
    // name; none for a folder too large to keep.
    using Listing = std::unordered_map<std::string, HostFolderEntry>;
    struct FolderListings {
        std::size_t almeno = 0;  // a listing of up to this many entries is kept
        // A listing older than this is taken again (zero: never).
        std::chrono::steady_clock::duration validita{};
        struct Kept {
            std::optional<Listing> elenco;
            std::chrono::steady_clock::time_point il;
        };
        std::map<std::string, Kept> cartelle;
        // The folder's kept listing while it may be used; none otherwise.
        const Kept* Fresh(const std::string& cartella) const;
        void Keep(const std::string& cartella, std::optional<std::vector<HostFolderEntry>> voci, std::size_t massimo);
    };
    // Nothing when `soloElenchi` and some file would need the host.
    std::optional<std::vector<TransferVerdict>> judge(const std::vector<FileToUpdate>& files,
                                                      FolderListings& elenchi,
                                                      bool soloElenchi);
    struct Queued {
        std::size_t numero;
        FileToDownload elencato;
    };
    // DownloadIfDifferent and DownloadBlocksIfDifferent, with the listings
    // kept as `elenchi` says.
    void downloadBlocks(const NextBlock& prossimoBlocco,
                        const std::function<bool(std::size_t, UpdateOutcome)>& esito,
                        std::size_t massimo,
                        FolderListings elenchi);
    // Downloads the files queued (and those `prossimo` queues on the way); the
    // first failure's text goes to `primoErrore`.
    void downloadQueued(const std::function<std::optional<Queued>()>& prossimo,
                        OrderedOutcomes& esiti,
                        std::string& primoErrore);
    // Removes the temporary files a killed run left in the folder, once per folder.
    void removeTemporaries(const std::filesystem::path& cartella);
    // Files fetched ahead, by their local path: the temporary file where each
    // waits, and the host's file, size and date it came from.
    struct FetchedAhead {
        std::string temporaneo;
        FileToDownload elencato;
    };
    std::map<std::string, FetchedAhead> inAnticipo_;
    // Lands the file fetched ahead for `file` when it came from the same host
    // file with the size and date the host gives now (`voce`); true when it
    // landed. Either way its temporary file goes.
    bool landFetchedAhead(const FileToUpdate& file, const HostFolderEntry& voce);
    // Keeps a file fetched ahead in its temporary file for the call that will
    // ask for it; one that did not come whole (`intero`) leaves nothing.
    void keepFetchedAhead(const std::string& percorsoLocale,
                          const std::string& temporaneo,
                          bool intero,
                          const FileToDownload& elencato);
    void forgetFetchedAhead();
    std::set<std::string> cartellePulite_;
    bool hostPathAllowed(const std::string& percorsoHost);
    // `ilFileStesso`: the file must really lie in the data folder (it is read);
    // otherwise its folder (it is replaced, a link in its place included).
    // `cartelleViste`: the folders already looked at in a batch, with their verdict.
    bool localPathAllowed(const std::string& percorsoLocale, bool ilFileStesso,
                               std::map<std::string, bool>* cartelleViste = nullptr);
    bool insideDataFolder(const std::filesystem::path& percorso) const;

    bool active() const { return sessione_.SftpAttivo == SftpState::Active; }

    SshTransport& t_;
    const Paths percorsi_;
    const HostLinkEnvironment& a_;
    SshSession& sessione_;
    FolderListings tenuti_;
};

// Listings held for the length of a piece of work (SftpTransfer::HoldListings).
class HeldListings {
public:
    HeldListings(SftpTransfer& sftp, const std::vector<std::string>& cartelleHost) : sftp_(sftp)
    {
        sftp_.HoldListings(cartelleHost);
    }
    ~HeldListings() { sftp_.ForgetListings(); }
    HeldListings(const HeldListings&) = delete;
    HeldListings& operator=(const HeldListings&) = delete;

private:
    SftpTransfer& sftp_;
};
