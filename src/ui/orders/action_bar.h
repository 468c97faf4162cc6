#pragma once
// The showcase's action bar: search, cart, favourites and order. For a
// customer each is a request to the host program; for an agent each opens
// the local function (customer choice, cart list, orders menu) or, for the
// favourites and "ON LINE", the host's online functions.
#include <string>

class CatalogueRefresh;
class CartGrid;
class SettingsScreen;
class OrdersMenu;
class ShowcaseBrowse;
class Panels;
class ScreenLayers;
class HostProgram;
class CustomerChoice;
class SshSession;
class SftpTransfer;
class VideoHost;
class Showcase;
class ShellRoom;
class TerminalRoom;
struct ShowcaseState;
struct HostSessionState;
struct LinkData;

class ActionBar {
public:
    ActionBar(ShellRoom& shellRoom, TerminalRoom& terminal, ShowcaseState& showcase, HostSessionState& host,
                LinkData& collegamento, Panels& panels, ScreenLayers& layers, Showcase& vista,
                VideoHost& video, HostProgram& programma, SshSession& hostSession, SftpTransfer& sftp,
                CatalogueRefresh& catalogue, CustomerChoice& customerChoice, ShowcaseBrowse& browse,
                OrdersMenu& ordersMenu, CartGrid& cartGrid, SettingsScreen& impostazioni)
        : shellRoom_(shellRoom), terminal_(terminal), vetrina_(showcase), host_(host), collegamento_(collegamento),
          pannelli_(panels), layers_(layers), vista_(vista), video_(video), programma_(programma),
          sessione_(hostSession), sftp_(sftp), catalogo_(catalogue), sceltaCliente_(customerChoice),
          navigazione_(browse), menuOrdini_(ordersMenu), griglia_(cartGrid),
          impostazioni_(impostazioni)
    {
    }

    void ImageCercaVetrinaClick();
    void ImageCarrelloVetrinaClick();
    void ImageOrdinaVetrinaClick();
    void ImagePreferitiVetrinaClick();
    void EditFunzioniOnlineClick();
    void ImageImpostazioniVetrinaClick();

private:
    // The agent's online functions; after they end well, the customer list
    // is fetched again when he wants it.
    void onlineFunctions();
    void refreshCustomers();

    ShellRoom& shellRoom_;
    TerminalRoom& terminal_;
    ShowcaseState& vetrina_;
    HostSessionState& host_;
    LinkData& collegamento_;
    Panels& pannelli_;
    ScreenLayers& layers_;
    Showcase& vista_;
    VideoHost& video_;
    HostProgram& programma_;
    SshSession& sessione_;
    SftpTransfer& sftp_;
    CatalogueRefresh& catalogo_;
    CustomerChoice& sceltaCliente_;
    ShowcaseBrowse& navigazione_;
    OrdersMenu& menuOrdini_;
    CartGrid& griglia_;
    SettingsScreen& impostazioni_;
};
