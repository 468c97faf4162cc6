// The advanced cart grid on the real window: opened by the cart icon when the
// session asks for it, edited cell by cell (typed codes, numbers checked as
// each cell is left, a row deleted by emptying its code), filled from its
// three lists, scrolled, and saved back into the cart on leaving and when
// the program ends.
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "support/message_answers.h"
#include "support/program_run.h"
#include "support/showcase_agent.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/orders/action_bar.h"
#include "ui/orders/order_widgets.h"

namespace {

const char* const kCarrello = "P1;Penna;  blu;3;10;10;5;;22;\r\nG1;Gel;;2;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n";

struct ConGriglia : Agente {
    RisposteAiMessaggi risposte{w};

    explicit ConGriglia(const char* carrello = kCarrello)
    {
        s.flag.FLG[4] = 'S';
        s.flag.FLG[7] = 'S';  // the lists carry each article's VAT
        Scrivi("vetrina/art-x-des.txt", Leggi(f.cartella.File("vetrina/art-x-cod.txt")));
        Scrivi("vetrina/carrello.txt", carrello);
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
    // The user enters the cell and types `text` in place of what it held, still in it.
    void TypeWithoutLeaving(int rigaArticolo, int colonna, const QString& text)
    {
        QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(Cella(rigaArticolo, colonna), &entra);
        Cella(rigaArticolo, colonna)->setText(text);
    }
    // The list of every article, by code: its item `index` is tapped.
    void PickFromList(int index)
    {
        TypeWithoutLeaving(5, 2, "");
        w.ImageCercaGrid->clicked();
        w.ListView1->clicked(elenco()->index(index));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    GrigliaCarrello& griglia() { return AccessoFinestra::griglia(*f.finestra); }
    std::string Carrello() { return Leggi(f.cartella.File("vetrina/carrello.txt")); }
};

// The codes of the cart's lines, each as often as it is there.
std::multiset<std::string> CartCodes(const std::string& cart)
{
    std::multiset<std::string> codes;
    std::istringstream lines(cart);
    for (std::string line; std::getline(lines, line);)
        codes.insert(line.substr(0, line.find(';')));
    return codes;
}

}  // namespace

// The cart's lines in the rows, "0" and the unused fields left out, line
// totals with each line's discounts and totals with each article's VAT; the
// title bar turned over to the grid.
TEST(GrigliaCarrello, SiApreDalCarrello)
{
    ConGriglia g;
    ASSERT_TRUE(g.griglia().GrigliaAperta());
    EXPECT_TRUE(g.w.PanelGridZudeze->isVisible());
    // What the user sees there is the grid, not the showcase or its notices beneath.
    const QWidget* sopra = g.w.Panel1->childAt(g.w.PanelGridZudeze->geometry().center());
    EXPECT_TRUE(sopra == g.w.PanelGridZudeze || g.w.PanelGridZudeze->isAncestorOf(sopra));
    const std::vector<std::vector<QString>> attese = {
        {" 1", "P1", "Penna  blu", "3", "10", "10", "  25.65"},  // 10 then 5 percent off
        {" 2", "G1", "Gel", "2", "2.00", "", "   4.00"},
        {" 3", "Z9", "Senza iva", "1", "1", "", "   1.00"},
        {" 4", "", "", "", "", "", ""},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 1; c <= 7; ++c)
            EXPECT_EQ(g.Testo(r + 1, c), attese[r][c - 1]) << r + 1 << "," << c;
    EXPECT_EQ(g.w.EditImpGrid->text(), "     30.65");
    EXPECT_EQ(g.w.EditIVAGrid->text(), "      5.80");  // 5.643 + 0.16
    EXPECT_EQ(g.w.EditTotGrid->text(), "     36.45");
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
    EXPECT_EQ(g.w.EditImpGrid->text(), "     38.65");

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
    EXPECT_EQ(g.Carrello(), "P1;Penna  blu;;3;10;10;5;;22;\r\nG1;Gel;;2;2,5;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n"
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

// One order at a time, the cart is an order whose sending never finished: a
// grid left without a line asks whether that order goes too. "No" keeps the
// grid open and the cart and the order as they were; "Si" discards both,
// and the order never comes back into the cart.
TEST(GrigliaCarrello, SvuotataSuUnOrdineNonInviato)
{
    ConGriglia g("P1;Penna;;1;1;;;;22;\r\n");
    g.s.flag.FLG[11] = 'N';
    const std::string ordine = "100;001;RB;150324;0915;P1;Penna;;1;1;;;;22;\r\n";
    g.Scrivi("vetrina/ordini.txt", ordine);
    g.risposte.Rispondi({'N'});
    g.Digita(1, 2, "");
    g.w.BtnEsciVetrina->click();
    ASSERT_FALSE(g.risposte.domande.empty());
    EXPECT_EQ(g.risposte.domande.back(), "Annullare l'ordine non inviato di Rossi ?");
    EXPECT_TRUE(g.griglia().GrigliaAperta());
    EXPECT_EQ(g.Carrello(), "P1;Penna;;1;1;;;;22;\r\n");
    EXPECT_EQ(Leggi(g.f.cartella.File("vetrina/ordini.txt")), ordine);

    g.w.BtnEsciVetrina->click();
    EXPECT_FALSE(g.griglia().GrigliaAperta());
    EXPECT_FALSE(std::filesystem::exists(g.f.cartella.File("vetrina/carrello.txt")));
    EXPECT_FALSE(std::filesystem::exists(g.f.cartella.File("vetrina/ordini.txt")));
    EXPECT_FALSE(AccessoFinestra::menuOrdini(*g.f.finestra).OrdineDaRecuperare());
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
    EXPECT_EQ(g.w.EditIVAGrid->text(), "      6.68");  // ABC2's 22% on 4.00 counts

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

// A code already on another row is not taken a second time, typed or picked:
// the typed cell is emptied (a picked article is not put in), the user is
// told which row has it, and the cursor goes to that row's quantity, brought
// into view, where what is typed counts as in any cell.
TEST(GrigliaCarrello, CodeAlreadyInTheGrid)
{
    struct Case {
        const char* name;
        std::function<void(ConGriglia&)> action;
        int typedRow;  // 0: the code was picked
        QString notice;
        int rowWithCode;
        QString totalOfNine;  // that row's total once 9 is typed as its quantity
    };
    const Case cases[] = {
        {"typed in a free row", [](ConGriglia& g) { g.Digita(4, 2, "G1 "); }, 4,
         "Articolo gia' presente alla riga 2", 2, "  18.00"},
        {"typed, then another article's code tapped",
         [](ConGriglia& g) {
             g.f.finestra->activateWindow();
             QCoreApplication::processEvents();
             g.Cella(4, 2)->setFocus();
             g.Cella(4, 2)->setText("G1");
             g.Cella(1, 2)->setFocus();
         },
         4, "Articolo gia' presente alla riga 2", 2, "  18.00"},
        {"typed over another article", [](ConGriglia& g) { g.Digita(3, 2, " P1"); }, 3,
         "Articolo gia' presente alla riga 1", 1, "  76.95"},
        {"typed far below",
         [](ConGriglia& g) {
             for (int i = 0; i < 5; ++i)
                 g.w.BtnGridDN->click();
             g.Digita(22, 2, "Z9");
         },
         22, "Articolo gia' presente alla riga 3", 3, "   9.00"},
        {"picked from a list",
         [](ConGriglia& g) {
             g.Digita(4, 2, "ABC2");
             g.PickFromList(1);
         },
         0, "Articolo gia' presente alla riga 4", 4, "  36.00"},
    };
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConGriglia g;
        c.action(g);
        settle();
        EXPECT_EQ(g.Testo(c.typedRow != 0 ? c.typedRow : 5, 2), "");
        EXPECT_EQ(g.risposte.avvisi, std::vector<QString>{c.notice});
        QLineEdit* quantity = g.Cella(c.rowWithCode, 4);
        ASSERT_EQ(QApplication::focusWidget(), quantity);
        EXPECT_TRUE(quantity->isVisible());
        quantity->setText("9");
        g.Cella(c.rowWithCode, 3)->setFocus();
        settle();
        EXPECT_EQ(g.Testo(c.rowWithCode, 7), c.totalOfNine);
        g.w.BtnEsciVetrina->click();
        ASSERT_FALSE(g.griglia().GrigliaAperta());
        const std::multiset<std::string> codes = CartCodes(g.Carrello());
        for (const std::string& code : codes)
            EXPECT_TRUE(code.empty() || codes.count(code) == 1) << code;
    }
}

// A line's second and third discounts stay with it, unseen, and count in its
// total: opening and leaving the grid changes no price. A discount typed anew
// stands alone; a row that moves up takes its discounts along; a new article
// brings only its first discount.
TEST(GrigliaCarrello, DiscountsBeyondTheFirst)
{
    const char* const others = "G1;Gel;;2;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n";
    struct Case {
        const char* name;
        const char* cart;
        std::function<void(ConGriglia&)> action;
        QString rowTotal;  // of the first row
        std::string saved;
    };
    const Case cases[] = {
        {"opened and left", kCarrello, [](ConGriglia&) {}, "  25.65",
         std::string("P1;Penna  blu;;3;10;10;5;;22;\r\n") + others},
        {"discount entered and left as it was", kCarrello, [](ConGriglia& g) { g.Digita(1, 6, "10"); }, "  25.65",
         std::string("P1;Penna  blu;;3;10;10;5;;22;\r\n") + others},
        {"discount typed anew", kCarrello, [](ConGriglia& g) { g.Digita(1, 6, "20"); }, "  24.00",
         std::string("P1;Penna  blu;;3;10;20;;;22;\r\n") + others},
        {"discount emptied", kCarrello, [](ConGriglia& g) { g.Digita(1, 6, ""); }, "  30.00",
         std::string("P1;Penna  blu;;3;10;;;;22;\r\n") + others},
        {"another code typed", kCarrello, [](ConGriglia& g) { g.Digita(1, 2, "ABC2"); }, "  12.00",
         std::string("ABC2;Abaco grande;;3;4.00;;;;22;\r\n") + others},
        {"the row above deleted", "G1;Gel;;2;2.00;;;;4;\r\nP1;Penna;;3;10;10;5;2;22;\r\n",
         [](ConGriglia& g) { g.Digita(1, 2, ""); }, "  25.14", "P1;Penna;;3;10;10;5;2;22;\r\n"},
        {"an article picked into a row without one", ";;;2;;10;5;;;\r\n",
         [](ConGriglia& g) {
             g.PickFromList(0);
             g.Digita(1, 4, "4");
         },
         "  12.00", "ABC1;Abaco;;4;3.00;;;;22;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConGriglia g(c.cart);
        c.action(g);
        EXPECT_EQ(g.Testo(1, 7), c.rowTotal);
        g.w.BtnEsciVetrina->click();
        ASSERT_FALSE(g.griglia().GrigliaAperta());
        EXPECT_EQ(g.Carrello(), c.saved);
        EXPECT_TRUE(g.risposte.avvisi.empty());
    }
}

// The total is the taxable and the VAT as printed above it: 6.225 and 1.3695
// show as 6.23 and 1.37, and the total as 7.60.
TEST(GrigliaCarrello, TotalOfThePrintedParts)
{
    ConGriglia g("R1;Righello;;1;12.45;50;;;22;\r\n");
    EXPECT_EQ(g.Testo(1, 7), "   6.23");
    EXPECT_EQ(g.w.EditImpGrid->text(), "      6.23");
    EXPECT_EQ(g.w.EditIVAGrid->text(), "      1.37");
    EXPECT_EQ(g.w.EditTotGrid->text(), "      7.60");
}

// The window closed with the grid open: the rows are saved as the exit saves
// them, the cell being typed in left first, a list of the grid up or not,
// with no message box; with a number that may not stand the cart stays as
// it was and the log says so.
TEST(GrigliaCarrello, ClosingTheWindowSavesTheGrid)
{
    const char* const others = "G1;Gel;;2;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n";
    const char* const invalid = "P1;Penna;;3;10;;;;22;\r\nZ9;Senza iva;;tre;1;;;;;\r\n";
    struct Case {
        const char* name;
        const char* cart;
        std::function<void(ConGriglia&)> action;
        std::string saved;
        QString logged;
    };
    const Case cases[] = {
        {"a quantity typed", kCarrello, [](ConGriglia& g) { g.Digita(2, 4, "7"); },
         "P1;Penna  blu;;3;10;10;5;;22;\r\nG1;Gel;;7;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n", ""},
        {"a discount still being typed", kCarrello, [](ConGriglia& g) { g.TypeWithoutLeaving(1, 6, "20"); },
         std::string("P1;Penna  blu;;3;10;20;;;22;\r\n") + others, ""},
        {"a code of another row still being typed", kCarrello,
         [](ConGriglia& g) { g.TypeWithoutLeaving(4, 2, "G1"); },
         std::string("P1;Penna  blu;;3;10;10;5;;22;\r\n") + others,
         "Cart grid, at the program's end: Articolo gia' presente alla riga 2"},
        {"a list of the grid up",
         kCarrello,
         [](ConGriglia& g) {
             g.Digita(4, 2, "ABD");
             g.Digita(4, 4, "1");
             g.w.ImageCercaGrid->clicked();
             ASSERT_TRUE(g.w.ListView1->isVisible());
         },
         std::string("P1;Penna  blu;;3;10;10;5;;22;\r\n") + others + "ABD;Abbecedario;;1;5.00;;;;22;\r\n", ""},
        {"a number that may not stand", invalid, [](ConGriglia& g) { g.Digita(1, 4, "5"); }, invalid,
         "Cart grid not saved at the program's end: the cart is left as it was"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConGriglia g(c.cart);
        c.action(g);
        g.f.finestra->close();
        EXPECT_EQ(g.Carrello(), c.saved);
        EXPECT_TRUE(g.risposte.avvisi.empty());
        const QString log = g.w.Memo1->toPlainText();
        if (c.logged.isEmpty())
            EXPECT_FALSE(log.contains("Cart grid")) << log.toStdString();
        else
            EXPECT_TRUE(log.contains(c.logged)) << log.toStdString();
    }
}

// The program ended by its script's "quit" with a quantity still being
// typed in the grid: the next start finds it in the cart.
TEST(GrigliaCarrello, QuittingTheProgramSavesTheGrid)
{
    ScratchDir d;
    const QString folder = CartellaConProfilo(d, ProfiloDiProva(u"Agente", u"127.0.0.1:1", u"AGENTE1", true));
    std::filesystem::create_directories(d.Path() / "dati/vetrina");
    WriteBytes(d.File("dati/vetrina/sessione-AGENTE1.txt"),
               "001  " + DataSistema_GGMMAA(std::time(nullptr)) + "\r\nFLG[4]=S\r\n");
    WriteBytes(d.File("dati/vetrina/carrello.txt"), kCarrello);
    const Esecuzione e = Esegui(folder, QStringLiteral("wait PanelVetrina visible\n"
                                                       "click ImageCarrelloVetrina\n"
                                                       "wait PanelGridZudeze visible\n"
                                                       "type EditGridZudeze304 7\n"
                                                       "quit\n"));
    EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(ReadBytes(d.File("dati/vetrina/carrello.txt")),
              "P1;Penna  blu;;3;10;10;5;;22;\r\nG1;Gel;;7;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n");
}
