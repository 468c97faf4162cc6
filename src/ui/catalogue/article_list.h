#pragma once
// The showcase's article lists in ListView1: the articles of a brand and a
// category, the cart with its totals, and the search by code or description
// as the user types; each leaves its rows in "vetrina/tmpgrid.txt" and keeps
// them for the article detail, which finds them even when the file could not
// be written.
#include <optional>
#include <string>
#include <vector>

#include "catalogue/article_search.h"
#include "catalogue/catalogue_records.h"

class Cart;
class Panels;
class ScreenLayers;
class QString;
class HostPictures;
class HostProgram;
class SshSession;
class HostTables;
class VideoHost;
class Showcase;
class ShellRoom;
class TerminalRoom;
struct ShellState;
struct ShowcaseState;
struct HostSessionState;
struct ArticleItem;
struct SearchRequest;
struct CustomerPrices;

class ArticleList {
public:
    ArticleList(ShellRoom& shellRoom, TerminalRoom& terminal, ShellState& shell, ShowcaseState& showcase,
                HostSessionState& host, Panels& panels, ScreenLayers& layers, Showcase& vista, VideoHost& video,
                HostTables& tables, HostPictures& hostPictures, HostProgram& programma, SshSession& hostSession,
                const Cart& cart)
        : shellRoom_(shellRoom),
          terminal_(terminal),
          shell_(shell),
          vetrina_(showcase),
          host_(host),
          pannelli_(panels),
          layers_(layers),
          vista_(vista),
          video_(video),
          tabelle_(tables),
          immagini_(hostPictures),
          programma_(programma),
          sessione_(hostSession),
          cart_(cart)
    {
    }

    // Mode 1 the articles of a brand and a category, 2 the cart. With the
    // search entry chosen (CodiceScelto "*") it puts up the search screen
    // instead. True when a list was built.
    bool ElencoArticoli(int modo, const std::string& marchio, const std::string& categoria);
    void CercaArticoli(const std::string& testo);
    // The search field's text changed: from three characters on (trimmed)
    // the search runs again.
    void EditCercaModificato(const QString& testo);
    void TornaAllaVetrina();

    // The cart grid's lists to pick from: the whole search file in the
    // order TipoRicerca says (only the articles with a customer net price
    // with `soloNetti`), on the list screen without a search line. The list
    // stays built: ShowGridList shows it again.
    void ListForGrid(bool soloNetti);
    void ShowGridList();
    // The row an article of the search file has in the lists, for a code
    // typed in the cart grid: found in the file by its code alone, so that a
    // large catalogue need not be listed whole. None for an unknown code.
    std::optional<ListRow> ArticleOfCode(const std::string& codice);

private:
    void search(const SearchRequest& richiesta);
    // The items' rows become the last list's, in "tmpgrid.txt" too. When the
    // file takes no write the user is told why, once for the list: not again
    // for the further searches of the same search screen until a write goes
    // through; each list opened anew may tell it again.
    void keepRows(const std::vector<ArticleItem>& voci);
    // Adds the items; with `hostPictures` each shows its article's picture.
    void addRow(const std::vector<ArticleItem>& voci, bool hostPictures);
    // Fetches the pictures the items lack, while the download allowance
    // lasts, over a connection of its own when none is open.
    void downloadMissingPictures();
    CustomerPrices prices() const;
    std::string searchFile() const;
    std::string dataPath(const char* relativo) const;

    ShellRoom& shellRoom_;
    TerminalRoom& terminal_;
    ShellState& shell_;
    ShowcaseState& vetrina_;
    HostSessionState& host_;
    Panels& pannelli_;
    ScreenLayers& layers_;
    Showcase& vista_;
    VideoHost& video_;
    HostTables& tabelle_;
    HostPictures& immagini_;
    HostProgram& programma_;
    SshSession& sessione_;
    const Cart& cart_;
    SearchFileOrder ordine_;
    bool unwritableTold_ = false;
};
