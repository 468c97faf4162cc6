// The showcase's article lists on the real window: brand then category down
// to the articles and back a level at a time, the search as the user types,
// the cart list with its totals, and what a list does without a customer or
// without its working file.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include "catalogue/session.h"
#include "support/message_answers.h"
#include "support/png_bytes.h"
#include "support/showcase_agent.h"

namespace fs = std::filesystem;

// Brand, then category: the articles of the pair with the customer's prices
// and their rows in tmpgrid.txt; back to the categories, another category,
// back twice to the showcase.
TEST(ArticleList, BrandCategoryAndBack)
{
    Agent a;
    a.WriteFileData("pict/arkb/arti01/app/P2.png", Png(Qt::red));
    a.PendingTouches({1, 0});  // the first item is the search by code
    a.browse().LabelCercaCat1Click();
    EXPECT_EQ(a.s.LivelloNavigazione, 3);
    EXPECT_EQ(a.s.MarchioScelto, "10");
    EXPECT_TRUE(a.w.ListView1->isVisible());
    EXPECT_FALSE(a.w.PanelVetrina->isVisible());
    EXPECT_EQ(a.w.LabelLabelTitolo->text(), "Cerca articolo");
    EXPECT_EQ(a.Texts(), (std::vector<QString>{"Penna  blu", "Penna  rossa"}));
    EXPECT_EQ(a.Details(), (std::vector<QString>{"P1 1.20 Sc% 5", "P2 1.30"}));
    EXPECT_EQ(a.Tmpgrid(), "P1;1.20;5;;;Penna;  blu;;;\r\nP2;1.30;0;;;Penna;  rossa;;;\r\n");
    // Each item shows its article's picture, where there is one.
    EXPECT_TRUE(a.listing()->thumbnail(0).isNull());
    EXPECT_FALSE(a.listing()->thumbnail(1).isNull());

    // The first tap on an article only selects it.
    a.TapList(1);
    EXPECT_EQ(a.s.UltimoIndiceToccato, 1);
    EXPECT_TRUE(a.w.ListView1->isVisible());

    a.w.BtnEsci->click();
    EXPECT_EQ(a.s.LivelloNavigazione, 2);
    EXPECT_EQ(a.w.LabelCerca->text(), "Penne: Ricerca per categoria");
    EXPECT_EQ(a.Texts(), (std::vector<QString>{"Sfere (1)", "Gel (2)"}));
    EXPECT_TRUE(a.w.ListView1->isVisible());

    a.TapList(1);
    EXPECT_EQ(a.s.LivelloNavigazione, 3);
    EXPECT_EQ(a.Texts(), (std::vector<QString>{"Gel"}));
    EXPECT_EQ(a.Tmpgrid(), "G1;2.00;;;;Gel;;;;\r\n");

    a.w.BtnEsci->click();
    a.w.BtnEsci->click();
    EXPECT_EQ(a.s.LivelloNavigazione, 0);
    EXPECT_EQ(a.s.ModoElenco, 0);
    EXPECT_EQ(a.s.MarchioScelto, "");
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());
    EXPECT_FALSE(a.w.ListView1->isVisible());
}

// A row of the table chosen at the second level lists that category's
// articles too.
TEST(ArticleList, ChoiceFromTheTable)
{
    Agent a;
    a.PendingTouches({1, 1});
    a.browse().LabelCercaCat1Click();
    ASSERT_EQ(a.Texts(), (std::vector<QString>{"Gel"}));
    a.w.BtnEsci->click();
    ASSERT_EQ(a.s.LivelloNavigazione, 2);
    a.w.StringGrid1->setColumnCount(2);
    a.w.StringGrid1->setRowCount(1);
    a.w.StringGrid1->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
    a.w.StringGrid1->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Sfere")));
    a.TapTable(0);
    EXPECT_EQ(a.s.LivelloNavigazione, 3);
    EXPECT_EQ(a.Texts(), (std::vector<QString>{"Penna  blu", "Penna  rossa"}));
}

// The search entry puts up the search screen; a key press searches once the
// field holds three characters, and every row goes to tmpgrid.txt. Escape
// goes back to the showcase.
TEST(ArticleList, SearchWhileTyping)
{
    Agent a;
    a.PendingTouches({0});
    a.browse().LabelCercaCat1Click();
    ASSERT_TRUE(a.s.RicercaArticoliAttiva);
    EXPECT_EQ(a.s.TipoRicerca, 1);
    EXPECT_TRUE(a.w.EditCerca->isVisible());
    EXPECT_FALSE(a.w.EditCerca->isReadOnly());
    EXPECT_EQ(a.w.LabelCerca->text(), "Cerca:");

    a.PressKey(Qt::Key_A, "a");
    a.PressKey(Qt::Key_B, "b");
    EXPECT_EQ(a.listing()->size(), 0);
    a.PressKey(Qt::Key_C, "c");
    EXPECT_EQ(a.Texts(), (std::vector<QString>{"Abaco", "Abaco grande"}));
    EXPECT_EQ(a.Details(), (std::vector<QString>{"ABC1 3.00", "ABC2 4.00"}));
    EXPECT_EQ(a.Tmpgrid(), "ABC1;3.00;;;;Abaco;;;;\r\nABC2;4.00;;;;Abaco grande;;;;\r\n");
    a.PressKey(Qt::Key_2, "2");
    EXPECT_EQ(a.Texts(), (std::vector<QString>{"Abaco grande"}));
    // Back below three characters: no list of the longer text is left.
    a.PressKey(Qt::Key_Backspace, QString());
    a.PressKey(Qt::Key_Backspace, QString());
    EXPECT_EQ(a.w.EditCerca->text(), "ab");
    EXPECT_EQ(a.listing()->size(), 0);
    EXPECT_FALSE(a.EmptyNotice()->isVisible());
    // A search that finds nothing says so in the list's place, without a box.
    MessageAnswers answers(a.w);
    a.PressKey(Qt::Key_X, "x");
    EXPECT_EQ(a.listing()->size(), 0);
    EXPECT_TRUE(a.EmptyNotice()->isVisible());
    EXPECT_EQ(a.EmptyNotice()->text(), "Nessun risultato");
    EXPECT_TRUE(answers.avvisi.empty());
    a.PressKey(Qt::Key_Backspace, QString());
    EXPECT_FALSE(a.EmptyNotice()->isVisible());
    // Blanks do not count towards the three characters, but the key keeps
    // them: no code begins with a blank.
    a.w.EditCerca->clear();
    a.PressKey(Qt::Key_Space, " ");
    a.PressKey(Qt::Key_A, "a");
    a.PressKey(Qt::Key_B, "b");
    EXPECT_FALSE(a.EmptyNotice()->isVisible());
    a.PressKey(Qt::Key_C, "c");
    EXPECT_EQ(a.listing()->size(), 0);
    EXPECT_TRUE(a.EmptyNotice()->isVisible());

    a.PressKey(Qt::Key_Escape, QString());
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());
    EXPECT_FALSE(a.s.RicercaArticoliAttiva);
    EXPECT_EQ(a.s.ModoElenco, 0);
}

// The cart list: a reopened order's heading, the lines with their quantities
// and discounts, the total rows, which are no choice; back to the showcase.
// A number that is none gives the format message instead of the totals.
TEST(ArticleList, CartWithTotals)
{
    Agent a;
    a.WriteFileData("pict/arkb/arti01/app/G1.png", Png(Qt::red));
    a.WriteFileData("pict/arkb/arti01/app/Tot.png", Png(Qt::red));
    a.WriteFileData("vetrina/carrello.txt", "P1;Penna;  blu;2;100;10;5;5;22;\r\nG1;Gel;;3;1,50;;;;4;\r\n");
    a.WriteFileData("vetrina/ordine-corrente.txt", "130126 1015\r\n");
    ASSERT_TRUE(a.lists().ElencoArticoli(2, "", ""));
    EXPECT_EQ(a.w.LabelLabelTitolo->text(), "Carrello");
    EXPECT_EQ(a.s.LivelloNavigazione, 99);
    EXPECT_TRUE(a.s.ElencoCarrelloAperto);
    EXPECT_EQ(a.Texts(), (std::vector<QString>{"Ordine Rossi 130126 1015", "Penna  blu", "Gel",
                                               "IMPONIBILE=166.95", "TOT IVATO= 203.68",
                                               "( Imponibile lordo=204.50 )"}));
    EXPECT_EQ(a.Details()[1], "P1 2 PZ 100 Sc% 10+5+5");
    EXPECT_EQ(a.Details()[3], "Tot 5 Pz Sconti=37.55");
    // The article lines have their pictures; the heading and the totals none.
    EXPECT_FALSE(a.listing()->thumbnail(2).isNull());
    EXPECT_TRUE(a.listing()->thumbnail(3).isNull());
    EXPECT_EQ(a.Tmpgrid(), "P1;100;10;5;5;Penna;  blu;22;;\r\nG1;1,50;;;;Gel;;4;;\r\n");
    for (int riga : {0, 3, 4, 5}) {
        a.TapList(riga);
        EXPECT_TRUE(a.w.ListView1->isVisible()) << riga;
    }
    a.w.BtnEsci->click();
    EXPECT_EQ(a.s.LivelloNavigazione, 0);
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());

    a.WriteFileData("vetrina/carrello.txt", "P1;Penna;;2;1,0,0;;;;22;\r\n");
    MessageAnswers answers(a.w);
    ASSERT_TRUE(a.lists().ElencoArticoli(2, "", ""));
    EXPECT_EQ(answers.avvisi,
              (std::vector<QString>{"Attenzione: Errore nel formato di un campo numerico inserito"}));
    EXPECT_EQ(a.Texts(), (std::vector<QString>{"Ordine Rossi 130126 1015", "Penna"}));
}

// Without a customer nothing is listed and tmpgrid.txt stays as it was.
TEST(ArticleList, WithoutCustomer)
{
    Agent a;
    a.WriteFileData("vetrina/tmpgrid.txt", "X;1;;;;x;;;;\r\n");
    a.s.Customer.Clear();
    MessageAnswers answers(a.w);
    EXPECT_FALSE(a.lists().ElencoArticoli(1, "10", "1"));
    EXPECT_EQ(a.Tmpgrid(), "X;1;;;;x;;;;\r\n");
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());
    EXPECT_EQ(answers.avvisi, (std::vector<QString>{"SELEZIONARE PRIMA UN CLIENTE"}));
}

// Where tmpgrid.txt cannot be written (a folder stands in its place, which
// refuses even root) every list still shows its articles and says once why,
// however many keys the search takes; an article chosen from it opens with
// the list's price and discounts.
TEST(ArticleList, WithoutItsWorkFile)
{
    struct Case {
        const char* nome;
        std::function<void(Agent&)> apri;
        std::vector<QString> testi;
        int tocchi;  // on the first item, up to its detail
        std::vector<QString> prezzo;  // the detail's price and its three discounts
    };
    const Case casi[] = {
        {"brand and category",
         [](Agent& a) {
             a.PendingTouches({1, 0});
             a.browse().LabelCercaCat1Click();
         },
         {"Penna  blu", "Penna  rossa"}, 2, {"1.20", "5", "", ""}},
        {"search while typing",
         [](Agent& a) {
             a.PendingTouches({0});
             a.browse().LabelCercaCat1Click();
             for (const char* tasto : {"a", "b", "c", "2"})
                 a.PressKey(Qt::Key_A, QString::fromLatin1(tasto));
             a.PressKey(Qt::Key_Backspace, QString());
             a.PressKey(Qt::Key_1, QStringLiteral("1"));
         },
         {"Abaco"}, 1, {"3.00", "", "", ""}},
        {"cart",
         [](Agent& a) {
             a.WriteFileData("vetrina/carrello.txt", "P1;Penna;  blu;2;100;10;5;5;22;\r\nG1;Gel;;3;1,50;;;;4;\r\n");
             a.lists().ElencoArticoli(2, "", "");
         },
         {"Penna  blu", "Gel", "IMPONIBILE=166.95", "TOT IVATO= 203.68", "( Imponibile lordo=204.50 )"}, 1,
         {"100", "10", "5", "5"}},
    };
    for (const Case& caso : casi) {
        SCOPED_TRACE(caso.nome);
        Agent a;
        std::filesystem::create_directories(a.f.cartella.File("vetrina/tmpgrid.txt"));
        MessageAnswers answers(a.w);
        caso.apri(a);
        EXPECT_EQ(a.Texts(), caso.testi);
        for (int i = 0; i < caso.tocchi; ++i)
            a.TapList(0);
        ASSERT_TRUE(a.w.PanelDettaglio->isVisible());
        std::vector<QString> prezzo;
        for (std::size_t campo = 3; campo <= 6; ++campo)
            prezzo.push_back(a.w.EditDettaglio[campo]->text());
        EXPECT_EQ(prezzo, caso.prezzo);
        EXPECT_EQ(answers.avvisi, (std::vector<QString>{
                                      "ATTENZIONE: impossibile scrivere nella cartella dei dati (disco pieno o in "
                                      "sola lettura)."}));
    }
}

// "Logout" over a showcase list, confirmed, closes the lists: there is no
// host session to end.
TEST(ArticleList, LogoutClosesTheLists)
{
    Agent a;
    a.PendingTouches({1, 0});
    a.browse().LabelCercaCat1Click();
    ASSERT_EQ(a.s.LivelloNavigazione, 3);
    MessageAnswers answers(a.w, {'S'});
    a.w.BtnLogout->click();
    EXPECT_EQ(answers.domande, (std::vector<QString>{"Conferma chiusura incondizionata della sessione ?"}));
    EXPECT_EQ(a.s.LivelloNavigazione, 0);
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());
    EXPECT_FALSE(a.f.stato.host.RichiestaLogout);
}

// Over a list, the back key first puts an enlarged picture back, and does
// nothing else.
TEST(ArticleList, BackRestoresTheEnlargedPictureFirst)
{
    Agent a;
    a.PendingTouches({1, 0});
    a.browse().LabelCercaCat1Click();
    ASSERT_EQ(a.s.LivelloNavigazione, 3);
    HostPictures& hostPictures = WindowAccess::hostPictures(*a.f.finestra);
    a.w.PanelDettaglio->show();
    a.w.Imagedettaglio->setGeometry(10, 10, 40, 40);
    a.w.Imagedettaglio->show();
    hostPictures.Enlarge(a.w.Imagedettaglio, QRect(0, 0, 320, 490));
    ASSERT_TRUE(hostPictures.ImmagineIngrandita());
    a.w.BtnEsci->click();
    EXPECT_FALSE(hostPictures.ImmagineIngrandita());
    EXPECT_EQ(a.w.Imagedettaglio->geometry(), QRect(10, 10, 40, 40));
    EXPECT_EQ(a.s.LivelloNavigazione, 3);
    EXPECT_TRUE(a.w.PanelDettaglio->isVisible());
}
