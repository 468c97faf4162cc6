// The showcase on the real window: the grid's cells from their local pictures,
// the page links, the agent's session of today, the remembered login, the
// operating mode, and the resumable download of the article pictures.
#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTimer>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <gtest/gtest.h>

#include "catalogue/session.h"
#include "support/fake_transport.h"
#include "support/png_bytes.h"
#include "support/message_answers.h"
#include "support/window_fixture.h"
#include "ui/app/widget_kinds.h"

namespace fs = std::filesystem;

namespace {

void WriteFileData(TestWindow& f, const std::string& nome, const std::string& byte)
{
    fs::create_directories(fs::path(f.cartella.File(nome)).parent_path());
    WriteBytes(f.cartella.File(nome), byte);
}

// The showcase's login panel, filled in and confirmed.
void EnterLogin(TestWindow& f, const QString& codice, const QString& password)
{
    ShowcaseLogin& login = WindowAccess::login(*f.finestra);
    login.MostraLoginVetrina();
    f.w().EditCodCliVetrina->setText(codice);
    f.w().EditPwdVetrina->setText(password);
    login.BtnEntraVetrinaClick();
}

std::set<std::string> FileIn(const fs::path& cartella)
{
    std::set<std::string> nomi;
    for (const auto& e : fs::directory_iterator(cartella))
        nomi.insert(e.path().filename().string());
    return nomi;
}

QColor Colour(const PictureBox* cell)
{
    return cell->picture().toImage().pixelColor(0, 0);
}

// A window whose host is scripted: the test fills `t` in.
struct WindowWithFakeHost {
    FakeTransport* t = nullptr;
    std::unique_ptr<TestWindow> f;

    explicit WindowWithFakeHost(const std::vector<RecordHost>* profili = nullptr,
                                  const std::vector<std::string>& fileVuoti = {})
    {
        auto transport = std::make_unique<FakeTransport>();
        t = transport.get();
        f = std::make_unique<TestWindow>(profili, fileVuoti, std::move(transport));
    }
};

}  // namespace

TEST(Showcase, GridCellsFromLocalPictures)
{
    TestWindow f;
    Widgets& w = f.w();
    // Pictures are named in lower case, as the download names them.
    WriteFileData(f, "pict/arkb/tcat01/app/ab.png", Png(Qt::red));
    WriteFileData(f, "pict/arkb/tcat01/app/cd.png", Png(Qt::blue, QSize(300, 200)));
    WriteFileData(f, "pict/arkb/tct201/app/7.png", Png(Qt::green));
    WriteFileData(f, "vetrina/cat-x-img.txt",
           "b21AB  S\r\n"    // brand AB with two trailing blanks: ImgB2
           "A11AB  N\r\n"    // not active
           "A21AB  SX\r\n"   // 9 characters
           "A33AB  S\r\n"    // an inert kind
           "C127   S\r\n"    // category 7: ImgC1
           "D11ZZ  S\r\n"    // no local picture
           "E11AB  S\r\n"
           "E11CD  S\r\n"    // a later line for E1 replaces the picture
           "G11AB  S\r\n");  // no such cell
    for (PictureBox* cell : w.Img)
        cell->hide();
    f.showcase().CaricaVetrinaLocale();

    const auto visibile = [&](int i) { return !w.Img[static_cast<std::size_t>(i)]->isHidden(); };
    EXPECT_TRUE(visibile(4));   // B2
    EXPECT_EQ(Colour(w.Img[4]), QColor(Qt::red));
    EXPECT_TRUE(visibile(6));   // C1
    EXPECT_EQ(Colour(w.Img[6]), QColor(Qt::green));
    EXPECT_TRUE(visibile(12));  // E1
    EXPECT_EQ(Colour(w.Img[12]), QColor(Qt::blue));
    // A cell keeps its picture at the size it shows it (90 pixels here), no
    // larger; a smaller one as it is.
    EXPECT_EQ(w.Img[12]->picture().size(), QSize(90, 60));
    EXPECT_EQ(w.Img[4]->picture().size(), QSize(40, 40));
    for (int i : {0, 1, 2, 9})  // A1, A2, A3, D1
        EXPECT_FALSE(visibile(i)) << i;

    // The page links switch the pages.
    w.Panel1AltreImmagini->clicked();
    EXPECT_TRUE(w.PanelImgVetrina1->isHidden());
    EXPECT_FALSE(w.PanelImgVetrina2->isHidden());
    w.Panel2AltreImmagini->clicked();
    EXPECT_FALSE(w.PanelImgVetrina1->isHidden());
    EXPECT_TRUE(w.PanelImgVetrina2->isHidden());
}

TEST(Showcase, TodaysAndYesterdaysSession)
{
    const std::vector<RecordHost> profili{TestProfile(u"Agente", u"127.0.0.1:1", u"AGENTE1", true)};
    TestWindow f(&profili);
    Widgets& w = f.w();
    ShowcaseState& s = f.stato.showcase;
    const std::string file = "vetrina/sessione-AGENTE1.txt";
    const std::string oggi = DataSistema_GGMMAA(std::time(nullptr));
    const std::string ieri = DataSistema_GGMMAA(std::time(nullptr) - 86400);

    WriteFileData(f, file, "001  " + oggi + "\r\n");
    EXPECT_TRUE(f.showcase().Verifica_Sessione(true));
    EXPECT_EQ(s.CodAgente, "001");

    WriteFileData(f, file, "     " + oggi + "\r\n");
    EXPECT_TRUE(f.showcase().Verifica_Sessione(false));
    EXPECT_EQ(s.CodAgente, "*");

    // Yesterday's session logs the showcase out and is deleted.
    WriteFileData(f, file, "001  " + ieri + "\r\n");
    w.LabelBtnLoginVetrina->setText(QStringLiteral("Logout"));
    s.Customer.Choose("100", "ROSSI");
    MessageAnswers answers(w);
    EXPECT_FALSE(f.showcase().Verifica_Sessione(true));
    EXPECT_EQ(s.CodAgente, "");
    EXPECT_EQ(s.Customer.Name(), "");
    EXPECT_EQ(w.LabelBtnLoginVetrina->text(), "Login");
    EXPECT_EQ(w.LabelStatusVetrina->text(), "login non effettuato");
    EXPECT_FALSE(fs::exists(f.cartella.File(file)));
    EXPECT_EQ(answers.avvisi, (std::vector<QString>{"Prego eseguire prima il login"}));

    // A first line of 10 characters is no session; without a message nothing is said.
    WriteFileData(f, file, "001 " + oggi + "\r\n");
    EXPECT_FALSE(f.showcase().Verifica_Sessione(false));
    EXPECT_EQ(answers.avvisi.size(), 1u);
}

TEST(Showcase, StateAndButtonAtStartWithTodaysSession)
{
    const std::vector<RecordHost> profili{TestProfile(u"Agente", u"127.0.0.1:1", u"AGENTE1", true)};
    const std::string oggi = DataSistema_GGMMAA(std::time(nullptr));
    TestWindow f(&profili);
    WriteFileData(f, "vetrina/sessione-AGENTE1.txt", "001  " + oggi + "\r\nFLG[8]=S\r\nFLG[1]=R\r\n");
    WriteFileData(f, "vetrina/clienti.txt", "ROSSI MARIO;;Via Roma 1;;100001;001;RB;1;\r\n");
    WriteFileData(f, "vetrina/cliente.txt", "100001\r\nROSSI MARIO\r\n");
    // The same data folder, started again.
    f.finestra.reset();
    InitState(f.stato, "/nonexistent-documents", f.cartella.Path().string());
    f.finestra = std::make_unique<MainWindow>(f.stato, LeggiHostAttivo(f.stato.shell.percorsi.PercorsoHosts));
    f.finestra->show();
    f.finestra->CompleteWindow();
    Widgets& w = f.w();
    EXPECT_EQ(w.LabelBtnLoginVetrina->text(), "Logout");
    EXPECT_EQ(w.LabelStatusVetrina->text(), "Utente:AGENTE1 - Cliente:ROSSI MARIO");
    EXPECT_TRUE(f.stato.showcase.flag.Active(8));
    EXPECT_FALSE(w.ImagePreferitiVetrina->isHidden());
    EXPECT_FALSE(w.Img[0]->isHidden());  // page 1 laid out as a grid
}

TEST(Showcase, RememberedLogin)
{
    TestWindow f;
    Widgets& w = f.w();
    WriteFileData(f, "login.dat", EncodeLogin(u"100001", u"abc", true));
    WindowAccess::login(*f.finestra).MostraLoginVetrina();
    EXPECT_EQ(w.EditCodCliVetrina->text(), "100001    ");
    EXPECT_EQ(w.EditPwdVetrina->text(), "abc       ");
    EXPECT_TRUE(w.CheckBoxSalvaPwdVetrina->isChecked());
    EXPECT_FALSE(w.PanelLoginVetrina->isHidden());
    EXPECT_TRUE(w.PanelImgVetrina1->isHidden());

    // A truncated file opens the panel empty.
    WriteFileData(f, "login.dat", EncodeLogin(u"100001", u"abc", true).substr(0, 40));
    WindowAccess::login(*f.finestra).MostraLoginVetrina();
    EXPECT_EQ(w.EditCodCliVetrina->text(), "");
    EXPECT_FALSE(w.CheckBoxSalvaPwdVetrina->isChecked());
}

TEST(ModalitaOperativa, OnSiteAndOffSiteSurviveRestart)
{
    // Field 11 positions 1-16 hold the in-house address.
    const std::vector<RecordHost> profili{
        TestProfile(u"Sede", u"host.example:22", u"AGENTE1", true, u"192.168.1.10")};
    TestWindow f(&profili);
    Widgets& w = f.w();
    const std::string flag = f.cartella.File("vetrina/insede.flg");
    WindowAccess::maintenance(*f.finestra).BtnCambiaModalitaClick();
    EXPECT_TRUE(fs::exists(flag));
    EXPECT_EQ(f.stato.shell.ModalitaOperativa, 2);
    EXPECT_EQ(f.stato.collegamento.IndirizzoHost, "192.168.1.10");
    EXPECT_EQ(w.LabelModalitaOperativa->text(), "Modalita' operativa: IN SEDE");

    f.finestra.reset();
    InitState(f.stato, "/nonexistent-documents", f.cartella.Path().string());
    f.finestra = std::make_unique<MainWindow>(f.stato, LeggiHostAttivo(f.stato.shell.percorsi.PercorsoHosts));
    f.finestra->CompleteWindow();
    EXPECT_EQ(f.stato.shell.ModalitaOperativa, 2);
    EXPECT_EQ(f.stato.collegamento.IndirizzoHost, "192.168.1.10");

    WindowAccess::maintenance(*f.finestra).BtnCambiaModalitaClick();
    EXPECT_FALSE(fs::exists(flag));
    EXPECT_EQ(f.stato.shell.ModalitaOperativa, 1);
    EXPECT_EQ(f.stato.collegamento.IndirizzoHost, "host.example:22");
    EXPECT_EQ(f.w().LabelModalitaOperativa->text(), "Modalita' operativa: FUORI SEDE");
}

TEST(ModalitaOperativa, WithoutInternalAddressNothingChanges)
{
    const std::vector<RecordHost> profili{TestProfile(u"Sede", u"host.example:22", u"AGENTE1", true)};
    TestWindow f(&profili);
    MessageAnswers answers(f.w());
    WindowAccess::maintenance(*f.finestra).BtnCambiaModalitaClick();
    EXPECT_EQ(answers.avvisi, (std::vector<QString>{"Per attivare modalita' operativa \"in sede\" occorre impostare "
                                                     "il parametro \"IP Host interno\""}));
    EXPECT_EQ(f.stato.shell.ModalitaOperativa, 1);
    EXPECT_FALSE(fs::exists(f.cartella.File("vetrina/insede.flg")));
}

namespace {

// 120 article lines; the host has a picture for every code but those ending in 3.
const std::vector<RecordHost>* OnSiteProfile()
{
    static const std::vector<RecordHost> profili{
        TestProfile(u"Sede", u"host.example:22", u"AGENTE1", true, u"192.168.1.10")};
    return &profili;
}

struct ArticleDownload : WindowWithFakeHost {
    ArticleDownload() : WindowWithFakeHost(OnSiteProfile(), {"vetrina/insede.flg"})
    {
        std::string articoli;
        for (int i = 1; i <= 120; ++i) {
            const std::string codice = i == 60 ? " " : "A" + std::to_string(1000 + i);
            articoli += "10;20;" + codice + ";Articolo;;1,00;0;;;;;;;22;5;\r\n";
            if (codice.back() != '3')
                t->fileHost["pict/arkb/arti01/app/" + codice + ".png"] = {"png " + codice, 1'700'000'000'000};
        }
        WriteFileData(*f, "vetrina/art-x-cat1.txt", articoli);
    }
    Maintenance& m() { return WindowAccess::maintenance(*f->finestra); }
    bool Present(int i) const
    {
        return fs::exists(f->cartella.File("pict/arkb/arti01/app/A" + std::to_string(1000 + i) + ".png"));
    }
};

}  // namespace

TEST(ArticlePictureDownload, WholePath)
{
    ArticleDownload x;
    x.t->aperturaSftp = std::chrono::milliseconds(30);  // a host some way off: the link stays compressed
    MessageAnswers answers(x.f->w());
    x.m().LabelBtnAggiornaImgArticoliClick();
    // In house: only the confirmation is asked.
    EXPECT_EQ(answers.domande,
              (std::vector<QString>{"Conferma aggiornamento immagini articoli (procedura piuttosto lunga)"}));
    // 119 codes, 12 of them ending in 3 have no picture on the host.
    EXPECT_EQ(answers.avvisi, (std::vector<QString>{"Procedura eseguita, scaricate 107 immagini"}));
    EXPECT_TRUE(x.Present(1));
    EXPECT_FALSE(x.Present(3));
    EXPECT_TRUE(x.Present(120));
    EXPECT_FALSE(fs::exists(x.f->cartella.File("vetrina/imgdntmp.txt")));
    // One connection for the whole download, and one listing of the pictures' folder.
    EXPECT_EQ(x.t->compressioni, std::vector<Compression>{Compression::Asked});
    EXPECT_EQ(x.t->lists, 1);

    // Nothing new the second time.
    x.m().LabelBtnAggiornaImgArticoliClick();
    EXPECT_EQ(answers.avvisi.back(), "Attenzione: nessuna immagine nuova/aggiornata è stata scaricata");
}

// A host that cannot be reached is named, and no line is looked at: the
// resume point stays; a refused password is told as such.
TEST(ArticlePictureDownload, HostNotReachedKeepsTheResumePoint)
{
    for (const bool unreachable : {true, false}) {
        ArticleDownload x;
        x.t->erroreConnessione = "connection failed";
        x.t->nonRaggiungibile = unreachable;
        x.m().SalvaPuntoRipresa(40);
        MessageAnswers answers(x.f->w(), {'S', 'N'});
        x.m().LabelBtnAggiornaImgArticoliClick();
        EXPECT_EQ(answers.avvisi, std::vector<QString>{unreachable ? "Host non raggiungibile: host.example:22"
                                                                   : "Host, utente o password errati"});
        EXPECT_EQ(x.m().LeggiPuntoRipresa(), 40);
        EXPECT_EQ(x.t->scaricamenti, 0);
    }
}

TEST(ArticlePictureDownload, InterruptedResumesFromLastLine)
{
    ArticleDownload x;
    // Lines 3, 13, 23 and 33 have no picture: the 30th download is line 34's, and the link drops.
    x.t->cadeAlloScaricamento = 30;
    {
        MessageAnswers answers(x.f->w());
        x.m().LabelBtnAggiornaImgArticoliClick();
        ASSERT_EQ(answers.avvisi.size(), 1u);
        EXPECT_TRUE(answers.avvisi[0].startsWith("Scarico immagini interrotto"));
    }
    EXPECT_EQ(x.m().LeggiPuntoRipresa(), 33);  // the last line with a code
    EXPECT_TRUE(x.Present(32));
    EXPECT_FALSE(x.Present(34));

    // Resumed ("N": go on from the last one): line 33 is looked at again, 1-32 are not.
    x.t->cadeAlloScaricamento = 0;
    const int prima = x.t->scaricamenti;
    fs::remove(x.f->cartella.File("pict/arkb/arti01/app/A1001.png"));
    {
        MessageAnswers answers(x.f->w(), {'S', 'N'});
        x.m().LabelBtnAggiornaImgArticoliClick();
        EXPECT_EQ(answers.domande.back(), "Scaricare immagini dall'inizio (N=Continua da ultima scaricata in poi)");
    }
    EXPECT_FALSE(x.Present(1));
    EXPECT_TRUE(x.Present(34));
    EXPECT_TRUE(x.Present(120));
    EXPECT_EQ(x.t->scaricamenti - prima, 78);  // lines 34-120, less line 60 and the 8 ending in 3
    EXPECT_FALSE(fs::exists(x.f->cartella.File("vetrina/imgdntmp.txt")));

    // Starting again from the beginning ("S") fetches line 1's picture.
    x.m().SalvaPuntoRipresa(100);
    {
        MessageAnswers answers(x.f->w(), {'S', 'S'});
        x.m().LabelBtnAggiornaImgArticoliClick();
    }
    EXPECT_TRUE(x.Present(1));
}

namespace {

// A window whose host (scripted) has grid pictures and maybe a showcase logo.
// The cell's key is "ab" or "AB": the host names its picture in lower case.
struct ShowcasePictures : WindowWithFakeHost {
    explicit ShowcasePictures(bool logo, const std::string& key = "ab")
    {
        t->letture = {"[zudeze@host ~]$ ", "]$ "};  // the prompt, and again after "stty -echo"
        t->fileHost["pict/arkb/tcat01/app/ab.png"] = {Png(Qt::red), 1'700'000'000'000};
        if (logo)
            t->fileHost["./web/vetrina-app/logo.png"] = {Png(Qt::blue), 1'700'000'000'000};
        WriteFileData(*f, "vetrina/cat-x-img.txt", "A11" + key + "  S\r\n");
    }
};

}  // namespace

// The newer-pictures warning lies on the first grid page: the login panel
// opens over the page without it, and it is back with the grid.
TEST(ShowcasePictures, TheNoticeStaysOnTheFirstPage)
{
    TestWindow f;
    Widgets& w = f.w();
    const auto onTop = [&f](QWidget* x) {
        const QPoint centre = x->mapTo(f.finestra.get(), x->rect().center());
        QWidget* found = f.finestra->childAt(centre);
        return found == x || (found && x->isAncestorOf(found));
    };
    WindowAccess::showcase(*f.finestra).ShowShowcasePicturesNotice();
    EXPECT_TRUE(onTop(w.LabelChiudiMessaggioAggiornaVetrina));

    ShowcaseLogin& login = WindowAccess::login(*f.finestra);
    login.MostraLoginVetrina();
    EXPECT_FALSE(w.PanelMessaggioAggiornaVetrina->isVisible());
    EXPECT_TRUE(onTop(w.EditCodCliVetrina));
    EXPECT_TRUE(onTop(w.EditPwdVetrina));
    login.BtnEsciLoginVetrinaClick();
    EXPECT_TRUE(onTop(w.LabelChiudiMessaggioAggiornaVetrina));
}

TEST(ShowcasePictures, WithoutHostLogoTheGridOnesArrive)
{
    for (const std::string key : {"ab", "AB"}) {
        SCOPED_TRACE(key);
        ShowcasePictures x(false, key);
        Widgets& w = x.f->w();
        WindowAccess::showcase(*x.f->finestra).ShowShowcasePicturesNotice();
        EXPECT_TRUE(w.Panel1AltreImmagini->isHidden());
        MessageAnswers answers(w);
        WindowAccess::maintenance(*x.f->finestra).BtnAggiornaImgVetrinaClick();
        EXPECT_EQ(answers.avvisi, (std::vector<QString>{"Immagine videata App non trovata su host",
                                                        "Scarico immagini vetrina eseguito"}));
        EXPECT_TRUE(fs::exists(x.f->cartella.File("pict/arkb/tcat01/app/ab.png")));
        EXPECT_FALSE(w.Img[0]->isHidden());
        EXPECT_EQ(Colour(w.Img[0]), QColor(Qt::red));
        // The warning goes, and the page link it hid comes back.
        EXPECT_TRUE(w.PanelMessaggioAggiornaVetrina->isHidden());
        EXPECT_FALSE(w.Panel1AltreImmagini->isHidden());
        EXPECT_FALSE(x.f->programma().Connected());
        // Nothing stays open: the next request's connection starts afresh.
        EXPECT_FALSE(x.t->Connected());
    }
}

TEST(ShowcasePictures, AHostLogoLeavesTheGridAlone)
{
    ShowcasePictures x(true);
    MessageAnswers answers(x.f->w());
    WindowAccess::maintenance(*x.f->finestra).BtnAggiornaImgVetrinaClick();
    EXPECT_EQ(answers.avvisi, (std::vector<QString>{"Immagine videata App scaricata come richiesto"}));
    EXPECT_TRUE(fs::exists(x.f->cartella.File("vetrina/logo.png")));
    EXPECT_FALSE(fs::exists(x.f->cartella.File("pict/arkb/tcat01/app/ab.png")));
    WindowAccess::maintenance(*x.f->finestra).BtnAggiornaImgVetrinaClick();
    EXPECT_EQ(answers.avvisi.back(), "Immagine videata App già aggiornata");
}

namespace {

// An agent's window whose scripted host publishes the catalogue files.
struct Refresh : WindowWithFakeHost {
    Refresh()
    {
        t->letture = {"[zudeze@host ~]$ "};
        for (const char* nome : {"cat1.txt", "cat2.txt", "cat1-x-cat2.txt", "cat2-x-cat1.txt", "cat-x-img.txt",
                                 "art-x-cat1.txt", "sconti.txt", "netti.txt", "codalt.txt", "art-x-cod.txt",
                                 "art-x-des.txt", "cl0011.txt", "cl0012.txt", "pagamenti.txt"})
            t->fileHost[std::string("./web/vetrina-app/") + nome] = {std::string("host ") + nome + "\r\n",
                                                                     1'700'000'000'000};
        f->stato.showcase.CodAgente = "001";
    }
    CatalogueRefresh& c() { return WindowAccess::catalogue(*f->finestra); }
    std::string Locale(const char* nome) const
    {
        std::ifstream in(f->cartella.File(std::string("vetrina/") + nome), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

}  // namespace

TEST(CatalogueRefresh, AHostWithoutFilesLeavesTheLocalCopy)
{
    Refresh x;
    x.t->fileHost.clear();
    WriteFileData(*x.f, "vetrina/cat1.txt", "local copy\r\n");
    MessageAnswers answers(x.f->w());
    EXPECT_TRUE(x.c().SincronizzaDatabaseLocale());
    EXPECT_EQ(x.Locale("cat1.txt"), "local copy\r\n");
    EXPECT_EQ(FileIn(fs::path(x.f->cartella.File("vetrina"))), std::set<std::string>{"cat1.txt"});
    EXPECT_FALSE(x.f->programma().Connected());
}

// One refresh lists the catalogue's folder and the grid pictures' once, all
// together before its first file, across the agent's notice; a second
// refresh lists them afresh.
TEST(CatalogueRefresh, EachHostFolderListedOnce)
{
    Refresh x;
    x.t->fileHost["./web/vetrina-app/cat-x-img.txt"] = {"A111001S\r\n", 1'700'000'000'000};
    x.t->fileHost["./pict/arkb/tcat01/app/1001.png"] = {"png", 1'700'000'000'000};
    MessageAnswers answers(x.f->w());
    const std::vector<std::string> unaVolta{"./web/vetrina-app", "pict/arkb/tcat01/app", "pict/arkb/tct201/app"};
    for (int volta = 0; volta < 2; ++volta) {
        x.t->cartelleElencate.clear();
        ASSERT_TRUE(x.c().SincronizzaDatabaseLocale());
        EXPECT_EQ(x.t->cartelleElencate, unaVolta);
    }
}

// The agent's customer files and the payments come with the catalogue's, on
// the way before the notice under "12/12 Clienti...", and land only once it
// is acknowledged; nothing is fetched after it.
TEST(CatalogueRefresh, TheCustomersComeBeforeTheNoticeAndLandAfterIt)
{
    Refresh x;
    WriteFileData(*x.f, "vetrina/clienti.txt", "old\r\n");
    QString testoAiClienti;  // the wait text as the customers begin to come
    x.t->allInizio = [&](const std::string& percorso) {
        if (percorso == "./web/vetrina-app/cl0011.txt")
            testoAiClienti = x.f->w().LabelMessaggioVetrina->text();
    };
    int scaricatiAllAvviso = -1;
    std::string clientiAllAvviso;
    QTimer risposte;
    QObject::connect(&risposte, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        if (box->text().startsWith(QStringLiteral("Scarico clienti agente"))) {
            scaricatiAllAvviso = x.t->scaricamenti;
            clientiAllAvviso = x.Locale("clienti.txt") + x.Locale("cl0012.txt") + x.Locale("pagamenti.txt");
        }
        box->button(QMessageBox::Ok)->click();
    });
    risposte.start(5);
    ASSERT_TRUE(x.c().SincronizzaDatabaseLocale());
    EXPECT_EQ(testoAiClienti.toStdString(), "12/12 Clienti...");
    EXPECT_EQ(scaricatiAllAvviso, 14);
    EXPECT_EQ(x.t->scaricamenti, 14);
    EXPECT_EQ(clientiAllAvviso, "old\r\n");
    EXPECT_EQ(x.Locale("clienti.txt"), "host cl0011.txt\r\n");
    EXPECT_EQ(x.Locale("cl0012.txt"), "host cl0012.txt\r\n");
    EXPECT_EQ(x.Locale("pagamenti.txt"), "host pagamenti.txt\r\n");
    for (const std::string& nome : FileIn(fs::path(x.f->cartella.File("vetrina"))))
        EXPECT_FALSE(nome.starts_with(".part-")) << nome;
}

// The link drops while the fifth file comes: the four before it are the
// host's whole copies, every other file is as it was, nothing is cut short.
TEST(CatalogueRefresh, ADroppedConnectionLeavesFilesWhole)
{
    Refresh x;
    for (const char* nome : {"cat-x-img.txt", "art-x-cat1.txt", "clienti.txt"})
        WriteFileData(*x.f, std::string("vetrina/") + nome, "old\r\n");
    x.t->cadeAlloScaricamento = 5;
    MessageAnswers answers(x.f->w());
    EXPECT_FALSE(x.c().SincronizzaDatabaseLocale());
    EXPECT_EQ(x.Locale("cat1.txt"), "host cat1.txt\r\n");
    EXPECT_EQ(x.Locale("cat2-x-cat1.txt"), "host cat2-x-cat1.txt\r\n");
    for (const char* nome : {"cat-x-img.txt", "art-x-cat1.txt", "clienti.txt"})
        EXPECT_EQ(x.Locale(nome), "old\r\n") << nome;
    EXPECT_EQ(FileIn(fs::path(x.f->cartella.File("vetrina"))),
              (std::set<std::string>{"cat1.txt", "cat2.txt", "cat1-x-cat2.txt", "cat2-x-cat1.txt", "cat-x-img.txt",
                                     "art-x-cat1.txt", "clienti.txt"}));
    EXPECT_FALSE(x.f->programma().Connected());
    EXPECT_FALSE(x.f->hostSession().IsConnected());

    // Through the customers' once-per-run check the user is told.
    x.f->stato.shell.SincronizzazioneRichiesta = true;
    x.t->cadeAlloScaricamento = x.t->scaricamenti + 1;
    x.t->letture = {"[zudeze@host ~]$ "};
    EXPECT_FALSE(x.c().VerificaSincronizzazione());
    EXPECT_EQ(answers.avvisi.back(),
              "ATTENZIONE: Non e' possibile collegarsi al server VoreRededu in questo momento");
    EXPECT_TRUE(x.f->stato.shell.SincronizzazioneRichiesta);
}

// An agent's first login runs the host program, fetches today's session and
// brings the catalogue, all on the login's one connection, which asks the
// host to compress (the catalogue is text) and is parked at the end.
TEST(CatalogueRefresh, AnAgentsFirstLoginAndItsRefreshShareOneConnection)
{
    Refresh x;
    x.f->stato.showcase.CodAgente.clear();
    // The shell's prompt, again after "stty -echo", then the program's success and end.
    x.t->letture = {"[zudeze@host ~]$ ", "]$ ", "\x1bZS\x1b" "FZ\x1c"};
    x.t->fileHost["./web/vetrina-app/sessione-zudeze.txt"] = {
            "001  " + DataSistema_GGMMAA(std::time(nullptr)) + "\r\n", 1'700'000'000'000};
    MessageAnswers answers(x.f->w());
    EnterLogin(*x.f, "ZUDEZE", "zudeze");

    ASSERT_FALSE(answers.avvisi.empty());
    EXPECT_EQ(answers.avvisi.front(), "Login eseguito con successo");
    EXPECT_EQ(x.Locale("clienti.txt"), "host cl0011.txt\r\n");
    EXPECT_EQ(x.Locale("art-x-cat1.txt"), "host art-x-cat1.txt\r\n");
    EXPECT_EQ(x.f->w().LabelBtnLoginVetrina->text(), "Logout");
    EXPECT_EQ(std::count(x.t->eventi.begin(), x.t->eventi.end(), "connect"), 1);
    EXPECT_EQ(x.t->ultimaCompressione, Compression::Asked);
    EXPECT_FALSE(x.f->programma().Connected());
    EXPECT_TRUE(x.f->hostSession().Parked());
    EXPECT_FALSE(x.t->ShellOpen());
}

// The grid's pictures after a refresh take up its parked connection.
TEST(CatalogueRefresh, TheGridsPicturesFollowOnTheRefreshsConnection)
{
    Refresh x;
    x.t->fileHost["./web/vetrina-app/cat-x-img.txt"] = {"A11ab  S\r\n", 1'700'000'000'000};
    x.t->fileHost["pict/arkb/tcat01/app/ab.png"] = {Png(Qt::red), 1'700'000'000'000};
    MessageAnswers answers(x.f->w());
    ASSERT_TRUE(x.c().SincronizzaDatabaseLocale());
    EXPECT_TRUE(x.t->Connected());
    EXPECT_EQ(x.f->hostSession().SftpAttivo, SftpState::Closed);

    x.t->letture = {"[zudeze@host ~]$ ", "]$ "};  // the prompt, and again after "stty -echo"
    WindowAccess::maintenance(*x.f->finestra).BtnAggiornaImgVetrinaClick();
    EXPECT_EQ(answers.avvisi.back(), "Scarico immagini vetrina eseguito");
    EXPECT_TRUE(fs::exists(x.f->cartella.File("pict/arkb/tcat01/app/ab.png")));
    EXPECT_EQ(std::count(x.t->eventi.begin(), x.t->eventi.end(), "connect"), 1);
    EXPECT_FALSE(x.t->Connected());
}

// A refresh that ended well parks its connection; one that failed with the
// link still up closes it, its channels being in doubt.
TEST(CatalogueRefresh, OnlyARefreshThatEndedWellParksItsConnection)
{
    for (const bool riuscito : {true, false}) {
        SCOPED_TRACE(riuscito ? "ended well" : "a file failed");
        Refresh x;
        if (!riuscito)
            x.t->scaricoFallisce.insert("./web/vetrina-app/cat1.txt");
        MessageAnswers answers(x.f->w());
        EXPECT_EQ(x.c().SincronizzaDatabaseLocale(), riuscito);
        EXPECT_EQ(x.f->hostSession().Parked(), riuscito);
        EXPECT_EQ(x.t->Connected(), riuscito);
    }
}

// A parked connection that no request takes up closes by itself.
TEST(CatalogueRefresh, AParkedConnectionClosesWhenNobodyTakesItUp)
{
    Refresh x;
    x.f->programma().SetParkingTime(std::chrono::milliseconds(20));
    MessageAnswers answers(x.f->w());
    ASSERT_TRUE(x.c().SincronizzaDatabaseLocale());
    EXPECT_TRUE(x.f->hostSession().Parked());
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (x.t->Connected() && std::chrono::steady_clock::now() < limite)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_FALSE(x.t->Connected());
    EXPECT_FALSE(x.f->hostSession().Parked());
}

// The customer search panel shows over a list with its search line, while
// the showcase page is hidden.
TEST(Showcase, CustomerSearchShowsAboveTheLists)
{
    TestWindow f;
    f.w().PanelVetrina->hide();
    f.tables().InizializzaListView1(true, false, false);
    EXPECT_TRUE(f.w().PanelCercaCliente->isVisible());
    EXPECT_EQ(f.w().PanelCercaCliente->y(), f.w().EditCerca->y());
}

// A second tap on a key that starts host work, arriving while the first
// one's work waits, does nothing: one connection is tried, one message told.
TEST(Showcase, ASecondTapWhileTheHostWorks)
{
    const std::vector<RecordHost> profili{TestProfile(u"Agente", u"127.0.0.1:1", u"AGENTE1", true)};
    WindowWithFakeHost x(&profili);
    x.t->erroreConnessione = "connection failed";
    x.t->nonRaggiungibile = true;
    Widgets& w = x.f->w();
    MessageAnswers answers(w);
    WindowAccess::login(*x.f->finestra).MostraLoginVetrina();
    w.EditCodCliVetrina->setText("AGENTE1");
    w.EditPwdVetrina->setText("agente1");
    QTimer::singleShot(0, [&w] { w.BtnEntraVetrina->click(); });
    w.BtnEntraVetrina->click();
    EXPECT_EQ(std::count(x.t->eventi.begin(), x.t->eventi.end(), "connect"), 1);
    EXPECT_EQ(answers.avvisi, std::vector<QString>{"Host non raggiungibile: 127.0.0.1:1"});
    // Once it is over, the key works again.
    w.BtnEntraVetrina->click();
    EXPECT_EQ(std::count(x.t->eventi.begin(), x.t->eventi.end(), "connect"), 2);
}

// Agents do not register: a tap where the link would be sends nothing.
TEST(Showcase, NoRegistrationForAgents)
{
    const std::vector<RecordHost> profili{TestProfile(u"Agente", u"127.0.0.1:1", u"AGENTE1", true)};
    WindowWithFakeHost x(&profili);
    Widgets& w = x.f->w();
    EXPECT_TRUE(w.LabelRegistrati->isHidden());
    MessageAnswers answers(w);
    w.LabelRegistrati->clicked();
    EXPECT_EQ(std::count(x.t->eventi.begin(), x.t->eventi.end(), "connect"), 0);
    EXPECT_EQ(x.t->scritto, "");
    EXPECT_TRUE(answers.avvisi.empty());
}

// After a customer's "Logout" his requests no longer go out in his name:
// the articles ask for a login first.
TEST(Showcase, CustomerLogout)
{
    const std::vector<RecordHost> profili{TestProfile(u"Cliente", u"127.0.0.1:1", u"CLIENTE", true)};
    WindowWithFakeHost x(&profili);
    Widgets& w = x.f->w();
    ShowcaseState& s = x.f->stato.showcase;
    s.ClienteConnesso = true;
    s.CodiceClienteConnesso = "C1";
    s.PasswordClienteConnesso = "segreta";
    w.LabelBtnLoginVetrina->setText(QStringLiteral("Logout"));
    MessageAnswers answers(w);
    WindowAccess::login(*x.f->finestra).BtnLoginVetrinaClick();
    WindowAccess::browse(*x.f->finestra).ArticoliSuHost("10", "1");
    EXPECT_EQ(answers.avvisi, (std::vector<QString>{"Logout eseguito come richiesto",
                                                     "Per vedere articoli e prezzi eseguire prima il login, grazie"}));
    EXPECT_EQ(std::count(x.t->eventi.begin(), x.t->eventi.end(), "connect"), 0);
    EXPECT_TRUE(w.PanelLoginVetrina->isVisible());
    EXPECT_EQ(s.CodiceClienteConnesso, "");
    EXPECT_EQ(s.PasswordClienteConnesso, "");
}

// "Logout" in agent mode forgets the agent and the customer, deletes the
// session file and resets the session's options.
TEST(Showcase, AgentLogout)
{
    const std::vector<RecordHost> profili{TestProfile(u"Agente", u"127.0.0.1:1", u"AGENTE1", true)};
    TestWindow f(&profili);
    Widgets& w = f.w();
    const std::string file = "vetrina/sessione-AGENTE1.txt";
    WriteFileData(f, file, "001  " + DataSistema_GGMMAA(std::time(nullptr)) + "\r\nFLG[8]=S\r\n");
    ASSERT_TRUE(f.showcase().Verifica_Sessione(false));
    f.showcase().LeggiParametriHost();
    w.LabelBtnLoginVetrina->setText(QStringLiteral("Logout"));
    f.stato.showcase.Customer.Choose("100", "ROSSI");
    MessageAnswers answers(w);
    WindowAccess::login(*f.finestra).BtnLoginVetrinaClick();
    EXPECT_EQ(answers.avvisi, (std::vector<QString>{"Logout eseguito come richiesto"}));
    EXPECT_EQ(w.LabelBtnLoginVetrina->text(), "Login");
    EXPECT_EQ(w.LabelStatusVetrina->text(), "login non effettuato");
    EXPECT_EQ(f.stato.showcase.CodAgente, "");
    EXPECT_FALSE(fs::exists(f.cartella.File(file)));
    EXPECT_FALSE(f.stato.showcase.flag.Active(8));
}

// A grid picture with no line, or a blank key, says so; an inert kind does nothing.
// A cell's list is headed by the first word of its key's description; a key
// without one heads it with nothing before ": ".
// The showcase login names what failed, as the terminal login does: the
// address of a host not reached, a refused access; a shell that did not open
// is told by the link, then the showcase's own words.
TEST(Showcase, LoginFailuresNameTheCause)
{
    struct Case {
        bool unreachable;
        std::string shellError;
        std::vector<QString> told;
    };
    const std::vector<Case> cases{
            {true, {}, {"Host non raggiungibile: 127.0.0.1:1"}},
            {false, {}, {"Host, utente o password errati"}},
            {false, "no shell", {"Errore in apertura shell", "Errore nella connessione al server"}},
    };
    const std::vector<RecordHost> profili{TestProfile(u"Agente", u"127.0.0.1:1", u"AGENTE1", true)};
    for (const Case& c : cases) {
        WindowWithFakeHost x(&profili);
        if (c.shellError.empty()) {
            x.t->erroreConnessione = "connection failed";
            x.t->nonRaggiungibile = c.unreachable;
        } else {
            x.t->erroreShell = c.shellError;
        }
        MessageAnswers answers(x.f->w());
        EnterLogin(*x.f, "AGENTE1", "agente1");
        EXPECT_EQ(answers.avvisi, c.told);
        EXPECT_EQ(x.f->w().LabelBtnLoginVetrina->text(), "Login");
    }
}

TEST(Showcase, CellHeadingFromTheDescription)
{
    const std::vector<RecordHost> profili{TestProfile(u"Agente", u"127.0.0.1:1", u"AGENTE1", true)};
    TestWindow f(&profili);
    const auto fixed = [](const std::string& t, std::size_t n) { return (t + std::string(n, ' ')).substr(0, n); };
    WriteFileData(f, "vetrina/cat-x-img.txt", "A1110  S\r\nA2120  S\r\n");
    WriteFileData(f, "vetrina/cat1-x-cat2.txt", fixed("1", 4) + fixed("10", 4) + fixed("Penne stilo", 30) + "\r\n");
    WriteFileData(f, "vetrina/cat2-x-cat1.txt", fixed("10", 4) + fixed("1", 4) + fixed("Sfere", 30) + "\r\n" +
                                                    fixed("20", 4) + fixed("1", 4) + fixed("Righe", 30) + "\r\n");
    Widgets& w = f.w();
    for (const auto& [cell, heading] : std::vector<std::pair<std::string, QString>>{
                 {"A1", "Penne: Ricerca per categoria"}, {"A2", ": Ricerca per categoria"}}) {
        QString shown;
        bool listed = false;
        QTimer::singleShot(0, [&] {
            listed = w.ListView1->isVisible();
            shown = w.LabelCerca->text();
            w.BtnEsci->click();
        });
        WindowAccess::browse(*f.finestra).ApriCellaVetrina(cell);
        EXPECT_TRUE(listed) << cell;
        EXPECT_EQ(shown, heading) << cell;
    }
}

TEST(Showcase, CellWithoutKey)
{
    const std::vector<RecordHost> profili{TestProfile(u"Agente", u"127.0.0.1:1", u"AGENTE1", true)};
    TestWindow f(&profili);
    WriteFileData(f, "vetrina/cat-x-img.txt", "A11    S\r\nA23AB  S\r\n");
    MessageAnswers answers(f.w());
    ShowcaseBrowse& n = WindowAccess::browse(*f.finestra);
    n.ApriCellaVetrina("A1");
    n.ApriCellaVetrina("C3");
    EXPECT_EQ(answers.avvisi,
              (std::vector<QString>{"Nessuna chiave di ricerca risulta associata a questa immagine",
                                    "Nessuna chiave di ricerca risulta associata a questa immagine"}));
    n.ApriCellaVetrina("A2");
    EXPECT_EQ(answers.avvisi.size(), 2u);
    EXPECT_FALSE(f.w().ListView1->isVisible());
    EXPECT_FALSE(f.w().PanelVetrina->isHidden());
}
