/*
 * Sets up where the program's data lives and builds local paths from it. It also wraps small file
 * operations that ignore failures. ScriviFileAtomico writes through a temporary file and then
 * renames it, so the target only ever holds complete contents, and it throws when either step
 * fails.
 */
#include "app/file_helpers.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

// An empty folder or one such as "C:\\Users\\x" gives CartellaDati "." and a bare "hosts.dat". A
// folder such as "/home/u/data" gives "/home/u/data/hosts.dat".
void ImpostaPercorsoHosts(Percorsi& p, const std::string& cartellaDocumenti)
{
    // Drive C keeps the data beside the program; an unknown documents folder
    // does the same rather than writing to the file-system root.
    if (cartellaDocumenti.empty() || cartellaDocumenti.starts_with("C:\\")) {
        p.CartellaDati = ".";
        p.PercorsoHosts = "hosts.dat";
    } else {
        p.CartellaDati = cartellaDocumenti;
        p.PercorsoHosts = cartellaDocumenti + "/hosts.dat";
    }
    // The mode follows CartellaDati, so a documents folder given literally as "." also yields mode
    // 1.
    p.ModoPercorsi = p.CartellaDati == "." ? 1 : 2;
}

std::string PathLocale(const Percorsi& p, const std::string& nome)
{
    // With mode 2 and CartellaDati "/home/u/data", the name "known_hosts" becomes
    // "/home/u/data/known_hosts".
    return p.ModoPercorsi == 1 ? nome : p.CartellaDati + "/" + nome;
}

namespace {

// The error_code overload makes a missing or unreachable path read as false instead of throwing.
bool FileRegolare(const std::string& percorso)
{
    std::error_code ec;
    return fs::is_regular_file(percorso, ec);
}

}  // namespace

// Only regular files are removed; folders are left alone, and a failed removal is ignored.
void CancellaFileSeEsiste(const std::string& percorso)
{
    if (!FileRegolare(percorso))
        return;
    std::error_code ec;
    fs::remove(percorso, ec);
}

// An existing file is truncated, and a failed open or write goes unreported.
void CreaFileFlag(const std::string& percorso)
{
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    f << "File di flag\r\n";
}

// Does nothing when the old path is not a regular file, and ignores a failed rename.
void RinominaFileSeEsiste(const std::string& vecchio, const std::string& nuovo)
{
    if (!FileRegolare(vecchio))
        return;
    std::error_code ec;
    fs::rename(vecchio, nuovo, ec);
}

void ScriviFileAtomico(const std::string& percorso, const std::string& dati)
{
    const std::string temporaneo = percorso + ".tmp";
    {
        std::ofstream f(temporaneo, std::ios::binary | std::ios::trunc);
        f.write(dati.data(), static_cast<std::streamsize>(dati.size()));
        f.close();
        // The state is checked after close(), so a failure while flushing the data is caught too.
        if (!f) {
            std::error_code ec;
            fs::remove(temporaneo, ec);
            throw std::runtime_error("cannot write " + percorso + ": writing " + temporaneo + " failed");
        }
    }
    std::error_code ec;
    // The rename replaces an existing file at the target, so readers see either the old contents
    // or the new.
    fs::rename(temporaneo, percorso, ec);
    if (ec) {
        std::error_code ignorato;
        fs::remove(temporaneo, ignorato);
        throw std::runtime_error("cannot write " + percorso + ": " + ec.message());
    }
}
