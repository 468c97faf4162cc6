#include "orders/order_book.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "catalogue/current_customer.h"
#include "orders/cart.h"
#include "support/scratch_dir.h"

namespace {

std::string Read(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

bool PathExists(const std::string& p)
{
    return std::filesystem::exists(p);
}

// A showcase folder with two customers of agent 001, the cart, the current
// customer and the order book on it.
struct Shop {
    ScratchDir d;
    std::string cartella = d.Path().string();
    Cart carrello{cartella};
    CurrentCustomer cliente{CustomerFiles{d.File("clienti.txt"), d.File("sconti.txt"), d.File("netti.txt"),
                                          d.File("cliente.txt")}};
    OrderBook ordini{carrello, cliente, cartella};
    std::string archivio = d.File("ordini.txt");

    Shop()
    {
        WriteBytes(d.File("clienti.txt"), "Rossi;;Via A;;C1;001;RB;3;\r\nBianchi;;Via B;;A7  ;001;30;1;\r\n");
        WriteBytes(d.File("pagamenti.txt"), "30;Rimessa diretta 30 gg;\r\nRB;Ricevuta bancaria;\r\n");
    }

    // An article with a colour and a note, as the detail panel puts it.
    void PutFile(const std::string& codice, const std::string& quantita = "2")
    {
        carrello.Put({codice, "Sedia", "", quantita, "40", "10", "", ""},
                     std::vector<ColourItem>{{"BLU", quantita}}, {"al mattino"});
    }

    OrderOutcome Confirm(bool multiOrder, std::time_t adesso, SendOutcome invio = SendOutcome::Sent)
    {
        return ordini.ConfirmOrder({"001", multiOrder, adesso}, [] { return std::optional<std::string>("RB"); },
                                   nullptr, [=] { return invio; });
    }
};

constexpr std::time_t kOre9 = 1'700'000'000;  // two confirmations a few minutes apart
constexpr std::time_t kOre10 = kOre9 + 3600;

}  // namespace

// A reopened order lives in the archive as long as the cart holds it: once
// the cart is emptied, its last article taken out, or another customer
// chosen, the next order of the same customer is a new one, and the
// reopened order stays in the archive as it was.
TEST(OrderBookTest, AReopenedOrderIsNotForgottenByAnother)
{
    const std::vector<std::pair<const char*, std::function<void(Shop&)>>> casi = {
        {"cart emptied", [](Shop& n) { n.ordini.Discard(false); }},
        {"last article out", [](Shop& n) { n.carrello.Remove("A1"); }},
        {"another customer, the cart kept", [](Shop& n) { n.ordini.CustomerChanging(); }},
    };
    for (const auto& [caso, fine] : casi) {
        SCOPED_TRACE(caso);
        Shop n;
        n.cliente.Choose("C1", "Rossi (C1)");
        n.PutFile("A1");
        ASSERT_EQ(n.Confirm(true, kOre9).confirm, ConfirmOutcome::Confirmed);
        const std::string primo = Read(n.archivio);
        const std::vector<ArchivedOrder> ordini = n.ordini.Orders();
        ASSERT_EQ(ordini.size(), 1u);
        ASSERT_EQ(n.ordini.Reopen(ordini[0]), ReopenOutcome::Reopened);
        EXPECT_EQ(n.cliente.Code(), "C1  ");
        ASSERT_TRUE(n.carrello.ReopenedOrder());
        fine(n);
        EXPECT_FALSE(n.carrello.ReopenedOrder());

        n.cliente.Choose("C1", "Rossi (C1)");
        n.carrello.Svuota_Carrello();
        n.PutFile("B1");
        ASSERT_EQ(n.Confirm(true, kOre10).confirm, ConfirmOutcome::Confirmed);
        EXPECT_EQ(n.ordini.Orders().size(), 2u);
        EXPECT_TRUE(Read(n.archivio).starts_with(primo)) << Read(n.archivio);
    }

    // While the cart holds it, confirming again replaces it.
    Shop n;
    n.cliente.Choose("C1", "Rossi (C1)");
    n.PutFile("A1");
    n.Confirm(true, kOre9);
    n.ordini.Reopen(n.ordini.Orders()[0]);
    n.PutFile("A1", "5");
    ASSERT_EQ(n.Confirm(true, kOre10).confirm, ConfirmOutcome::Confirmed);
    ASSERT_EQ(n.ordini.Orders().size(), 1u);
    EXPECT_NE(Read(n.archivio).find(";A1;Sedia;;5;40;10;;;"), std::string::npos) << Read(n.archivio);
    EXPECT_FALSE(PathExists(n.d.File("ordine-corrente.txt")));
}

// One order at a time: an order not sent comes back into the cart, with its
// customer, once; discarding that cart is cancelling the order, which then
// never comes back (the archive before kept aside).
TEST(OrderBookTest, UnsentOrderReturnsOnce)
{
    Shop n;
    n.cliente.Choose("C1", "Rossi (C1)");
    n.PutFile("A1");
    const std::string carrello = Read(n.carrello.Files().articoli);
    const OrderOutcome esito = n.Confirm(false, kOre9, SendOutcome::Unknown);
    EXPECT_EQ(esito.confirm, ConfirmOutcome::Confirmed);
    EXPECT_EQ(esito.send, SendOutcome::Unknown);
    EXPECT_TRUE(esito.cartRestored);
    EXPECT_EQ(Read(n.carrello.Files().articoli), carrello);
    EXPECT_EQ(n.cliente.Code(), "C1  ");
    EXPECT_EQ(n.cliente.Name(), "Rossi (C1)");
    EXPECT_EQ(n.ordini.Orders().size(), 1u);
    EXPECT_FALSE(n.ordini.UnsentToRecover(false));  // the cart is there

    // The program stopped while sending: the cart is gone, the order is not.
    std::filesystem::remove(n.carrello.Files().articoli);
    std::filesystem::remove(n.carrello.Files().colori);
    n.cliente.Forget();
    ASSERT_TRUE(n.ordini.UnsentToRecover(false));
    EXPECT_FALSE(n.ordini.UnsentToRecover(true));
    EXPECT_EQ(n.ordini.RecoverUnsent(false), "Rossi");
    EXPECT_EQ(Read(n.carrello.Files().articoli), carrello);
    EXPECT_EQ(Read(n.carrello.Files().colori), "A1;BLU;2\r\n");
    EXPECT_EQ(n.cliente.Code(), "C1  ");

    // Another customer chosen, the cart discarded: the order goes with it.
    n.cliente.Choose("A7", "Bianchi (A7)");
    EXPECT_EQ(n.ordini.UnsentOrderOwner(false), "Rossi");
    EXPECT_FALSE(n.ordini.UnsentOrderOwner(true));
    const std::string archivio = Read(n.archivio);
    n.ordini.Discard(true);
    EXPECT_FALSE(PathExists(n.archivio));
    EXPECT_EQ(Read(n.d.File("ordbak.txt")), archivio);
    EXPECT_FALSE(n.carrello.Exists());
    EXPECT_FALSE(n.ordini.UnsentToRecover(false));
    EXPECT_FALSE(n.ordini.RecoverUnsent(false));
    EXPECT_EQ(n.cliente.Code(), "A7  ");

    // Sent: nothing left on the device but the forgotten customer.
    n.PutFile("B1");
    const OrderOutcome inviato = n.Confirm(false, kOre10);
    EXPECT_EQ(inviato.send, SendOutcome::Sent);
    EXPECT_FALSE(inviato.cartRestored);
    EXPECT_FALSE(PathExists(n.archivio));
    EXPECT_FALSE(n.carrello.Exists());
    EXPECT_FALSE(n.cliente.Chosen());
    EXPECT_FALSE(PathExists(n.d.File("cliente.txt")));
}

// A discarded cart takes its colours and notes with it: the next customer's
// order of the same article carries none of them.
TEST(OrderBookTest, AnEmptiedCartLeavesNoColoursOrNotes)
{
    Shop n;
    n.cliente.Choose("C1", "Rossi (C1)");
    n.PutFile("A1");
    n.ordini.Discard(false);
    for (const std::string* f :
         {&n.carrello.Files().articoli, &n.carrello.Files().colori, &n.carrello.Files().note})
        EXPECT_FALSE(PathExists(*f)) << *f;
    n.cliente.Choose("A7", "Bianchi (A7)");
    n.carrello.Put({"A1", "Sedia", "", "1", "40", "", "", ""}, std::nullopt, {});
    EXPECT_TRUE(n.carrello.Notes("A1").empty());
    ASSERT_EQ(n.Confirm(true, kOre9).confirm, ConfirmOutcome::Confirmed);
    EXPECT_EQ(Read(n.archivio).find("BLU"), std::string::npos);
    EXPECT_EQ(Read(n.archivio).find("mattino"), std::string::npos);
}

// A cart whose backup cannot be made is not confirmed: the archive, the cart
// and the customer stay as they were.
TEST(OrderBookTest, FailedCartCopyStopsConfirmation)
{
    Shop n;
    n.cliente.Choose("C1", "Rossi (C1)");
    n.PutFile("A1");
    WriteBytes(n.archivio, "C9;001;30;010124;0800;Z1;z;;1;1;;;;\r\n");
    std::filesystem::create_directories(n.d.File("carrello2.bak.staged/occupato"));
    bool inviato = false;
    bool pagamento = false;
    const OrderOutcome esito = n.ordini.ConfirmOrder(
        {"001", false, kOre9},
        [&] {
            pagamento = true;
            return std::optional<std::string>("RB");
        },
        nullptr,
        [&] {
            inviato = true;
            return SendOutcome::Sent;
        });
    EXPECT_EQ(esito.confirm, ConfirmOutcome::BackupFailed);
    EXPECT_FALSE(pagamento) << "nothing is asked of an order that cannot be made";
    EXPECT_FALSE(inviato);
    EXPECT_EQ(Read(n.archivio), "C9;001;30;010124;0800;Z1;z;;1;1;;;;\r\n");
    EXPECT_TRUE(n.carrello.Exists());
    EXPECT_EQ(n.cliente.Code(), "C1  ");
}

// The confirmation in one change: the archive with the order, the cart and
// its mark gone, the customer forgotten; nothing is confirmed of an empty cart.
TEST(OrderBookTest, MultiOrderConfirmation)
{
    Shop n;
    n.cliente.Choose("C1", "Rossi (C1)");
    EXPECT_EQ(n.Confirm(true, kOre9).confirm, ConfirmOutcome::EmptyCart);
    n.PutFile("A1");
    bool promemoria = false;
    EXPECT_EQ(n.ordini.ConfirmOrder({"", true, kOre9}, [] { return std::optional<std::string>(); }, nullptr, nullptr)
                  .confirm,
              ConfirmOutcome::NotConfirmed);
    EXPECT_TRUE(n.carrello.Exists());
    const OrderOutcome esito = n.ordini.ConfirmOrder(
        {"", true, kOre9}, [] { return std::optional<std::string>("RB"); },
        [&] { promemoria = PathExists(n.d.File("conferma.txt")); }, nullptr);
    EXPECT_EQ(esito.confirm, ConfirmOutcome::Confirmed);
    EXPECT_FALSE(esito.send);
    EXPECT_TRUE(promemoria) << "the reminder reads the summary";
    EXPECT_FALSE(PathExists(n.d.File("conferma.txt")));
    EXPECT_EQ(n.ordini.ArchiveLines(), 3);
    EXPECT_TRUE(Read(n.archivio).starts_with("C1  ;;RB;")) << Read(n.archivio);
    EXPECT_FALSE(n.carrello.Exists());
    EXPECT_FALSE(n.cliente.Chosen());
}

// The current customer is one value: chosen or restored, his code is the
// key the files write, and his price list comes with him.
TEST(CustomerFileData, ChoicesAndRestore)
{
    Shop n;
    EXPECT_EQ(n.cliente.Choose("C1", "Rossi (C1)"), 3);
    EXPECT_EQ(Read(n.d.File("cliente.txt")), "C1  \r\nRossi (C1)\r\n");

    CurrentCustomer ripristinato{CustomerFiles{n.d.File("clienti.txt"), n.d.File("sconti.txt"),
                                               n.d.File("netti.txt"), n.d.File("cliente.txt")}};
    ripristinato.LeggiClienteCorrente();
    EXPECT_EQ(ripristinato.Code(), "C1  ");
    EXPECT_EQ(ripristinato.Name(), "Rossi (C1)");
    EXPECT_EQ(ripristinato.PriceList(), 3);

    // A file of an earlier version with the code unpadded finds him all the same.
    WriteBytes(n.d.File("cliente.txt"), "A7\r\nBianchi (A7)\r\n");
    ripristinato.LeggiClienteCorrente();
    EXPECT_EQ(ripristinato.Code(), "A7  ");
    EXPECT_EQ(ripristinato.PriceList(), 1);

    // One no longer among the customers is no current customer.
    WriteBytes(n.d.File("cliente.txt"), "Z9\r\nNessuno (Z9)\r\n");
    ripristinato.LeggiClienteCorrente();
    EXPECT_FALSE(ripristinato.Chosen());
    EXPECT_EQ(ripristinato.PriceList(), 1);
    EXPECT_TRUE(ripristinato.Discounts().empty());

    // Without the customers' file he cannot be looked up: he stays, on list 1.
    std::filesystem::remove(n.d.File("clienti.txt"));
    ripristinato.LeggiClienteCorrente();
    EXPECT_EQ(ripristinato.Code(), "Z9  ");
    EXPECT_EQ(ripristinato.PriceList(), 1);

    n.ordini.Reopen({"C1", "x", "y"});  // no such order: nothing changes
    EXPECT_EQ(n.cliente.Code(), "C1  ");
}
