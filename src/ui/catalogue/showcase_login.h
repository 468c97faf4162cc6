#pragma once
// The showcase's login: the panel and its buttons in both flavours (an
// agent's login publishes the session file, a customer's is checked by the
// host), the remembered login of "login.dat" and the registration request.
#include <string>
#include <vector>

#include "screen/launch_line.h"

class Panels;
class HostProgram;
class SshSession;
class SftpTransfer;
class Showcase;
class CatalogueRefresh;
class Maintenance;
class ShellRoom;
class TerminalRoom;
struct ShowcaseWidgets;
struct ShellState;
struct ShowcaseState;
struct HostSessionState;
struct LinkData;

class ShowcaseLogin {
public:
    ShowcaseLogin(ShellRoom& shellRoom, TerminalRoom& terminal, ShowcaseWidgets& w, ShellState& shell,
                 ShowcaseState& showcase, HostSessionState& host, LinkData& collegamento,
                 Panels& panels, Showcase& vista, CatalogueRefresh& catalogue,
                 Maintenance& maintenance, HostProgram& programma, SshSession& hostSession,
                 SftpTransfer& sftp)
        : shellRoom_(shellRoom), terminal_(terminal), w_(w), shell_(shell), vetrina_(showcase), host_(host),
          collegamento_(collegamento), pannelli_(panels), vista_(vista),
          catalogo_(catalogue), manutenzione_(maintenance), programma_(programma), sessione_(hostSession), sftp_(sftp)
    {
    }

    void MostraLoginVetrina();
    void LeggiLoginSalvato();
    void SalvaLogin();
    void BtnLoginVetrinaClick();
    void BtnEntraVetrinaClick();
    void BtnEsciLoginVetrinaClick();
    void LabelRegistratiClick();
    // The first login's refresh, cut off by the program's end, starts again
    // while the agent's session holds.
    void ResumeFirstRefresh();
    bool FirstRefreshPending() const;

private:
    void agentLogin(const std::string& password);
    void customerLogin(const std::string& codice, const std::string& password);
    void firstRefresh();
    bool runRequest(const std::string& programma, const std::vector<LaunchArgument>& valori = {});
    std::string fileLogin() const;

    bool nuovaImpaginazione_ = false;  // the session brought another layout of the pages
    ShellRoom& shellRoom_;
    TerminalRoom& terminal_;
    ShowcaseWidgets& w_;
    ShellState& shell_;
    ShowcaseState& vetrina_;
    HostSessionState& host_;
    LinkData& collegamento_;
    Panels& pannelli_;
    Showcase& vista_;
    CatalogueRefresh& catalogo_;
    Maintenance& manutenzione_;
    HostProgram& programma_;
    SshSession& sessione_;
    SftpTransfer& sftp_;
};
