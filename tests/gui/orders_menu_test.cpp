// The orders menu on the real window, without a host: its entries in both
// order modes, the confirmation with the payment choice and the summary,
// reopening an order and confirming it again, and the refusals.
#include <QLabel>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

#include "support/message_answers.h"
#include "support/showcase_agent.h"
#include "ui/orders/orders_menu.h"

namespace {

// An agent in multi-order mode, with customers, payment terms and a cart.
struct Ordini : Agente {
    Ordini()
    {
        s.flag.FLG[11] = 'S';
        Scrivi("vetrina/clienti.txt", "Rossi;;Via A;;100;001;RB;1;\r\nBianchi;;Via B;;200;001;30;1;\r\n");
        Scrivi("vetrina/pagamenti.txt", "30;Rimessa 30 gg;\r\nRB;Ricevuta bancaria;\r\n");
        Scrivi("vetrina/carrello.txt", "P1;Penna;;2;40;10;5;;\r\n");
    }
    MenuOrdini& menu() { return AccessoFinestra::menuOrdini(*f.finestra); }
    bool InAttesa() { return f.stato.host.ModalitaSessione == ModoSessione::Vetrina; }
    // Taps the menu's item once the menu waits.
    void Scegli(int voce, std::function<void()> poi = {})
    {
        Quando([this] { return InAttesa() && w.ListView1->isVisible(); }, [this, voce, poi] {
            navigazione().ListView1ItemClick(voce);
            if (poi)
                poi();
        });
    }
    std::string Archivio() { return Leggi(f.cartella.File("vetrina/ordini.txt")); }
};

}  // namespace

// Single-order mode with an empty cart: only "98". Multi-order mode: the
// transmission counts the archive's lines; each order is one entry.
TEST(MenuOrdini, Voci)
{
    Ordini a;
    a.s.flag.FLG[11] = ' ';
    std::filesystem::remove(a.f.cartella.File("vetrina/carrello.txt"));
    std::vector<QString> viste;
    Quando([&a] { return a.InAttesa(); }, [&] {
        viste = a.Testi();
        a.w.BtnEsci->click();
    });
    a.menu().Menu_Ordini();
    EXPECT_EQ(viste, (std::vector<QString>{"Svuotamento carrello (98)"}));

    a.s.flag.FLG[11] = 'S';
    a.Scrivi("vetrina/ordini.txt", "100;001;RB;150324;0915;P1;Penna;;1;1;;;;\r\n100;001;RB;150324;0915;;BLU;;1;;;;;\r\n"
                                   "100;001;RB;150324;0915;;nota;;;;;;;\r\n");
    Quando([&a] { return a.InAttesa(); }, [&] {
        viste = a.Testi();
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
TEST(MenuOrdini, ConfermaConPagamento)
{
    Ordini a;
    a.s.flag.FLG[9] = 'S';
    RisposteAiMessaggi risposte(a.w, {'S', 'S'});
    // The payment list: a heading first (no choice, a message), then the
    // default term, tapped again as long as the list waits for it (a tap
    // made while the message closes is forgotten by the list's next wait).
    const auto listaInAttesa = [&a] {
        return a.InAttesa() && a.w.StringGrid1->isVisible() && !a.w.PanelMessaggio->isVisible() &&
               !QApplication::activeModalWidget();
    };
    a.Scegli(0, [&] {
        Finche([&risposte] { return !risposte.avvisi.empty(); }, listaInAttesa, [&a] {
            EXPECT_EQ(a.w.StringGrid1->item(1, 0)->text(), "RB");
            a.navigazione().StringGrid1CellClick(0);  // "PREDEFINITO:"
        });
        Finche([&risposte] { return risposte.domande.size() >= 2; },
               [&] { return listaInAttesa() && !risposte.avvisi.empty(); },
               [&a] { a.navigazione().StringGrid1CellClick(1); });
    });
    a.menu().Menu_Ordini();
    EXPECT_EQ(risposte.domande, (std::vector<QString>{"Conferma ordine per articoli nel carrello,  per cliente Rossi",
                                                      "Conferma ordine con pagamento Ricevuta bancaria"}));
    EXPECT_EQ(risposte.avvisi, (std::vector<QString>{"Selezionare un codice pagamento"}));
    const std::string archivio = a.Archivio();
    ASSERT_EQ(archivio.substr(0, 12), "100 ;001;RB;");
    EXPECT_TRUE(archivio.ends_with(";P1;Penna;;2;40;10;5;;\r\n"));
    for (const char* f : {"carrello.txt", "conferma.txt", "cliente.txt", "ordine-corrente.txt"})
        EXPECT_FALSE(FileEsiste(a.f.cartella.File(std::string("vetrina/") + f))) << f;
    EXPECT_EQ(a.s.Cliente.Code(), "");
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());
}

// A payment code and text holding "|" stay whole in their cells, in the
// question and in the order.
TEST(MenuOrdini, PagamentoConBarraVerticale)
{
    Ordini a;
    a.s.flag.FLG[9] = 'S';
    a.Scrivi("vetrina/clienti.txt", "Rossi;;Via A;;100;001;R|B;1;\r\n");
    a.Scrivi("vetrina/pagamenti.txt", "R|B;Ricevuta|bancaria;\r\n");
    RisposteAiMessaggi risposte(a.w, {'S', 'S'});
    std::vector<QString> celle;
    a.Scegli(0, [&] {
        Finche([&risposte] { return risposte.domande.size() >= 2; },
               [&a] { return a.InAttesa() && a.w.StringGrid1->isVisible() && !QApplication::activeModalWidget(); },
               [&] {
                   celle = {a.w.StringGrid1->item(1, 0)->text(), a.w.StringGrid1->item(1, 1)->text()};
                   a.navigazione().StringGrid1CellClick(1);
               });
    });
    a.menu().Menu_Ordini();
    EXPECT_EQ(celle, (std::vector<QString>{"R|B", "Ricevuta|bancaria"}));
    ASSERT_EQ(risposte.domande.size(), 2u);
    EXPECT_EQ(risposte.domande[1], "Conferma ordine con pagamento Ricevuta|bancaria");
    EXPECT_EQ(a.Archivio().substr(0, 13), "100 ;001;R|B;");
}

// An order reopened: its cart, its customer, "ordine-corrente.txt"; confirmed
// again it replaces its old lines and keeps the other customer's of the same
// minute. An order no longer in the archive leaves no cart.
TEST(MenuOrdini, RiaperturaEConfermaDiNuovo)
{
    Ordini a;
    std::filesystem::remove(a.f.cartella.File("vetrina/carrello.txt"));
    a.Scrivi("vetrina/ordini.txt", "100;001;RB;150324;0915;P1;Penna;;1;1;;;;22;\r\n100;001;RB;150324;0915;;BLU;;1;;;;;\r\n"
                                   "200;001;30;150324;0915;G1;Gel;;3;2;;;;\r\n");
    RisposteAiMessaggi risposte(a.w, {'S', 'S'});
    a.Scegli(1);  // Rossi's order
    a.menu().Menu_Ordini();
    EXPECT_EQ(risposte.avvisi.back(), "Ordine riaperto come richiesto: gestire gli articoli nel carrello");
    EXPECT_EQ(Leggi(a.f.cartella.File("vetrina/carrello.txt")), "P1;Penna;;1;1;;;;22;\r\n");
    EXPECT_EQ(Leggi(a.f.cartella.File("vetrina/carrello2.txt")), "P1;BLU;1\r\n");
    EXPECT_EQ(Leggi(a.f.cartella.File("vetrina/ordine-corrente.txt")), "150324 0915\r\n");
    EXPECT_EQ(a.s.Cliente.Code(), "100 ");
    EXPECT_EQ(a.s.Cliente.Name(), "Rossi");

    a.Scegli(0);  // confirm again
    a.menu().Menu_Ordini();
    const std::string archivio = a.Archivio();
    EXPECT_EQ(archivio.substr(0, 40), "200;001;30;150324;0915;G1;Gel;;3;2;;;;\r\n");
    EXPECT_EQ(archivio.find("150324;0915;P1"), std::string::npos);
    EXPECT_NE(archivio.find(";P1;Penna;;1;1;;;;22;\r\n"), std::string::npos);
    EXPECT_FALSE(FileEsiste(a.f.cartella.File("vetrina/ordine-corrente.txt")));
}

// A reopened order emptied out of the cart ("98") stays in the archive as it
// was: the next order of the same customer is a second order, not its
// replacement.
TEST(MenuOrdini, OrdineRiapertoESvuotatoRestaInArchivio)
{
    Ordini a;
    std::filesystem::remove(a.f.cartella.File("vetrina/carrello.txt"));
    const std::string ordine = "100;001;RB;150324;0915;P1;Penna;;1;1;;;;\r\n";
    a.Scrivi("vetrina/ordini.txt", ordine);
    RisposteAiMessaggi risposte(a.w, {'S', 'S', 'S', 'S'});
    a.Scegli(1);  // the order
    a.menu().Menu_Ordini();
    ASSERT_TRUE(FileEsiste(a.f.cartella.File("vetrina/ordine-corrente.txt")));
    a.Scegli(3);  // "01", "02", the order, "98"
    a.menu().Menu_Ordini();
    EXPECT_EQ(risposte.avvisi.back(), "Carrello svuotato come richiesto");
    EXPECT_FALSE(FileEsiste(a.f.cartella.File("vetrina/ordine-corrente.txt")));

    a.Scrivi("vetrina/carrello.txt", "G1;Gel;;3;2;;;;\r\n");
    a.Scegli(0);
    a.menu().Menu_Ordini();
    const std::string archivio = a.Archivio();
    EXPECT_TRUE(archivio.starts_with(ordine)) << archivio;
    EXPECT_NE(archivio.find(";G1;Gel;;3;2;;;;\r\n"), std::string::npos) << archivio;
}

// Sending with articles in the cart, and reopening with articles in the cart,
// are refused; "98" empties the cart, "99" cancels the orders.
TEST(MenuOrdini, RifiutiSvuotamentoEAnnullamento)
{
    Ordini a;
    a.Scrivi("vetrina/ordini.txt", "100;001;RB;150324;0915;P1;Penna;;1;1;;;;\r\n");
    RisposteAiMessaggi risposte(a.w, {'S', 'S', 'S'});
    a.Scegli(1);
    a.menu().Menu_Ordini();
    EXPECT_EQ(risposte.avvisi.back(),
              "Attenzione: il carrello non e' vuoto; confermare ordine per il contenuto oppure svuotarlo.");
    a.Scegli(2);
    a.menu().Menu_Ordini();
    EXPECT_EQ(risposte.avvisi.back(), "Per riaprire un ordine occorre che il carrello sia vuoto");
    a.Scegli(3);
    a.menu().Menu_Ordini();
    EXPECT_EQ(risposte.avvisi.back(), "Carrello svuotato come richiesto");
    EXPECT_FALSE(FileEsiste(a.f.cartella.File("vetrina/carrello.txt")));
    a.Scegli(3);  // without a cart "01" is gone: "99" is the fourth item
    a.menu().Menu_Ordini();
    EXPECT_EQ(risposte.avvisi.back(), "Ordini non trasmessi annullati come richiesto");
    EXPECT_FALSE(FileEsiste(a.f.cartella.File("vetrina/ordini.txt")));
}

// One order at a time: the confirmation sends at once; when headquarters
// cannot be reached the order stays on the device and the cart comes back as
// it was, with its customer.
TEST(MenuOrdini, UnOrdineAllaVoltaNonInviato)
{
    Ordini a;
    a.s.flag.FLG[11] = ' ';
    a.Scrivi("vetrina/carrello2.txt", "P1;BLU;2\r\n");
    RisposteAiMessaggi risposte(a.w, {'S'});
    a.Scegli(0);
    a.menu().Menu_Ordini();
    EXPECT_EQ(risposte.avvisi.back(), "Invio ordini non riuscito: gli ordini restano sul dispositivo");
    EXPECT_NE(a.Archivio().find(";P1;Penna;;2;40;10;5;;\r\n"), std::string::npos);
    EXPECT_EQ(Leggi(a.f.cartella.File("vetrina/carrello.txt")), "P1;Penna;;2;40;10;5;;\r\n");
    EXPECT_EQ(Leggi(a.f.cartella.File("vetrina/carrello2.txt")), "P1;BLU;2\r\n");
    EXPECT_EQ(a.s.Cliente.Code(), "100 ");
    EXPECT_EQ(Leggi(a.f.cartella.File("vetrina/cliente.txt")), "100 \r\nRossi\r\n");
}

// One order at a time, the program stopped while sending the order: opening
// the menu brings it back into the cart, with its customer, and says so; the
// next confirmation would otherwise overwrite the archive and lose it.
TEST(MenuOrdini, OrdineRimastoNellArchivioTornaNelCarrello)
{
    Ordini a;
    a.s.flag.FLG[11] = ' ';
    std::filesystem::remove(a.f.cartella.File("vetrina/carrello.txt"));
    a.Scrivi("vetrina/ordini.txt", "200;001;30;150324;0915;P1;Penna;;2;40;10;5;;\r\n200;001;30;150324;0915;;BLU;;2;;;;;\r\n");
    RisposteAiMessaggi risposte(a.w);
    Quando([&a] { return a.InAttesa(); }, [&a] { a.w.BtnEsci->click(); });
    a.menu().Menu_Ordini();
    ASSERT_FALSE(risposte.avvisi.empty());
    EXPECT_TRUE(risposte.avvisi.front().startsWith("L'invio dell'ultimo ordine non si e' concluso"))
        << risposte.avvisi.front().toStdString();
    EXPECT_EQ(Leggi(a.f.cartella.File("vetrina/carrello.txt")), "P1;Penna;;2;40;10;5;;\r\n");
    EXPECT_EQ(Leggi(a.f.cartella.File("vetrina/carrello2.txt")), "P1;BLU;2\r\n");
    EXPECT_EQ(a.s.Cliente.Code(), "200 ");

    // In multi-order mode the archive's orders wait for their sending.
    std::filesystem::remove(a.f.cartella.File("vetrina/carrello.txt"));
    a.s.flag.FLG[11] = 'S';
    a.menu().RecuperaOrdineNonInviato();
    EXPECT_FALSE(std::filesystem::exists(a.f.cartella.File("vetrina/carrello.txt")));
}
