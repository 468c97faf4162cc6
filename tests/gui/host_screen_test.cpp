// The host screen's character grid on the real window.
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ui/app/widget_kinds.h"
#include "support/window_fixture.h"

namespace {

TEST(VideoHost, RowsAndFieldsOnTheGrid)
{
    TestWindow f;
    Widgets& w = f.w();
    f.video().MostraVideoHost();

    EXPECT_TRUE(w.ImageZudezeHost->isVisible());
    EXPECT_EQ(w.ImageZudezeHost->size(), w.PanelVetrina->size());
    EXPECT_TRUE(w.LabelTitolo->isVisible());
    EXPECT_FALSE(w.GroupBox1->isVisible());
    EXPECT_FALSE(w.BtnConferma->isVisible());
    // 320 pixels: cells of 8, line height 17, pitch 17 + 7, below the 34-pixel title.
    EXPECT_EQ(f.v().geometria.metriche.LarghezzaCarattere, 8);
    EXPECT_EQ(w.LabelRiga[0]->geometry(), QRect(5, 39, 320, 17));
    EXPECT_EQ(w.LabelRiga[1]->y(), 63);
    EXPECT_EQ(w.LabelRiga[13]->y(), 39 + 13 * 24);
    EXPECT_EQ(w.EditCampo[0]->height(), 25);
    EXPECT_EQ(w.LabelRiga[0]->font().pixelSize(), 15);
    EXPECT_TRUE(f.v().VideoPreparato);
    EXPECT_EQ(w.BtnEsci->x() + w.BtnEsci->width(), 320 - 4);
    EXPECT_EQ(w.BtnLogout->x(), 8);
}

// The title keeps its whole text between the title bar's keys: smaller, then on two lines.
TEST(VideoHost, LongTitlesShrunk)
{
    struct FileCase {
        const char* testo;
        int minimo, massimo;   // pixel size
    };
    const FileCase casi[] = {
        {"Menu", 16, 16},
        {"DEMO - Menu principale", 13, 15},
        {"DEMO - Elenco articoli \"penna\" 1/1", 10, 13},
    };
    TestWindow f;
    f.video().MostraVideoHost();
    QLabel* titolo = f.w().LabelLabelTitolo;
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.testo);
        f.video().ImpostaTitolo(QString::fromLatin1(c.testo));
        EXPECT_EQ(titolo->text(), QString::fromLatin1(c.testo));
        titolo->ensurePolished();
        const int dimensione = titolo->font().pixelSize();
        EXPECT_GE(dimensione, c.minimo);
        EXPECT_LE(dimensione, c.massimo);
        const QRect occupato = QFontMetrics(titolo->font())
                                   .boundingRect(titolo->rect(), Qt::AlignCenter | Qt::TextWordWrap, titolo->text());
        EXPECT_LE(occupato.width(), titolo->width());
        EXPECT_LE(occupato.height(), titolo->height());
    }
}

// The screen is shown again at every session: its grid and font stay the same.
TEST(VideoHost, ShowingAgainKeepsTheFont)
{
    TestWindow f;
    Widgets& w = f.w();
    for (int volta = 0; volta < 3; ++volta) {
        SCOPED_TRACE(volta);
        f.video().MostraVideoHost();
        EXPECT_EQ(f.v().geometria.metriche.LarghezzaCarattere, 8);
        EXPECT_EQ(w.LabelRiga[0]->font().pixelSize(), 15);
        EXPECT_EQ(w.EditCampo[0]->font().pixelSize(), 15);
        EXPECT_EQ(w.LabelRiga[0]->geometry(), QRect(5, 39, 320, 17));
        f.video().MostraLogin();
    }
}

// Key buttons go where the stream's marker stood: from its cell, the confirm
// key 7 pixels below its row's top, the others 4 above it as high as a field.
TEST(VideoHost, KeysOnTheGrid)
{
    struct FileCase {
        KeyButton tasto;
        int riga, colonna;
        QRect attesa;  // the width follows the caption and is not checked
    };
    // The confirm key keeps the height it has (40 here); the others take 25.
    const FileCase casi[] = {
        {KeyButton::Confirm, 1, 1, QRect(0, 46, 0, 40)},
        {KeyButton::Confirm, 1, 7, QRect(48, 46, 0, 40)},
        {KeyButton::Enter, 3, 7, QRect(48, 83, 0, 25)},
        {KeyButton::Edit, 2, 3, QRect(16, 59, 0, 25)},
        {KeyButton::PageDown, 1, 1, QRect(0, 35, 0, 25)},
        {KeyButton::Confirm, 15, 1, QRect(0, 382, 0, 40)},
    };
    TestWindow f;
    f.video().MostraVideoHost();
    f.w().BtnConferma->resize(f.w().BtnConferma->width(), 40);
    const std::pair<KeyButton, QPushButton*> pulsanti[] = {
        {KeyButton::Confirm, f.w().BtnConferma}, {KeyButton::Enter, f.w().ButtonInvio},
        {KeyButton::Edit, f.w().BtnModifica}, {KeyButton::PageDown, f.w().BtnPgdn}};
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(testing::Message() << "row " << caso.riga << " column " << caso.colonna);
        f.vista().ShowKeyButton(caso.tasto, caso.riga, caso.colonna);
        for (const auto& [tasto, pulsante] : pulsanti) {
            if (tasto != caso.tasto)
                continue;
            EXPECT_TRUE(pulsante->isVisible());
            EXPECT_EQ(pulsante->x(), caso.attesa.x());
            EXPECT_EQ(pulsante->y(), caso.attesa.y());
            EXPECT_EQ(pulsante->height(), caso.attesa.height());
        }
    }
}

TEST(VideoHost, ScaleWidensTheRowPitch)
{
    TestWindow f;
    f.stato.shell.ScalaVideo = 1.5;
    f.video().MostraVideoHost();
    f.stato.shell.ScalaVideo = 1.5;
    f.v().modello.cursore.RigaCorrente = 3;
    EXPECT_DOUBLE_EQ(f.video().RigaY(), 2 * (17 + 10.5) + 5 + 34);
}

TEST(VideoHost, FieldClippedAtRightEdge)
{
    TestWindow f;
    Widgets& w = f.w();
    f.video().MostraVideoHost();
    f.v().modello.cursore = {2, 30};
    f.video().PosizionaCampo(w.EditCampo[0], QString(30, QLatin1Char('x')));
    EXPECT_EQ(w.EditCampo[0]->x(), 29 * 8 + 5);
    EXPECT_EQ(w.EditCampo[0]->x() + w.EditCampo[0]->width(), 320 - 2);
    EXPECT_EQ(w.EditCampo[0]->y(), 63 - 4);
    EXPECT_TRUE(w.EditCampo[0]->isVisible());

    f.v().modello.cursore = {1, 1};
    f.video().PosizionaCampo(w.EditCampo[1], QStringLiteral("ABC"));
    EXPECT_EQ(w.EditCampo[1]->width(), 5 * 8);
    EXPECT_EQ(w.EditCampo[1]->text(), "ABC");
}

TEST(VideoHost, MenuItems)
{
    TestWindow f;
    Widgets& w = f.w();
    f.video().MostraVideoHost();
    struct FileCase {
        const char* testo;
        bool voce;
    };
    const FileCase casi[] = {{"12. Clienti", true}, {"1.Ordini", true}, {".5 nulla", false},
                         {"A. Articoli", false}, {"0. Esci", false}, {"Totale 3.5", false}};
    ClickableLabel* riga = w.LabelRiga[2];
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(caso.testo);
        riga->setText(QString::fromUtf8(caso.testo));
        f.video().StileVoceMenu(riga);
        EXPECT_EQ(riga->isClickable(), caso.voce);
        EXPECT_EQ(riga->font().bold(), caso.voce);
        EXPECT_EQ(riga->font().underline(), caso.voce);
        EXPECT_EQ(riga->font().pixelSize(), caso.voce ? 17 : 15);
    }
}

TEST(VideoHost, ClearAndBackToLogin)
{
    TestWindow f;
    Widgets& w = f.w();
    f.video().MostraVideoHost();
    w.LabelRiga[4]->setText(QStringLiteral("riga"));
    f.v().modello.cursore = {7, 9};
    f.video().PosizionaCampo(w.EditCampo[3], QStringLiteral("valore"));
    f.v().modello.TabellaCampi[3] = {9, 7};
    f.video().ImpostaTitolo(QStringLiteral("Clienti"));
    EXPECT_EQ(w.LabelLabelTitolo->text(), "Clienti");

    f.video().PulisciVideo();
    EXPECT_EQ(w.LabelRiga[4]->text(), "");
    EXPECT_FALSE(w.EditCampo[3]->isVisible());
    EXPECT_EQ(w.EditCampo[3]->text(), "");

    f.video().PosizionaCampo(w.EditCampo[5], QStringLiteral("x"));
    f.stato.host.RichiestaLogout = true;
    w.PanelVetrina->hide();
    f.video().MostraLogin();
    EXPECT_FALSE(w.ImageZudezeHost->isVisible());
    EXPECT_FALSE(w.LabelTitolo->isVisibleTo(w.ImageZudezeHost));
    EXPECT_TRUE(w.GroupBox1->isVisible());
    EXPECT_TRUE(w.Label3->isVisible());
    EXPECT_EQ(w.EditCampo[5]->text(), "");
    EXPECT_EQ(w.Memo1->toPlainText(), "");
    EXPECT_FALSE(w.Memo1->isVisible());  // the log lives inside the hidden host screen
}

// The screen model is the stream interpreter's: drawing reads it and never
// writes it, not the layout of the rows, nor showing the screen or leaving it.
TEST(VideoHost, DrawingNeverWritesTheModel)
{
    TestWindow f;
    ScreenModel& m = f.v().modello;
    m.cursore = {7, 9};
    m.TabellaCampi[3] = {9, 7};
    m.immagine = ScreenPicture{"pict/a.png", 2, 31};
    const auto invariato = [&] {
        EXPECT_EQ(m.cursore.RigaCorrente, 7);
        EXPECT_EQ(m.cursore.ColonnaCorrente, 9);
        EXPECT_EQ(m.TabellaCampi[3].colonna, 9);
        EXPECT_EQ(m.TabellaCampi[3].riga, 7);
        EXPECT_EQ(m.immagine, (ScreenPicture{"pict/a.png", 2, 31}));
    };
    ASSERT_FALSE(f.v().VideoPreparato);
    f.video().MostraVideoHost();  // the first time lays the 14 rows out
    invariato();
    EXPECT_EQ(f.w().LabelRiga[13]->geometry(), QRect(5, 39 + 13 * 24, 320, 17));
    HostScreenSink& vista = f.vista();
    vista.ShowRow(3, "riga");
    vista.PosizionaCampo(4, "valore");
    vista.ShowKeyButton(KeyButton::Enter, 3, 7);
    vista.Mostra_Immagine_Host(*m.immagine);
    vista.PulisciVideo();
    vista.HideKeysAndPicture();
    invariato();
    // The picture panel went where the model says, not where the cursor is.
    EXPECT_EQ(f.w().PanelImage->geometry(), QRect(30 * 8 + 5, 39 + 24, 75, 75));
    f.video().MostraVideoHost();
    f.video().MostraLogin();
    invariato();
}

}  // namespace
