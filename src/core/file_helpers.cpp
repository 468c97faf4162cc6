/*
 * Decides where the program keeps its data, builds local paths under that folder, and offers small
 * file helpers. ImpostaPercorsoHosts fills a Paths, and PathLocale reads its ModoPercorsi to join
 * names. Delete, rename and flag-file helpers ignore failures, while WriteFileAtomically and
 * AtomicFileCopy throw std::runtime_error. AtomicFileCopy reads the source with ReadRegularFile
 * and writes it through WriteFileAtomically. The remaining helpers check a folder's free space, a
 * relative name's components, and the open-file limit.
 */
#include "core/file_helpers.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

void ImpostaPercorsoHosts(Paths& p, const std::string& cartellaUtente)
{
    // Drive C keeps the data beside the program; an unknown user's folder
    // does the same rather than writing to the file-system root.
    if (cartellaUtente.empty() || cartellaUtente.starts_with("C:\\")) {
        p.CartellaDati = ".";
        p.PercorsoHosts = "hosts.dat";
    } else {
        p.CartellaDati = cartellaUtente;
        p.PercorsoHosts = cartellaUtente + "/hosts.dat";
    }
    // Mode 1 makes PathLocale return names unchanged; any other folder gives 2, so
    // "vetrina/clienti.txt" becomes the folder + "/vetrina/clienti.txt".
    p.ModoPercorsi = p.CartellaDati == "." ? 1 : 2;
}

bool FileExists(const std::string& percorso)
{
    std::error_code ec;
    // The error_code overload turns a stat failure into false instead of an exception; folders and
    // FIFOs are false too.
    return fs::is_regular_file(percorso, ec);
}

std::string UserDataFolder(const std::string& datiUtente, const std::string& documenti)
{
    const auto tieneDati = [](const std::string& cartella) {
        std::error_code ec;
        return !cartella.empty() && (fs::exists(fs::path(cartella) / "hosts.dat", ec) ||
                                     fs::is_directory(fs::path(cartella) / "vetrina", ec));
    };
    // Documents wins only when it holds data and datiUtente holds none; when both or neither hold
    // data, datiUtente is kept.
    return !tieneDati(datiUtente) && tieneDati(documenti) ? documenti : datiUtente;
}

std::string PathLocale(const Paths& p, const std::string& nome)
{
    return p.ModoPercorsi == 1 ? nome : p.CartellaDati + "/" + nome;
}

void CancellaFileSeEsiste(const std::string& percorso)
{
    // FileExists is false for a folder, so a folder is never removed here.
    if (!FileExists(percorso))
        return;
    std::error_code ec;
    fs::remove(percorso, ec);
}

void CreaFileFlag(const std::string& percorso)
{
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    // Truncating replaces any earlier content; binary mode writes "\r\n" byte for byte.
    f << "File di flag\r\n";
}

void RinominaFileSeEsiste(const std::string& vecchio, const std::string& nuovo)
{
    if (!FileExists(vecchio))
        return;
    std::error_code ec;
    fs::rename(vecchio, nuovo, ec);
}

void WriteFileAtomically(const std::string& percorso, const std::string& dati)
{
    // The temporary sits beside the target, so the rename stays within one file system.
    const std::string temporaneo = percorso + ".tmp";
    // Removes the temporary and throws, so it never returns and leaves no half-written ".tmp"
    // behind.
    const auto fallito = [&](const std::string& perche) {
        std::error_code ec;
        fs::remove(temporaneo, ec);
        throw std::runtime_error("cannot write " + percorso + ": " + perche);
    };
    const int f = ::open(temporaneo.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (f < 0)
        fallito("creating " + temporaneo + " failed");
    std::size_t scritti = 0;
    while (scritti < dati.size()) {
        const ssize_t n = ::write(f, dati.data() + scritti, dati.size() - scritti);
        // An interrupted write is retried; a zero-byte write counts as a failure so the loop
        // cannot spin forever.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(f);
            fallito("writing " + temporaneo + " failed");
        }
        scritti += static_cast<std::size_t>(n);
    }
    // On the disk before it takes the old file's place: a crash leaves one or the other.
    const bool suDisco = ::fsync(f) == 0;
    // Close can report a write error of its own, so both close and fsync must succeed.
    if (::close(f) != 0 || !suDisco)
        fallito("writing " + temporaneo + " failed");
    std::error_code ec;
    // The rename replaces an existing target in one step.
    fs::rename(temporaneo, percorso, ec);
    if (ec)
        fallito(ec.message());
}

void AtomicFileCopy(const std::string& da, const std::string& a)
{
    // No size bound: the whole source is held in memory, and a missing or non-regular source
    // throws.
    const std::optional<std::string> dati = ReadRegularFile(da, std::numeric_limits<std::size_t>::max());
    if (!dati)
        throw std::runtime_error("cannot read " + da);
    WriteFileAtomically(a, *dati);
}

std::optional<std::string> ReadRegularFile(const std::string& percorso, std::size_t massimo)
{
    // Opening without waiting: a FIFO would otherwise block until a writer comes.
    const int f = ::open(percorso.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (f < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<std::string> contenuto;
    // The size is checked before reading and again while reading: with massimo 10, a file of 8
    // bytes that grows to 12 gives none.
    if (::fstat(f, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= massimo) {
        contenuto.emplace();
        char blocco[64 * 1024];
        for (;;) {
            const ssize_t letti = ::read(f, blocco, sizeof blocco);
            if (letti < 0 && errno == EINTR)
                continue;
            // A read error midway discards what was read, rather than returning part of the file.
            if (letti < 0 || contenuto->size() + static_cast<std::size_t>(letti) > massimo) {
                contenuto.reset();
                break;
            }
            if (letti == 0)
                break;
            contenuto->append(blocco, static_cast<std::size_t>(letti));
        }
    }
    ::close(f);
    return contenuto;
}

bool WritableFolder(const std::string& cartella, std::uintmax_t spazioMinimo)
{
    // A folder not made yet will be made on the file system of the nearest one that exists.
    fs::path dove(cartella);
    struct statvfs info {};
    // On ENOENT it climbs to the parent: a relative "data/new/sub" tries "data/new", then "data",
    // then "."; another error, or no parent left, gives false.
    while (::statvfs(dove.c_str(), &info) != 0) {
        fs::path su = dove.parent_path();
        if (su.empty())
            su = ".";
        if (errno != ENOENT || su == dove)
            return false;
        dove = su;
    }
    // f_bavail counts the blocks free to an unprivileged user, in units of f_frsize.
    return (info.f_flag & ST_RDONLY) == 0 && static_cast<std::uintmax_t>(info.f_bavail) * info.f_frsize >= spazioMinimo;
}

bool SafeRelativeName(const std::string& nome)
{
    if (nome.empty() || nome.front() == '/' || nome.front() == '\\')
        return false;
    std::size_t inizio = 0;
    // The "<=" test makes a trailing separator end in an empty component; "/" and "\" both split,
    // so "a\..\b" is refused.
    while (inizio <= nome.size()) {
        std::size_t fine = nome.find_first_of("/\\", inizio);
        if (fine == std::string::npos)
            fine = nome.size();
        // Only a component that is exactly ".." is refused: "a/..b" passes.
        if (nome.compare(inizio, fine - inizio, "..") == 0)
            return false;
        inizio = fine + 1;
    }
    return true;
}

void RaiseOpenFileLimit(std::uint64_t quanti)
{
    rlimit r{};
    // A limit already at quanti or above is never lowered.
    if (::getrlimit(RLIMIT_NOFILE, &r) != 0 || r.rlim_cur >= quanti)
        return;
    // The value is capped at the hard limit, and a failing setrlimit is ignored.
    r.rlim_cur = std::min<rlim_t>(r.rlim_max, quanti);
    ::setrlimit(RLIMIT_NOFILE, &r);
}
