// The host screen's table on the real window: columns, rows, the widgets it
// hides and gives back, and the lines a choice or a search sends.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableWidget>
#include <QHeaderView>
#include <gtest/gtest.h>

#include "support/fake_transport.h"
#include "support/window_fixture.h"

namespace {

struct Table {
    FakeTransport* t = new FakeTransport;
    TestWindow f{nullptr, {}, std::unique_ptr<SshTransport>(t)};
    HostTables& tab() { return f.tables(); }
    Table()
    {
        f.hostSession().ricssh_connetti("127.0.0.1:2222", "u", "p");
        f.video().MostraVideoHost();
    }
};

TEST(HostTable, ColumnsRowsAndReopen)
{
    Table x;
    Widgets& w = x.f.w();
    x.tab().Apri_Tabella(std::string(10, '1') + "|" + std::string(30, 'x') + "|" + std::string(10, '2'));
    EXPECT_EQ(w.StringGrid1->columnCount(), 3);
    EXPECT_EQ(w.StringGrid1->verticalHeader()->defaultSectionSize(), 45);
    x.tab().Aggiungi_Riga_Tabella("001|PRIMO ARTICOLO|10");
    x.tab().Aggiungi_Riga_Tabella("A17+IMGART99\tPenna\tx\ty\tz");
    ASSERT_EQ(w.StringGrid1->rowCount(), 2);
    EXPECT_EQ(w.StringGrid1->item(0, 2)->text(), "10");
    EXPECT_EQ(w.StringGrid1->item(1, 0)->text(), "A17");
    EXPECT_EQ(w.StringGrid1->item(1, 2)->text(), "x");  // cells beyond the columns are not shown

    x.tab().Apri_Tabella("a|b|c|d|e");
    EXPECT_EQ(w.StringGrid1->columnCount(), 5);
    EXPECT_EQ(w.StringGrid1->rowCount(), 0);
    EXPECT_EQ(w.StringGrid1->verticalHeader()->defaultSectionSize(), 23);
    EXPECT_TRUE(w.StringGrid1->isVisible());
    EXPECT_TRUE(w.ButtonSeguenti->isVisible());
    EXPECT_TRUE(w.ButtonAvantiGrid->isVisible());
    EXPECT_EQ(w.ImageZudezeHost->height(), 34);
    // The table is not inside the shrunken host screen: it can be seen.
    EXPECT_FALSE(w.ImageZudezeHost->isAncestorOf(w.StringGrid1));
    EXPECT_TRUE(w.StringGrid1->visibleRegion().boundingRect().height() > 100);
}

TEST(HostTable, ClosingRestoresVisibility)
{
    Table x;
    Widgets& w = x.f.w();
    w.BtnConferma->show();
    w.EditCampo[14]->show();
    w.BtnNuovo->hide();
    x.tab().Apri_Tabella("a|b");
    EXPECT_FALSE(w.BtnConferma->isVisible());
    EXPECT_FALSE(w.EditCampo[14]->isVisible());
    x.tab().Chiudi_Tabella();
    EXPECT_TRUE(w.BtnConferma->isVisible());
    EXPECT_TRUE(w.EditCampo[14]->isVisible());
    EXPECT_FALSE(w.BtnNuovo->isVisible());
    EXPECT_FALSE(w.StringGrid1->isVisible());
    EXPECT_FALSE(w.EditCerca->isVisible());
    EXPECT_EQ(w.ImageZudezeHost->height(), 490);
}

// Each opening saves what it finds: opened again while open, the table comes
// back to what the second opening saw (the widgets the first one hid), and
// widgets shown in between are hidden and saved too.
TEST(HostTable, EveryOpeningSavesVisibility)
{
    Table x;
    Widgets& w = x.f.w();
    w.BtnConferma->show();
    w.BtnNuovo->hide();
    x.tab().Apri_Tabella("a|b");
    w.BtnNuovo->show();
    x.tab().Apri_Tabella("a|b|c");
    EXPECT_FALSE(w.BtnNuovo->isVisible());
    EXPECT_EQ(w.StringGrid1->columnCount(), 3);
    x.tab().Chiudi_Tabella();
    EXPECT_TRUE(w.BtnNuovo->isVisible());
    EXPECT_FALSE(w.BtnConferma->isVisible());
}

TEST(HostTable, AnswersToTheHost)
{
    Table x;
    Widgets& w = x.f.w();
    x.tab().Apri_Tabella("a|b");
    x.tab().Aggiungi_Riga_Tabella("001|PRIMO ARTICOLO|");
    x.t->scritto.clear();
    x.tab().StringGrid1CellClick(0);
    x.tab().StringGrid1CellClick(5);  // outside the rows: empty cells
    EXPECT_EQ(x.t->scritto, "\f001\tPRIMO ARTICOLO\t0\f\f\t\t0\f");
    EXPECT_TRUE(x.f.answers().Answer().SceltaFatta);
    EXPECT_FALSE(w.EditCerca->isReadOnly());

    x.f.stato.host.ModalitaSessione = SessionMode::Showcase;
    x.t->scritto.clear();
    x.tab().StringGrid1CellClick(0);
    EXPECT_EQ(x.t->scritto, "");
    EXPECT_EQ(x.f.stato.host.CodiceScelto, "001");
    EXPECT_EQ(x.f.stato.host.TestoScelto, "PRIMO ARTICOLO");
}

// Lists the host can search carry the search line above them, and take it away.
TEST(ListaHost, SearchRowForSearchableLists)
{
    for (const char tipo : {'A', 'C', 'F', 'T'}) {
        SCOPED_TRACE(tipo);
        Table x;
        Widgets& w = x.f.w();
        x.tab().Prepara_Lista_Host(tipo);
        x.tab().ShowHostList();
        const bool cercabile = tipo != 'T';
        for (QWidget* z : std::initializer_list<QWidget*>{w.LabelCerca, w.EditCerca, w.ButtonAvantiGrid})
            EXPECT_EQ(z->isVisible(), cercabile) << z->objectName().toStdString();
        if (cercabile) {
            EXPECT_EQ(w.LabelCerca->text(), QStringLiteral("Cerca:"));
            EXPECT_EQ(w.EditCerca->y(), w.LabelTitolo->height());
            EXPECT_EQ(w.ListView1->y(), w.EditCerca->y() + w.EditCerca->height());
            EXPECT_EQ(w.ButtonAvantiGrid->x() + w.ButtonAvantiGrid->width(), w.PanelVetrina->width());
        }
        // The list ends at the paging keys.
        EXPECT_LE(w.ListView1->y() + w.ListView1->height(), w.ButtonSeguenti->y());
        w.EditCerca->setText(QStringLiteral("rossi"));
        x.tab().Nascondi_Lista_Host();
        EXPECT_FALSE(w.EditCerca->isVisible());
        EXPECT_EQ(w.EditCerca->text(), cercabile ? QString() : QStringLiteral("rossi"));
        EXPECT_FALSE(w.ButtonAvantiGrid->isVisible());
        EXPECT_FALSE(w.ButtonSeguenti->isVisible());
        EXPECT_FALSE(w.ButtonIndietro->isVisible());
    }
}

// A table-code list straight after an article list does not keep its search.
TEST(ListaHost, AnUnsearchableListRemovesThePreviousSearch)
{
    Table x;
    Widgets& w = x.f.w();
    x.tab().Prepara_Lista_Host('A');
    w.EditCerca->setText(QStringLiteral("penna"));
    x.tab().Prepara_Lista_Host('A');   // the next page: the search stays
    EXPECT_EQ(w.EditCerca->text(), QStringLiteral("penna"));
    x.tab().Prepara_Lista_Host('T');
    x.tab().ShowHostList();
    EXPECT_FALSE(w.EditCerca->isVisible());
    EXPECT_EQ(w.EditCerca->text(), QString());
    EXPECT_TRUE(w.ButtonSeguenti->isVisible());
}

// The search goes to the host when the text is complete: at Enter or "Avanti".
TEST(HostTable, SearchSentOnEnterOrNext)
{
    struct FileCase {
        const char* name;
        const char* testo;
        bool sola_lettura;
        int tasto;   // 0: "Avanti" tapped
        std::string inviato;
    };
    const FileCase casi[] = {
        {"Enter", "PENNA", false, Qt::Key_Return, "\fPENNA\t\t-999\f"},
        {"keypad Enter, blanks kept", "  rossi ", false, Qt::Key_Enter, "\f  rossi \t\t-999\f"},
        {"Avanti", "penna", false, 0, "\fpenna\t\t-999\f"},
        {"typing only edits", "PENNA", false, Qt::Key_A, ""},
        {"blank text", "   ", false, Qt::Key_Return, ""},
        {"blank text, Avanti", "", false, 0, ""},
        {"read-only field", "PENNA", true, 0, ""},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.name);
        Table x;
        Widgets& w = x.f.w();
        x.tab().Apri_Tabella("a|b");
        w.EditCerca->setText(QString::fromLatin1(c.testo));
        w.EditCerca->setReadOnly(c.sola_lettura);
        x.t->scritto.clear();
        if (c.tasto == 0) {
            w.ButtonAvantiGrid->click();
        } else {
            QKeyEvent e(QEvent::KeyPress, c.tasto, Qt::NoModifier);
            QApplication::sendEvent(w.EditCerca, &e);
        }
        EXPECT_EQ(x.t->scritto, c.inviato);
        EXPECT_EQ(x.f.answers().Answer().SceltaInviata, !c.inviato.empty());
    }
}

}  // namespace
