/*
 * Implements the two catalogue checks, which share checkAndPrint: it runs CatalogueCheck over a
 * catalogue folder and a picture-listing callback, prints the report and maps the outcome to an
 * exit status. The folder check finds the catalogue and lists pictures from disk. The host check
 * connects, fetches the catalogue into a temporary folder removed on return, and lists the host's
 * picture folders into a map that the callback reads. A failure before the check itself returns
 * kCheckNotMade.
 */
#include "ui/app/catalogue_check_command.h"

#include <stdlib.h>

#include <filesystem>
#include <map>

#include "catalogue/catalogue_check.h"
#include "catalogue/catalogue_folder.h"
#include "catalogue/check_report.h"
#include "hostlink/transport_loader.h"
#include "ui/app/host_catalogue_fetch.h"

namespace fs = std::filesystem;

namespace {

// The picture folders the catalogue names, relative to the data folder.
constexpr const char* kCartelleImmagini[] = {"pict/arkb/tcat01/app", "pict/arkb/tct201/app", "pict/arkb/arti01/app"};

// Any exception from building or running the check becomes kCheckNotMade, so the caller always
// gets one of the three statuses.
int checkAndPrint(const std::string& cartellaFile, const PictureListing& immagini, std::ostream& out, std::ostream& err)
{
    try {
        CatalogueCheck check(cartellaFile, immagini);
        const std::vector<CatalogueProblem> problemi = check.Run();
        PrintCheckReport(out, problemi, check.Counts());
        // The report is printed before the status is chosen, so a run with problems still shows
        // them all.
        return problemi.empty() ? kCheckClean : kCheckProblems;
    } catch (const std::exception& e) {
        // Out of memory, or a folder that went away while it was read.
        err << "razide: the check of " << cartellaFile << " stopped: " << e.what() << '\n';
        return kCheckNotMade;
    }
}

// A folder of our own under the system's temporary folder, removed with it.
class TemporaryFolder {
public:
    // mkdtemp fills in the XXXXXX in place and creates the folder. When it fails percorso_ stays
    // empty, which callers test through Path. When the system's temporary path cannot be found,
    // /tmp is used.
    TemporaryFolder()
    {
        std::error_code ec;
        const fs::path sistema = fs::temp_directory_path(ec);
        std::string modello = ((ec ? fs::path("/tmp") : sistema) / "razide-check-XXXXXX").string();
        if (::mkdtemp(modello.data()))
            percorso_ = modello;
    }
    // remove_all with an error_code does not throw, so a folder that cannot be removed cannot
    // throw out of the destructor.
    ~TemporaryFolder()
    {
        std::error_code ec;
        if (!percorso_.empty())
            fs::remove_all(percorso_, ec);
    }
    // A copy would remove the same folder a second time.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    const std::string& Path() const { return percorso_; }

private:
    std::string percorso_;
};

}  // namespace

int CheckCatalogueFolder(const std::string& cartella, std::ostream& out, std::ostream& err)
{
    const std::optional<CatalogueFolder> dove = FindCatalogueFolder(cartella);
    if (!dove) {
        err << "razide: no such folder: " << cartella << '\n';
        return kCheckNotMade;
    }
    out << "Catalogue in " << dove->file << ", pictures under " << dove->immagini << '\n';
    // Picture folder names are taken relative to the picture root found with the catalogue. The
    // lambda captures dove by reference, which holds only for the duration of this call.
    return checkAndPrint(
            dove->file, [&](const std::string& c) { return FolderFileNames(dove->immagini + "/" + c); }, out, err);
}

int CheckHostCatalogue(const Paths& percorsi,
                       const std::optional<RecordHost>& profilo,
                       std::ostream& out,
                       std::ostream& err)
{
    HostCatalogueFetch host(percorsi, profilo, TransportFromModule(ProgramLibsshModule()));
    if (!host.Connect()) {
        err << "razide: could not connect to " << host.Address() << ": " << host.Failure() << '\n';
        return kCheckNotMade;
    }
    // Made only after the connection succeeds, so a failed connection leaves no folder behind.
    const TemporaryFolder temporanea;
    if (temporanea.Path().empty()) {
        err << "razide: no temporary folder can be made for the host's files\n";
        return kCheckNotMade;
    }
    // A nullopt entry means the host folder could not be listed, which the check can tell apart
    // from an empty folder.
    std::map<std::string, std::optional<std::vector<std::string>>> immagini;
    try {
        const std::size_t file = host.FetchCatalogue(temporanea.Path());
        for (const char* c : kCartelleImmagini)
            immagini[c] = host.ListPictures(c);
        out << "Host " << host.Address() << ": " << file << " files fetched from ./web/vetrina-app/\n";
    } catch (const SshError& e) {
        err << "razide: the connection to " << host.Address() << " failed while fetching: " << e.what() << '\n';
        return kCheckNotMade;
    }
    return checkAndPrint(
            temporanea.Path() + "/vetrina", [&](const std::string& c) { return immagini[c]; }, out, err);
}
