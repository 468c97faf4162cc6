#include "ui/catalogue/catalogue_refresh.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/refresh_plan.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"
#include "hostlink/sftp_transfer.h"
#include "hostlink/ssh_session.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"
#include "ui/app/state.h"
#include "ui/catalogue/showcase.h"
#include "ui/screen/host_program.h"

bool CatalogueRefresh::SincronizzaDatabaseLocale()
{
    // Files only: no shell is started on the host, which saves its start-up.
    if (!programma_.FileOnlyConnection())
        return false;
    bool completo = true;
    try {
        const std::vector<SyncStep> piano = SyncPlan(vista_.AgentMode(), vetrina_.CodAgente, vetrina_.flag.Active(3));
        // The catalogue's folder and the grid pictures' are listed once, together.
        const HeldListings elenchi(sftp_, hostFolders(piano));
        runPlan(piano);
        if (compareShowcasePictures())
            vista_.ShowShowcasePicturesNotice();
    } catch (const SshError& e) {
        // The files fetched so far are whole; the others stay as they were.
        pannelli_.ScriviLog(QStringLiteral("Catalogue refresh interrupted: ") + QString::fromUtf8(e.what()));
        completo = false;
    }
    closeConnection(completo);
    // The customers, their lists, discounts and net prices may be new: the
    // current customer is priced by them from now on (on a first login he
    // is found only now).
    vetrina_.Customer.LeggiClienteCorrente();
    vista_.AggiornaStatoVetrina();
    return completo;
}

// The downloads between two notices go together (one listing of their host
// folder, several files in flight); each wait text shows once the files
// before it are done, as if they had been fetched one by one. The files
// after a notice come with those before it, and land once it is acknowledged.
void CatalogueRefresh::runPlan(const std::vector<SyncStep>& piano)
{
    const auto scarico = [&](const SyncStep& p, bool inAnticipo) {
        return FileToUpdate{NomeFileDaHost(p.host), vista_.LocalPath(NomeFileDaHost(p.locale)), p.sempre, p.massimo,
                            inAnticipo};
    };
    std::size_t mostrati = 0;
    const auto mostraFinoA = [&](std::size_t passo) {
        for (; mostrati < passo; ++mostrati) {
            if (piano[mostrati].tipo == SyncStep::StepKind::WaitLoops)
                pannelli_.MostraAttesa(DaHost(piano[mostrati].testo));
        }
    };
    for (std::size_t inizio = 0; inizio < piano.size();) {
        std::vector<FileToUpdate> files;
        std::vector<std::size_t> passoDelFile;
        std::size_t fine = inizio;
        for (; fine < piano.size() && piano[fine].tipo != SyncStep::StepKind::Notice; ++fine) {
            if (piano[fine].tipo != SyncStep::StepKind::Download)
                continue;
            files.push_back(scarico(piano[fine], false));
            passoDelFile.push_back(fine);
        }
        for (std::size_t dopo = fine + 1; dopo < piano.size() && piano[dopo].tipo != SyncStep::StepKind::Notice;
             ++dopo) {
            if (piano[dopo].tipo == SyncStep::StepKind::Download)
                files.push_back(scarico(piano[dopo], true));
        }
        if (!passoDelFile.empty())
            mostraFinoA(passoDelFile.front());
        // A catalogue file that cannot be written here leaves the catalogue
        // incomplete: the refresh fails, unlike a picture passed over.
        bool nonScritto = false;
        sftp_.DownloadIfDifferent(files, [&](std::size_t k, UpdateOutcome e) {
            if (k >= passoDelFile.size())
                return true;  // fetched ahead: told of after the notice
            if (e == UpdateOutcome::Invalid)
                pannelli_.ScriviLog(DaHost("Catalogue refresh: " + files[k].percorsoHost + " not valid (over " +
                                           std::to_string(files[k].dimensioneMassima) +
                                           " bytes), the previous copy stays"));
            nonScritto = e == UpdateOutcome::NotWritten;
            // After the last of them, the texts up to the notice: the files
            // fetched ahead are those they announce.
            mostraFinoA(k + 1 == passoDelFile.size() ? fine : passoDelFile[k] + 1);
            return !nonScritto;
        });
        if (nonScritto)
            throw SshError("a catalogue file cannot be written in the data folder");
        mostraFinoA(fine);
        if (fine < piano.size()) {
            pannelli_.MostraMessaggio(DaHost(piano[fine].testo));
            mostrati = fine + 1;
        }
        inizio = fine + 1;
    }
}

// The host folders a refresh reads: those of its files and of the grid's pictures.
std::vector<std::string> CatalogueRefresh::hostFolders(const std::vector<SyncStep>& piano)
{
    std::set<std::string> cartelle;
    for (const SyncStep& p : piano) {
        if (p.tipo == SyncStep::StepKind::Download)
            cartelle.insert(SftpTransfer::HostFolderOf(NomeFileDaHost(p.host)));
    }
    for (const char tipo : {'1', '2'}) {
        if (const std::optional<std::string> relativo = CellPicturePath(tipo, "x"))
            cartelle.insert(SftpTransfer::HostFolderOf(NomeFileDaHost(*relativo)));
    }
    return {cartelle.begin(), cartelle.end()};
}

// The active cells' pictures on the host, each with its local copy; a code
// that names no picture has none.
std::vector<std::optional<FileToUpdate>> CatalogueRefresh::cellPictures(const std::vector<ShowcaseCell>& celle) const
{
    std::vector<std::optional<FileToUpdate>> files;
    for (const ShowcaseCell& c : celle) {
        const std::optional<std::string> relativo = CellPicturePath(c.tipo, c.codice);
        files.push_back(relativo ? std::optional(FileToUpdate{NomeFileDaHost(*relativo),
                                                                  vista_.LocalPath(*relativo)})
                                 : std::nullopt);
    }
    return files;
}

// Of the cells with a picture, those whose host copy has another date.
std::vector<bool> CatalogueRefresh::cellsToRefresh(const std::vector<ShowcaseCell>& celle)
{
    const std::vector<std::optional<FileToUpdate>> hostPictures = cellPictures(celle);
    std::vector<FileToUpdate> files;
    for (const auto& f : hostPictures) {
        if (f)
            files.push_back(*f);
    }
    const std::vector<bool> diverse = sftp_.DifferentDatesTogether(files);
    std::vector<bool> r;
    std::size_t k = 0;
    for (const auto& f : hostPictures)
        r.push_back(f && diverse[k++]);
    return r;
}

// Every active cell is loaded from its local picture; true when the host has
// a picture of another date for any of them.
bool CatalogueRefresh::compareShowcasePictures()
{
    const std::vector<ShowcaseCell> celle = activeCells();
    for (const ShowcaseCell& c : celle)
        vista_.CaricaImmagineCella(c.nome, c.tipo, c.codice);
    if (sessione_.SftpAttivo != SftpState::Active)
        return false;
    const std::vector<bool> diverse = cellsToRefresh(celle);
    return std::find(diverse.begin(), diverse.end(), true) != diverse.end();
}

std::vector<ShowcaseCell> CatalogueRefresh::activeCells() const
{
    std::vector<ShowcaseCell> attive;
    for (const ShowcaseCell& c : ReadShowcaseCells(vista_.LocalPath("vetrina/cat-x-img.txt"))) {
        if (c.attiva)
            attive.push_back(c);
    }
    return attive;
}

// The grid's pictures, or a customer's login, often follow a refresh: they
// find its connection open. After a failure the link's channels are in
// doubt: it is closed.
void CatalogueRefresh::closeConnection(bool completo)
{
    if (completo)
        programma_.ParkConnection();
    else
        programma_.CloseConnection();
}

bool CatalogueRefresh::VerificaSincronizzazione()
{
    if (!shell_.SincronizzazioneRichiesta)
        return true;
    pannelli_.MostraAttesa(QStringLiteral("Sincronizzazione con server in corso..."));
    if (SincronizzaDatabaseLocale()) {
        shell_.SincronizzazioneRichiesta = false;
        pannelli_.NascondiAttesa();
        return true;
    }
    pannelli_.NascondiAttesa();
    pannelli_.MostraMessaggio(RefreshFailedMessage());
    return false;
}

QString CatalogueRefresh::RefreshFailedMessage() const
{
    // Less than this free, a catalogue file no longer fits.
    constexpr std::uintmax_t kSpazioMinimo = 4u << 20;
    if (!WritableFolder(vista_.LocalPath("vetrina"), kSpazioMinimo))
        return QString::fromLatin1(kUnwritableDataFolder) +
               QStringLiteral(" Catalogo invariato: i file precedenti sono intatti.");
    return DaHost("ATTENZIONE: Non e' possibile collegarsi al server " + collegamento_.NomeServer +
                  " in questo momento");
}

bool CatalogueRefresh::AggiornaImmaginiVetrina()
{
    const std::vector<ShowcaseCell> celle = activeCells();
    if (sessione_.SftpAttivo == SftpState::Active) {
        // The pictures whose date differs on the host, fetched together.
        const std::vector<bool> diverse = cellsToRefresh(celle);
        const std::vector<std::optional<FileToUpdate>> scarico = cellPictures(celle);
        std::vector<FileToUpdate> daScaricare;
        for (std::size_t i = 0; i < celle.size(); ++i) {
            if (diverse[i] && scarico[i])
                daScaricare.push_back(*scarico[i]);
        }
        sftp_.DownloadIfDifferent(daScaricare, [](std::size_t, UpdateOutcome) { return true; });
    }
    for (const ShowcaseCell& c : celle)
        vista_.CaricaImmagineCella(c.nome, c.tipo, c.codice);
    return !celle.empty();
}
