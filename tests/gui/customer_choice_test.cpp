// The agent's customer choice on the real window: the name search, the route
// menu for all agents, cancelling, and the cart's questions before a change.
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

#include "support/message_answers.h"
#include "support/showcase_agent.h"

namespace {

const std::string kClienti = "Alfa;;Via A 1;;900;001;RB;1;\r\n"
                             "Rossi;srl;Via Roma 2;21052 Busto Arsizio VA;200;001;RB;3;\r\n"
                             "Rota;;Via Po 3;Lugano;201;001;RB;x;\r\n";

// Once the choice waits for a choice in the showcase's mode.
bool PendingChoice(Agent& a)
{
    return a.f.stato.host.ModalitaSessione == SessionMode::Showcase;
}

// Types `testo` into the name search once it waits, then taps the list item `riga`.
void TypeAndChoose(Agent& a, const QString& testo, int riga)
{
    When([&a] { return PendingChoice(a) && a.s.RicercaClientiAttiva; }, [&a, testo, riga] {
        for (const QChar c : testo)
            a.PressKey(0, QString(c));
        a.TapList(riga);
    });
}

}  // namespace

// Without the route switch the choice opens on the name search: "ro" lists
// the names that begin with RO; the one chosen becomes the current customer,
// with his price list, his discounts, the status line and cliente.txt.
TEST(SceltaCliente, SearchByNameAndChoice)
{
    Agent a;
    a.WriteFileData("vetrina/clienti.txt", kClienti);
    a.WriteFileData("vetrina/sconti.txt", "200;10;;15;;;\r\n");
    MessageAnswers answers(a.w);
    TypeAndChoose(a, QStringLiteral("ro"), 0);
    a.customerChoice().SceltaCliente();
    EXPECT_EQ(a.s.Customer.Code(), "200 ");
    EXPECT_EQ(a.s.Customer.Name(), "Rossi srl (200)");
    EXPECT_EQ(a.s.Customer.PriceList(), 3);
    ASSERT_EQ(a.s.Customer.Discounts().size(), 1u);
    EXPECT_EQ(Read(a.f.cartella.File("vetrina/cliente.txt")), "200 \r\nRossi srl (200)\r\n");
    EXPECT_EQ(answers.avvisi,
              (std::vector<QString>{"Selezionato cliente: Rossi srl (200)",
                                    QString::fromUtf8("Nota: al cliente è assegnato il listino nr. 3")}));
    EXPECT_TRUE(a.w.LabelStatusVetrina->text().endsWith(QStringLiteral("Cliente:Rossi srl (200)")));
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());
    EXPECT_FALSE(a.s.RicercaClientiAttiva);

    // A customer without a valid list gets list 1, and no note.
    TypeAndChoose(a, QStringLiteral("rot"), 0);
    a.customerChoice().SceltaCliente();
    EXPECT_EQ(a.s.Customer.Code(), "201 ");
    EXPECT_EQ(a.s.Customer.PriceList(), 1);
    EXPECT_EQ(answers.avvisi.size(), 3u);
}

// The name search follows the field: emptied, it lists nothing; a name that
// finds no customer says so in the list's place, without a box.
TEST(SceltaCliente, SearchFollowsTheField)
{
    Agent a;
    a.WriteFileData("vetrina/clienti.txt", kClienti);
    MessageAnswers answers(a.w);
    std::vector<int> sizes;
    std::vector<bool> notices;
    const auto look = [&a, &sizes, &notices] {
        sizes.push_back(a.listing()->size());
        notices.push_back(a.EmptyNotice()->isVisible());
    };
    const auto type = [&a](const QString& testo) {
        for (const QChar c : testo)
            a.PressKey(c == u'\b' ? Qt::Key_Backspace : 0, c == u'\b' ? QString() : QString(c));
    };
    When([&a] { return PendingChoice(a) && a.s.RicercaClientiAttiva; }, [&] {
        type(QStringLiteral("ro"));
        look();
        type(QStringLiteral("\b\b"));
        look();
        type(QStringLiteral("zz"));
        look();
        type(QStringLiteral("\b\bro"));
        look();
        a.TapList(0);
    });
    a.customerChoice().SceltaCliente();
    EXPECT_EQ(sizes, (std::vector<int>{2, 0, 0, 2}));
    EXPECT_EQ(notices, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(a.EmptyNotice()->text(), "");
    EXPECT_EQ(a.s.Customer.Code(), "200 ");
    EXPECT_EQ(answers.avvisi.front(), "Selezionato cliente: Rossi srl (200)");
}

// With the route switch, all agents and two of them: fifteen rows; agent
// 002's Tuesday lists cl0022.txt's Tuesday customers under its heading.
// Going back leaves the customer as he was.
TEST(SceltaCliente, RoundsOfAllAgents)
{
    Agent a;
    a.s.flag.FLG[3] = 'S';
    a.s.flag.NMI1 = 2;
    a.s.CodAgente = "*";
    a.WriteFileData("vetrina/cl0022.txt", "Bianchi;;Via B;;300;MAR;\r\nNeri;;Via N;;301;LUN;\r\n");
    When([&a] { return PendingChoice(a) && a.w.StringGrid1->isVisible(); }, [&a] {
        EXPECT_EQ(a.w.StringGrid1->rowCount(), 15);
        a.TapTable(9);  // MAR/002
        When([&a] { return PendingChoice(a) && a.w.ListView1->isVisible(); }, [&a] {
            EXPECT_EQ(a.w.EditCerca->text(), "");  // the per-agent codes have no heading
            EXPECT_EQ(a.Texts(), (std::vector<QString>{"Bianchi (300)"}));
            EXPECT_EQ(a.Tmpgrid(), "Bianchi;;Via B;;300;MAR;\r\n");
            a.w.BtnEsci->click();
        });
    });
    a.customerChoice().SceltaCliente();
    EXPECT_EQ(a.s.Customer.Code(), "100 ");
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());

    // One agent: the plain days, with their heading.
    a.s.CodAgente = "002";
    When([&a] { return PendingChoice(a) && a.w.StringGrid1->isVisible(); }, [&a] {
        EXPECT_EQ(a.w.StringGrid1->rowCount(), 8);
        a.TapTable(2);  // MAR
        When([&a] { return PendingChoice(a) && a.w.ListView1->isVisible(); }, [&a] {
            EXPECT_EQ(a.w.EditCerca->text(), "Passaggi del Martedi'");
            a.w.BtnEsci->click();
        });
    });
    a.customerChoice().SceltaCliente();
    EXPECT_EQ(a.s.Customer.Code(), "100 ");
}

// Articles in the cart: the change is asked first; "No" keeps customer and
// cart; "Si" then "Si" empties the cart. A reopened order asks its own
// question; keeping the cart then goes on.
TEST(SceltaCliente, CartQuestions)
{
    Agent a;
    a.WriteFileData("vetrina/clienti.txt", kClienti);
    a.WriteFileData("vetrina/carrello.txt", "P1;Penna;;1;1;;;;22;\r\n");
    {
        MessageAnswers answers(a.w, {'N'});
        a.customerChoice().SceltaCliente();
        EXPECT_EQ(answers.domande, (std::vector<QString>{"Vi sono articoli nel carrello: conferma cambio cliente ?"}));
        EXPECT_EQ(a.s.Customer.Code(), "100 ");
        EXPECT_TRUE(FileExists(a.f.cartella.File("vetrina/carrello.txt")));
    }
    {
        // The colours and notes go with the cart: none reaches the next customer's order.
        a.WriteFileData("vetrina/carrello2.txt", "P1;BLU;1\r\n");
        a.WriteFileData("vetrina/carrello3.txt", "P1;nota;\r\n");
        MessageAnswers answers(a.w, {'S', 'S'});
        TypeAndChoose(a, QStringLiteral("alfa"), 0);
        a.customerChoice().SceltaCliente();
        EXPECT_EQ(answers.domande.size(), 2u);
        EXPECT_EQ(answers.avvisi.front(), "Carrello svuotato");
        for (const char* f : {"carrello.txt", "carrello2.txt", "carrello3.txt"})
            EXPECT_FALSE(FileExists(a.f.cartella.File(std::string("vetrina/") + f))) << f;
        EXPECT_EQ(a.s.Customer.Code(), "900 ");
    }
    a.WriteFileData("vetrina/carrello.txt", "P1;Penna;;1;1;;;;22;\r\n");
    a.WriteFileData("vetrina/ordine-corrente.txt", "130126 1015\r\n");
    {
        MessageAnswers answers(a.w, {'S', 'N'});
        TypeAndChoose(a, QStringLiteral("rossi"), 0);
        a.customerChoice().SceltaCliente();
        EXPECT_EQ(answers.domande,
                  (std::vector<QString>{
                      "Le modifiche all'ordine riaperto non sono state salvate: conferma cambio cliente ?",
                      "Svuotare l'eventuale contenuto del carrello ?"}));
        EXPECT_EQ(answers.avvisi.front(), "Carrello NON svuotato, procedere al cambio cliente");
        EXPECT_TRUE(FileExists(a.f.cartella.File("vetrina/carrello.txt")));
        EXPECT_EQ(a.s.Customer.Code(), "200 ");
        // The cart is another customer's order now: the reopened one stays
        // in the archive as it was, whatever is confirmed next.
        EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/ordine-corrente.txt")));
    }
}

// One order at a time, the cart is an order whose sending never finished:
// emptying it for another customer asks whether that order goes too. "No"
// keeps the cart and the order (the customer still changes); "Si" cancels
// the order with the cart, and it never comes back.
TEST(SceltaCliente, CartOfAnUnsentOrder)
{
    Agent a;
    a.s.flag.FLG[11] = 'N';
    a.WriteFileData("vetrina/clienti.txt", kClienti);
    const std::string ordine = "200;001;RB;150324;0915;P1;Penna;;1;1;;;;\r\n";
    a.WriteFileData("vetrina/ordini.txt", ordine);
    a.WriteFileData("vetrina/carrello.txt", "P1;Penna;;1;1;;;;\r\n");
    {
        MessageAnswers answers(a.w, {'S', 'S', 'N'});
        TypeAndChoose(a, QStringLiteral("alfa"), 0);
        a.customerChoice().SceltaCliente();
        EXPECT_EQ(answers.domande, (std::vector<QString>{"Vi sono articoli nel carrello: conferma cambio cliente ?",
                                                          "Svuotare carrello ?",
                                                          "Annullare l'ordine non inviato di Rossi ?"}));
        EXPECT_TRUE(FileExists(a.f.cartella.File("vetrina/carrello.txt")));
        EXPECT_EQ(Read(a.f.cartella.File("vetrina/ordini.txt")), ordine);
        EXPECT_EQ(a.s.Customer.Code(), "900 ");
    }
    {
        MessageAnswers answers(a.w, {'S', 'S', 'S'});
        TypeAndChoose(a, QStringLiteral("rota"), 0);
        a.customerChoice().SceltaCliente();
        EXPECT_EQ(answers.avvisi.front(), "Carrello svuotato");
        EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/carrello.txt")));
        EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/ordini.txt")));
        EXPECT_EQ(Read(a.f.cartella.File("vetrina/ordbak.txt")), ordine);
        EXPECT_EQ(a.s.Customer.Code(), "201 ");
    }
}
