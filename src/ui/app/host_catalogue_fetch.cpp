/*
 * Connects to a host with the active profile's settings and fetches what the catalogue check
 * needs. The constructor fixes the address, user and password and creates the session, with
 * callbacks that keep only the last log line and never wait. Connect opens SSH and then SFTP.
 * FetchCatalogue lists the catalogue folder and downloads its .txt files into a caller's folder,
 * while ListPictures returns names only. The destructor disconnects the session.
 */
#include "ui/app/host_catalogue_fetch.h"

#include <filesystem>

#include "core/text_helpers.h"
#include "hostlink/sftp_transfer.h"

namespace {

constexpr const char* kCartellaCatalogo = "./web/vetrina-app";
// More files than any catalogue's folder or picture folder holds.
constexpr std::size_t kVociMassime = 10'000'000;

// Connect calls this only after a failed open, so Succeeded, like Abandoned, falls to the final
// text.
std::string outcomeText(ConnectOutcome esito)
{
    switch (esito) {
    case ConnectOutcome::Unreachable:
        return "the host cannot be reached";
    case ConnectOutcome::AccessDenied:
        return "the host refused the user or the password";
    case ConnectOutcome::KeyRefused:
        return "the host's key is not the one stored in known_hosts (or could not be stored)";
    case ConnectOutcome::ChannelError:
        return "SFTP did not open";
    case ConnectOutcome::Abandoned:
    case ConnectOutcome::Succeeded:
        break;
    }
    return "the connection was abandoned";
}

}  // namespace

HostCatalogueFetch::HostCatalogueFetch(const Paths& percorsi,
                                       const std::optional<RecordHost>& profilo,
                                       std::unique_ptr<SshTransport> transport)
    : percorsi_(percorsi), transport_(std::move(transport))
{
    const ProfileConnection c = ConnectionFromProfile(profilo);
    indirizzo_ = c.indirizzo;
    utente_ = c.utente;
    password_ = c.password;
    const std::string interno = profilo ? Utf8(InternalAddressFromRecord(*profilo)) : std::string();
    // The in-house address replaces the profile's only when the flag file exists in the data
    // folder and the profile's internal address is not blank.
    if (FileExists(PathLocale(percorsi_, "vetrina/insede.flg")) && !TestoVuoto(interno))
        indirizzo_ = interno;
    // Log lines and messages both overwrite ultimoLog_, so only the latest survives to be added to
    // the failure text.
    ambiente_.ScriviLog = [this](const std::string& riga) { ultimoLog_ = riga; };
    ambiente_.MostraMessaggio = [this](const std::string& testo) { ultimoLog_ = testo; };
    ambiente_.MostraAttesa = [](const std::string&) {};
    // Always true: nothing on the command line can abandon a wait.
    ambiente_.ContinuaAttesa = [] { return true; };
    // sessione_ is declared after transport_, so it is destroyed first, while the transport it
    // refers to still exists.
    sessione_ = std::make_unique<SshSession>(*transport_, PathLocale(percorsi_, "known_hosts"), ambiente_);
}

HostCatalogueFetch::~HostCatalogueFetch()
{
    sessione_->DisconnectAll();
}

bool HostCatalogueFetch::Connect()
{
    // As the catalogue refresh connects: files only, compression asked.
    if (sessione_->OpenConnection(indirizzo_, utente_, password_, Compression::Asked) && sessione_->InitSftp(false))
        return true;
    errore_ = outcomeText(sessione_->LastOutcome());
    // The failure reads as the outcome text followed by the last log line in parentheses, when
    // there is one.
    if (!ultimoLog_.empty())
        errore_ += " (" + ultimoLog_ + ")";
    return false;
}

std::size_t HostCatalogueFetch::FetchCatalogue(const std::string& cartella)
{
    std::vector<FileToUpdate> files;
    // The Paths points into the caller's folder, so PathLocale places each "vetrina/" file there
    // and not in the program's data folder.
    const Paths dove{cartella, cartella + "/hosts.dat", 2};
    // Only regular files ending in ".txt" are taken. If the folder cannot be listed, files stays
    // empty and the count returned is 0.
    if (const auto voci = transport_->ListFolder(kCartellaCatalogo, kVociMassime)) {
        for (const HostFolderEntry& v : *voci) {
            if (v.regolare && v.nome.ends_with(".txt"))
                files.push_back({std::string(kCartellaCatalogo) + "/" + v.nome,
                                 PathLocale(dove, "vetrina/" + NomeFileDaHost(v.nome)), true});
        }
    }
    std::error_code ec;
    // An existing folder is not an error here. A folder that cannot be made shows up later as a
    // NotWritten outcome.
    std::filesystem::create_directories(cartella + "/vetrina", ec);
    SftpTransfer sftp(*transport_, dove, ambiente_, *sessione_);
    std::size_t scaricati = 0;
    std::string nonScritto;
    // The callback runs once per file. Returning false after the first unwritten file stops the
    // remaining downloads.
    sftp.DownloadIfDifferent(files, [&](std::size_t i, UpdateOutcome e) {
        // The bool adds 1 only for a file actually downloaded, so files already the same are not
        // counted.
        scaricati += e == UpdateOutcome::Scaricato;
        if (e == UpdateOutcome::NotWritten)
            nonScritto = files[i].percorsoLocale;
        return nonScritto.empty();
    });
    // A file missing here would be told as missing on the host.
    if (!nonScritto.empty())
        throw SshError("cannot write " + nonScritto);
    return scaricati;
}

std::optional<std::vector<std::string>> HostCatalogueFetch::ListPictures(const std::string& cartella)
{
    const auto voci = transport_->ListFolder(cartella, kVociMassime);
    // Kept as nullopt rather than an empty list, so an unlistable folder is not mistaken for an
    // empty one.
    if (!voci)
        return std::nullopt;
    std::vector<std::string> nomi;
    for (const HostFolderEntry& v : *voci) {
        if (v.regolare)
            nomi.push_back(v.nome);
    }
    return nomi;
}
