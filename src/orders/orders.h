#pragma once
// Orders: the cart turned into the lines of the order archive ("ordini.txt")
// and into the printable summary ("conferma.txt") with its totals, the
// orders the archive holds, and an order reopened into the cart. An order is
// told apart by its customer, date and time.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/decimal.h"
#include "orders/cart_files.h"

// The five fields every line of an order begins with.
struct OrderHeader {
    std::string cliente;
    std::string agente;     // empty for a session without agent
    std::string pagamento;
    std::string data;       // DDMMYY
    std::string ora;        // HHMM
};

struct ComposedOrder {
    std::vector<std::string> righeArchivio;  // without line ends
    std::vector<std::string> righeConferma;
};

// The customer's payment term: its code from "clienti.txt" and its
// description from "pagamenti.txt" (both empty when not found).
struct CustomerPayment {
    std::string codice;
    std::string descrizione;
};
CustomerPayment Pagamento_Cliente(const std::string& fileClienti, const std::string& filePagamenti,
                                   std::string_view codCliente);
// The payment terms, in file order.
std::vector<CustomerPayment> Payments(const std::string& filePagamenti);

// The cart's order: an archive line per article line (the header and the
// cart line unchanged), then its colour and note lines; the summary with the
// heading, the articles, their second descriptions, colours and notes, and
// the totals. None when the cart holds no article line (a line whose code is
// blank, or that has no field at all, is none).
std::optional<ComposedOrder> ComposeOrder(const CartFiles& carrello, const OrderHeader& testata,
                                            const std::string& filePagamenti);

// The order's time: the confirmation's minute, or the next minute that no
// order of the same customer and day holds in the archive, so that two
// orders stay two.
std::string FreeTime(const std::string& archivio, std::string_view cliente, std::string_view data,
                      std::string_view ora);

struct ArchivedOrder {
    std::string cliente;
    std::string data;
    std::string ora;
};
// The archive's lines with the order's: with `soloQuesto` this order alone;
// otherwise the orders there, less the one `sostituisce` names (a reopened
// order confirmed again), then this one.
std::vector<std::string> ArchiveWithOrder(const std::string& archivio, const std::vector<std::string>& righe,
                                           bool soloQuesto, const std::optional<ArchivedOrder>& sostituisce);
// The archive's lines without the order's.
std::vector<std::string> ArchiveWithoutOrder(const std::string& archivio, const ArchivedOrder& ordine);

// The archive's orders, in file order: runs of lines with the same customer,
// date and time.
std::vector<ArchivedOrder> ListOrders(const std::string& archivio);

// An order's lines back as the cart's three files' lines (every field of the
// article lines kept). None when the archive no longer holds it.
struct ReopenedCart {
    std::vector<std::string> articoli;
    std::vector<std::string> colori;
    std::vector<std::string> note;
};
std::optional<ReopenedCart> ReopenOrder(const std::string& archivio, const ArchivedOrder& ordine);

// "ordine-corrente.txt": the reopened order's date and time ("DDMMYY HHMM");
// none unless its first line is exactly that long.
std::optional<ArchivedOrder> CurrentOrder(const std::string& file);

// The customer's name from "clienti.txt"; the code itself without one.
std::string Nome_Cliente(const std::string& fileClienti, std::string_view codice);
