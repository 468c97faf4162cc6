#pragma once
// The local copy of the catalogue brought up to date from the host, and the
// showcase grid's pictures compared with the host's and fetched.
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/refresh_plan.h"
#include "hostlink/sftp_transfer.h"

class Panels;
class HostProgram;
class SshSession;
class SftpTransfer;
class Showcase;
struct ShellState;
struct ShowcaseState;
struct HostSessionState;
struct LinkData;

class CatalogueRefresh {
public:
    CatalogueRefresh(ShellState& shell, ShowcaseState& showcase, HostSessionState& host,
                          LinkData& collegamento, Panels& panels, Showcase& vista, HostProgram& programma,
                          SshSession& hostSession, SftpTransfer& sftp)
        : shell_(shell), vetrina_(showcase), host_(host), collegamento_(collegamento), pannelli_(panels),
          vista_(vista), programma_(programma), sessione_(hostSession), sftp_(sftp)
    {
    }

    // The twelve steps over a connection of its own: true when the host
    // could be reached, false when it could not (or the link broke on the
    // way). The last step text stays in the wait panel.
    bool SincronizzaDatabaseLocale();
    // Customer mode refreshes once per run before the catalogue is used:
    // false (with a message) when that is not possible now.
    bool VerificaSincronizzazione();
    // What a failed refresh tells the user: a data folder that is full or
    // read-only, or else a host that cannot be reached.
    QString RefreshFailedMessage() const;

    // Every active grid cell: its picture fetched when the host's has
    // another date, then loaded. True when "vetrina/cat-x-img.txt" had an
    // active cell.
    bool AggiornaImmaginiVetrina();

private:
    void runPlan(const std::vector<SyncStep>& piano);
    static std::vector<std::string> hostFolders(const std::vector<SyncStep>& piano);
    bool compareShowcasePictures();
    std::vector<ShowcaseCell> activeCells() const;
    std::vector<std::optional<FileToUpdate>> cellPictures(const std::vector<ShowcaseCell>& celle) const;
    std::vector<bool> cellsToRefresh(const std::vector<ShowcaseCell>& celle);
    void closeConnection(bool completo);

    ShellState& shell_;
    ShowcaseState& vetrina_;
    HostSessionState& host_;
    LinkData& collegamento_;
    Panels& pannelli_;
    Showcase& vista_;
    HostProgram& programma_;
    SshSession& sessione_;
    SftpTransfer& sftp_;
};
