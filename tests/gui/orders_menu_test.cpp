// The orders menu on the real window, without a host: its entries in both
// order modes, the confirmation with the payment choice and the summary,
// reopening an order and confirming it again, and the refusals.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

#include "support/message_answers.h"
#include "support/showcase_agent.h"
#include "ui/orders/orders_menu.h"

namespace {

// An agent in multi-order mode, with customers, payment terms and a cart.
struct OrdersAgent : Agent {
    OrdersAgent()
    {
        s.flag.FLG[11] = 'S';
        WriteFileData("vetrina/clienti.txt", "Rossi;;Via A;;100;001;RB;1;\r\nBianchi;;Via B;;200;001;30;1;\r\n");
        WriteFileData("vetrina/pagamenti.txt", "30;Rimessa 30 gg;\r\nRB;Ricevuta bancaria;\r\n");
        WriteFileData("vetrina/carrello.txt", "P1;Penna;;2;40;10;5;;\r\n");
    }
    OrdersMenu& menu() { return WindowAccess::ordersMenu(*f.finestra); }
    bool PendingChoice() { return f.stato.host.ModalitaSessione == SessionMode::Showcase; }
    // Taps the menu's item once the menu waits.
    void ChooseOrder(int voce, std::function<void()> poi = {})
    {
        When([this] { return PendingChoice() && w.ListView1->isVisible(); }, [this, voce, poi] {
            TapList(voce);
            if (poi)
                poi();
        });
    }
    std::string Archive() { return Read(f.cartella.File("vetrina/ordini.txt")); }
};

}  // namespace

// Single-order mode with an empty cart: only "98". Multi-order mode: the
// transmission counts the archive's lines; each order is one entry.
TEST(OrdersMenu, Items)
{
    OrdersAgent a;
    a.s.flag.FLG[11] = ' ';
    std::filesystem::remove(a.f.cartella.File("vetrina/carrello.txt"));
    std::vector<QString> viste;
    std::string strato;
    When([&a] { return a.PendingChoice(); }, [&] {
        viste = a.Texts();
        strato = a.f.finestra->TopLayerName().toStdString();
        // Escape leaves the menu, as the back key does.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(a.w.ListView1, &escape);
    });
    a.menu().Menu_Ordini();
    EXPECT_EQ(viste, (std::vector<QString>{"Svuotamento carrello (98)"}));
    EXPECT_EQ(strato, "orders");
    EXPECT_EQ(a.f.finestra->TopLayerName(), "base");

    a.s.flag.FLG[11] = 'S';
    a.WriteFileData("vetrina/ordini.txt",
                    "100;001;RB;150324;0915;P1;Penna;;1;1;;;;\r\n100;001;RB;150324;0915;;BLU;;1;;;;;\r\n"
                    "100;001;RB;150324;0915;;nota;;;;;;;\r\n");
    When([&a] { return a.PendingChoice(); }, [&] {
        viste = a.Texts();
        a.w.BtnEsci->click();
    });
    a.menu().Menu_Ordini();
    EXPECT_EQ(viste, (std::vector<QString>{"Trasmissione ordini a sede,3 items (02)",
                                           "      Ordine 150324 0915 Rossi", "Svuotamento carrello (98)",
                                           "Annullamento ordini non trasmessi (99)"}));
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());
}

// "01": the question, the payment list (a heading is no choice; the default
// is proposed), the order in the archive, the cart and the customer gone.
TEST(OrdersMenu, ConfirmWithPayment)
{
    OrdersAgent a;
    a.s.flag.FLG[9] = 'S';
    MessageAnswers answers(a.w, {'S', 'S'});
    // The payment list: a heading first (no choice, a message), then the
    // default term, tapped again as long as the list waits for it (a tap
    // made while the message closes is forgotten by the list's next wait).
    const auto listaInAttesa = [&a] {
        return a.PendingChoice() && a.w.StringGrid1->isVisible() && !a.w.PanelMessaggio->isVisible() &&
               !QApplication::activeModalWidget();
    };
    a.ChooseOrder(0, [&] {
        Until([&answers] { return !answers.avvisi.empty(); }, listaInAttesa, [&a] {
            EXPECT_EQ(a.w.StringGrid1->item(1, 0)->text(), "RB");
            a.TapTable(0);  // "PREDEFINITO:"
        });
        Until([&answers] { return answers.domande.size() >= 2; },
               [&] { return listaInAttesa() && !answers.avvisi.empty(); },
               [&a] { a.TapTable(1); });
    });
    a.menu().Menu_Ordini();
    EXPECT_EQ(answers.domande, (std::vector<QString>{"Conferma ordine per articoli nel carrello,  per cliente Rossi",
                                                      "Conferma ordine con pagamento Ricevuta bancaria"}));
    EXPECT_EQ(answers.avvisi, (std::vector<QString>{"Selezionare un codice pagamento"}));
    const std::string archivio = a.Archive();
    ASSERT_EQ(archivio.substr(0, 12), "100 ;001;RB;");
    EXPECT_TRUE(archivio.ends_with(";P1;Penna;;2;40;10;5;;\r\n"));
    for (const char* f : {"carrello.txt", "conferma.txt", "cliente.txt", "ordine-corrente.txt"})
        EXPECT_FALSE(FileExists(a.f.cartella.File(std::string("vetrina/") + f))) << f;
    EXPECT_EQ(a.s.Customer.Code(), "");
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());
}

// Codes sharing a long start each show whole in the payment list: the code
// column is as wide as the longest, text and margins, whatever the menu set.
TEST(OrdersMenu, LongPaymentCodesShowWhole)
{
    OrdersAgent a;
    a.s.flag.FLG[9] = 'S';
    a.WriteFileData("vetrina/pagamenti.txt", "RB306090;Ricevuta bancaria 30-60-90 gg;\r\n"
                                             "RB3060120;Ricevuta bancaria 30-60-90-120 gg;\r\n30;Rimessa;\r\n");
    MessageAnswers answers(a.w, {'S'});
    std::vector<std::pair<std::string, bool>> codes;  // each code, and whether it shows whole
    a.ChooseOrder(0, [&] {
        When([&a] { return a.PendingChoice() && a.w.StringGrid1->isVisible(); }, [&] {
            const QTableWidget* t = a.w.StringGrid1;
            // The room the style leaves around a cell's text.
            const int margin = t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1;
            for (int r = 0; r < t->rowCount(); ++r) {
                const QString code = t->item(r, 0) ? t->item(r, 0)->text() : QString();
                if (!code.trimmed().isEmpty())
                    codes.emplace_back(code.toStdString(), QFontMetrics(t->font(), t).horizontalAdvance(code) + 2 * margin <=
                                                 t->columnWidth(0));
            }
            a.w.BtnEsci->click();
        });
    });
    a.menu().Menu_Ordini();
    const std::vector<std::pair<std::string, bool>> attesi = {{"RB306090", true}, {"RB3060120", true}, {"30", true}};
    EXPECT_EQ(codes, attesi);
}

// A payment code and text holding "|" stay whole in their cells, in the
// question and in the order.
TEST(OrdersMenu, PaymentWithVerticalBar)
{
    OrdersAgent a;
    a.s.flag.FLG[9] = 'S';
    a.WriteFileData("vetrina/clienti.txt", "Rossi;;Via A;;100;001;R|B;1;\r\n");
    a.WriteFileData("vetrina/pagamenti.txt", "R|B;Ricevuta|bancaria;\r\n");
    MessageAnswers answers(a.w, {'S', 'S'});
    std::vector<QString> celle;
    a.ChooseOrder(0, [&] {
        Until([&answers] { return answers.domande.size() >= 2; },
               [&a] { return a.PendingChoice() && a.w.StringGrid1->isVisible() && !QApplication::activeModalWidget(); },
               [&] {
                   celle = {a.w.StringGrid1->item(1, 0)->text(), a.w.StringGrid1->item(1, 1)->text()};
                   a.TapTable(1);
               });
    });
    a.menu().Menu_Ordini();
    EXPECT_EQ(celle, (std::vector<QString>{"R|B", "Ricevuta|bancaria"}));
    ASSERT_EQ(answers.domande.size(), 2u);
    EXPECT_EQ(answers.domande[1], "Conferma ordine con pagamento Ricevuta|bancaria");
    EXPECT_EQ(a.Archive().substr(0, 13), "100 ;001;R|B;");
}

// An order reopened: its cart, its customer, "ordine-corrente.txt"; confirmed
// again it replaces its old lines and keeps the other customer's of the same
// minute. An order no longer in the archive leaves no cart.
TEST(OrdersMenu, ReopenAndConfirmAgain)
{
    OrdersAgent a;
    std::filesystem::remove(a.f.cartella.File("vetrina/carrello.txt"));
    a.WriteFileData("vetrina/ordini.txt",
                    "100;001;RB;150324;0915;P1;Penna;;1;1;;;;22;\r\n100;001;RB;150324;0915;;BLU;;1;;;;;\r\n"
                    "200;001;30;150324;0915;G1;Gel;;3;2;;;;\r\n");
    MessageAnswers answers(a.w, {'S', 'S'});
    a.ChooseOrder(1);  // Rossi's order
    a.menu().Menu_Ordini();
    EXPECT_EQ(answers.avvisi.back(), "Ordine riaperto come richiesto: gestire gli articoli nel carrello");
    EXPECT_EQ(Read(a.f.cartella.File("vetrina/carrello.txt")), "P1;Penna;;1;1;;;;22;\r\n");
    EXPECT_EQ(Read(a.f.cartella.File("vetrina/carrello2.txt")), "P1;BLU;1\r\n");
    EXPECT_EQ(Read(a.f.cartella.File("vetrina/ordine-corrente.txt")), "150324 0915\r\n");
    EXPECT_EQ(a.s.Customer.Code(), "100 ");
    EXPECT_EQ(a.s.Customer.Name(), "Rossi");

    a.ChooseOrder(0);  // confirm again
    a.menu().Menu_Ordini();
    const std::string archivio = a.Archive();
    EXPECT_EQ(archivio.substr(0, 40), "200;001;30;150324;0915;G1;Gel;;3;2;;;;\r\n");
    EXPECT_EQ(archivio.find("150324;0915;P1"), std::string::npos);
    EXPECT_NE(archivio.find(";P1;Penna;;1;1;;;;22;\r\n"), std::string::npos);
    EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/ordine-corrente.txt")));
}

// A reopened order emptied out of the cart ("98") stays in the archive as it
// was: the next order of the same customer is a second order, not its
// replacement.
TEST(OrdersMenu, ReopenedAndEmptiedOrderStaysArchived)
{
    OrdersAgent a;
    std::filesystem::remove(a.f.cartella.File("vetrina/carrello.txt"));
    const std::string ordine = "100;001;RB;150324;0915;P1;Penna;;1;1;;;;\r\n";
    a.WriteFileData("vetrina/ordini.txt", ordine);
    MessageAnswers answers(a.w, {'S', 'S', 'S', 'S'});
    a.ChooseOrder(1);  // the order
    a.menu().Menu_Ordini();
    ASSERT_TRUE(FileExists(a.f.cartella.File("vetrina/ordine-corrente.txt")));
    a.ChooseOrder(3);  // "01", "02", the order, "98"
    a.menu().Menu_Ordini();
    EXPECT_EQ(answers.avvisi.back(), "Carrello svuotato come richiesto");
    EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/ordine-corrente.txt")));

    a.WriteFileData("vetrina/carrello.txt", "G1;Gel;;3;2;;;;\r\n");
    a.ChooseOrder(0);
    a.menu().Menu_Ordini();
    const std::string archivio = a.Archive();
    EXPECT_TRUE(archivio.starts_with(ordine)) << archivio;
    EXPECT_NE(archivio.find(";G1;Gel;;3;2;;;;\r\n"), std::string::npos) << archivio;
}

// Sending with articles in the cart, and reopening with articles in the cart,
// are refused; "98" empties the cart, "99" cancels the orders.
TEST(OrdersMenu, RefusalsEmptyingAndCancelling)
{
    OrdersAgent a;
    a.WriteFileData("vetrina/ordini.txt", "100;001;RB;150324;0915;P1;Penna;;1;1;;;;\r\n");
    MessageAnswers answers(a.w, {'S', 'S', 'S'});
    a.ChooseOrder(1);
    a.menu().Menu_Ordini();
    EXPECT_EQ(answers.avvisi.back(),
              "Attenzione: il carrello non e' vuoto; confermare ordine per il contenuto oppure svuotarlo.");
    a.ChooseOrder(2);
    a.menu().Menu_Ordini();
    EXPECT_EQ(answers.avvisi.back(), "Per riaprire un ordine occorre che il carrello sia vuoto");
    a.ChooseOrder(3);
    a.menu().Menu_Ordini();
    EXPECT_EQ(answers.avvisi.back(), "Carrello svuotato come richiesto");
    EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/carrello.txt")));
    a.ChooseOrder(3);  // without a cart "01" is gone: "99" is the fourth item
    a.menu().Menu_Ordini();
    EXPECT_EQ(answers.avvisi.back(), "Ordini non trasmessi annullati come richiesto");
    EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/ordini.txt")));
}

// One order at a time: the confirmation sends at once; when headquarters
// cannot be reached the order stays on the device and the cart comes back as
// it was, with its customer.
TEST(OrdersMenu, OneUnsentOrderAtATime)
{
    OrdersAgent a;
    a.s.flag.FLG[11] = ' ';
    a.WriteFileData("vetrina/carrello2.txt", "P1;BLU;2\r\n");
    MessageAnswers answers(a.w, {'S'});
    a.ChooseOrder(0);
    a.menu().Menu_Ordini();
    EXPECT_EQ(answers.avvisi.back(), "Invio ordini non riuscito: gli ordini restano sul dispositivo");
    EXPECT_NE(a.Archive().find(";P1;Penna;;2;40;10;5;;\r\n"), std::string::npos);
    EXPECT_EQ(Read(a.f.cartella.File("vetrina/carrello.txt")), "P1;Penna;;2;40;10;5;;\r\n");
    EXPECT_EQ(Read(a.f.cartella.File("vetrina/carrello2.txt")), "P1;BLU;2\r\n");
    EXPECT_EQ(a.s.Customer.Code(), "100 ");
    EXPECT_EQ(Read(a.f.cartella.File("vetrina/cliente.txt")), "100 \r\nRossi\r\n");
}

// One order at a time, the program stopped while sending the order: opening
// the menu brings it back into the cart, with its customer, and says so; the
// next confirmation would otherwise overwrite the archive and lose it.
TEST(OrdersMenu, OrderLeftInArchiveReturnsToCart)
{
    OrdersAgent a;
    a.s.flag.FLG[11] = ' ';
    std::filesystem::remove(a.f.cartella.File("vetrina/carrello.txt"));
    a.WriteFileData("vetrina/ordini.txt",
                    "200;001;30;150324;0915;P1;Penna;;2;40;10;5;;\r\n200;001;30;150324;0915;;BLU;;2;;;;;\r\n");
    MessageAnswers answers(a.w);
    When([&a] { return a.PendingChoice(); }, [&a] { a.w.BtnEsci->click(); });
    a.menu().Menu_Ordini();
    ASSERT_FALSE(answers.avvisi.empty());
    EXPECT_TRUE(answers.avvisi.front().startsWith("L'invio dell'ultimo ordine non si e' concluso"))
        << answers.avvisi.front().toStdString();
    EXPECT_EQ(Read(a.f.cartella.File("vetrina/carrello.txt")), "P1;Penna;;2;40;10;5;;\r\n");
    EXPECT_EQ(Read(a.f.cartella.File("vetrina/carrello2.txt")), "P1;BLU;2\r\n");
    EXPECT_EQ(a.s.Customer.Code(), "200 ");

    // In multi-order mode the archive's orders wait for their sending.
    std::filesystem::remove(a.f.cartella.File("vetrina/carrello.txt"));
    a.s.flag.FLG[11] = 'S';
    a.menu().RecoverUnsentOrder();
    EXPECT_FALSE(std::filesystem::exists(a.f.cartella.File("vetrina/carrello.txt")));
}
