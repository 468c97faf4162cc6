#include "ui/catalogue/discard_cart.h"

#include "orders/order_book.h"
#include "ui/app/panels.h"
#include "ui/app/qt_text.h"

bool DiscardCart(OrderBook& ordini, bool multiOrdine, Pannelli& pannelli)
{
    const std::optional<std::string> nonInviato = ordini.UnsentOrderOwner(multiOrdine);
    if (nonInviato &&
        pannelli.ChiediSiNoAnnulla(DaHost("Annullare l'ordine non inviato di " + *nonInviato + " ?")) != 'S')
        return false;
    try {
        ordini.Discard(nonInviato.has_value());
    } catch (const ErroreScrittura& e) {
        pannelli.MostraMessaggio(QStringLiteral("Errore di scrittura ") + QString::fromStdString(e.Nome()));
        return false;
    }
    return true;
}
