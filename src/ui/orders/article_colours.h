#pragma once
// The colour screen of an article sold in colours: its colour list with a
// quantity per colour, taps that add and remove units, a typed quantity, a
// colour added by hand, and the sum that goes back to the detail.
#include <string>
#include <vector>

class Panels;
class ScreenLayers;
class QString;
class ShellRoom;
class TerminalRoom;
struct OrderWidgets;
struct ScreenState;
struct HostSessionState;
struct ColourItem;

class ArticleColours {
public:
    ArticleColours(ShellRoom& shellRoom, TerminalRoom& terminal, OrderWidgets& w, ScreenState& v,
                   Panels& panels, ScreenLayers& layers)
        : shellRoom_(shellRoom), terminal_(terminal), w_(w), v_(v), pannelli_(panels), layers_(layers)
    {
    }

    // Fills the colour list; true when the article has a colour.
    bool ElencoColoriArticolo(const std::vector<ColourItem>& voci);
    // The list's entries, as the cart stores them.
    std::vector<ColourItem> Items() const;

    void ButtonDettaglio1Click();
    void ListViewCodAltItemClick(int riga);
    void BtnTogliCodAltClick();
    void BtnMettiCodaltClick();
    void BtnNuovoCodAltClick();
    void Applica_Quantita_Colore();

    // The back key over the input line: back to the list, the typed value applied.
    void CloseInput();
    // The back key over the list: back to the detail; the sum of the
    // quantities, as the quantity field takes it.
    std::string CloseList();

private:
    void layOutInput(const QString& testo, int larghezzaEtichetta);
    void hideKeys();
    int chosenRow() const;

    ShellRoom& shellRoom_;
    TerminalRoom& terminal_;
    OrderWidgets& w_;
    ScreenState& v_;
    Panels& pannelli_;
    ScreenLayers& layers_;
    int modoInput_ = 0;      // 1 a new colour's name, 2 a colour's quantity
    int voceInput_ = -1;     // the entry the input line applies to
    bool dettaglio2Visibile_ = false;
    bool dettaglio3Visibile_ = false;
};
