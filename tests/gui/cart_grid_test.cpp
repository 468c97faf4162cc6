// The advanced cart grid on the real window: opened by the cart icon when the
// session asks for it, edited cell by cell (typed codes, numbers checked as
// each cell is left, a row deleted by emptying its code), filled from its
// three lists, scrolled, and saved back into the cart on leaving.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "support/message_answers.h"
#include "support/showcase_agent.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/orders/action_bar.h"
#include "ui/orders/order_widgets.h"

namespace {

const char* const kCarrello = "P1;Penna;  blu;3;10;10;5;;22;\r\nG1;Gel;;2;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n";

struct ConGriglia : Agente {
    RisposteAiMessaggi risposte{w};

    ConGriglia()
    {
        s.flag.FLG[4] = 'S';
        s.flag.FLG[7] = 'S';  // the lists carry each article's VAT
        Scrivi("vetrina/art-x-des.txt", Leggi(f.cartella.File("vetrina/art-x-cod.txt")));
        Scrivi("vetrina/carrello.txt", kCarrello);
        AccessoFinestra::azioni(*f.finestra).ImageCarrelloVetrinaClick();
    }
    QLineEdit* Cella(int rigaArticolo, int colonna)
    {
        return w.Panel1->findChild<QLineEdit*>(QStringLiteral("EditGridZudeze%1").arg(colonna + 100 * (rigaArticolo + 1)));
    }
    QString Testo(int rigaArticolo, int colonna) { return Cella(rigaArticolo, colonna)->text(); }
    // The user enters the cell, types `testo` in place of what it held, and leaves it.
    void Digita(int rigaArticolo, int colonna, const QString& testo)
    {
        QLineEdit* e = Cella(rigaArticolo, colonna);
        QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(e, &entra);
        e->setText(testo);
        QFocusEvent esce(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(e, &esce);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    GrigliaCarrello& griglia() { return AccessoFinestra::griglia(*f.finestra); }
    std::string Carrello() { return Leggi(f.cartella.File("vetrina/carrello.txt")); }
};

}  // namespace

// The cart's lines in the rows, "0" and the unused fields left out, line
// totals and totals with each article's VAT; the title bar turned over to the grid.
TEST(GrigliaCarrello, SiApreDalCarrello)
{
    ConGriglia g;
    ASSERT_TRUE(g.griglia().GrigliaAperta());
    EXPECT_TRUE(g.w.PanelGridZudeze->isVisible());
    // What the user sees there is the grid, not the showcase or its notices beneath.
    const QWidget* sopra = g.w.Panel1->childAt(g.w.PanelGridZudeze->geometry().center());
    EXPECT_TRUE(sopra == g.w.PanelGridZudeze || g.w.PanelGridZudeze->isAncestorOf(sopra));
    const std::vector<std::vector<QString>> attese = {
        {" 1", "P1", "Penna  blu", "3", "10", "10", "  27.00"},
        {" 2", "G1", "Gel", "2", "2.00", "", "   4.00"},
        {" 3", "Z9", "Senza iva", "1", "1", "", "   1.00"},
        {" 4", "", "", "", "", "", ""},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(g.Testo(r + 1, c), attese[r][c - 1]) << r + 1 << "," << c;
    EXPECT_EQ(g.w.EditImpGrid->text(), "     32.00");
    EXPECT_EQ(g.w.EditIVAGrid->text(), "      6.10");  // 5.94 + 0.16
    EXPECT_EQ(g.w.EditTotGrid->text(), "     38.10");
    EXPECT_EQ(g.w.TestoInsegnaVetrina->text(), "Ordine cliente");
    EXPECT_EQ(g.w.BtnEsciVetrina->text(), "X");
    EXPECT_EQ(g.w.BtnEsciVetrina->width(), g.w.BtnEsciVetrina->height());
    EXPECT_FALSE(g.w.BtnLoginVetrina->isVisible());
    EXPECT_TRUE(g.w.ImageCercaGrid->isVisible());
    EXPECT_TRUE(g.w.ImageCercaNomeArt->isVisible());
    EXPECT_TRUE(g.w.ImagePreferitiGrid->isVisible());
    // The heading and 18 rows show; scrolling moves the rows under the heading.
    EXPECT_TRUE(g.Cella(18, 2)->isVisible());
    EXPECT_FALSE(g.Cella(19, 2)->isVisible());
    g.w.BtnGridUP->click();
    EXPECT_TRUE(g.Cella(1, 2)->isVisible());
    for (int i = 0; i < 20; ++i)
        g.w.BtnGridDN->click();
    EXPECT_FALSE(g.Cella(20, 2)->isVisible());
    EXPECT_TRUE(g.Cella(21, 2)->isVisible());
    EXPECT_EQ(g.Cella(21, 2)->y(), 17);
    EXPECT_TRUE(g.Cella(37, 2)->isVisible());
}

// Without the session's switch the cart icon opens the cart list.
TEST(GrigliaCarrello, SenzaIlSuoInterruttoreCEElenco)
{
    Agente a;
    a.Scrivi("vetrina/carrello.txt", kCarrello);
    RisposteAiMessaggi risposte(a.w);
    AccessoFinestra::azioni(*a.f.finestra).ImageCarrelloVetrinaClick();
    EXPECT_FALSE(AccessoFinestra::griglia(*a.f.finestra).GrigliaAperta());
    EXPECT_TRUE(a.w.ListView1->isVisible());
    EXPECT_EQ(a.s.LivelloNavigazione, 99);
}

// A typed code brings its description, price and discount from the
// catalogue; an unknown one is refused; numbers are checked as each cell is
// left; an emptied code deletes its row and the rows below move up.
TEST(GrigliaCarrello, CelleDigitate)
{
    ConGriglia g;
    g.Digita(4, 2, "ABC2");
    EXPECT_EQ(g.Testo(4, 3), "Abaco grande");
    EXPECT_EQ(g.Testo(4, 5), "4.00");
    EXPECT_EQ(g.Testo(4, 4), "");
    g.Digita(4, 4, "2");
    EXPECT_EQ(g.Testo(4, 7), "   8.00");
    EXPECT_EQ(g.w.EditImpGrid->text(), "     40.00");

    g.Digita(5, 2, "NONC");
    EXPECT_EQ(g.Testo(5, 2), "");
    g.Digita(2, 4, "due");
    EXPECT_EQ(g.Testo(2, 4), "");
    EXPECT_EQ(g.Testo(2, 7), "");
    g.Digita(3, 6, "120");
    EXPECT_EQ(g.Testo(3, 6), "");
    const std::vector<QString> avvisi = {"Articolo non riconosciuto", "Dato non valido a riga  2, colonna  4",
                                         "Dato non valido a riga  3, colonna  6"};
    EXPECT_EQ(g.risposte.avvisi, avvisi);

    g.Digita(1, 2, "");
    EXPECT_EQ(g.Testo(1, 1), " 1");
    EXPECT_EQ(g.Testo(1, 2), "G1");
    EXPECT_EQ(g.Testo(2, 2), "Z9");
    EXPECT_EQ(g.Testo(3, 2), "ABC2");
    EXPECT_EQ(g.Testo(4, 2), "");
    EXPECT_EQ(g.w.EditImpGrid->text(), "      9.00");
}

// Leaving saves the rows into the cart, nine fields each; a number that may
// not stand keeps the grid open.
TEST(GrigliaCarrello, UscitaSalvaIlCarrello)
{
    ConGriglia g;
    g.Digita(4, 2, "ABD");
    g.Digita(4, 4, "1");
    g.Cella(2, 5)->setText("x");  // typed, the cell not yet left
    g.w.BtnEsciVetrina->click();
    EXPECT_TRUE(g.griglia().GrigliaAperta());
    EXPECT_EQ(g.risposte.avvisi.back(), "Dato non valido a riga  2, colonna  5");
    EXPECT_EQ(g.Carrello(), kCarrello);

    g.Digita(2, 5, "2,5");
    g.w.BtnEsciVetrina->click();
    EXPECT_FALSE(g.griglia().GrigliaAperta());
    EXPECT_FALSE(g.w.PanelGridZudeze->isVisible());
    EXPECT_EQ(g.Carrello(), "P1;Penna  blu;;3;10;10;;;22;\r\nG1;Gel;;2;2,5;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n"
                            "ABD;Abbecedario;;1;5.00;;;;22;\r\n");
    EXPECT_EQ(g.w.BtnEsciVetrina->text(), "Esci");
    EXPECT_NE(g.w.BtnEsciVetrina->width(), g.w.BtnEsciVetrina->height());
    EXPECT_TRUE(g.w.BtnLoginVetrina->isVisible());
    EXPECT_FALSE(g.w.ImageCercaGrid->isVisible());
    EXPECT_EQ(g.w.TestoInsegnaVetrina->text(), "Razide3000Doredar");
    EXPECT_EQ(g.w.Panel1->findChildren<QLineEdit*>(QRegularExpression("^EditGridZudeze")).size(), 0);

    // Opened again, the grid reads what it saved; emptied, the cart goes.
    AccessoFinestra::azioni(*g.f.finestra).ImageCarrelloVetrinaClick();
    EXPECT_EQ(g.Testo(4, 3), "Abbecedario");
    for (int i = 0; i < 4; ++i)
        g.Digita(1, 2, "");
    g.w.BtnLoginVetrina->click();
    EXPECT_FALSE(g.griglia().GrigliaAperta());
    EXPECT_FALSE(std::filesystem::exists(g.f.cartella.File("vetrina/carrello.txt")));
}

// The list of every article, by code when the code cell was the last
// entered: a tap puts the article into the first free row with its price and
// VAT; the list stays built for the next search; the back key returns too.
TEST(GrigliaCarrello, RicercaDallaGriglia)
{
    ConGriglia g;
    QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(g.Cella(4, 2), &entra);
    g.w.ImageCercaGrid->clicked();
    EXPECT_TRUE(g.griglia().RicercaAperta());
    EXPECT_FALSE(g.w.PanelGridZudeze->isVisible());
    EXPECT_TRUE(g.w.ListView1->isVisible());
    const std::vector<QString> testi = {"Abaco", "Abaco grande", "Abbecedario"};
    EXPECT_EQ(g.Testi(), testi);

    g.w.ListView1->clicked(g.elenco()->index(1));
    EXPECT_FALSE(g.griglia().RicercaAperta());
    EXPECT_TRUE(g.w.PanelGridZudeze->isVisible());
    EXPECT_TRUE(g.w.ImageCercaGrid->isVisible());
    EXPECT_EQ(g.Testo(4, 2), "ABC2");
    EXPECT_EQ(g.Testo(4, 3), "Abaco grande");
    EXPECT_EQ(g.Testo(4, 5), "4.00");
    EXPECT_EQ(g.Testo(4, 4), "");
    g.Digita(4, 4, "1");
    EXPECT_EQ(g.w.EditIVAGrid->text(), "      6.98");  // ABC2's 22% on 4.00 counts

    g.Scrivi("vetrina/art-x-cod.txt", "");  // a rebuilt list would now be empty
    QCoreApplication::sendEvent(g.Cella(5, 2), &entra);
    g.w.ImageCercaGrid->clicked();
    EXPECT_EQ(g.Testi(), testi);
    g.w.BtnEsci->click();
    EXPECT_FALSE(g.griglia().RicercaAperta());
    EXPECT_TRUE(g.w.PanelGridZudeze->isVisible());
    EXPECT_EQ(g.Testo(5, 2), "");
}

// The search by name: the search screen, a few letters typed, a tap.
TEST(GrigliaCarrello, RicercaPerNome)
{
    ConGriglia g;
    g.w.ImageCercaNomeArt->clicked();
    ASSERT_TRUE(g.w.EditCerca->isVisible());
    EXPECT_FALSE(g.w.ImageCercaGrid->isVisible());
    g.w.EditCerca->setText("ABB");
    g.w.EditCerca->textEdited("ABB");
    const std::vector<QString> testi = {"Abbecedario"};
    ASSERT_EQ(g.Testi(), testi);
    g.w.ListView1->clicked(g.elenco()->index(0));
    EXPECT_TRUE(g.w.PanelGridZudeze->isVisible());
    EXPECT_FALSE(g.w.EditCerca->isVisible());
    EXPECT_EQ(g.Testo(4, 2), "ABD");
    EXPECT_EQ(g.Testo(4, 5), "5.00");
    EXPECT_FALSE(g.s.RicercaArticoliAttiva);
}
