// The host screen's table on the real window: columns, rows, the widgets it
// hides and gives back, and the lines a choice or a search sends.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QHeaderView>
#include <gtest/gtest.h>

#include "support/fake_transport.h"
#include "support/window_fixture.h"

namespace {

struct Tabella {
    FakeTransport* t = new FakeTransport;
    FinestraDiProva f{nullptr, {}, std::unique_ptr<TrasportoSsh>(t)};
    TabelleHost& tab() { return f.finestra->tabelle; }
    Tabella()
    {
        f.finestra->sessione.ricssh_connetti("127.0.0.1:2222", "u", "p");
        f.finestra->video.MostraVideoHost();
    }
};

TEST(TabellaHost, ColonneRigheERiapertura)
{
    Tabella x;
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

TEST(TabellaHost, ChiusuraRidaLeVisibilita)
{
    Tabella x;
    Widgets& w = x.f.w();
    w.BtnConferma->show();
    w.EditCampo[14]->show();
    w.BtnNuovo->hide();
    x.tab().Apri_Tabella("a|b");
    EXPECT_FALSE(w.BtnConferma->isVisible());
    EXPECT_FALSE(w.EditCampo[14]->isVisible());
    x.tab().Apri_Tabella("a|b|c");
    x.tab().Chiudi_Tabella();
    EXPECT_TRUE(w.BtnConferma->isVisible());
    EXPECT_TRUE(w.EditCampo[14]->isVisible());
    EXPECT_FALSE(w.BtnNuovo->isVisible());
    EXPECT_FALSE(w.StringGrid1->isVisible());
    EXPECT_FALSE(w.EditCerca->isVisible());
    EXPECT_EQ(w.ImageZudezeHost->height(), 490);
}

TEST(TabellaHost, RisposteAllHost)
{
    Tabella x;
    Widgets& w = x.f.w();
    x.tab().Apri_Tabella("a|b");
    x.tab().Aggiungi_Riga_Tabella("001|PRIMO ARTICOLO|");
    x.t->scritto.clear();
    x.tab().StringGrid1CellClick(0);
    x.tab().StringGrid1CellClick(5);  // outside the rows: empty cells
    EXPECT_EQ(x.t->scritto, "\f001\tPRIMO ARTICOLO\t0\f\f\t\t0\f");
    EXPECT_TRUE(x.f.stato.SceltaFatta);
    EXPECT_FALSE(w.EditCerca->isReadOnly());
    EXPECT_EQ(x.f.stato.FineRiga, '\r');

    x.t->scritto.clear();
    w.EditCerca->clear();
    x.tab().EditCercaKeyDown();  // blank: nothing
    w.EditCerca->setText(QStringLiteral("PENNA"));
    x.tab().EditCercaKeyDown();
    EXPECT_EQ(x.t->scritto, "\fPENNA\t\t-999\f");

    x.f.stato.ModalitaSessione = 5;
    x.t->scritto.clear();
    x.tab().StringGrid1CellClick(0);
    EXPECT_EQ(x.t->scritto, "");
    EXPECT_EQ(x.f.stato.CodiceScelto, "001");
    EXPECT_EQ(x.f.stato.TestoScelto, "PRIMO ARTICOLO");
}

}  // namespace
