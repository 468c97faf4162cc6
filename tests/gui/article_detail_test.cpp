// The article detail on the real window: opened from an article list and
// from the cart list, filled from the list's row and the cart, confirmed into
// the cart, with notes and colours, removed, and refused when a value is
// not one the cart can take.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <map>
#include <gtest/gtest.h>

#include "support/message_answers.h"
#include "support/showcase_agent.h"
#include "ui/orders/article_detail.h"
#include "ui/orders/article_colours.h"
#include "ui/orders/order_widgets.h"

namespace {

// The agent's articles of brand 10, category 1 (P1 and P2), with P1 sold in
// two colours.
struct WithDetail : Agent {
    WithDetail()
    {
        WriteFileData("vetrina/codalt.txt", "P1;P1.01;BLU;\r\nP1;P1.02;ROSSO;\r\n");
        PendingTouches({1, 0});
        browse().LabelCercaCat1Click();
    }
    // Two taps on the list's item: its detail opens.
    void Open(int riga)
    {
        TapList(riga);
        TapList(riga);
    }
    QString Field(int n) { return w.EditDettaglio[static_cast<std::size_t>(n - 1)]->text(); }
    void WriteFileData(const std::string& nome, const std::string& byte) { Agent::WriteFileData(nome, byte); }
    std::string File(const char* nome) { return Read(f.cartella.File(std::string("vetrina/") + nome)); }
    ArticleDetail& articleDetail() { return WindowAccess::articleDetail(*f.finestra); }
    ArticleColours& articleColours() { return WindowAccess::articleColours(*f.finestra); }
    HostListModel* colourList() { return hostListModel(w.ListViewCodAlt); }
};

}  // namespace

// An article without colours, not in the cart: the list's price and
// discounts, quantity 1, the amounts worked out; confirming puts its line in
// the cart and brings the list back.
TEST(ArticleDetail, FromAListAndConfirm)
{
    WithDetail a;
    MessageAnswers answers(a.w);
    a.Open(1);  // P2
    ASSERT_TRUE(a.w.PanelDettaglio->isVisible());
    EXPECT_EQ(a.Field(1), "P2");
    EXPECT_EQ(a.Field(2), "Penna");
    EXPECT_EQ(a.Field(12), "  rossa");
    EXPECT_EQ(a.Field(3), "1");
    EXPECT_EQ(a.Field(4), "1.30");
    EXPECT_EQ(a.Field(5), "0");
    EXPECT_EQ(a.Field(8), "     1.30");
    EXPECT_EQ(a.Field(11), "     1.59");
    EXPECT_TRUE(a.w.ButtonDettaglio[1]->isHidden());  // " Togli ": only from the cart list
    EXPECT_TRUE(a.w.ButtonDettaglio[0]->isHidden());  // no colours

    a.w.EditDettaglio[2]->setText(QStringLiteral("3"));
    a.w.EditDettaglio[4]->setText(QStringLiteral("10"));
    a.w.ButtonDettaglio[2]->click();
    EXPECT_EQ(a.Field(10), "     3.51");
    a.w.BtnConfermaDettaglio->click();
    EXPECT_EQ(a.File("carrello.txt"), "P2;Penna;  rossa;3;1.30;10;;;\r\n");
    EXPECT_EQ(answers.avvisi.back(), "Art.P2 in carrello, qta=3 \"Penna\" \"  rossa\"");
    EXPECT_FALSE(a.w.PanelDettaglio->isVisible());
    EXPECT_TRUE(a.w.ListView1->isVisible());

    // Opened again from the list: the cart's quantity, with a warning.
    a.Open(1);
    EXPECT_EQ(answers.avvisi.back(), "ATTENZIONE, articolo gia' in carrello, quantita'=3");
    EXPECT_EQ(a.Field(3), "3");
    // The back key closes the detail: the list is there again.
    a.w.BtnEsci->click();
    EXPECT_FALSE(a.w.PanelDettaglio->isVisible());
    EXPECT_TRUE(a.w.ListView1->isVisible());
    EXPECT_EQ(a.s.LivelloNavigazione, 3);
}

// A quantity left empty, or values the cart cannot take, change nothing.
TEST(ArticleDetail, RefusedValues)
{
    WithDetail a;
    MessageAnswers answers(a.w);
    a.Open(1);
    const struct {
        int campo;
        const char* testo;
        const char* messaggio;
    } casi[] = {{3, "", "Imputare quantita' ordinata"},
                {3, "abc", "Valore non ammesso per quantita': \"abc\""},
                {3, "1,2,3", "Valore non ammesso per quantita': \"1,2,3\""},
                {3, "-2", "Valore non ammesso per quantita': \"-2\""},
                {3, "0", "Valore non ammesso per quantita': \"0\""},
                {3, "12345678901234567890", "Valore non ammesso per quantita': \"12345678901234567890\""},
                {4, "1 0", "Valore non ammesso per prezzo: \"1 0\""},
                {5, "150", "Valore non ammesso per sconto: \"150\""}};
    for (const auto& c : casi) {
        a.w.EditDettaglio[2]->setText(QStringLiteral("2"));
        a.w.EditDettaglio[3]->setText(QStringLiteral("1.30"));
        a.w.EditDettaglio[4]->setText(QString());
        a.w.EditDettaglio[static_cast<std::size_t>(c.campo - 1)]->setText(QString::fromUtf8(c.testo));
        a.w.BtnConfermaDettaglio->click();
        EXPECT_EQ(answers.avvisi.back(), QString::fromUtf8(c.messaggio)) << c.testo;
        EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/carrello.txt"))) << c.testo;
        EXPECT_TRUE(a.w.PanelDettaglio->isVisible());
    }
    // A cart that cannot be written says so, naming the file (the notes'
    // file in words of its own), and stays as it was.
    a.WriteFileData("vetrina/carrello.txt", "P1;Penna;;1;1;;;;\r\n");
    const struct {
        const char* file;
        const char* messaggio;
    } scritture[] = {{"carrello.txt", "Errore di scrittura carrello.txt"},
                     {"carrello3.txt", "Errore su Rewrite file carrello3.txt"}};
    for (const auto& c : scritture) {
        const std::string occupato = a.f.cartella.File(std::string("vetrina/") + c.file + ".staged");
        std::filesystem::create_directories(occupato + "/occupato");
        a.w.EditDettaglio[2]->setText(QStringLiteral("2"));
        a.w.EditDettaglio[4]->setText(QString());
        a.w.MemoNote->setPlainText(QStringLiteral("una nota"));
        a.w.BtnConfermaDettaglio->click();
        EXPECT_EQ(answers.avvisi.back(), c.messaggio);
        EXPECT_EQ(a.File("carrello.txt"), "P1;Penna;;1;1;;;;\r\n");
        EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/carrello3.txt")));
        EXPECT_TRUE(a.w.PanelDettaglio->isVisible());
        std::filesystem::remove_all(occupato);
    }
}

// The notes editor takes the panel's place; the back key brings the panel
// back; the notes are stored with the confirmation, in pieces of 30.
TEST(ArticleDetail, Note)
{
    WithDetail a;
    MessageAnswers answers(a.w);
    a.Open(1);
    a.w.BtnNote->click();
    EXPECT_TRUE(a.w.MemoNote->isVisible());
    EXPECT_FALSE(a.w.PanelDettaglio->isVisible());
    a.w.MemoNote->setPlainText(QStringLiteral("consegnare entro venerdi mattina presto\nfattura"));
    a.w.BtnEsci->click();
    EXPECT_FALSE(a.w.MemoNote->isVisible());
    EXPECT_TRUE(a.w.PanelDettaglio->isVisible());
    EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/carrello3.txt")));
    a.w.BtnConfermaDettaglio->click();
    EXPECT_EQ(a.File("carrello3.txt"), "P2;consegnare entro venerdi matti;\r\nP2;na presto;\r\nP2;fattura;\r\n");
    a.Open(1);
    EXPECT_EQ(a.w.MemoNote->toPlainText(), "consegnare entro venerdi matti\nna presto\nfattura");
}

// Which screen is on top follows the detail and the screens over it, and
// the back key closes them one at a time, down to the lists and the showcase;
// Escape pressed on the screen on top does the same, and nothing over the
// showcase itself.
TEST(ArticleDetail, LayersCloseOneAtATime)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "back key");
        WithDetail a;
        MessageAnswers answers(a.w);
        const auto strato = [&a] { return a.f.finestra->TopLayerName().toStdString(); };
        // The back key, or Escape on a widget of the screen on top.
        const auto back = [&a, escape](QWidget* sullo) {
            if (!escape) {
                a.w.BtnEsci->click();
                return;
            }
            QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(sullo, &tasto);
        };
        EXPECT_EQ(strato(), "list");
        a.Open(0);  // P1, in colours
        EXPECT_EQ(strato(), "detail");
        a.w.BtnNote->click();
        EXPECT_EQ(strato(), "notes");
        struct LayerStep {
            std::function<void()> azione;
            const char* strato;
            QWidget* visibile;
        };
        const LayerStep passi[] = {
            {[&] { back(a.w.MemoNote); }, "detail", a.w.PanelDettaglio},
            {[&a] { a.w.ButtonDettaglio[0]->click(); }, "colours", a.w.ListViewCodAlt},
            {[&a] { a.w.BtnNuovoCodAlt->click(); }, "colour-quantity", a.w.PanelQtaColore},
            {[&] { back(a.w.PanelQtaColore); }, "colours", a.w.ListViewCodAlt},
            {[&] { back(a.w.ListViewCodAlt); }, "detail", a.w.PanelDettaglio},
            {[&] { back(a.w.EditDettaglio[0]); }, "list", a.w.ListView1},  // the articles
            {[&] { back(a.w.ListView1); }, "list", a.w.ListView1},          // the brand's categories
            {[&] { back(a.w.ListView1); }, "base", a.w.PanelVetrina},
        };
        for (const LayerStep& p : passi) {
            p.azione();
            EXPECT_EQ(strato(), p.strato);
            EXPECT_TRUE(p.visibile->isVisible()) << p.strato;
        }
    }
    // Over the showcase itself Escape leaves everything as it is.
    WithDetail a;
    a.w.BtnEsci->click();
    a.w.BtnEsci->click();
    ASSERT_EQ(a.f.finestra->TopLayerName(), "base");
    QKeyEvent tasto(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(a.w.PanelVetrina, &tasto);
    EXPECT_EQ(a.f.finestra->TopLayerName(), "base");
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());
    EXPECT_TRUE(a.f.finestra->isVisible());
}

// An article in colours: its colours without quantities and an empty,
// read-only quantity; taps add, "Togli" takes away, "Metti" types a quantity
// (rounded; a wrong one is refused), "Nuovo" adds a colour; back on the
// detail the quantity is the sum, and the confirmation stores the colours.
TEST(ArticleDetail, Colours)
{
    WithDetail a;
    MessageAnswers answers(a.w);
    a.Open(0);  // P1
    EXPECT_EQ(a.Field(3), "");
    EXPECT_TRUE(a.w.EditDettaglio[2]->isReadOnly());
    ASSERT_TRUE(a.w.ButtonDettaglio[0]->isVisible());
    a.w.ButtonDettaglio[0]->click();
    EXPECT_TRUE(a.w.ListViewCodAlt->isVisible());
    EXPECT_FALSE(a.w.PanelDettaglio->isVisible());
    ASSERT_EQ(a.colourList()->size(), 2);
    for (int i = 0; i < 3; ++i)
        a.articleColours().ListViewCodAltItemClick(0);
    a.w.ListViewCodAlt->setCurrentIndex(a.colourList()->index(0));
    a.w.BtnTogliCodAlt->click();
    EXPECT_EQ(a.colourList()->item(0).detail, "   2");

    a.w.ListViewCodAlt->setCurrentIndex(a.colourList()->index(1));
    a.w.BtnMettiCodalt->click();
    ASSERT_TRUE(a.w.PanelQtaColore->isVisible());
    EXPECT_EQ(a.w.LabelQtaColore->text(), "Quantita' per colore \" ROSSO \":");
    a.w.EditQtaColore->setText(QStringLiteral("x"));
    a.w.BtnEsci->click();
    EXPECT_EQ(answers.avvisi.back(), "Quantita' non valida: \"x\"");
    EXPECT_EQ(a.colourList()->item(1).detail, "");
    a.w.BtnMettiCodalt->click();
    a.w.EditQtaColore->setText(QStringLiteral("2,5"));
    a.w.BtnEsci->click();
    EXPECT_EQ(a.colourList()->item(1).detail, "   3");
    EXPECT_TRUE(a.w.ListViewCodAlt->isVisible());

    a.w.BtnNuovoCodAlt->click();
    a.w.EditQtaColore->setText(QStringLiteral("VERDE"));
    a.w.BtnEsci->click();
    ASSERT_EQ(a.colourList()->size(), 3);
    EXPECT_EQ(a.colourList()->item(2).text, "*NEW* VERDE");
    a.articleColours().ListViewCodAltItemClick(2);

    a.w.BtnEsci->click();
    EXPECT_TRUE(a.w.PanelDettaglio->isVisible());
    EXPECT_EQ(a.Field(3), "6");
    a.w.BtnConfermaDettaglio->click();
    EXPECT_EQ(a.File("carrello.txt"), "P1;Penna;  blu;6;1.20;5;;;\r\n");
    EXPECT_EQ(a.File("carrello2.txt"), "P1;BLU;2\r\nP1;ROSSO;3\r\nP1;*NEW* VERDE;1\r\n");

    // Opened from the cart list: the cart's quantities, the hand-added colour
    // after the table's, and " Togli ".
    a.browse().CloseLists();
    ASSERT_TRUE(a.lists().ElencoArticoli(2, "", ""));
    a.TapList(0);
    ASSERT_TRUE(a.w.PanelDettaglio->isVisible());
    EXPECT_TRUE(a.w.ButtonDettaglio[1]->isVisible());
    ASSERT_EQ(a.colourList()->size(), 3);
    EXPECT_EQ(a.colourList()->item(1).detail, "   3");
    EXPECT_EQ(a.colourList()->item(2).text, "*NEW* VERDE");
}

// " Togli " from the cart list, confirmed, removes the article's line, colours
// and notes, and goes back to the showcase; the last article leaves no cart.
TEST(ArticleDetail, RemoveFromCart)
{
    WithDetail a;
    a.WriteFileData("vetrina/carrello.txt", "P1;Penna;;2;1.20;;;;\r\n");
    a.WriteFileData("vetrina/carrello2.txt", "P1;BLU;2\r\n");
    a.WriteFileData("vetrina/carrello3.txt", "P1;nota;\r\n");
    a.browse().CloseLists();
    ASSERT_TRUE(a.lists().ElencoArticoli(2, "", ""));
    a.TapList(0);
    {
        MessageAnswers answers(a.w, {'N'});
        a.w.ButtonDettaglio[1]->click();
        EXPECT_EQ(answers.domande, (std::vector<QString>{"Conferma togliere art.P1 da carrello "}));
        EXPECT_TRUE(a.w.PanelDettaglio->isVisible());
    }
    MessageAnswers answers(a.w, {'S'});
    a.w.ButtonDettaglio[1]->click();
    EXPECT_EQ(answers.avvisi, (std::vector<QString>{"Articolo eliminato come richiesto"}));
    for (const char* f : {"carrello.txt", "carrello2.txt", "carrello3.txt"})
        EXPECT_FALSE(FileExists(a.f.cartella.File(std::string("vetrina/") + f))) << f;
    EXPECT_TRUE(a.w.PanelVetrina->isVisible());
    EXPECT_EQ(a.s.ModoElenco, 0);
}

namespace {

// The data folder's "vetrina/" moved onto a small file system of its own,
// then filled to the last byte; unmounted at the end. Needs the right to
// mount (the tests run as root).
class FullShowcase {
public:
    explicit FullShowcase(const std::string& cartella) : cartella_(cartella)
    {
        std::map<std::string, std::string> file;
        for (const auto& e : std::filesystem::directory_iterator(cartella))
            if (e.is_regular_file())
                file[e.path().filename().string()] = Read(e.path().string());
        montata_ = std::system(("mount -t tmpfs -o size=256k tmpfs '" + cartella + "' 2>/dev/null").c_str()) == 0;
        if (!montata_)
            return;
        for (const auto& [nome, byte] : file)
            WriteBytes(cartella + "/" + nome, byte);
        std::FILE* riempi = std::fopen((cartella + "/riempimento").c_str(), "wb");
        const std::string blocco(4096, 'x');
        while (riempi && std::fwrite(blocco.data(), 1, blocco.size(), riempi) == blocco.size() &&
               std::fflush(riempi) == 0) {
        }
        const std::string byte(1, 'x');
        while (riempi && std::fwrite(byte.data(), 1, 1, riempi) == 1 && std::fflush(riempi) == 0) {
        }
        if (riempi)
            std::fclose(riempi);
    }
    ~FullShowcase()
    {
        if (montata_)
            std::system(("umount -l '" + cartella_ + "'").c_str());
    }
    bool Mounted() const { return montata_; }

private:
    std::string cartella_;
    bool montata_ = false;
};

}  // namespace

// A full disk: the cart's write fails, says so, and the cart stays whole.
TEST(ArticleDetail, DiskFull)
{
    WithDetail a;
    a.WriteFileData("vetrina/carrello.txt", "P1;Penna;;1;1;;;;\r\n");
    MessageAnswers answers(a.w);
    a.Open(1);
    FullShowcase piena(a.f.cartella.File("vetrina"));
    if (!piena.Mounted())
        GTEST_SKIP() << "a small file system cannot be mounted here (the tests run as root)";
    a.w.EditDettaglio[2]->setText(QStringLiteral("4"));
    a.w.BtnConfermaDettaglio->click();
    EXPECT_EQ(answers.avvisi.back(), "Errore di scrittura carrello.txt");
    EXPECT_EQ(a.File("carrello.txt"), "P1;Penna;;1;1;;;;\r\n");
    EXPECT_FALSE(FileExists(a.f.cartella.File("vetrina/carrello.txt.tmp")));
    EXPECT_TRUE(a.w.PanelDettaglio->isVisible());
}

// From the search list: one tap opens the detail over the search line; the
// confirmation brings the list back with its search line.
TEST(ArticleDetail, FromTheSearch)
{
    Agent a;
    MessageAnswers answers(a.w);
    a.PendingTouches({0});
    a.browse().LabelCercaCat1Click();
    for (const char* c : {"a", "b", "c"})
        a.PressKey(0, QString::fromLatin1(c));
    ASSERT_EQ(a.Texts().size(), 2u);
    a.TapList(1);
    ASSERT_TRUE(a.w.PanelDettaglio->isVisible());
    EXPECT_FALSE(a.w.EditCerca->isVisible());
    EXPECT_EQ(a.w.EditDettaglio[0]->text(), "ABC2");
    EXPECT_EQ(a.w.EditDettaglio[3]->text(), "4.00");
    a.w.BtnConfermaDettaglio->click();
    EXPECT_EQ(Read(a.f.cartella.File("vetrina/carrello.txt")), "ABC2;Abaco grande;;1;4.00;;;;\r\n");
    EXPECT_TRUE(a.w.ListView1->isVisible());
    EXPECT_TRUE(a.w.EditCerca->isVisible());
}

// A description longer than the detail's field holds is cut there, and the
// log says so.
TEST(ArticleDetail, OverlongDescriptionCutAndReported)
{
    Agent a;
    a.WriteFileData("vetrina/art-x-cat1.txt", "10;1;P1;" + std::string(40000, 'x') + ";  blu;1.20;5;;;;;;;22;9;\r\n");
    a.PendingTouches({1, 0});
    a.browse().LabelCercaCat1Click();
    MessageAnswers answers(a.w);
    a.TapList(0);
    a.TapList(0);
    ASSERT_TRUE(a.w.PanelDettaglio->isVisible());
    EXPECT_EQ(a.w.EditDettaglio[1]->text(), QString(32767, u'x'));
    EXPECT_TRUE(a.w.Memo1->toPlainText().contains(
        QStringLiteral("Value of 40000 characters cut to 32767 in EditDettaglio2")))
        << a.w.Memo1->toPlainText().toStdString();
}
