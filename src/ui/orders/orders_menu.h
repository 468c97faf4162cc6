#pragma once
// The orders menu: confirming the cart into an order (with the payment term
// and the summary), the orders not yet sent, reopening one into the cart,
// emptying the cart, cancelling the orders, and sending them to headquarters.
#include <optional>
#include <string>
#include <vector>

#include "orders/order_book.h"

class Cart;
class OrderBook;
class Pannelli;
class ScreenLayers;
class ProgrammaHost;
class RisposteHost;
class TabelleHost;
class TrasferimentoSftp;
class VideoHost;
class Vetrina;
struct ShellWidgets;
struct ShowcaseWidgets;
struct TerminalWidgets;
struct StatoVetrina;
struct StatoSessioneHost;
struct DatiCollegamento;

class MenuOrdini {
public:
    MenuOrdini(ShellWidgets& frame, ShowcaseWidgets& w, TerminalWidgets& terminale, StatoVetrina& vetrina, StatoSessioneHost& host,
               DatiCollegamento& collegamento, Pannelli& pannelli, ScreenLayers& layers, Vetrina& vista,
               VideoHost& video, TabelleHost& tabelle, RisposteHost& risposte, ProgrammaHost& programma,
               TrasferimentoSftp& sftp, const Cart& cart, OrderBook& ordini)
        : frame_(frame), w_(w), terminale_(terminale), vetrina_(vetrina), host_(host), collegamento_(collegamento),
          pannelli_(pannelli), layers_(layers), vista_(vista), video_(video), tabelle_(tabelle),
          risposte_(risposte), programma_(programma), sftp_(sftp), cart_(cart), ordini_(ordini)
    {
    }

    void Menu_Ordini();
    // One order at a time: an order whose sending the program never finished
    // (it was stopped) goes back into the cart, with its customer, and the user is told.
    void RecuperaOrdineNonInviato();
    // Whether there may be such an order: no cart, an order in the archive.
    bool OrdineDaRecuperare() const;
    // The confirmation of the cart into an order (entry "01"), and in one
    // order mode its sending; the user is told the outcome.
    void Conferma_Ordine();
    // True when headquarters took the orders in (entry "02").
    bool Trasmetti_Ordini();
    void Riapri_Ordine(const OrdineInArchivio& ordine);
    void Invia_Promemoria_Email();

private:
    bool multiOrdine() const;
    // The order's payment term: the one chosen from the list when the
    // session offers the choice, the customer's own otherwise; none when the
    // choice is given up (the order is not confirmed).
    std::optional<std::string> pagamento();
    std::optional<std::string> sceltaPagamento();
    // The archive uploaded and the host's intake run, as the order book asks.
    SendOutcome invia();
    void mostraEsitoInvio(SendOutcome esito);
    void voceMenu(const std::string& riga, const std::string& voce);
    void chiudiMenu();
    std::string utenteHost() const;

    ShellWidgets& frame_;
    ShowcaseWidgets& w_;
    TerminalWidgets& terminale_;
    StatoVetrina& vetrina_;
    StatoSessioneHost& host_;
    DatiCollegamento& collegamento_;
    Pannelli& pannelli_;
    ScreenLayers& layers_;
    Vetrina& vista_;
    VideoHost& video_;
    TabelleHost& tabelle_;
    RisposteHost& risposte_;
    ProgrammaHost& programma_;
    TrasferimentoSftp& sftp_;
    const Cart& cart_;
    OrderBook& ordini_;
    std::vector<std::pair<std::string, OrdineInArchivio>> ordiniInMenu_;  // item text, order
};
