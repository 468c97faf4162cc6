// The advanced cart grid on the real window: opened by the cart icon when the
// session asks for it, edited cell by cell (typed codes, numbers checked as
// each cell is left, a row deleted by emptying its code), filled from its
// three lists, scrolled, and saved back into the cart on leaving and when
// the program ends.
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

#include "support/message_answers.h"
#include "support/scaled_run.h"
#include "support/program_run.h"
#include "support/showcase_agent.h"
#include "ui/catalogue/showcase_widgets.h"
#include "ui/orders/action_bar.h"
#include "ui/orders/order_widgets.h"

namespace {

const char* const kCarrello = "P1;Penna;  blu;3;10;10;5;;22;\r\nG1;Gel;;2;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n";

struct WithGrid : Agent {
    MessageAnswers answers{w};

    explicit WithGrid(const char* carrello = kCarrello)
    {
        s.flag.FLG[4] = 'S';
        s.flag.FLG[7] = 'S';  // the lists carry each article's VAT
        WriteFileData("vetrina/art-x-des.txt", Read(f.cartella.File("vetrina/art-x-cod.txt")));
        WriteFileData("vetrina/carrello.txt", carrello);
        WindowAccess::actionBar(*f.finestra).ImageCarrelloVetrinaClick();
    }
    QLineEdit* Cell(int rigaArticolo, int colonna)
    {
        return w.Panel1->findChild<QLineEdit*>(
                QStringLiteral("EditGridZudeze%1").arg(colonna + 100 * (rigaArticolo + 1)));
    }
    QString ToText(int rigaArticolo, int colonna) { return Cell(rigaArticolo, colonna)->text(); }
    // The user enters the cell, types `testo` in place of what it held, and leaves it.
    void TypeText(int rigaArticolo, int colonna, const QString& testo)
    {
        QLineEdit* e = Cell(rigaArticolo, colonna);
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
        QCoreApplication::sendEvent(Cell(rigaArticolo, colonna), &entra);
        Cell(rigaArticolo, colonna)->setText(text);
    }
    // The list of every article, by code: its item `index` is tapped.
    void PickFromList(int index)
    {
        TypeWithoutLeaving(5, 2, "");
        w.ImageCercaGrid->clicked();
        w.ListView1->clicked(listing()->index(index));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    CartGrid& cartGrid() { return WindowAccess::cartGrid(*f.finestra); }
    std::string Cart() { return Read(f.cartella.File("vetrina/carrello.txt")); }
};

// The room a line edit gives its text: its contents less its text margins
// and the two pixels it keeps on either side, less the cursor after the
// last character. A text wider than this is scrolled, its start or end out
// of sight.
qreal TextRoom(const QLineEdit* e)
{
    QStyleOptionFrame o;
    o.initFrom(e);
    o.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).marginsRemoved(e->textMargins());
    return r.width() - 2 * 2 - 1 - e->style()->pixelMetric(QStyle::PM_TextCursorWidth, &o, e);
}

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
TEST(CartGrid, OpensFromTheCart)
{
    WithGrid g;
    ASSERT_TRUE(g.cartGrid().GrigliaAperta());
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
            EXPECT_EQ(g.ToText(r + 1, c), attese[r][c - 1]) << r + 1 << "," << c;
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
    EXPECT_TRUE(g.Cell(18, 2)->isVisible());
    EXPECT_FALSE(g.Cell(19, 2)->isVisible());
    g.w.BtnGridUP->click();
    EXPECT_TRUE(g.Cell(1, 2)->isVisible());
    for (int i = 0; i < 20; ++i)
        g.w.BtnGridDN->click();
    EXPECT_FALSE(g.Cell(20, 2)->isVisible());
    EXPECT_TRUE(g.Cell(21, 2)->isVisible());
    EXPECT_EQ(g.Cell(21, 2)->y(), 17);
    EXPECT_TRUE(g.Cell(37, 2)->isVisible());
}

// Without the session's switch the cart icon opens the cart list.
TEST(CartGrid, WithoutItsSwitchThereIsAList)
{
    Agent a;
    a.WriteFileData("vetrina/carrello.txt", kCarrello);
    MessageAnswers answers(a.w);
    WindowAccess::actionBar(*a.f.finestra).ImageCarrelloVetrinaClick();
    EXPECT_FALSE(WindowAccess::cartGrid(*a.f.finestra).GrigliaAperta());
    EXPECT_TRUE(a.w.ListView1->isVisible());
    EXPECT_EQ(a.s.LivelloNavigazione, 99);
}

// A typed code brings its description, price and discount from the
// catalogue; an unknown one is refused; numbers are checked as each cell is
// left; an emptied code deletes its row and the rows below move up.
TEST(CartGrid, TypedCells)
{
    WithGrid g;
    g.TypeText(4, 2, "ABC2");
    EXPECT_EQ(g.ToText(4, 3), "Abaco grande");
    EXPECT_EQ(g.ToText(4, 5), "4.00");
    EXPECT_EQ(g.ToText(4, 4), "");
    g.TypeText(4, 4, "2");
    EXPECT_EQ(g.ToText(4, 7), "   8.00");
    EXPECT_EQ(g.w.EditImpGrid->text(), "     38.65");

    g.TypeText(5, 2, "NONC");
    EXPECT_EQ(g.ToText(5, 2), "");
    g.TypeText(2, 4, "due");
    EXPECT_EQ(g.ToText(2, 4), "");
    EXPECT_EQ(g.ToText(2, 7), "");
    g.TypeText(3, 6, "120");
    EXPECT_EQ(g.ToText(3, 6), "");
    const std::vector<QString> avvisi = {"Articolo non riconosciuto", "Dato non valido a riga  2, colonna  4",
                                         "Dato non valido a riga  3, colonna  6"};
    EXPECT_EQ(g.answers.avvisi, avvisi);

    g.TypeText(1, 2, "");
    EXPECT_EQ(g.ToText(1, 1), " 1");
    EXPECT_EQ(g.ToText(1, 2), "G1");
    EXPECT_EQ(g.ToText(2, 2), "Z9");
    EXPECT_EQ(g.ToText(3, 2), "ABC2");
    EXPECT_EQ(g.ToText(4, 2), "");
    EXPECT_EQ(g.w.EditImpGrid->text(), "      9.00");
}

// Leaving saves the rows into the cart, nine fields each; a number that may
// not stand keeps the grid open.
TEST(CartGrid, ExitSavesTheCart)
{
    WithGrid g;
    g.TypeText(4, 2, "ABD");
    g.TypeText(4, 4, "1");
    g.Cell(2, 5)->setText("x");  // typed, the cell not yet left
    g.w.BtnEsciVetrina->click();
    EXPECT_TRUE(g.cartGrid().GrigliaAperta());
    EXPECT_EQ(g.answers.avvisi.back(), "Dato non valido a riga  2, colonna  5");
    EXPECT_EQ(g.Cart(), kCarrello);

    g.TypeText(2, 5, "2,5");
    // Escape on a cell leaves as the key does.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(g.Cell(2, 5), &escape);
    EXPECT_FALSE(g.cartGrid().GrigliaAperta());
    EXPECT_FALSE(g.w.PanelGridZudeze->isVisible());
    EXPECT_EQ(g.Cart(), "P1;Penna  blu;;3;10;10;5;;22;\r\nG1;Gel;;2;2,5;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n"
                            "ABD;Abbecedario;;1;5.00;;;;22;\r\n");
    EXPECT_EQ(g.w.BtnEsciVetrina->text(), "Esci");
    EXPECT_NE(g.w.BtnEsciVetrina->width(), g.w.BtnEsciVetrina->height());
    EXPECT_TRUE(g.w.BtnLoginVetrina->isVisible());
    EXPECT_FALSE(g.w.ImageCercaGrid->isVisible());
    EXPECT_EQ(g.w.TestoInsegnaVetrina->text(), "Razide3000Doredar");
    EXPECT_EQ(g.w.Panel1->findChildren<QLineEdit*>(QRegularExpression("^EditGridZudeze")).size(), 0);

    // Opened again, the grid reads what it saved; emptied, the cart goes.
    WindowAccess::actionBar(*g.f.finestra).ImageCarrelloVetrinaClick();
    EXPECT_EQ(g.ToText(4, 3), "Abbecedario");
    for (int i = 0; i < 4; ++i)
        g.TypeText(1, 2, "");
    g.w.BtnLoginVetrina->click();
    EXPECT_FALSE(g.cartGrid().GrigliaAperta());
    EXPECT_FALSE(std::filesystem::exists(g.f.cartella.File("vetrina/carrello.txt")));
}

// A row with an article and no quantity keeps the grid open, as a number
// that may not stand does: the user is told the row and the column, the cart
// stays as it was; with the quantity typed the grid closes.
TEST(CartGrid, ArticleWithoutQuantity)
{
    struct Case {
        const char* name;
        std::function<void(WithGrid&)> action;
        int row;
    };
    const Case cases[] = {
        {"code typed", [](WithGrid& g) { g.TypeText(4, 2, "ABD"); }, 4},
        {"article picked", [](WithGrid& g) { g.PickFromList(2); }, 4},
        {"quantity emptied", [](WithGrid& g) { g.TypeText(2, 4, ""); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithGrid g;
        c.action(g);
        g.w.BtnEsciVetrina->click();
        EXPECT_TRUE(g.cartGrid().GrigliaAperta());
        EXPECT_EQ(g.answers.avvisi, std::vector<QString>{QStringLiteral("Dato non valido a riga %1, colonna  4")
                                                             .arg(c.row, 2)});
        EXPECT_EQ(g.Cart(), kCarrello);
        g.TypeText(c.row, 4, "1");
        g.w.BtnEsciVetrina->click();
        EXPECT_FALSE(g.cartGrid().GrigliaAperta());
    }
}

// One order at a time, the cart is an order whose sending never finished: a
// grid left without a line asks whether that order goes too. "No" keeps the
// grid open and the cart and the order as they were; "Si" discards both,
// and the order never comes back into the cart.
TEST(CartGrid, EmptiedOnAnUnsentOrder)
{
    WithGrid g("P1;Penna;;1;1;;;;22;\r\n");
    g.s.flag.FLG[11] = 'N';
    const std::string ordine = "100;001;RB;150324;0915;P1;Penna;;1;1;;;;22;\r\n";
    g.WriteFileData("vetrina/ordini.txt", ordine);
    g.answers.Reply({'N'});
    g.TypeText(1, 2, "");
    g.w.BtnEsciVetrina->click();
    ASSERT_FALSE(g.answers.domande.empty());
    EXPECT_EQ(g.answers.domande.back(), "Annullare l'ordine non inviato di Rossi ?");
    EXPECT_TRUE(g.cartGrid().GrigliaAperta());
    EXPECT_EQ(g.Cart(), "P1;Penna;;1;1;;;;22;\r\n");
    EXPECT_EQ(Read(g.f.cartella.File("vetrina/ordini.txt")), ordine);

    g.w.BtnEsciVetrina->click();
    EXPECT_FALSE(g.cartGrid().GrigliaAperta());
    EXPECT_FALSE(std::filesystem::exists(g.f.cartella.File("vetrina/carrello.txt")));
    EXPECT_FALSE(std::filesystem::exists(g.f.cartella.File("vetrina/ordini.txt")));
    EXPECT_FALSE(WindowAccess::ordersMenu(*g.f.finestra).OrderToRecover());
}

// The list of every article, by code when the code cell was the last
// entered: a tap puts the article into the first free row with its price and
// VAT; the list stays built for the next search; the back key returns too.
TEST(CartGrid, SearchFromTheGrid)
{
    WithGrid g;
    QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(g.Cell(4, 2), &entra);
    g.w.ImageCercaGrid->clicked();
    EXPECT_TRUE(g.cartGrid().SearchOpen());
    EXPECT_FALSE(g.w.PanelGridZudeze->isVisible());
    EXPECT_TRUE(g.w.ListView1->isVisible());
    const std::vector<QString> testi = {"Abaco", "Abaco grande", "Abbecedario"};
    EXPECT_EQ(g.Texts(), testi);

    g.w.ListView1->clicked(g.listing()->index(1));
    EXPECT_FALSE(g.cartGrid().SearchOpen());
    EXPECT_TRUE(g.w.PanelGridZudeze->isVisible());
    EXPECT_TRUE(g.w.ImageCercaGrid->isVisible());
    EXPECT_EQ(g.ToText(4, 2), "ABC2");
    EXPECT_EQ(g.ToText(4, 3), "Abaco grande");
    EXPECT_EQ(g.ToText(4, 5), "4.00");
    EXPECT_EQ(g.ToText(4, 4), "");
    g.TypeText(4, 4, "1");
    EXPECT_EQ(g.w.EditIVAGrid->text(), "      6.68");  // ABC2's 22% on 4.00 counts

    g.WriteFileData("vetrina/art-x-cod.txt", "");  // a rebuilt list would now be empty
    QCoreApplication::sendEvent(g.Cell(5, 2), &entra);
    g.w.ImageCercaGrid->clicked();
    EXPECT_EQ(g.Texts(), testi);
    g.w.BtnEsci->click();
    EXPECT_FALSE(g.cartGrid().SearchOpen());
    EXPECT_TRUE(g.w.PanelGridZudeze->isVisible());
    EXPECT_EQ(g.ToText(5, 2), "");
}

// The search by name: the search screen, a few letters typed, a tap.
TEST(CartGrid, SearchByName)
{
    WithGrid g;
    g.w.ImageCercaNomeArt->clicked();
    ASSERT_TRUE(g.w.EditCerca->isVisible());
    EXPECT_FALSE(g.w.ImageCercaGrid->isVisible());
    g.w.EditCerca->setText("ABB");
    g.w.EditCerca->textEdited("ABB");
    const std::vector<QString> testi = {"Abbecedario"};
    ASSERT_EQ(g.Texts(), testi);
    g.w.ListView1->clicked(g.listing()->index(0));
    EXPECT_TRUE(g.w.PanelGridZudeze->isVisible());
    EXPECT_FALSE(g.w.EditCerca->isVisible());
    EXPECT_EQ(g.ToText(4, 2), "ABD");
    EXPECT_EQ(g.ToText(4, 5), "5.00");
    EXPECT_FALSE(g.s.RicercaArticoliAttiva);
}

// A code already on another row is not taken a second time, typed or picked:
// the typed cell is emptied (a picked article is not put in), the user is
// told which row has it, and the cursor goes to that row's quantity, brought
// into view, where what is typed counts as in any cell.
TEST(CartGrid, CodeAlreadyInTheGrid)
{
    struct Case {
        const char* name;
        std::function<void(WithGrid&)> action;
        int typedRow;  // 0: the code was picked
        QString notice;
        int rowWithCode;
        QString totalOfNine;  // that row's total once 9 is typed as its quantity
    };
    const Case cases[] = {
        {"typed in a free row", [](WithGrid& g) { g.TypeText(4, 2, "G1 "); }, 4,
         "Articolo gia' presente alla riga 2", 2, "  18.00"},
        {"typed, then another article's code tapped",
         [](WithGrid& g) {
             g.f.finestra->activateWindow();
             QCoreApplication::processEvents();
             g.Cell(4, 2)->setFocus();
             g.Cell(4, 2)->setText("G1");
             g.Cell(1, 2)->setFocus();
         },
         4, "Articolo gia' presente alla riga 2", 2, "  18.00"},
        {"typed over another article", [](WithGrid& g) { g.TypeText(3, 2, " P1"); }, 3,
         "Articolo gia' presente alla riga 1", 1, "  76.95"},
        {"typed far below",
         [](WithGrid& g) {
             for (int i = 0; i < 5; ++i)
                 g.w.BtnGridDN->click();
             g.TypeText(22, 2, "Z9");
         },
         22, "Articolo gia' presente alla riga 3", 3, "   9.00"},
        {"picked from a list",
         [](WithGrid& g) {
             g.TypeText(4, 2, "ABC2");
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
        WithGrid g;
        c.action(g);
        settle();
        EXPECT_EQ(g.ToText(c.typedRow != 0 ? c.typedRow : 5, 2), "");
        EXPECT_EQ(g.answers.avvisi, std::vector<QString>{c.notice});
        QLineEdit* quantity = g.Cell(c.rowWithCode, 4);
        ASSERT_EQ(QApplication::focusWidget(), quantity);
        EXPECT_TRUE(quantity->isVisible());
        quantity->setText("9");
        g.Cell(c.rowWithCode, 3)->setFocus();
        settle();
        EXPECT_EQ(g.ToText(c.rowWithCode, 7), c.totalOfNine);
        g.w.BtnEsciVetrina->click();
        ASSERT_FALSE(g.cartGrid().GrigliaAperta());
        const std::multiset<std::string> codes = CartCodes(g.Cart());
        for (const std::string& code : codes)
            EXPECT_TRUE(code.empty() || codes.count(code) == 1) << code;
    }
}

// A line's second and third discounts stay with it, unseen, and count in its
// total: opening and leaving the grid changes no price. A discount typed anew
// stands alone; a row that moves up takes its discounts along; a new article
// brings only its first discount.
TEST(CartGrid, DiscountsBeyondTheFirst)
{
    const char* const others = "G1;Gel;;2;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n";
    struct Case {
        const char* name;
        const char* cart;
        std::function<void(WithGrid&)> action;
        QString rowTotal;  // of the first row
        std::string saved;
    };
    const Case cases[] = {
        {"opened and left", kCarrello, [](WithGrid&) {}, "  25.65",
         std::string("P1;Penna  blu;;3;10;10;5;;22;\r\n") + others},
        {"discount entered and left as it was", kCarrello, [](WithGrid& g) { g.TypeText(1, 6, "10"); }, "  25.65",
         std::string("P1;Penna  blu;;3;10;10;5;;22;\r\n") + others},
        {"discount typed anew", kCarrello, [](WithGrid& g) { g.TypeText(1, 6, "20"); }, "  24.00",
         std::string("P1;Penna  blu;;3;10;20;;;22;\r\n") + others},
        {"discount emptied", kCarrello, [](WithGrid& g) { g.TypeText(1, 6, ""); }, "  30.00",
         std::string("P1;Penna  blu;;3;10;;;;22;\r\n") + others},
        {"another code typed", kCarrello, [](WithGrid& g) { g.TypeText(1, 2, "ABC2"); }, "  12.00",
         std::string("ABC2;Abaco grande;;3;4.00;;;;22;\r\n") + others},
        {"the row above deleted", "G1;Gel;;2;2.00;;;;4;\r\nP1;Penna;;3;10;10;5;2;22;\r\n",
         [](WithGrid& g) { g.TypeText(1, 2, ""); }, "  25.14", "P1;Penna;;3;10;10;5;2;22;\r\n"},
        {"an article picked into a row without one", ";;;2;;10;5;;;\r\n",
         [](WithGrid& g) {
             g.PickFromList(0);
             g.TypeText(1, 4, "4");
         },
         "  12.00", "ABC1;Abaco;;4;3.00;;;;22;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithGrid g(c.cart);
        c.action(g);
        EXPECT_EQ(g.ToText(1, 7), c.rowTotal);
        g.w.BtnEsciVetrina->click();
        ASSERT_FALSE(g.cartGrid().GrigliaAperta());
        EXPECT_EQ(g.Cart(), c.saved);
        EXPECT_TRUE(g.answers.avvisi.empty());
    }
}

// The total is the taxable and the VAT as printed above it: 6.225 and 1.3695
// show as 6.23 and 1.37, and the total as 7.60.
TEST(CartGrid, TotalOfThePrintedParts)
{
    WithGrid g("R1;Righello;;1;12.45;50;;;22;\r\n");
    EXPECT_EQ(g.ToText(1, 7), "   6.23");
    EXPECT_EQ(g.w.EditImpGrid->text(), "      6.23");
    EXPECT_EQ(g.w.EditIVAGrid->text(), "      1.37");
    EXPECT_EQ(g.w.EditTotGrid->text(), "      7.60");
}

// The window closed with the grid open: the rows are saved as the exit saves
// them, the cell being typed in left first, a list of the grid up or not,
// with no message box; with a number that may not stand the cart stays as
// it was and the log says so.
TEST(CartGrid, ClosingTheWindowSavesTheGrid)
{
    const char* const others = "G1;Gel;;2;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n";
    const char* const invalid = "P1;Penna;;3;10;;;;22;\r\nZ9;Senza iva;;tre;1;;;;;\r\n";
    struct Case {
        const char* name;
        const char* cart;
        std::function<void(WithGrid&)> action;
        std::string saved;
        QString logged;
    };
    const Case cases[] = {
        {"a quantity typed", kCarrello, [](WithGrid& g) { g.TypeText(2, 4, "7"); },
         "P1;Penna  blu;;3;10;10;5;;22;\r\nG1;Gel;;7;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n", ""},
        {"a discount still being typed", kCarrello, [](WithGrid& g) { g.TypeWithoutLeaving(1, 6, "20"); },
         std::string("P1;Penna  blu;;3;10;20;;;22;\r\n") + others, ""},
        {"a code of another row still being typed", kCarrello,
         [](WithGrid& g) { g.TypeWithoutLeaving(4, 2, "G1"); },
         std::string("P1;Penna  blu;;3;10;10;5;;22;\r\n") + others,
         "Cart grid, at the program's end: Articolo gia' presente alla riga 2"},
        {"a list of the grid up",
         kCarrello,
         [](WithGrid& g) {
             g.TypeText(4, 2, "ABD");
             g.TypeText(4, 4, "1");
             g.w.ImageCercaGrid->clicked();
             ASSERT_TRUE(g.w.ListView1->isVisible());
         },
         std::string("P1;Penna  blu;;3;10;10;5;;22;\r\n") + others + "ABD;Abbecedario;;1;5.00;;;;22;\r\n", ""},
        {"a number that may not stand", invalid, [](WithGrid& g) { g.TypeText(1, 4, "5"); }, invalid,
         "Cart grid not saved at the program's end: the cart is left as it was"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WithGrid g(c.cart);
        c.action(g);
        g.f.finestra->close();
        EXPECT_EQ(g.Cart(), c.saved);
        EXPECT_TRUE(g.answers.avvisi.empty());
        const QString log = g.w.Memo1->toPlainText();
        if (c.logged.isEmpty())
            EXPECT_FALSE(log.contains("Cart grid")) << log.toStdString();
        else
            EXPECT_TRUE(log.contains(c.logged)) << log.toStdString();
    }
}

// The program ended by its script's "quit" with a quantity still being
// typed in the grid: the next start finds it in the cart.
TEST(CartGrid, QuittingTheProgramSavesTheGrid)
{
    ScratchDir d;
    const QString folder = FolderWithProfile(d, TestProfile(u"Agente", u"127.0.0.1:1", u"AGENTE1", true));
    std::filesystem::create_directories(d.Path() / "dati/vetrina");
    WriteBytes(d.File("dati/vetrina/sessione-AGENTE1.txt"),
               "001  " + DataSistema_GGMMAA(std::time(nullptr)) + "\r\nFLG[4]=S\r\n");
    WriteBytes(d.File("dati/vetrina/carrello.txt"), kCarrello);
    const ProgramRun e = Execute(folder, QStringLiteral("wait PanelVetrina visible\n"
                                                       "click ImageCarrelloVetrina\n"
                                                       "wait PanelGridZudeze visible\n"
                                                       "type EditGridZudeze304 7\n"
                                                       "quit\n"));
    EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(ReadBytes(d.File("dati/vetrina/carrello.txt")),
              "P1;Penna  blu;;3;10;10;5;;22;\r\nG1;Gel;;7;2.00;;;;4;\r\nZ9;Senza iva;;1;1;;;;;\r\n");
}


// The columns keep their widths, and every digit of a number shows in them:
// the cell's letters get narrower, then smaller, until the whole number fits,
// in the cell the cursor is in as in the others; so do the headings. A code
// too long for its cell even so shows its end, as written and once left. At
// the window's scale: see the next test.
TEST(CartGrid, NumbersShowWhole)
{
    WithGrid g("BL000123456789;Blocco;;1250;1.65;12.5;;;22;\r\nG7;Gel;;3;1234.50;;;;4;\r\n");
    EXPECT_EQ(g.f.finestra->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    struct Case {
        int row;  // 0: the heading
        int column;
        QString text;
        bool current;  // the cursor is in the cell
    };
    const Case cases[] = {
        {1, 4, "1250", false},    {1, 5, "1.65", false},    {1, 6, "12.5", false},  {1, 7, "1804.69", false},
        {2, 5, "1234.50", false}, {2, 7, "3703.50", false}, {0, 4, "Qt.", false},   {0, 5, "Prezzo", false},
        {0, 6, "%Sc", false},     {1, 4, "1250", true},     {2, 5, "1234.50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1,%2 %3").arg(c.row).arg(c.column).arg(c.text).toStdString());
        QLineEdit* e = g.Cell(c.row, c.column);
        if (c.current) {
            g.TypeWithoutLeaving(c.row, c.column, c.text);
            e->setFocus();
        }
        ASSERT_EQ(e->text().trimmed(), c.text);
        EXPECT_LE(QFontMetricsF(e->font(), e).horizontalAdvance(e->text()), TextRoom(e));
    }
    QLineEdit* code = g.Cell(1, 2);
    ASSERT_GT(QFontMetricsF(code->font(), code).horizontalAdvance(code->text()), TextRoom(code));
    EXPECT_EQ(code->cursorPosition(), code->text().size());  // the line edit keeps it in sight
    QFocusEvent entra(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(code, &entra);
    code->setCursorPosition(0);
    QFocusEvent esce(QEvent::FocusOut, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(code, &esce);
    EXPECT_EQ(code->cursorPosition(), code->text().size());
}

// The same at the display scales of a profile, which enlarge the whole
// window: the test runs again in a process started at each scale.
TEST(CartGrid, NumbersShowWholeAtTheDisplayScale)
{
    for (const char* scala : {"1.5", "2"})
        RunAtScale("CartGrid.NumbersShowWhole", scala);
}
