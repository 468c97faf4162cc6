#pragma once
// Local paths under the data folder and the small file helpers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

struct Paths {
    std::string CartellaDati;   // data folder; "." means the current directory
    std::string PercorsoHosts;  // the profiles file
    int ModoPercorsi = 1;       // 1: names relative to the current directory, 2: under CartellaDati
};

// Decides CartellaDati and PercorsoHosts from the user's data folder: a
// folder on drive C keeps everything in the current directory.
void ImpostaPercorsoHosts(Paths& p, const std::string& cartellaUtente);

// The user's data folder: `datiUtente` (the XDG data folder), unless the
// documents folder, where earlier versions kept everything, holds the
// program's files (hosts.dat or the showcase folder) and `datiUtente` does
// not yet: a device keeps its profiles, catalogue and orders.
std::string UserDataFolder(const std::string& datiUtente, const std::string& documenti);

// Local path of a relative name such as "vetrina/clienti.txt".
std::string PathLocale(const Paths& p, const std::string& nome);

// Whether a regular file is there.
bool FileExists(const std::string& percorso);
// Deletes the file when it can be opened; nothing is reported either way.
void CancellaFileSeEsiste(const std::string& percorso);
// Creates or overwrites a text file whose only line is "File di flag"; failures are ignored.
void CreaFileFlag(const std::string& percorso);
// Renames the file when it can be opened; failures are ignored.
void RinominaFileSeEsiste(const std::string& vecchio, const std::string& nuovo);

// Writes `dati` to a temporary file beside `percorso` and renames it over the
// old file, so a failure leaves the old content whole. Throws std::runtime_error.
void WriteFileAtomically(const std::string& percorso, const std::string& dati);
// A regular file's whole content copied to `a` the same way: `a` is either as
// it was or the whole copy, whenever the program stops. Throws std::runtime_error.
void AtomicFileCopy(const std::string& da, const std::string& a);

// The whole content of a regular file of at most `massimo` bytes; none for
// anything else (missing, unreadable, a folder, a FIFO or a device, which
// could block or never end, or a file too large to be what it should be).
std::optional<std::string> ReadRegularFile(const std::string& percorso, std::size_t massimo);

// Whether files can be written in the folder (or, when it is not made yet,
// where it will be made): false on a read-only file system or with less than
// `spazioMinimo` bytes free for the user.
bool WritableFolder(const std::string& cartella, std::uintmax_t spazioMinimo);
// What the user is told when the data folder takes no write.
inline constexpr const char* kUnwritableDataFolder =
    "ATTENZIONE: impossibile scrivere nella cartella dei dati (disco pieno o in sola lettura).";

// Lets the process open as many files as the system allows it, up to
// `quanti` (the downloads keep one open for each file on its way).
void RaiseOpenFileLimit(std::uint64_t quanti);

// Paths that stay where they belong: no absolute name and no ".." component.
bool SafeRelativeName(const std::string& nome);
