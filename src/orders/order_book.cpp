/*
 * Carries out the order book's operations over the cart, the current customer and the archive
 * files. Each change to the cart and the archive is staged in one FileSetChange built on the
 * cart's journal and committed once. A failed commit reaches callers as CartWriteError naming the
 * file to report. ConfirmOrder runs in a fixed order: backup, payment, header, composition,
 * summary, one commit for archive and cart, then the customer is forgotten. One order at a time,
 * the order is then sent, with the cart and customer put back if headquarters did not take it in.
 */
#include "orders/order_book.h"

#include <limits>

#include "catalogue/current_customer.h"
#include "catalogue/session.h"
#include "core/file_helpers.h"
#include "core/file_set_change.h"
#include "orders/cart.h"

namespace {

// The archive as it was, kept aside by the change that rewrites it.
void keepCopy(FileSetChange& change, const OrderBookFiles& f)
{
    // The whole archive is read with no size limit; when nothing is read, no copy is staged and
    // any earlier "ordbak.txt" stays as it was.
    if (const std::optional<std::string> before = ReadRegularFile(f.archivio, std::numeric_limits<std::size_t>::max()))
        change.Write(f.copia, *before);
}

void stageArchive(FileSetChange& change, const std::string& archive, const std::vector<std::string>& lines)
{
    // An archive left with no line is removed rather than written empty, so its mere existence is
    // what UnsentToRecover checks.
    if (lines.empty())
        change.Remove(archive);
    else
        change.Write(archive, LinesText(lines));
}

// Any exception from the commit becomes CartWriteError naming `file`; Reopen and ConfirmOrder
// catch it, while Discard, CancelAll and RecoverUnsent pass it on.
void commit(FileSetChange& change, const std::string& file)
{
    try {
        change.Commit();
    } catch (const std::exception&) {
        throw CartWriteError(file);
    }
}

}  // namespace

OrderBook::OrderBook(Cart& cart, CurrentCustomer& customer, const std::string& folder)
    : cart_(cart),
      customer_(customer),
      files_{folder + "/ordini.txt", folder + "/ordbak.txt", folder + "/conferma.txt", folder + "/clienti.txt",
             folder + "/pagamenti.txt"}
{
}

std::vector<ArchivedOrder> OrderBook::Orders() const
{
    return ListOrders(files_.archivio);
}

long OrderBook::ArchiveLines() const
{
    return Conta_Righe_Ordini(files_.archivio);
}

std::string OrderBook::CustomerName(const std::string& code) const
{
    return Nome_Cliente(files_.clienti, code);
}

ReopenOutcome OrderBook::Reopen(const ArchivedOrder& order)
{
    // Reading the order changes nothing: the archive keeps it, and only the cart's files are
    // rewritten below.
    const std::optional<ReopenedCart> content = ReopenOrder(files_.archivio, order);
    if (!content)
        return ReopenOutcome::NotInArchive;
    FileSetChange change(cart_.Journal());
    // The order itself is passed along with its lines, which RecoverUnsent does not do.
    cart_.StageFill(change, *content, order);
    try {
        commit(change, cart_.Files().articoli);
    } catch (const CartWriteError&) {
        return ReopenOutcome::WriteError;
    }
    // The customer is adopted only after the cart commits, so a failed write leaves the current
    // customer unchanged.
    try {
        customer_.Adopt(order.cliente);
    } catch (const std::exception&) {
        // Remembering him is a courtesy: he is the current customer all the same.
    }
    return ReopenOutcome::Reopened;
}

bool OrderBook::UnsentToRecover(bool multiOrder) const
{
    // Multi-order sessions keep confirmed orders in the archive on purpose, so only the one-order
    // mode with an archive and no cart counts as an interrupted send.
    return !multiOrder && !cart_.Exists() && FileExists(files_.archivio);
}

std::optional<std::string> OrderBook::RecoverUnsent(bool multiOrder)
{
    if (!UnsentToRecover(multiOrder))
        return std::nullopt;
    const std::vector<ArchivedOrder> orders = Orders();
    if (orders.empty())
        return std::nullopt;
    // The archive's last order is the one taken: one order at a time, ConfirmOrder writes the
    // archive with the confirmed order alone.
    const std::optional<ReopenedCart> content = ReopenOrder(files_.archivio, orders.back());
    if (!content)
        return std::nullopt;
    FileSetChange change(cart_.Journal());
    // No order is passed here, and a CartWriteError from the commit reaches the caller.
    cart_.StageFill(change, *content, std::nullopt);
    commit(change, cart_.Files().articoli);
    try {
        customer_.Adopt(orders.back().cliente);
    } catch (const std::exception&) {
    }
    // The name returned is the current customer's whether or not adopting succeeded.
    return customer_.Name();
}

std::optional<std::string> OrderBook::UnsentOrderOwner(bool multiOrder) const
{
    if (multiOrder)
        return std::nullopt;
    const std::vector<ArchivedOrder> orders = Orders();
    if (orders.empty())
        return std::nullopt;
    // The same choice of order as RecoverUnsent: the archive's last.
    return CustomerName(orders.back().cliente);
}

void OrderBook::Discard(bool cancelUnsent)
{
    FileSetChange change(cart_.Journal());
    cart_.StageDiscard(change);
    if (cancelUnsent) {
        const std::vector<ArchivedOrder> orders = Orders();
        if (!orders.empty()) {
            // Only the archive's last order goes, and only when the archive lists one; the copy,
            // the archive and the cart's discard are one commit.
            keepCopy(change, files_);
            stageArchive(change, files_.archivio, ArchiveWithoutOrder(files_.archivio, orders.back()));
        }
    }
    commit(change, cart_.Files().articoli);
}

void OrderBook::CustomerChanging()
{
    // The mark is dropped without touching the archive, so a later confirmation adds a new order
    // instead of replacing the reopened one.
    if (cart_.ReopenedOrder())
        cart_.ForgetReopenedOrder();
}

void OrderBook::CancelAll()
{
    FileSetChange change(cart_.Journal());
    keepCopy(change, files_);
    // The archive is removed even when keepCopy found nothing to copy.
    change.Remove(files_.archivio);
    commit(change, files_.archivio);
}

OrderOutcome OrderBook::ConfirmOrder(const ConfirmRequest& request,
                                     const std::function<std::optional<std::string>()>& payment,
                                     const std::function<void()>& confirmed, const std::function<SendOutcome()>& send)
{
    // Each step sets `confirm` before it can fail, so an early return reports the step that
    // stopped it: BackupFailed by default, then NotConfirmed, EmptyCart, SummaryNotWritten and
    // ArchiveNotWritten.
    OrderOutcome outcome;
    // The cart as it is now comes back if the order is not sent: a backup
    // that cannot be made stops the order before anything changes.
    try {
        cart_.Salva_Copia_Carrello();
    } catch (const CartWriteError&) {
        return outcome;
    }
    outcome.confirm = ConfirmOutcome::NotConfirmed;
    const std::optional<std::string> paymentCode = payment();
    if (!paymentCode)
        return outcome;
    // The order's date and time are those of its writing, not of the question.
    const std::time_t adesso = request.adesso ? request.adesso : std::time(nullptr);
    OrderHeader header{SafeField(customer_.Code()), SafeField(request.agente), SafeField(*paymentCode),
                         DataSistema_GGMMAA(adesso), OraSistema_HHMM(adesso)};
    // In multi-order mode the time moves to the next minute free for this customer and day,
    // because orders are told apart by customer, date and time.
    if (request.multiOrder)
        header.ora = FreeTime(files_.archivio, header.cliente, header.data, header.ora);
    outcome.confirm = ConfirmOutcome::EmptyCart;
    const std::optional<ComposedOrder> order = ComposeOrder(cart_.Files(), header, files_.pagamenti);
    if (!order)
        return outcome;
    outcome.confirm = ConfirmOutcome::SummaryNotWritten;
    try {
        WriteLines(files_.conferma, order->righeConferma);
    } catch (const CartWriteError&) {
        return outcome;
    }
    // A reopened order confirmed again takes its own place in the archive.
    std::optional<ArchivedOrder> replaced = cart_.ReopenedOrder();
    if (replaced)
        replaced->cliente = customer_.Code();
    FileSetChange change(cart_.Journal());
    keepCopy(change, files_);
    stageArchive(change, files_.archivio,
                 ArchiveWithOrder(files_.archivio, order->righeArchivio, !request.multiOrder,
                                   request.multiOrder ? replaced : std::nullopt));
    // The cart's discard is staged in the same change as the archive, so a successful commit never
    // leaves the order both archived and in the cart.
    cart_.StageDiscard(change);
    outcome.confirm = ConfirmOutcome::ArchiveNotWritten;
    try {
        commit(change, files_.archivio);
    } catch (const CartWriteError&) {
        // The summary written above is removed again, since no order stands behind it.
        CancellaFileSeEsiste(files_.conferma);
        return outcome;
    }
    outcome.confirm = ConfirmOutcome::Confirmed;
    if (confirmed)
        confirmed();
    CancellaFileSeEsiste(files_.conferma);
    // The customer is copied before being forgotten, to be put back if the send does not succeed.
    const CurrentCustomer before = customer_;
    customer_.Forget();
    if (request.multiOrder)
        return outcome;
    // Reached one order at a time only, when the archive holds just this order.
    outcome.send = SendOrders(send);
    if (*outcome.send == SendOutcome::Sent)
        return outcome;
    // Not taken in: the cart comes back as it was before the confirmation,
    // with its customer; the order stays in the archive until the next one.
    try {
        // The backup taken before the payment question is restored; a failure leaves cartRestored
        // false, and the order still waits in the archive.
        cart_.Ripristina_Copia_Carrello();
        outcome.cartRestored = true;
    } catch (const CartWriteError&) {
    }
    // The customer comes back in memory even when the cart could not, and a failure to save him
    // goes unreported.
    customer_ = before;
    try {
        customer_.SalvaClienteCorrente();
    } catch (const std::exception&) {
    }
    return outcome;
}

SendOutcome OrderBook::SendOrders(const std::function<SendOutcome()>& send)
{
    const SendOutcome sent = send();
    // Only a Sent answer deletes the archive; Refused and Unknown keep every order for a later
    // send.
    if (sent == SendOutcome::Sent)
        CancellaFileSeEsiste(files_.archivio);
    return sent;
}
