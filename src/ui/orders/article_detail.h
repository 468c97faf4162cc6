#pragma once
// The article detail: the panel laid out on the host screen's character
// grid, filled from the last list's row and the cart, with its computation,
// and what its buttons do with the cart (confirm, remove, notes).
#include <string>

class Cart;
class ArticleColours;
class OrderBook;
class ShowcaseBrowse;
class Panels;
class ScreenLayers;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;
class HostAnswers;
class Showcase;
class VideoHost;
class ShellRoom;
class TerminalRoom;
struct OrderWidgets;
struct ShowcaseState;
struct HostSessionState;
struct ScreenState;

class ArticleDetail {
public:
    ArticleDetail(ShellRoom& shellRoom, TerminalRoom& terminal, OrderWidgets& w, ShowcaseState& showcase,
                  HostSessionState& host, ScreenState& v, VideoHost& video, Panels& panels, ScreenLayers& layers,
                  Showcase& vista, HostAnswers& answers, ArticleColours& colori, ShowcaseBrowse& browse,
                  Cart& cart, OrderBook& ordini)
        : shellRoom_(shellRoom),
          terminal_(terminal),
          w_(w),
          vetrina_(showcase),
          host_(host),
          v_(v),
          video_(video),
          pannelli_(panels),
          layers_(layers),
          vista_(vista),
          risposte_(answers),
          colori_(colori),
          navigazione_(browse),
          cart_(cart),
          ordini_(ordini)
    {
    }

    // Opens the panel for the chosen article (CodiceScelto, TestoScelto).
    void ApriDettaglioArticolo();
    void AzzeraDettaglio();
    // Fills price, discounts and descriptions from the last list's row of
    // the article (the row "tmpgrid.txt" holds); false (and "Inaspettatamente
    // non trovato") without it.
    bool LeggiRigaTmpgrid(const std::string& codice);
    void CalcolaDettaglio();

    void BtnConfermaDettaglioClick();
    void ButtonDettaglio2Click();
    void BtnNoteClick();
    // The back key over the detail or one of its screens: that screen closes
    // (true); false when none of them is up.
    bool CloseLayer();

private:
    void makeLabel(QLabel* l, int colonna, int riga, const QString& testo);
    void campo(QLineEdit* e, int colonna, int riga, int caratteri, const QString& testo);
    void detailButton(QPushButton* b, int colonna, int riga, const QString& testo);
    // At the cell's place, less the panel's own; `alza` pixels higher.
    void placeWidgets(QWidget* x, int colonna, int riga, int larghezza, int altezza, int alza);
    // The typed quantity, price and discounts are numbers the cart can take;
    // otherwise says which is not.
    bool allowedValues();
    void backToList();
    std::string dataPath(const char* relativo) const;
    // A value of the article's line into its field; a field holds only so
    // many characters, and a longer value is cut there: the log says so.
    void valueInField(QLineEdit* e, std::string_view valore);

    ShellRoom& shellRoom_;
    TerminalRoom& terminal_;
    OrderWidgets& w_;
    ShowcaseState& vetrina_;
    HostSessionState& host_;
    ScreenState& v_;
    VideoHost& video_;
    Panels& pannelli_;
    ScreenLayers& layers_;
    Showcase& vista_;
    HostAnswers& risposte_;
    ArticleColours& colori_;
    ShowcaseBrowse& navigazione_;
    Cart& cart_;
    OrderBook& ordini_;
};
