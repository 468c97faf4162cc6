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
class Panels;
class ScreenLayers;
class HostProgram;
class HostAnswers;
class HostTables;
class SftpTransfer;
class VideoHost;
class Showcase;
class ShellRoom;
class ShowcaseRoom;
class TerminalRoom;
struct ShowcaseState;
struct HostSessionState;
struct LinkData;

class OrdersMenu {
public:
    OrdersMenu(ShellRoom& shellRoom, ShowcaseRoom& showcaseRoom, TerminalRoom& terminal, ShowcaseState& showcase,
               HostSessionState& host, LinkData& collegamento, Panels& panels, ScreenLayers& layers, Showcase& vista,
               VideoHost& video, HostTables& tables, HostAnswers& answers, HostProgram& programma, SftpTransfer& sftp,
               const Cart& cart, OrderBook& ordini)
        : shellRoom_(shellRoom),
          showcaseRoom_(showcaseRoom),
          terminal_(terminal),
          vetrina_(showcase),
          host_(host),
          collegamento_(collegamento),
          pannelli_(panels),
          layers_(layers),
          vista_(vista),
          video_(video),
          tabelle_(tables),
          risposte_(answers),
          programma_(programma),
          sftp_(sftp),
          cart_(cart),
          ordini_(ordini)
    {
    }

    void Menu_Ordini();
    // One order at a time: an order whose sending the program never finished
    // (it was stopped) goes back into the cart, with its customer, and the user is told.
    void RecoverUnsentOrder();
    // Whether there may be such an order: no cart, an order in the archive.
    bool OrderToRecover() const;
    // The confirmation of the cart into an order (entry "01"), and in one
    // order mode its sending; the user is told the outcome.
    void Conferma_Ordine();
    // True when headquarters took the orders in (entry "02").
    bool Trasmetti_Ordini();
    void Riapri_Ordine(const ArchivedOrder& ordine);
    void Invia_Promemoria_Email();

private:
    bool multiOrder() const;
    // The order's payment term: the one chosen from the list when the
    // session offers the choice, the customer's own otherwise; none when the
    // choice is given up (the order is not confirmed).
    std::optional<std::string> orderPayment();
    std::optional<std::string> paymentChoice();
    // The archive uploaded and the host's intake run, as the order book asks.
    SendOutcome sendPacket();
    void showSendOutcome(SendOutcome esito);
    void menuItem(const std::string& riga, const std::string& voce);
    void closeMenu();
    std::string hostUser() const;

    ShellRoom& shellRoom_;
    ShowcaseRoom& showcaseRoom_;
    TerminalRoom& terminal_;
    ShowcaseState& vetrina_;
    HostSessionState& host_;
    LinkData& collegamento_;
    Panels& pannelli_;
    ScreenLayers& layers_;
    Showcase& vista_;
    VideoHost& video_;
    HostTables& tabelle_;
    HostAnswers& risposte_;
    HostProgram& programma_;
    SftpTransfer& sftp_;
    const Cart& cart_;
    OrderBook& ordini_;
    std::vector<std::pair<std::string, ArchivedOrder>> ordiniInMenu_;  // item text, order
};
