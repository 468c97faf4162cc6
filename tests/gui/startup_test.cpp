// Start-up on the real window: flavour, connection values and operating mode
// decided from the profiles file and the in-house flag file; the screens the
// showcase does not show, built when first needed.
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "ui/app/widget_kinds.h"
#include "support/message_answers.h"
#include "support/window_fixture.h"

namespace {

struct StartupCase {
    const char* nome;
    bool conFile;
    std::vector<RecordHost> profili;
    bool flagInSede;
    // expected
    bool agente;
    const char* indirizzoHost;
    const char* utenteSistema;
    const char* indirizzoInterno;
    int modalita;
    const char* label3;
};

const std::u16string kInterno = u"192.168.7.20    ";  // positions 1-16 of the packed options

std::vector<StartupCase> Cases()
{
    return {
        {"no file: built-in demo profile", false, {}, false, true, "127.0.0.1:2222", "zudeze", "", 1,
         "Razide3000Doredar@Demo"},
        {"empty file: built-in connection values", true, {}, false, false, "127.0.0.1:2222", "zudeze", "", 1,
         "Razide3000Doredar"},
        {"single inactive record: built-in values but its in-house address",
         true, {TestProfile(u"Sede", u"10.1.1.1", u"AGENTE", false, kInterno)}, false, false,
         "127.0.0.1:2222", "zudeze", "192.168.7.20", 1, "Razide3000Doredar@Sede"},
        {"active agent record away", true, {TestProfile(u"", u"10.1.1.1", u"AGENTE", true, kInterno)}, false,
         true, "10.1.1.1", "sshuser", "192.168.7.20", 1, "Razide3000Doredar@10.1.1.1"},
        {"flag file with in-house address", true, {TestProfile(u"Sede", u"10.1.1.1", u"AGENTE", true, kInterno)},
         true, true, "192.168.7.20", "sshuser", "192.168.7.20", 2, "Razide3000Doredar@Sede"},
        {"flag file without in-house address", true, {TestProfile(u"Sede", u"10.1.1.1", u"CLIENTE", true)},
         true, false, "10.1.1.1", "sshuser", "", 1, "Razide3000Doredar@Sede"},
    };
}

TEST(Startup, VersionAndModeFromProfiles)
{
    for (const StartupCase& caso : Cases()) {
        SCOPED_TRACE(caso.nome);
        std::vector<std::string> extra;
        if (caso.flagInSede)
            extra.push_back("vetrina/insede.flg");
        TestWindow f(caso.conFile ? &caso.profili : nullptr, extra);
        const AppState& s = f.stato;
        Widgets& w = f.w();

        EXPECT_EQ(s.showcase.CatalogoCompleto, caso.agente);
        EXPECT_EQ(s.showcase.GestioneClienti, caso.agente);
        EXPECT_EQ(s.shell.SincronizzazioneRichiesta, !caso.agente);
        EXPECT_EQ(w.LabelCodCliVetrina->text(), caso.agente ? "Utente:" : "Codice cliente:");
        EXPECT_EQ(w.LabelRegistrati->text(), caso.agente ? "" : "Registrazione");
        EXPECT_EQ(w.EditCercaClienteOffline->isVisible(), caso.agente);
        EXPECT_EQ(w.EditFunzioniOnline->isVisible(), caso.agente);
        EXPECT_EQ(s.collegamento.IndirizzoHost, caso.indirizzoHost);
        EXPECT_EQ(s.collegamento.UtenteSistema, caso.utenteSistema);
        EXPECT_EQ(s.collegamento.IndirizzoInterno, caso.indirizzoInterno);
        EXPECT_EQ(s.shell.ModalitaOperativa, caso.modalita);
        EXPECT_EQ(w.LabelModalitaOperativa->text(),
                  caso.modalita == 2 ? "Modalita' operativa: IN SEDE" : "Modalità operativa: FUORI SEDE");
        EXPECT_EQ(w.Label3->text(), caso.label3);
        EXPECT_EQ(s.collegamento.CodDitta, "01");
        EXPECT_EQ(s.collegamento.NomeServer, "VoreRededu");
        if (caso.flagInSede) {  // the flag file is never removed by start-up
            EXPECT_TRUE(std::filesystem::exists(f.cartella.File("vetrina/insede.flg")));
        }
        EXPECT_EQ(f.w().Memo1->toPlainText(), "VETRINA PER CLIENTE FINALE");
    }
}

TEST(Startup, ProfileOptionsEvenInactive)
{
    struct FileCase {
        std::u16string opzioni;
        double scala;
        int nrFoto;
        bool automatico;
    };
    const std::u16string spazi(37, u' ');
    const FileCase casi[] = {
        {spazi + u"1.5 3S", 1.5, 3, true},
        {spazi + u"0.5 0s", 1.0, 0, true},
        {spazi + u"4   xN", 1.0, 0, false},
        {spazi + u"abc 9 ", 1.0, 9, false},
    };
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(testing::Message() << "case " << (&caso - casi));
        const std::vector<RecordHost> profili{TestProfile(u"P", u"10.0.0.9", u"CLIENTE", false, caso.opzioni)};
        TestWindow f(&profili);
        EXPECT_DOUBLE_EQ(f.stato.shell.ScalaVideo, caso.scala);
        EXPECT_EQ(f.stato.shell.NrScaricoFotoGrid, caso.nrFoto);
        EXPECT_EQ(f.stato.shell.ScaricoAutomaticoFoto, caso.automatico);
    }
}

TEST(Startup, ShowcaseLayout)
{
    TestWindow f;
    Widgets& w = f.w();
    EXPECT_EQ(f.finestra->size(), QSize(320, 490));
    EXPECT_EQ(w.PanelVetrina->geometry(), QRect(0, 0, 320, 490));
    EXPECT_TRUE(w.PanelVetrina->isVisible());
    EXPECT_EQ(w.TestoInsegnaVetrina->text(), "Razide3000Doredar");
    EXPECT_EQ(w.LabelCercaCat1->text(), " Ricerca per marchio");
    EXPECT_EQ(w.LabelCercaCat2->text(), "Ricerca per categoria ");
    EXPECT_EQ(w.LabelCercaCat1->width(), 160);
    EXPECT_EQ(w.LabelStatusVetrina->text(), "Login non effettuato");
    EXPECT_EQ(w.BtnLoginVetrina->geometry(), QRect(8, 3, 64, 27));
    EXPECT_EQ(w.BtnEsciVetrina->geometry(), QRect(252, 3, 64, 27));
    // Page 1 without a layout flag shows the showcase picture, not the cells.
    EXPECT_TRUE(w.ImageLogo1->isVisible());
    EXPECT_FALSE(w.Img[0]->isVisible());
    EXPECT_EQ(w.PanelImgVetrina1->y(), 34 + 30);
    EXPECT_EQ(w.PanelImgVetrina1->y() + w.PanelImgVetrina1->height(), w.RectangleStatusVetrina->y());
    // Four action icons, a quarter of the width each, at the foot of the window.
    EXPECT_EQ(w.AzioniVetrina->geometry(), QRect(0, 490 - 64, 320, 64));
    EXPECT_EQ(w.ImageOrdinaVetrina->geometry(), QRect(160, 0, 80, 64));
    EXPECT_FALSE(w.ImagePreferitiVetrina->isVisible());
    // Without the favourites, "ON LINE" sits under the order icon alone.
    EXPECT_EQ(w.EditFunzioniOnline->geometry(), QRect(164, 64 - 16 - 1, 72, 16));
    for (QWidget* nascosto : {w.PanelLoginVetrina, w.PanelMessaggio, w.PanelMessaggioVetrina,
                              static_cast<QWidget*>(w.StringGrid1), w.ImageZudezeHost, w.LabelTitolo})
        EXPECT_FALSE(nascosto->isVisible()) << nascosto->objectName().toStdString();
}

TEST(Startup, GridAndFavourites)
{
    TestWindow f;
    Widgets& w = f.w();
    f.stato.showcase.flag.FLG[1] = 'R';
    f.stato.showcase.flag.FLG[2] = 'X';
    f.stato.showcase.flag.FLG[8] = 'S';
    f.showcase().ImpaginaVetrina();
    f.showcase().ImpostaMenuAzioni();
    // 320 - 3 x 90 leaves 50: gaps of 12.
    const int xAttese[] = {12, 114, 216};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(w.Img[i]->geometry(), QRect(xAttese[i % 3], xAttese[i / 3], 90, 90)) << i;
        EXPECT_FALSE(w.Img[i]->isHidden());
    }
    EXPECT_TRUE(w.ImageLogo1->isHidden());
    EXPECT_TRUE(w.ImageLogo2->isHidden());  // an unknown layout shows neither grid nor logo
    EXPECT_TRUE(w.Img[9]->isHidden());
    EXPECT_EQ(w.Panel1AltreImmagini->height(), w.PanelImgVetrina1->height() - 3 * 102);
    EXPECT_EQ(w.ImagePreferitiVetrina->geometry(), QRect(128, 0, 64, 64));
    EXPECT_EQ(w.ImageImpostazioniVetrina->geometry(), QRect(256, 0, 64, 64));
    EXPECT_FALSE(w.ImagePreferitiVetrina->isHidden());
    EXPECT_EQ(w.EditFunzioniOnline->geometry(), QRect(132, 64 - 16 - 1, 56, 16));
}

// A 450-pixel showcase: 90-pixel cells with gaps of 45.
TEST(Startup, Showcase450Wide)
{
    TestWindow f;
    Widgets& w = f.w();
    f.finestra->setFixedSize(450, 600);  // the window of the wide flavour
    f.stato.showcase.flag.FLG[1] = 'R';
    f.showcase().ImpaginaVetrina();
    const int xAttese[] = {45, 180, 315};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w.Img[i]->geometry(), QRect(xAttese[i % 3], xAttese[i / 3], 90, 90)) << i;
    EXPECT_EQ(w.PanelImgVetrina1->width(), 450);
}

namespace {

// A window on a scratch data folder, shown and not touched yet: the screens
// that start hidden are not built.
struct UntouchedWindow {
    ScratchDir cartella;
    AppState stato = [this] {
        AppState s;
        InitState(s, "/nonexistent-documents", cartella.Path().string());
        return s;
    }();
    MainWindow window{stato, LeggiHostAttivo(stato.shell.percorsi.PercorsoHosts),
                      TransportFromModule(RAZIDE_LIBSSH_MODULE)};
    UntouchedWindow() { window.show(); }
};

}  // namespace

// The screens that start hidden are built when first needed: the user's
// first touch builds them before it reaches the widget touched.
TEST(Startup, HiddenScreensBuiltOnFirstTouch)
{
    UntouchedWindow u;
    MainWindow& testWindow = u.window;
    Widgets w = WindowAccess::w(testWindow);
    EXPECT_EQ(w.StringGrid1, nullptr);
    EXPECT_EQ(testWindow.findChild<QWidget*>(QStringLiteral("RectangleImpostazioni")), nullptr);
    EXPECT_TRUE(w.PanelVetrina->isVisible());
    ASSERT_TRUE(w.PanelLoginVetrina->isHidden());

    QPushButton* login = w.BtnLoginVetrina;
    const QPointF centro = login->rect().center();
    for (const QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, centro, login->mapToGlobal(centro), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(login, &e);
    }
    w = WindowAccess::w(testWindow);
    ASSERT_NE(w.StringGrid1, nullptr);
    EXPECT_NE(testWindow.findChild<QWidget*>(QStringLiteral("RectangleImpostazioni")), nullptr);
    // The tap's handler was connected by the time the tap arrived.
    EXPECT_TRUE(w.PanelLoginVetrina->isVisible());
}

// Before the first touch the panels, the log and the host wait work: a
// question builds what it lies over, a log line waits for the log, a wait
// for the host pumps the window.
TEST(Startup, PanelsAndLogBeforeTheFirstTouch)
{
    UntouchedWindow u;
    MainWindow& testWindow = u.window;
    Widgets w = WindowAccess::w(testWindow);
    Panels& panels = WindowAccess::panels(testWindow);
    ASSERT_EQ(w.Memo1, nullptr);
    panels.ScriviLog(QStringLiteral("prima riga"));
    EXPECT_TRUE(WindowAccess::hostEnvironment(testWindow).ContinuaAttesa());
    panels.MostraAttesa(QStringLiteral("Prego attendere..."));
    panels.NascondiAttesa();

    MessageAnswers answers(w, {'N'});
    EXPECT_EQ(panels.ChiediSiNoAnnulla(QStringLiteral("Procedere ?")), 'N');
    EXPECT_EQ(answers.domande, std::vector<QString>{QStringLiteral("Procedere ?")});
    w = WindowAccess::w(testWindow);
    ASSERT_NE(w.Memo1, nullptr);
    EXPECT_EQ(w.Memo1->toPlainText().count(QStringLiteral("prima riga")), 1);
    EXPECT_TRUE(w.StringGrid1->isHidden());
}

// Built later, they are as if built with the rest: stacked between the
// terminal login screen and the panels, styled, in their start's state.
TEST(Startup, HiddenScreensAsIfBuiltWithTheRest)
{
    TestWindow f;
    Widgets& w = f.w();
    // Bottom to top.
    const QWidget* const ordine[] = {w.ImageControl1,         w.ImageZudezeHost,  w.StringGrid1,
                                     w.PanelDettaglio,        w.PanelGridZudeze,  w.PanelCercaCliente,
                                     w.RectangleImpostazioni, w.PanelMessaggio,   w.PanelMessaggioVetrina,
                                     w.PanelVetrina};
    const QObjectList figli = w.Panel1->children();
    for (std::size_t i = 0; i < std::size(ordine); ++i) {
        ASSERT_TRUE(figli.contains(ordine[i])) << ordine[i]->objectName().toStdString();
        if (i > 0) {
            EXPECT_LT(figli.indexOf(ordine[i - 1]), figli.indexOf(ordine[i]))
                << ordine[i - 1]->objectName().toStdString() << " under " << ordine[i]->objectName().toStdString();
        }
    }
    // The style sheet's sizes hold before a screen is first shown.
    EXPECT_EQ(w.BtnConferma->font().pixelSize(), 12);
    EXPECT_EQ(w.LabelBtnAggiornaDBLocale->font().pixelSize(), 12);
    EXPECT_EQ(w.StringGrid1->font().pixelSize(), 20);
    EXPECT_EQ(w.BtnLogout->geometry(), QRect(3, 4, 64, 27));
    EXPECT_EQ(w.Memo1->toPlainText(), "VETRINA PER CLIENTE FINALE");
    const QWidget* const nascosti[] = {w.ImageZudezeHost,       w.PanelDettaglio,      w.PanelGridZudeze,
                                       w.PanelCercaCliente,     w.RectangleImpostazioni, w.BtnAggiornaDbLocale,
                                       w.PanelImage};
    for (const QWidget* nascosto : nascosti)
        EXPECT_TRUE(nascosto->isHidden()) << nascosto->objectName().toStdString();
}

}  // namespace
