#pragma once
// Browsing the showcase: brand then category (or category then brand)
// through two lists, a grid picture straight to its second list, and the
// articles of the chosen pair (the host's own list in customer mode); the
// choices in the showcase's lists and the back key through their levels; a
// customer's requests to the host.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "screen/launch_line.h"

class Panels;
class ScreenLayers;
class QString;
class HostProgram;
class VideoHost;
class HostTables;
class HostAnswers;
class Showcase;
class CatalogueRefresh;
class ShowcaseLogin;
class ArticleList;
class ShellRoom;
class TerminalRoom;
struct ShowcaseWidgets;
struct ShellState;
struct ShowcaseState;
struct HostSessionState;
struct LinkData;
struct CatalogueItem;
struct BrandCategoryPair;

class ShowcaseBrowse {
public:
    ShowcaseBrowse(ShellRoom& shellRoom, TerminalRoom& terminal, ShowcaseWidgets& w, ShellState& shell,
                       ShowcaseState& showcase, HostSessionState& host, LinkData& collegamento,
                       Panels& panels, ScreenLayers& layers, Showcase& vista,
                       CatalogueRefresh& catalogue, ShowcaseLogin& login, VideoHost& video, HostTables& tables,
                       HostAnswers& answers, HostProgram& programma, ArticleList& lists)
        : shellRoom_(shellRoom), terminal_(terminal), w_(w), shell_(shell), vetrina_(showcase), host_(host),
          collegamento_(collegamento), pannelli_(panels), layers_(layers), vista_(vista),
          catalogo_(catalogue), login_(login), video_(video), tabelle_(tables), risposte_(answers),
          programma_(programma), elenchi_(lists)
    {
    }

    void LabelCercaCat1Click() { searchByCategory(1); }
    void LabelCercaCat2Click() { searchByCategory(2); }
    // Kind 1 brand first, 2 category first: the pair chosen, or none.
    std::optional<BrandCategoryPair> SceltaMarchioCategoria(int tipo);
    void ApriCellaVetrina(const std::string& cell);
    void ArticoliSuHost(const std::string& marchio, const std::string& categoria);
    // The categories of MarchioScelto (kind 1) or the brands of
    // CategoriaScelta (kind 2) again, going back from their articles.
    void ElencoSecondoLivello(int tipo);
    // A tap on a ListView1 item: the choice, and in the showcase's lists the
    // next list (the articles of a category or brand of the second level).
    // True when the choice is an article whose detail is to open (the
    // detail is the orders' part of the window).
    bool ListView1ItemClick(int riga);
    bool StringGrid1CellClick(int riga);
    // The back key in a showcase list: one level up, or back to the showcase.
    void BackFromList();
    // Every showcase list closes: back to the showcase.
    void CloseLists();
    // The cart list (the caller has checked the session).
    void CartList();
    // A request of the logged-in customer to the host program (his code and
    // password go with it); before the login, a message.
    void RichiestaHostCliente(const std::string& riga);

private:
    void searchByCategory(int tipo);
    // An agent's list of the pair's articles, reached by brand (kind 1) or by
    // category (kind 2): the level it stands at.
    void openPair(const BrandCategoryPair& coppia, int tipo);
    // A choice in a showcase list goes on by the level: the second level's
    // choice lists its articles, an article's opens its detail.
    // The next list for the choice made; true when it is an article's detail.
    bool continueChoice();
    // Runs the request on a connection of its own; false when it cannot connect.
    bool runForCustomer(const std::string& riga, std::vector<LaunchArgument> valori = {});
    void openList(const QString& intestazione);
    void listArticles(const std::vector<CatalogueItem>& voci);
    // Waits for a choice in the list; the chosen code, or none.
    std::optional<std::string> waitForChoice();
    void closeList(const QString& intestazione);
    std::string dataPath(const char* nome) const;

    ShellRoom& shellRoom_;
    TerminalRoom& terminal_;
    ShowcaseWidgets& w_;
    ShellState& shell_;
    ShowcaseState& vetrina_;
    HostSessionState& host_;
    LinkData& collegamento_;
    Panels& pannelli_;
    ScreenLayers& layers_;
    Showcase& vista_;
    CatalogueRefresh& catalogo_;
    ShowcaseLogin& login_;
    VideoHost& video_;
    HostTables& tabelle_;
    HostAnswers& risposte_;
    HostProgram& programma_;
    ArticleList& elenchi_;
};
