#pragma once
// The order book: the archive of the orders confirmed and not yet sent
// ("ordini.txt", its previous copy "ordbak.txt"), the summary of the order
// just confirmed ("conferma.txt"), and the rules that tie them to the cart
// and to the current customer: an order reopened into the cart, an order
// whose sending never finished coming back into it, the confirmation with
// its backup, sending and restore, and the discard of a cart that is an
// unsent order. It asks nothing and shows nothing: each operation returns
// its outcome, which the window tells the user.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "orders/orders.h"

class Cart;
class CurrentCustomer;

struct OrderBookFiles {
    std::string archivio;   // "ordini.txt"
    std::string copia;      // "ordbak.txt"
    std::string conferma;   // "conferma.txt"
    std::string clienti;    // "clienti.txt", for the customers' names
    std::string pagamenti;  // "pagamenti.txt"
};

// What became of orders sent to headquarters.
enum class SendOutcome {
    Sent,      // headquarters took them in: they leave the device
    Refused,   // they never reached headquarters (no connection, no upload)
    Unknown,   // they reached it, but it never said it took them in
};

enum class ConfirmOutcome {
    BackupFailed,       // the cart's backup could not be written: nothing done
    NotConfirmed,       // no payment term was chosen: nothing done
    EmptyCart,          // no article line to order
    SummaryNotWritten,  // "conferma.txt" could not be written: nothing done
    ArchiveNotWritten,  // the archive could not be written: the cart is as it was
    Confirmed,          // the order is in the archive and the cart is gone
};

struct OrderOutcome {
    ConfirmOutcome confirm = ConfirmOutcome::BackupFailed;
    std::optional<SendOutcome> send;  // one order at a time: sent at once
    bool cartRestored = false;        // not sent: the cart and its customer are back
};

struct ConfirmRequest {
    std::string agente;        // empty for a session without agent
    bool multiOrder = false;  // orders gather in the archive until sent
    std::time_t adesso = 0;    // the order's time; 0: the moment it is written
};

enum class ReopenOutcome { Reopened, NotInArchive, WriteError };

class OrderBook {
public:
    // `folder`: the local path of the showcase folder ("…/vetrina").
    OrderBook(Cart& cart, CurrentCustomer& customer, const std::string& folder);

    const OrderBookFiles& Files() const { return files_; }
    std::vector<ArchivedOrder> Orders() const;
    long ArchiveLines() const;
    std::string CustomerName(const std::string& code) const;

    // The cart becomes the archived order, its customer the current one;
    // the archive keeps the order until it is confirmed again or sent.
    ReopenOutcome Reopen(const ArchivedOrder& order);

    // One order at a time, a confirmed order leaves the cart and is sent at
    // once: an order in the archive with no cart is one whose sending the
    // program never finished. It comes back into the cart, with its
    // customer, whose name is returned.
    bool UnsentToRecover(bool multiOrder) const;
    std::optional<std::string> RecoverUnsent(bool multiOrder);
    // The name of the customer whose unsent order the cart is, when
    // discarding the cart would leave that order in the archive to come back.
    std::optional<std::string> UnsentOrderOwner(bool multiOrder) const;
    // The cart goes (and with it the reopened order's mark); with
    // `cancelUnsent` the unsent order goes from the archive too, the archive
    // before kept as "ordbak.txt". Throws CartWriteError.
    void Discard(bool cancelUnsent);
    // The current customer changes while the cart stays: the cart is now a
    // new order, and a reopened one stays in the archive as it was.
    void CustomerChanging();
    // Every order of the archive cancelled (the archive before kept as "ordbak.txt").
    void CancelAll();

    // The cart confirmed into an order of the current customer: the cart is
    // backed up, then `payment` gives the order's payment term (none: the
    // order is not confirmed), the summary and the archive are written and
    // the cart emptied, in one change; `confirmed` runs then (the reminder
    // e-mail reads the summary); the summary and the current customer are
    // then forgotten. One order at a time, the order is sent at once with
    // `send`, and if headquarters did not take it in, the cart and its
    // customer come back.
    OrderOutcome ConfirmOrder(const ConfirmRequest& request,
                              const std::function<std::optional<std::string>()>& payment,
                              const std::function<void()>& confirmed, const std::function<SendOutcome()>& send);
    // The archive sent: it leaves the device when headquarters took it in.
    SendOutcome SendOrders(const std::function<SendOutcome()>& send);

private:
    Cart& cart_;
    CurrentCustomer& customer_;
    OrderBookFiles files_;
};
