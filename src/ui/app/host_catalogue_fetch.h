#pragma once
// What a host publishes for the showcase, fetched as the program reaches
// it: the active profile's connection (the in-house address when the device
// works in house), the data folder's known hosts, compression asked. Every
// file of the catalogue's folder lands in a folder of the caller's, and the
// picture folders are listed, not fetched.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/file_helpers.h"
#include "core/hosts_file.h"
#include "hostlink/ssh_session.h"
#include "hostlink/ssh_transport.h"

class HostCatalogueFetch {
public:
    HostCatalogueFetch(const Paths& percorsi,
                       const std::optional<RecordHost>& profilo,
                       std::unique_ptr<SshTransport> transport);
    ~HostCatalogueFetch();
    HostCatalogueFetch(const HostCatalogueFetch&) = delete;
    HostCatalogueFetch& operator=(const HostCatalogueFetch&) = delete;

    // Connects; false with Failure() telling why.
    bool Connect();
    // Every plain file of "./web/vetrina-app/" into `cartella` (a data folder:
    // they land under its "vetrina/"). Throws SshError when the link fails.
    std::size_t FetchCatalogue(const std::string& cartella);
    // The names in a host picture folder; none when it cannot be listed.
    std::optional<std::vector<std::string>> ListPictures(const std::string& cartella);

    const std::string& Address() const { return indirizzo_; }
    const std::string& Failure() const { return errore_; }

private:
    Paths percorsi_;
    std::string indirizzo_, utente_, password_;
    std::unique_ptr<SshTransport> transport_;
    HostLinkEnvironment ambiente_;
    std::unique_ptr<SshSession> sessione_;
    std::string errore_;
    std::string ultimoLog_;
};
