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

void ImpostaData(const std::string& file, std::int64_t ms)
{
    const std::chrono::sys_time<std::chrono::milliseconds> t{std::chrono::milliseconds(ms)};
    fs::last_write_time(file, std::chrono::file_clock::from_sys(t));
}

QColor ColoreAlCentro(const PictureBox* p)
{
    const QImage image = p->picture().toImage();
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

// A window connected to a host whose files are scripted.
struct Immagini {
    FakeTransport* t = new FakeTransport;
    FinestraDiProva f{nullptr, {}, std::unique_ptr<TrasportoSsh>(t)};
    Widgets& w = f.w();

    Immagini()
    {
        f.sessione().ricssh_connetti("127.0.0.1:2222", "u", "p");
        f.video().MostraVideoHost();
    }
    ImmaginiHost& img() { return f.immagini(); }
    std::string Locale(const std::string& nome) { return f.cartella.File(nome); }
    void FileHost(const std::string& nome, const std::string& byte, std::int64_t data = kDataHost)
    {
        t->fileHost[nome] = {byte, data};
    }
    void FileLocale(const std::string& nome, const std::string& byte, std::int64_t data = kDataHost)
    {
        fs::create_directories(fs::path(Locale(nome)).parent_path());
        WriteBytes(Locale(nome), byte);
        ImpostaData(Locale(nome), data);
    }
    // A one-field template whose field sits on row 3 at column 31, then the
    // host names the picture in that field.
    void Mostra(const std::string& nome)
    {
        Invia("<ESC>FVImmagine<SO>riga uno<SO>riga due<SO>" + std::string(30, ' ') + "@<SO><ESC>" +
              "<ESC>FP001$PICT=" + nome + "<ESC>");
    }
    // A red picture with its local copy, shown: the panel's place.
    QRect MostraCopiaLocale()
    {
        FileLocale("pict/e.png", Png(Qt::red));
        Mostra("pict/e.png");
        return w.PanelImage->geometry();
    }
    // A host reply as the exchange cycle takes it: the stream, then what it
    // asked of the host's files (the picture it named).
    void Invia(const std::string& notazione)
    {
        for (const char c : interpreter_bench::Bytes(notazione))
            f.interprete().Interpreta_Carattere(c);
        f.immagini().CaricaImmagineHost(f.statoInterprete());
    }
};

TEST(ImmagineHost, PannelloQuadratoSopraIlCampoFinoAlBordo)
{
    Immagini x;
    x.Mostra("");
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
    x.img().LabelImageClick();
    EXPECT_TRUE(x.img().ImmagineIngrandita());
    const int titolo = x.w.LabelTitolo->height();
    EXPECT_EQ(x.w.PanelImage->geometry(),
              QRect(0, titolo, x.w.PanelVetrina->width(), x.w.PanelVetrina->height() - titolo));
    x.img().LabelImageClick();
    EXPECT_FALSE(x.img().ImmagineIngrandita());
    EXPECT_EQ(x.w.PanelImage->geometry(), quadrato);

    // A new template hides the panel (the ESC that ended the field text starts it).
    x.Invia("FVAltro<SO>@<SO><ESC>");
    EXPECT_FALSE(x.w.PanelImage->isVisible());
}

// Local copy present or missing, the host's copy missing, of the same date or
// of another, automatic download off or on.
TEST(ImmagineHost, TabellaDecisioni)
{
    enum class Host { Assente, StessaData, AltraData };
    struct Caso {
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
    const Caso casi[] = {
        {"no copies", false, Host::Assente, false, false, {}, "Immagine non disponibile", 0},
        {"host only", false, Host::StessaData, false, false, {}, "Scarica immagine", 0},
        {"local only", true, Host::Assente, false, true, vecchia, "", 0},
        {"same date", true, Host::StessaData, false, true, vecchia, "", 0},
        {"other date", true, Host::AltraData, false, false, {}, "Scarica immagine", 0},
        {"auto, no copies", false, Host::Assente, true, false, {}, "", 0},
        {"auto, host only", false, Host::StessaData, true, true, nuova, "", 1},
        {"auto, local only", true, Host::Assente, true, true, vecchia, "", 0},
        {"auto, same date", true, Host::StessaData, true, true, vecchia, "", 0},
        {"auto, other date", true, Host::AltraData, true, true, nuova, "", 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        Immagini x;
        x.f.stato.shell.ScaricoAutomaticoFoto = c.automatico;
        const std::string nome = "pict/arkb/arti01/app/A1.png";
        if (c.locale)
            x.FileLocale(nome, Png(vecchia), kDataHost);
        if (c.host != Host::Assente)
            x.FileHost(nome, Png(nuova), c.host == Host::StessaData ? kDataHost : kAltraData);
        x.Mostra(nome);
        EXPECT_EQ(x.w.Image1->isVisible(), c.mostrata);
        if (c.mostrata) {
            EXPECT_EQ(ColoreAlCentro(x.w.Image1), c.colore);
        }
        EXPECT_EQ(x.w.LabelImage->text(), QString::fromLatin1(c.etichetta));
        EXPECT_EQ(x.t->scaricamenti, c.scaricamenti);
    }
}

TEST(ImmagineHost, ToccareLOffertaScaricaEMostra)
{
    Immagini x;
    const std::string nome = "pict/b.png";
    x.FileLocale(nome, Png(Qt::blue), kAltraData);
    x.FileHost(nome, Png(Qt::red), kDataHost);
    x.Mostra(nome);
    ASSERT_EQ(x.w.LabelImage->text(), QStringLiteral("Scarica immagine"));

    x.img().LabelImageClick();
    EXPECT_EQ(x.t->scaricamenti, 1);
    EXPECT_TRUE(x.w.Image1->isVisible());
    EXPECT_EQ(ColoreAlCentro(x.w.Image1), QColor(Qt::red));
    EXPECT_EQ(x.w.LabelImage->text(), QString());
    EXPECT_FALSE(x.w.PanelMessaggioVetrina->isVisible());
    // The copy now has the host's date: the next time it shows at once.
    x.Mostra(nome);
    EXPECT_TRUE(x.w.Image1->isVisible());
    EXPECT_EQ(x.t->scaricamenti, 1);

    // Nothing to download: the tap does nothing.
    x.Mostra("pict/assente.png");
    ASSERT_EQ(x.w.LabelImage->text(), QStringLiteral("Immagine non disponibile"));
    const QRect prima = x.w.PanelImage->geometry();
    x.img().LabelImageClick();
    EXPECT_EQ(x.w.LabelImage->text(), QStringLiteral("Immagine non disponibile"));
    EXPECT_EQ(x.w.PanelImage->geometry(), prima);
    EXPECT_FALSE(x.w.Image1->isVisible());
}

TEST(ImmagineHost, UnDownloadFallitoLasciaIlPannelloVuoto)
{
    Immagini x;
    x.FileHost("pict/c.png", Png(Qt::red));
    x.Mostra("pict/c.png");
    x.t->erroreScaricaDopo = "connection lost";
    x.img().LabelImageClick();
    EXPECT_TRUE(x.w.Image1->picture().isNull());
    EXPECT_EQ(x.w.LabelImage->text(), QString());
    EXPECT_FALSE(fs::exists(x.Locale("pict/c.png")));
    EXPECT_FALSE(x.w.PanelMessaggioVetrina->isVisible());
}

// Names from the host never reach outside the data folder.
TEST(ImmagineHost, NomiFuoriDallaCartellaDati)
{
    for (const std::string nome : {"../fuori.png", "pict/../../fuori.png", "/tmp/fuori.png", "pict\\..\\..\\x.png"}) {
        SCOPED_TRACE(nome);
        Immagini x;
        x.f.stato.shell.ScaricoAutomaticoFoto = true;
        x.FileHost(nome, Png(Qt::red));
        x.Mostra(nome);
        EXPECT_EQ(x.w.LabelImage->text(), QStringLiteral("Immagine non disponibile"));
        EXPECT_FALSE(x.w.Image1->isVisible());
        x.img().LabelImageClick();
        EXPECT_EQ(x.t->scaricamenti, 0);
        EXPECT_FALSE(fs::exists(x.f.cartella.Path().parent_path() / "fuori.png"));
    }
}

// A broken or huge file shows nothing, or the picture made small: never a crash.
TEST(ImmagineHost, FileRottiOGrandi)
{
    struct Caso {
        const char* name;
        std::string byte;
        bool immagine;
    };
    const Caso casi[] = {
        {"corrupt PNG", Png(Qt::red).substr(0, 60), false},
        {"not a picture", "testo qualsiasi\n", false},
        {"empty file", "", false},
        {"8000 x 8000", Png(Qt::green, QSize(8000, 8000)), true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.name);
        Immagini x;
        x.FileLocale("pict/d.png", c.byte);
        x.Mostra("pict/d.png");
        EXPECT_TRUE(x.w.Image1->isVisible());
        EXPECT_EQ(!x.w.Image1->picture().isNull(), c.immagine);
        if (c.immagine) {
            EXPECT_LE(x.w.Image1->picture().width(), PictureBox::kMaxShownSide);
        }
    }
}

TEST(ImmagineHost, IngrandireERipristinare)
{
    Immagini x;
    const QRect piccolo = x.MostraCopiaLocale();
    const int titolo = x.w.LabelTitolo->height();
    const QSize finestra = x.f.finestra->size();

    // A tap on the picture: the whole window under the title bar.
    x.img().Image1Click();
    EXPECT_TRUE(x.img().ImmagineIngrandita());
    EXPECT_EQ(x.w.PanelImage->geometry(), QRect(0, titolo, finestra.width(), finestra.height() - titolo));
    EXPECT_EQ(x.w.Image1->geometry(), QRect(1, 1, finestra.width() - 2, finestra.height() - titolo - 2));
    x.img().Image1Click();
    EXPECT_FALSE(x.img().ImmagineIngrandita());
    EXPECT_EQ(x.w.PanelImage->geometry(), piccolo);
    EXPECT_EQ(x.w.Image1->geometry(), QRect(1, 1, 73, 73));

    // A tap on the empty label: the showcase's size.
    x.img().LabelImageClick();
    EXPECT_EQ(x.w.PanelImage->geometry(), QRect(0, titolo, x.w.PanelVetrina->width(),
                                                x.w.PanelVetrina->height() - titolo));
    // The confirm key only puts the picture back.
    x.w.BtnConferma->click();
    EXPECT_EQ(x.w.PanelImage->geometry(), piccolo);
    EXPECT_EQ(x.f.risposte().Risposta().TastoPremuto, "");
    x.w.BtnConferma->click();
    EXPECT_EQ(x.f.risposte().Risposta().TastoPremuto, "D");

    // So does "Indietro" (and Escape, which stands for it): no escape for the host.
    x.img().Image1Click();
    x.w.BtnEsci->click();
    EXPECT_EQ(x.w.PanelImage->geometry(), piccolo);
    EXPECT_FALSE(x.f.risposte().Risposta().UscitaRichiesta);
    x.w.BtnEsci->click();
    EXPECT_TRUE(x.f.risposte().Risposta().UscitaRichiesta);

    // The detail picture enlarges over the whole detail panel and goes back.
    x.w.PanelDettaglio->show();
    x.w.Imagedettaglio->show();
    const QRect dettaglio = x.w.Imagedettaglio->geometry();
    emit x.w.Imagedettaglio->clicked();
    EXPECT_EQ(x.w.Imagedettaglio->geometry(), x.w.PanelDettaglio->rect());
    emit x.w.Imagedettaglio->clicked();
    EXPECT_EQ(x.w.Imagedettaglio->geometry(), dettaglio);
    EXPECT_FALSE(x.img().ImmagineIngrandita());
}

// An enlargement goes with its screen: the keys of the next one work.
TEST(ImmagineHost, LIngrandimentoFinisceConLaSuaSchermata)
{
    Immagini x;
    const QRect piccolo = x.MostraCopiaLocale();
    x.img().LabelImageClick();
    ASSERT_TRUE(x.img().ImmagineIngrandita());
    // The host names a picture again: a new panel, not enlarged.
    x.Invia("FP001$PICT=pict/e.png<ESC>");
    EXPECT_FALSE(x.img().ImmagineIngrandita());
    EXPECT_EQ(x.w.PanelImage->geometry(), piccolo);

    x.img().LabelImageClick();
    ASSERT_TRUE(x.img().ImmagineIngrandita());
    x.Invia("FVAltro<SO>@<SO><ESC>");
    EXPECT_FALSE(x.img().ImmagineIngrandita());
    x.w.BtnConferma->click();
    EXPECT_EQ(x.f.risposte().Risposta().TastoPremuto, "D");
}

TEST(ImmagineHost, IlLogoutRipristinaPrimaDiChiedere)
{
    Immagini x;
    const QRect piccolo = x.MostraCopiaLocale();
    x.img().Image1Click();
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
class TrasportoContato : public ReplayTransport {
public:
    using ReplayTransport::ReplayTransport;

    std::function<bool()> dentro;
    std::vector<std::string> durante;   // the calls made while the interpreter read
    int chiamate = 0;
    std::vector<std::string> lette;     // the replies handed over

    void Connetti(const std::string& h, int p, const std::string& u, const std::string& pw,
                  const std::string& k) override
    {
        conta("Connetti");
        ReplayTransport::Connetti(h, p, u, pw, k);
    }
    void Disconnetti() override { conta("Disconnetti"), ReplayTransport::Disconnetti(); }
    void ApriShell(const std::string& tipo) override { conta("ApriShell"), ReplayTransport::ApriShell(tipo); }
    void ChiudiShell() override { conta("ChiudiShell"), ReplayTransport::ChiudiShell(); }
    void ScriviShell(std::string_view d) override { conta("ScriviShell"), ReplayTransport::ScriviShell(d); }
    std::string LeggiShell(int attesa) override
    {
        conta("LeggiShell");
        std::string r = ReplayTransport::LeggiShell(attesa);
        if (!r.empty())
            lette.push_back(r);
        return r;
    }
    void InizializzaSftp() override { conta("InizializzaSftp"), ReplayTransport::InizializzaSftp(); }
    void ChiudiSftp() override { conta("ChiudiSftp"), ReplayTransport::ChiudiSftp(); }
    bool ApriFile(const std::string& p) override { return conta("ApriFile"), ReplayTransport::ApriFile(p); }
    std::int64_t DataModificaFile() override
    {
        return conta("DataModificaFile"), ReplayTransport::DataModificaFile();
    }
    void ChiudiFile() override { conta("ChiudiFile"), ReplayTransport::ChiudiFile(); }
    std::optional<std::int64_t> DataModifica(const std::string& p) override
    {
        return conta("DataModifica"), ReplayTransport::DataModifica(p);
    }
    void Scarica(const std::string& p, std::ostream& out) override { conta("Scarica"), ReplayTransport::Scarica(p, out); }
    void Carica(std::istream& in, const std::string& p) override { conta("Carica"), ReplayTransport::Carica(in, p); }
    std::optional<std::vector<VoceCartellaHost>> ElencaCartella(const std::string& c, std::size_t m) override
    {
        return conta("ElencaCartella"), ReplayTransport::ElencaCartella(c, m);
    }
    std::vector<std::optional<VoceCartellaHost>> DescriviFile(const std::vector<std::string>& p) override
    {
        return conta("DescriviFile"), ReplayTransport::DescriviFile(p);
    }
    void ScaricaInsieme(const std::vector<FileDaScaricare>& f,
                        const std::function<std::ostream&(std::size_t)>& destinazione,
                        const std::function<void(std::size_t, const EsitoScarico&)>& finito) override
    {
        conta("ScaricaInsieme"), ReplayTransport::ScaricaInsieme(f, destinazione, finito);
    }

private:
    void conta(const char* nome)
    {
        ++chiamate;
        if (dentro && dentro())
            durante.push_back(nome);
    }
};

// Two fields on row 3, at columns 31 and 33: the first names the picture,
// the second gets a value after it.
std::string SchermoConImmagine(const std::string& fine)
{
    return interpreter_bench::Bytes("<ESC>FVImmagine<SO>riga uno<SO>riga due<SO>" + std::string(30, ' ') +
                                    "@ @<SO><ESC><ESC>FP001$PICT=pict/e.png<ESC>FP002DOPO" + fine);
}

// The interpreter only draws: while it reads a reply that names a picture not
// one call goes over the link, and the panel waits empty; once the reply is
// read the window looks the picture up on the host and downloads it (or
// offers the download), as before.
TEST(ImmagineHost, NessunaChiamataAllHostMentreLInterpreteLegge)
{
    for (const bool automatico : {true, false}) {
        SCOPED_TRACE(automatico ? "automatic download" : "download offered");
        auto* t = new TrasportoContato(std::vector<std::string>{});
        FinestraDiProva f{nullptr, {}, std::unique_ptr<TrasportoSsh>(t)};
        ASSERT_TRUE(f.sessione().ricssh_connetti("127.0.0.1:2222", "u", "p"));
        f.video().MostraVideoHost();
        f.stato.shell.ScaricoAutomaticoFoto = automatico;
        t->fileHost["pict/e.png"] = {Png(Qt::red), kDataHost};
        bool leggendo = false;
        t->dentro = [&] { return leggendo; };
        const int prima = t->chiamate;

        leggendo = true;
        f.interprete().InterpretaRisposta(SchermoConImmagine("<ESC>?<FS>"));
        leggendo = false;
        EXPECT_EQ(t->durante, std::vector<std::string>{});
        EXPECT_EQ(t->chiamate, prima);
        EXPECT_EQ(f.w().EditCampo[1]->text(), QStringLiteral("DOPO"));
        EXPECT_TRUE(f.w().PanelImage->isVisible());
        EXPECT_EQ(f.w().PanelImage->geometry(), QRect(30 * 8 + 5, 39 + 24, 75, 75));
        EXPECT_FALSE(f.w().Image1->isVisible());
        EXPECT_EQ(f.w().LabelImage->text(), QString());
        EXPECT_TRUE(f.statoInterprete().ImmagineRichiesta);

        f.immagini().CaricaImmagineHost(f.statoInterprete());
        EXPECT_GT(t->chiamate, prima);
        EXPECT_FALSE(f.statoInterprete().ImmagineRichiesta);
        if (automatico) {
            EXPECT_EQ(t->scaricamenti, 1);
            EXPECT_TRUE(fs::exists(f.cartella.File("pict/e.png")));
            EXPECT_TRUE(f.w().Image1->isVisible());
            EXPECT_EQ(ColoreAlCentro(f.w().Image1), QColor(Qt::red));
            EXPECT_EQ(f.w().LabelImage->text(), QString());
        } else {
            EXPECT_EQ(t->scaricamenti, 0);
            EXPECT_FALSE(f.w().Image1->isVisible());
            EXPECT_EQ(f.w().LabelImage->text(), QStringLiteral("Scarica immagine"));
        }
        // The picture is settled once: the next reply without a marker leaves it.
        const int dopo = t->chiamate;
        f.interprete().InterpretaRisposta(interpreter_bench::Bytes("<ESC>FP002ANCORA<ESC>?<FS>"));
        f.immagini().CaricaImmagineHost(f.statoInterprete());
        EXPECT_EQ(t->chiamate, dopo);
    }
}

// The same in the exchange cycle of a program: the picture's download comes
// after the whole reply is drawn (the program's end mark, its last sequence,
// is already read), never in the middle of it.
TEST(ImmagineHost, IlCicloScaricaLImmagineDopoLaRisposta)
{
    const std::string prompt = "[zudeze@host ~]$ ";
    const std::string schermo = SchermoConImmagine(interpreter_bench::Bytes("<ESC>FZ<FS>"));
    auto* t = new TrasportoContato(std::vector<std::string>{prompt, prompt, schermo});
    FinestraDiProva f{nullptr, {}, std::unique_ptr<TrasportoSsh>(t)};
    f.stato.shell.ScaricoAutomaticoFoto = true;
    f.stato.collegamento.IndirizzoHost = "127.0.0.1:2222";
    t->fileHost["pict/e.png"] = {Png(Qt::red), kDataHost};
    QString campoAlloScarico;
    t->dentro = [&] {
        const bool letto = !t->lette.empty() && t->lette.back() == schermo;
        if (letto && campoAlloScarico.isNull())
            campoAlloScarico = f.w().EditCampo[1]->text();
        return letto && !f.statoInterprete().SessioneTerminata;
    };
    ASSERT_TRUE(f.programma().Esegui_Connessione_Vetrina(true));
    f.programma().Esegui_Programma_Vetrina("pro7/phone", "01", "AGENTE");

    EXPECT_EQ(t->durante, std::vector<std::string>{});
    EXPECT_EQ(campoAlloScarico, QStringLiteral("DOPO"));  // the field after the marker was drawn first
    EXPECT_EQ(t->scaricamenti, 1);
    EXPECT_TRUE(fs::exists(f.cartella.File("pict/e.png")));
    EXPECT_TRUE(f.statoInterprete().SessioneTerminata);
}

// Thumbnails of an article list: local copies, then downloads up to the allowance.
TEST(MiniatureArticoli, LimiteDiScaricamento)
{
    Immagini x;
    x.f.stato.shell.NrScaricoFotoGrid = 2;
    const auto percorso = [](const std::string& codice) { return "pict/arkb/arti01/app/" + codice + ".png"; };
    x.FileLocale(percorso("A1"), Png(Qt::blue));
    for (const char* codice : {"A2", "A3", "A4", "A5"})
        x.FileHost(percorso(codice), Png(Qt::red));
    x.Invia("<ESC>ZGA<ESC>F!Codice|Descrizione<LF>A1+IMGART01|Uno|PZ|1,00|||1<LF>A2|Due||2,00|||2<LF>"
            "A9|Nove||9,00|||9<LF>A3|Tre||3,00|||3<LF>A4|Quattro||4,00|||4<LF>../../x|Fuori||0|||5<LF><ESC>ZR");
    // Nothing is fetched while the stream is read; the missing pictures come
    // once the reply is drawn.
    EXPECT_EQ(x.t->scaricamenti, 0);
    x.f.tabelle().ScaricaImmaginiMancanti();

    const HostListModel* m = hostListModel(x.w.ListView1);
    ASSERT_EQ(m->size(), 6);
    EXPECT_EQ(x.t->scaricamenti, 2);   // A2 and A3; A9 is not on the host
    EXPECT_EQ(x.t->elenchi, 1);        // the pictures' folder listed once for them all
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
    x.Invia("<ESC>Zz<ESC>ZGA<ESC>F!Codice<LF>A4|Quattro||4,00|||4<LF>A5|Cinque||5,00|||5<LF><ESC>ZR");
    x.f.tabelle().ScaricaImmaginiMancanti();
    EXPECT_EQ(x.t->scaricamenti, 4);
    EXPECT_EQ(x.f.stato.host.ImmaginiScaricate, 2);
}

TEST(MiniatureArticoli, SenzaSftpNessunoScaricamento)
{
    Immagini x;
    x.f.stato.shell.NrScaricoFotoGrid = 9;
    x.f.sessione().SftpAttivo = StatoSftp::Chiuso;
    x.FileHost("pict/arkb/arti01/app/A2.png", Png(Qt::red));
    x.Invia("<ESC>ZGA<ESC>F!Codice<LF>A2|Due||2,00|||2<LF><ESC>ZR");
    x.f.tabelle().ScaricaImmaginiMancanti();
    EXPECT_EQ(x.t->scaricamenti, 0);
    EXPECT_TRUE(hostListModel(x.w.ListView1)->thumbnail(0).isNull());
}

}  // namespace
