#pragma once
// The article detail: the panel laid out on the host screen's character
// grid, filled from the last list's row and the cart, with its computation,
// and what its buttons do with the cart (confirm, remove, notes).
#include <string>

class Cart;
class ColoriArticolo;
class OrderBook;
class NavigazioneVetrina;
class Pannelli;
class ScreenLayers;
class QLabel;
class QLineEdit;
class QPushButton;
class QString;
class QWidget;
class RisposteHost;
class Vetrina;
class VideoHost;
struct ShellWidgets;
struct TerminalWidgets;
struct OrderWidgets;
struct StatoVetrina;
struct StatoSessioneHost;
struct StatoVideo;

class DettaglioArticolo {
public:
    DettaglioArticolo(ShellWidgets& frame, TerminalWidgets& terminale, OrderWidgets& w, StatoVetrina& vetrina,
                      StatoSessioneHost& host, StatoVideo& v, VideoHost& video, Pannelli& pannelli, ScreenLayers& layers, Vetrina& vista,
                      RisposteHost& risposte, ColoriArticolo& colori, NavigazioneVetrina& navigazione, Cart& cart,
                      OrderBook& ordini)
        : frame_(frame), terminale_(terminale), w_(w), vetrina_(vetrina), host_(host), v_(v), video_(video),
          pannelli_(pannelli), layers_(layers), vista_(vista), risposte_(risposte), colori_(colori), navigazione_(navigazione),
          cart_(cart), ordini_(ordini)
    {
    }

    // Opens the panel for the chosen article (CodiceScelto, TestoScelto).
    void ApriDettaglioArticolo();
    void AzzeraDettaglio();
    // Fills price, discounts and descriptions from "tmpgrid.txt"; false (and
    // "Inaspettatamente non trovato") without the article's row.
    bool LeggiRigaTmpgrid(const std::string& codice);
    void CalcolaDettaglio();

    void BtnConfermaDettaglioClick();
    void ButtonDettaglio2Click();
    void BtnNoteClick();
    // The back key over the detail or one of its screens: that screen closes
    // (true); false when none of them is up.
    bool ChiudiStrato();

private:
    void etichetta(QLabel* l, int colonna, int riga, const QString& testo);
    void campo(QLineEdit* e, int colonna, int riga, int caratteri, const QString& testo);
    void bottone(QPushButton* b, int colonna, int riga, const QString& testo);
    // At the cell's place, less the panel's own; `alza` pixels higher.
    void posiziona(QWidget* x, int colonna, int riga, int larghezza, int altezza, int alza);
    // The typed quantity, price and discounts are numbers the cart can take;
    // otherwise says which is not.
    bool valoriAmmessi();
    void tornaAllElenco();
    std::string percorso(const char* relativo) const;
    // A value of the article's line into its field; a field holds only so
    // many characters, and a longer value is cut there: the log says so.
    void valoreInCampo(QLineEdit* e, std::string_view valore);

    ShellWidgets& frame_;
    TerminalWidgets& terminale_;
    OrderWidgets& w_;
    StatoVetrina& vetrina_;
    StatoSessioneHost& host_;
    StatoVideo& v_;
    VideoHost& video_;
    Pannelli& pannelli_;
    ScreenLayers& layers_;
    Vetrina& vista_;
    RisposteHost& risposte_;
    ColoriArticolo& colori_;
    NavigazioneVetrina& navigazione_;
    Cart& cart_;
    OrderBook& ordini_;
};
