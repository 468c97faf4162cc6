// Pictures the host names, on the real window with host files in a scripted
// transport: where the panel goes, when the local copy shows, the download
// offer, enlarging and restoring, and the article thumbnails of host lists.
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>

#include "ui/app/widget_kinds.h"
#include "ui/screen/host_list_view.h"
#include "support/fake_transport.h"
#include "support/png_bytes.h"
#include "support/interpreter_bench.h"
#include "support/replay_transport.h"
#include "support/window_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kDataHost = 1'700'000'000'000;   // ms since the epoch
constexpr std::int64_t kAltraData = 1'600'000'000'000;

void SetDate(const std::string& file, std::int64_t ms)
{
    const std::chrono::sys_time<std::chrono::milliseconds> t{std::chrono::milliseconds(ms)};
    fs::last_write_time(file, std::chrono::file_clock::from_sys(t));
}

QColor ColourAtCentre(const PictureBox* p)
{
    const QImage image = p->picture().toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// A window connected to a host whose files are scripted.
struct Pictures {
    FakeTransport* t = new FakeTransport;
    TestWindow f{nullptr, {}, std::unique_ptr<SshTransport>(t)};
    Widgets& w = f.w();

    Pictures()
    {
        f.hostSession().ricssh_connetti("127.0.0.1:2222", "u", "p");
        f.video().MostraVideoHost();
    }
    HostPictures& pics() { return f.hostPictures(); }
    std::string Locale(const std::string& nome) { return f.cartella.File(nome); }
    void FileHost(const std::string& nome, const std::string& byte, std::int64_t data = kDataHost)
    {
        t->fileHost[nome] = {byte, data};
    }
    void FileLocale(const std::string& nome, const std::string& byte, std::int64_t data = kDataHost)
    {
        fs::create_directories(fs::path(Locale(nome)).parent_path());
        WriteBytes(Locale(nome), byte);
        SetDate(Locale(nome), data);
    }
    // A one-field template whose field sits on row 3 at column 31, then the
    // host names the picture in that field.
    void Show(const std::string& nome)
    {
        Send("<ESC>FVImmagine<SO>riga uno<SO>riga due<SO>" + std::string(30, ' ') + "@<SO><ESC>" +
              "<ESC>FP001$PICT=" + nome + "<ESC>");
    }
    // A red picture with its local copy, shown: the panel's place.
    QRect ShowLocalCopy()
    {
        FileLocale("pict/e.png", Png(Qt::red));
        Show("pict/e.png");
        return w.PanelImage->geometry();
    }
    // A host reply as the exchange cycle takes it: the stream, then what it
    // asked of the host's files (the picture it named).
    void Send(const std::string& notazione)
    {
        for (const char c : interpreter_bench::Bytes(notazione))
            f.interpreter().Interpreta_Carattere(c);
        f.hostPictures().LoadHostPicture(f.interpreterState());
    }
};

TEST(HostPicture, SquarePanelOverTheFieldUpToTheEdge)
{
    Pictures x;
    x.Show("");
    // Row 2 (above the field), column 31: ten cells of 8 pixels would reach
    // the 40th column, 5 pixels past the window's edge; the square stops there.
    EXPECT_TRUE(x.w.PanelImage->isVisible());
    const QRect quadrato(30 * 8 + 5, 39 + 24, 75, 75);
    EXPECT_EQ(x.w.PanelImage->geometry(), quadrato);
    EXPECT_EQ(x.w.PanelImage->geometry().right(), x.f.finestra->width() - 1);
    EXPECT_EQ(x.w.Image1->geometry(), QRect(1, 1, 73, 73));
    EXPECT_EQ(x.w.LabelImage->geometry(), x.w.Image1->geometry());
    // An empty name: the square and nothing else.
    EXPECT_FALSE(x.w.Image1->isVisible());
    EXPECT_EQ(x.w.LabelImage->text(), QString());
    EXPECT_EQ(x.t->scaricamenti, 0);
    // The empty panel enlarges under the title bar, and goes back, like a picture.
    x.pics().LabelImageClick();
    EXPECT_TRUE(x.pics().ImmagineIngrandita());
    const int titolo = x.w.LabelTitolo->height();
    EXPECT_EQ(x.w.PanelImage->geometry(),
              QRect(0, titolo, x.w.PanelVetrina->width(), x.w.PanelVetrina->height() - titolo));
    x.pics().LabelImageClick();
    EXPECT_FALSE(x.pics().ImmagineIngrandita());
    EXPECT_EQ(x.w.PanelImage->geometry(), quadrato);

    // A new template hides the panel (the ESC that ended the field text starts it).
    x.Send("FVAltro<SO>@<SO><ESC>");
    EXPECT_FALSE(x.w.PanelImage->isVisible());
}

// Local copy present or missing, the host's copy missing, of the same date or
// of another, automatic download off or on.
TEST(HostPicture, DecisionTable)
{
    enum class Host { Missing, SameDate, OtherDate };
    struct FileCase {
        const char* name;
        bool locale;
        Host host;
        bool automatico;
        bool mostrata;            // Image1 shows a picture
        QColor colore;            // and this is it
        const char* etichetta;
        int scaricamenti;
    };
    const QColor vecchia(Qt::blue), nuova(Qt::red);
    const FileCase casi[] = {
        {"no copies", false, Host::Missing, false, false, {}, "Immagine non disponibile", 0},
        {"host only", false, Host::SameDate, false, false, {}, "Scarica immagine", 0},
        {"local only", true, Host::Missing, false, true, vecchia, "", 0},
        {"same date", true, Host::SameDate, false, true, vecchia, "", 0},
        {"other date", true, Host::OtherDate, false, false, {}, "Scarica immagine", 0},
        {"auto, no copies", false, Host::Missing, true, false, {}, "", 0},
        {"auto, host only", false, Host::SameDate, true, true, nuova, "", 1},
        {"auto, local only", true, Host::Missing, true, true, vecchia, "", 0},
        {"auto, same date", true, Host::SameDate, true, true, vecchia, "", 0},
        {"auto, other date", true, Host::OtherDate, true, true, nuova, "", 1},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.name);
        Pictures x;
        x.f.stato.shell.ScaricoAutomaticoFoto = c.automatico;
        const std::string nome = "pict/arkb/arti01/app/A1.png";
        if (c.locale)
            x.FileLocale(nome, Png(vecchia), kDataHost);
        if (c.host != Host::Missing)
            x.FileHost(nome, Png(nuova), c.host == Host::SameDate ? kDataHost : kAltraData);
        x.Show(nome);
        EXPECT_EQ(x.w.Image1->isVisible(), c.mostrata);
        if (c.mostrata) {
            EXPECT_EQ(ColourAtCentre(x.w.Image1), c.colore);
        }
        EXPECT_EQ(x.w.LabelImage->text(), QString::fromLatin1(c.etichetta));
        EXPECT_EQ(x.t->scaricamenti, c.scaricamenti);
    }
}

TEST(HostPicture, TouchingTheOfferDownloadsAndShows)
{
    Pictures x;
    const std::string nome = "pict/b.png";
    x.FileLocale(nome, Png(Qt::blue), kAltraData);
    x.FileHost(nome, Png(Qt::red), kDataHost);
    x.Show(nome);
    ASSERT_EQ(x.w.LabelImage->text(), QStringLiteral("Scarica immagine"));

    x.pics().LabelImageClick();
    EXPECT_EQ(x.t->scaricamenti, 1);
    EXPECT_TRUE(x.w.Image1->isVisible());
    EXPECT_EQ(ColourAtCentre(x.w.Image1), QColor(Qt::red));
    EXPECT_EQ(x.w.LabelImage->text(), QString());
    EXPECT_FALSE(x.w.PanelMessaggioVetrina->isVisible());
    // The copy now has the host's date: the next time it shows at once.
    x.Show(nome);
    EXPECT_TRUE(x.w.Image1->isVisible());
    EXPECT_EQ(x.t->scaricamenti, 1);

    // Nothing to download: the tap does nothing.
    x.Show("pict/assente.png");
    ASSERT_EQ(x.w.LabelImage->text(), QStringLiteral("Immagine non disponibile"));
    const QRect prima = x.w.PanelImage->geometry();
    x.pics().LabelImageClick();
    EXPECT_EQ(x.w.LabelImage->text(), QStringLiteral("Immagine non disponibile"));
    EXPECT_EQ(x.w.PanelImage->geometry(), prima);
    EXPECT_FALSE(x.w.Image1->isVisible());
}

TEST(HostPicture, AFailedDownloadLeavesThePanelEmpty)
{
    Pictures x;
    x.FileHost("pict/c.png", Png(Qt::red));
    x.Show("pict/c.png");
    x.t->erroreScaricaDopo = "connection lost";
    x.pics().LabelImageClick();
    EXPECT_TRUE(x.w.Image1->picture().isNull());
    EXPECT_EQ(x.w.LabelImage->text(), QString());
    EXPECT_FALSE(fs::exists(x.Locale("pict/c.png")));
    EXPECT_FALSE(x.w.PanelMessaggioVetrina->isVisible());
}

// Names from the host never reach outside the data folder.
TEST(HostPicture, NamesOutsideTheDataFolder)
{
    for (const std::string nome : {"../fuori.png", "pict/../../fuori.png", "/tmp/fuori.png", "pict\\..\\..\\x.png"}) {
        SCOPED_TRACE(nome);
        Pictures x;
        x.f.stato.shell.ScaricoAutomaticoFoto = true;
        x.FileHost(nome, Png(Qt::red));
        x.Show(nome);
        EXPECT_EQ(x.w.LabelImage->text(), QStringLiteral("Immagine non disponibile"));
        EXPECT_FALSE(x.w.Image1->isVisible());
        x.pics().LabelImageClick();
        EXPECT_EQ(x.t->scaricamenti, 0);
        EXPECT_FALSE(fs::exists(x.f.cartella.Path().parent_path() / "fuori.png"));
    }
}

// A broken or huge file shows nothing, or the picture made small: never a crash.
TEST(HostPicture, BrokenOrLargeFiles)
{
    struct FileCase {
        const char* name;
        std::string byte;
        bool immagine;
    };
    const FileCase casi[] = {
        {"corrupt PNG", Png(Qt::red).substr(0, 60), false},
        {"not a picture", "testo qualsiasi\n", false},
        {"empty file", "", false},
        {"8000 x 8000", Png(Qt::green, QSize(8000, 8000)), true},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.name);
        Pictures x;
        x.FileLocale("pict/d.png", c.byte);
        x.Show("pict/d.png");
        EXPECT_TRUE(x.w.Image1->isVisible());
        EXPECT_EQ(!x.w.Image1->picture().isNull(), c.immagine);
        if (c.immagine) {
            EXPECT_LE(x.w.Image1->picture().width(), PictureBox::kMaxShownSide);
        }
    }
}

TEST(HostPicture, EnlargeAndRestore)
{
    Pictures x;
    const QRect piccolo = x.ShowLocalCopy();
    const int titolo = x.w.LabelTitolo->height();
    const QSize finestra = x.f.finestra->size();

    // A tap on the picture: the whole window under the title bar.
    x.pics().Image1Click();
    EXPECT_TRUE(x.pics().ImmagineIngrandita());
    EXPECT_EQ(x.w.PanelImage->geometry(), QRect(0, titolo, finestra.width(), finestra.height() - titolo));
    EXPECT_EQ(x.w.Image1->geometry(), QRect(1, 1, finestra.width() - 2, finestra.height() - titolo - 2));
    x.pics().Image1Click();
    EXPECT_FALSE(x.pics().ImmagineIngrandita());
    EXPECT_EQ(x.w.PanelImage->geometry(), piccolo);
    EXPECT_EQ(x.w.Image1->geometry(), QRect(1, 1, 73, 73));

    // A tap on the empty label: the showcase's size.
    x.pics().LabelImageClick();
    EXPECT_EQ(x.w.PanelImage->geometry(), QRect(0, titolo, x.w.PanelVetrina->width(),
                                                x.w.PanelVetrina->height() - titolo));
    // The confirm key only puts the picture back.
    x.w.BtnConferma->click();
    EXPECT_EQ(x.w.PanelImage->geometry(), piccolo);
    EXPECT_EQ(x.f.answers().Answer().TastoPremuto, "");
    x.w.BtnConferma->click();
    EXPECT_EQ(x.f.answers().Answer().TastoPremuto, "D");

    // So does "Indietro" (and Escape, which stands for it): no escape for the host.
    x.pics().Image1Click();
    x.w.BtnEsci->click();
    EXPECT_EQ(x.w.PanelImage->geometry(), piccolo);
    EXPECT_FALSE(x.f.answers().Answer().UscitaRichiesta);
    x.w.BtnEsci->click();
    EXPECT_TRUE(x.f.answers().Answer().UscitaRichiesta);

    // The detail picture enlarges over the whole detail panel and goes back.
    x.w.PanelDettaglio->show();
    x.w.Imagedettaglio->show();
    const QRect dettaglio = x.w.Imagedettaglio->geometry();
    emit x.w.Imagedettaglio->clicked();
    EXPECT_EQ(x.w.Imagedettaglio->geometry(), x.w.PanelDettaglio->rect());
    emit x.w.Imagedettaglio->clicked();
    EXPECT_EQ(x.w.Imagedettaglio->geometry(), dettaglio);
    EXPECT_FALSE(x.pics().ImmagineIngrandita());
}

// An enlargement goes with its screen: the keys of the next one work.
TEST(HostPicture, EnlargementEndsWithItsScreen)
{
    Pictures x;
    const QRect piccolo = x.ShowLocalCopy();
    x.pics().LabelImageClick();
    ASSERT_TRUE(x.pics().ImmagineIngrandita());
    // The host names a picture again: a new panel, not enlarged.
    x.Send("FP001$PICT=pict/e.png<ESC>");
    EXPECT_FALSE(x.pics().ImmagineIngrandita());
    EXPECT_EQ(x.w.PanelImage->geometry(), piccolo);

    x.pics().LabelImageClick();
    ASSERT_TRUE(x.pics().ImmagineIngrandita());
    x.Send("FVAltro<SO>@<SO><ESC>");
    EXPECT_FALSE(x.pics().ImmagineIngrandita());
    x.w.BtnConferma->click();
    EXPECT_EQ(x.f.answers().Answer().TastoPremuto, "D");
}

TEST(HostPicture, LogoutRestoresBeforeAsking)
{
    Pictures x;
    const QRect piccolo = x.ShowLocalCopy();
    x.pics().Image1Click();
    // The question waits for an answer: the panel is back before it shows.
    QRect durante;
    auto* timer = new QTimer(x.f.finestra.get());
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
        if (!x.w.PanelMessaggio->isVisible())
            return;
        timer->stop();
        durante = x.w.PanelImage->geometry();
        x.w.ButtonAnnulla->click();
    });
    timer->start(1);
    x.w.BtnLogout->click();
    EXPECT_EQ(durante, piccolo);
    EXPECT_FALSE(x.f.stato.host.RichiestaLogout);
}

// A link that counts every call made on it, and names those made while
// `dentro` says the stream interpreter is at work on a reply.
class CountingTransport : public ReplayTransport {
public:
    using ReplayTransport::ReplayTransport;

    std::function<bool()> dentro;
    std::vector<std::string> durante;   // the calls made while the interpreter read
    int chiamate = 0;
    std::vector<std::string> lette;     // the replies handed over

    void OpenConnection(const std::string& h, int p, const std::string& u, const std::string& pw,
                  const std::string& k, Compression c) override
    {
        countCalls("Connetti");
        ReplayTransport::OpenConnection(h, p, u, pw, k, c);
    }
    void Disconnect() override { countCalls("Disconnetti"), ReplayTransport::Disconnect(); }
    void OpenShell(const std::string& tipo) override { countCalls("ApriShell"), ReplayTransport::OpenShell(tipo); }
    void CloseShell() override { countCalls("ChiudiShell"), ReplayTransport::CloseShell(); }
    void WriteShell(std::string_view d) override { countCalls("ScriviShell"), ReplayTransport::WriteShell(d); }
    std::string ReadShell(int attesa) override
    {
        countCalls("LeggiShell");
        std::string r = ReplayTransport::ReadShell(attesa);
        if (!r.empty())
            lette.push_back(r);
        return r;
    }
    void InitSftp() override { countCalls("InizializzaSftp"), ReplayTransport::InitSftp(); }
    void CloseSftp() override { countCalls("ChiudiSftp"), ReplayTransport::CloseSftp(); }
    bool OpenFile(const std::string& p) override { return countCalls("ApriFile"), ReplayTransport::OpenFile(p); }
    std::int64_t FileModificationTime() override
    {
        return countCalls("DataModificaFile"), ReplayTransport::FileModificationTime();
    }
    void CloseFile() override { countCalls("ChiudiFile"), ReplayTransport::CloseFile(); }
    std::optional<std::int64_t> ModificationTime(const std::string& p) override
    {
        return countCalls("DataModifica"), ReplayTransport::ModificationTime(p);
    }
    void Download(const std::string& p, std::ostream& out) override
    {
        countCalls("Scarica"), ReplayTransport::Download(p, out);
    }
    void Load(std::istream& in, const std::string& p) override { countCalls("Carica"), ReplayTransport::Load(in, p); }
    std::optional<std::vector<HostFolderEntry>> ListFolder(const std::string& c, std::size_t m) override
    {
        return countCalls("ElencaCartella"), ReplayTransport::ListFolder(c, m);
    }
    std::vector<std::optional<HostFolderEntry>> DescribeFile(const std::vector<std::string>& p) override
    {
        return countCalls("DescriviFile"), ReplayTransport::DescribeFile(p);
    }
    void DownloadStream(const NextDownload& prossimo,
                        const std::function<std::ostream&(std::size_t)>& destinazione,
                        const std::function<void(std::size_t, const DownloadOutcome&)>& finito) override
    {
        countCalls("ScaricaInsieme"), ReplayTransport::DownloadStream(prossimo, destinazione, finito);
    }

private:
    void countCalls(const char* nome)
    {
        ++chiamate;
        if (dentro && dentro())
            durante.push_back(nome);
    }
};

// Two fields on row 3, at columns 31 and 33: the first names the picture,
// the second gets a value after it.
std::string ScreenWithPicture(const std::string& fine)
{
    return interpreter_bench::Bytes("<ESC>FVImmagine<SO>riga uno<SO>riga due<SO>" + std::string(30, ' ') +
                                    "@ @<SO><ESC><ESC>FP001$PICT=pict/e.png<ESC>FP002DOPO" + fine);
}

// The interpreter only draws: while it reads a reply that names a picture not
// one call goes over the link, and the panel waits empty; once the reply is
// read the window looks the picture up on the host and downloads it (or
// offers the download), as before.
TEST(HostPicture, NoHostCallWhileTheInterpreterParses)
{
    for (const bool automatico : {true, false}) {
        SCOPED_TRACE(automatico ? "automatic download" : "download offered");
        auto* t = new CountingTransport(std::vector<std::string>{});
        TestWindow f{nullptr, {}, std::unique_ptr<SshTransport>(t)};
        ASSERT_TRUE(f.hostSession().ricssh_connetti("127.0.0.1:2222", "u", "p"));
        f.video().MostraVideoHost();
        f.stato.shell.ScaricoAutomaticoFoto = automatico;
        t->fileHost["pict/e.png"] = {Png(Qt::red), kDataHost};
        bool leggendo = false;
        t->dentro = [&] { return leggendo; };
        const int prima = t->chiamate;

        leggendo = true;
        f.interpreter().ParseAnswer(ScreenWithPicture("<ESC>?<FS>"));
        leggendo = false;
        EXPECT_EQ(t->durante, std::vector<std::string>{});
        EXPECT_EQ(t->chiamate, prima);
        EXPECT_EQ(f.w().EditCampo[1]->text(), QStringLiteral("DOPO"));
        EXPECT_TRUE(f.w().PanelImage->isVisible());
        EXPECT_EQ(f.w().PanelImage->geometry(), QRect(30 * 8 + 5, 39 + 24, 75, 75));
        EXPECT_FALSE(f.w().Image1->isVisible());
        EXPECT_EQ(f.w().LabelImage->text(), QString());
        EXPECT_TRUE(f.interpreterState().ImmagineRichiesta);

        f.hostPictures().LoadHostPicture(f.interpreterState());
        EXPECT_GT(t->chiamate, prima);
        EXPECT_FALSE(f.interpreterState().ImmagineRichiesta);
        if (automatico) {
            EXPECT_EQ(t->scaricamenti, 1);
            EXPECT_TRUE(fs::exists(f.cartella.File("pict/e.png")));
            EXPECT_TRUE(f.w().Image1->isVisible());
            EXPECT_EQ(ColourAtCentre(f.w().Image1), QColor(Qt::red));
            EXPECT_EQ(f.w().LabelImage->text(), QString());
        } else {
            EXPECT_EQ(t->scaricamenti, 0);
            EXPECT_FALSE(f.w().Image1->isVisible());
            EXPECT_EQ(f.w().LabelImage->text(), QStringLiteral("Scarica immagine"));
        }
        // The picture is settled once: the next reply without a marker leaves it.
        const int dopo = t->chiamate;
        f.interpreter().ParseAnswer(interpreter_bench::Bytes("<ESC>FP002ANCORA<ESC>?<FS>"));
        f.hostPictures().LoadHostPicture(f.interpreterState());
        EXPECT_EQ(t->chiamate, dopo);
    }
}

// The same in the exchange cycle of a program: the picture's download comes
// after the whole reply is drawn (the program's end mark, its last sequence,
// is already read), never in the middle of it.
TEST(HostPicture, TheCycleFetchesThePictureAfterTheReply)
{
    const std::string prompt = "[zudeze@host ~]$ ";
    const std::string runScreen = ScreenWithPicture(interpreter_bench::Bytes("<ESC>FZ<FS>"));
    auto* t = new CountingTransport(std::vector<std::string>{prompt, prompt, runScreen});
    TestWindow f{nullptr, {}, std::unique_ptr<SshTransport>(t)};
    f.stato.shell.ScaricoAutomaticoFoto = true;
    f.stato.collegamento.IndirizzoHost = "127.0.0.1:2222";
    t->fileHost["pict/e.png"] = {Png(Qt::red), kDataHost};
    QString campoAlloScarico;
    t->dentro = [&] {
        const bool letto = !t->lette.empty() && t->lette.back() == runScreen;
        if (letto && campoAlloScarico.isNull())
            campoAlloScarico = f.w().EditCampo[1]->text();
        return letto && !f.interpreterState().SessioneTerminata;
    };
    ASSERT_TRUE(f.programma().Esegui_Connessione_Vetrina(true));
    f.programma().Esegui_Programma_Vetrina("pro7/phone", "01", "AGENTE");

    EXPECT_EQ(t->durante, std::vector<std::string>{});
    EXPECT_EQ(campoAlloScarico, QStringLiteral("DOPO"));  // the field after the marker was drawn first
    EXPECT_EQ(t->scaricamenti, 1);
    EXPECT_TRUE(fs::exists(f.cartella.File("pict/e.png")));
    EXPECT_TRUE(f.interpreterState().SessioneTerminata);
}

// Thumbnails of an article list: local copies, then downloads up to the allowance.
TEST(ArticleThumbnails, DownloadLimit)
{
    Pictures x;
    x.f.stato.shell.NrScaricoFotoGrid = 2;
    const auto percorso = [](const std::string& codice) { return "pict/arkb/arti01/app/" + codice + ".png"; };
    x.FileLocale(percorso("A1"), Png(Qt::blue));
    for (const char* codice : {"A2", "A3", "A4", "A5"})
        x.FileHost(percorso(codice), Png(Qt::red));
    x.Send("<ESC>ZGA<ESC>F!Codice|Descrizione<LF>A1+IMGART01|Uno|PZ|1,00|||1<LF>A2|Due||2,00|||2<LF>"
            "A9|Nove||9,00|||9<LF>A3|Tre||3,00|||3<LF>A4|Quattro||4,00|||4<LF>../../x|Fuori||0|||5<LF><ESC>ZR");
    // Nothing is fetched while the stream is read; the missing pictures come
    // once the reply is drawn.
    EXPECT_EQ(x.t->scaricamenti, 0);
    x.f.tables().DownloadMissingPictures();

    const HostListModel* m = hostListModel(x.w.ListView1);
    ASSERT_EQ(m->size(), 6);
    EXPECT_EQ(x.t->scaricamenti, 2);   // A2 and A3; A9 is not on the host
    EXPECT_EQ(x.t->descrizioni, 1);    // the pictures asked after together, in one go
    EXPECT_EQ(x.t->lists, 0);          // a few need no listing of their folder
    EXPECT_EQ(x.f.stato.host.ImmaginiScaricate, 2);
    EXPECT_EQ(m->thumbnail(0).toImage().pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(m->thumbnail(1).toImage().pixelColor(5, 5), QColor(Qt::red));
    EXPECT_TRUE(m->thumbnail(2).isNull());
    EXPECT_FALSE(m->thumbnail(3).isNull());
    EXPECT_TRUE(m->thumbnail(4).isNull());   // beyond the allowance
    EXPECT_TRUE(m->item(5).picture.isEmpty());
    EXPECT_TRUE(fs::exists(x.Locale(percorso("A2"))));
    EXPECT_FALSE(fs::exists(x.Locale(percorso("A4"))));

    // The next list starts a new allowance.
    x.Send("<ESC>Zz<ESC>ZGA<ESC>F!Codice<LF>A4|Quattro||4,00|||4<LF>A5|Cinque||5,00|||5<LF><ESC>ZR");
    x.f.tables().DownloadMissingPictures();
    EXPECT_EQ(x.t->scaricamenti, 4);
    EXPECT_EQ(x.f.stato.host.ImmaginiScaricate, 2);
}

TEST(ArticleThumbnails, WithoutSftpNoDownload)
{
    Pictures x;
    x.f.stato.shell.NrScaricoFotoGrid = 9;
    x.f.hostSession().SftpAttivo = SftpState::Closed;
    x.FileHost("pict/arkb/arti01/app/A2.png", Png(Qt::red));
    x.Send("<ESC>ZGA<ESC>F!Codice<LF>A2|Due||2,00|||2<LF><ESC>ZR");
    x.f.tables().DownloadMissingPictures();
    EXPECT_EQ(x.t->scaricamenti, 0);
    EXPECT_TRUE(hostListModel(x.w.ListView1)->thumbnail(0).isNull());
}

}  // namespace
