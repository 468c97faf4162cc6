/*
 * Asks about an unsent order only when UnsentOrderOwner names its owner, then discards, telling
 * OrderBook whether that order goes too. A CartWriteError is reported by name and counts as not
 * discarded.
 */
#include "ui/catalogue/discard_cart.h"

#include "orders/order_book.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"

bool DiscardCart(OrderBook& ordini, bool multiOrder, Panels& panels)
{
    const std::optional<std::string> nonInviato = ordini.UnsentOrderOwner(multiOrder);
    if (nonInviato &&
        panels.ChiediSiNoAnnulla(DaHost("Annullare l'ordine non inviato di " + *nonInviato + " ?")) != 'S')
        return false;
    try {
        ordini.Discard(nonInviato.has_value());
    } catch (const CartWriteError& e) {
        panels.MostraMessaggio(QStringLiteral("Errore di scrittura ") + QString::fromStdString(e.Nome()));
        return false;
    }
    return true;
}
