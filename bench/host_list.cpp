// Opening a host list of 50,000 article items in the real window (offscreen)
// and scrolling it page by page from the first item to the last. Measures
// the time from handing the items to the list to its first paint, and every
// scroll frame. Prints; the exit status is 1 only when the list did not show
// what it was given, never for a timing.
#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <vector>

#include "frame_timing.h"
#include "ui/screen/host_list_view.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace {


constexpr int kItems = 50000;
constexpr int kPictureEvery = 4;      // one article in four has a picture
constexpr int kDistinctPictures = 2000;
constexpr int kPictureSide = 256;
constexpr double kFirstPaintGoalMs = 200;
constexpr double kFrameGoalMs = 16;
constexpr int kPasses = 3;

// Picture files as the catalogue's would be: 256 x 256 PNGs, all different,
// more of them than the thumbnail cache holds, read when their items are drawn.
std::vector<QString> PictureFiles(const ScratchDir& cartella)
{
    std::vector<QString> v;
    for (int n = 0; n < kDistinctPictures; ++n) {
        QImage p(kPictureSide, kPictureSide, QImage::Format_RGB32);
        p.fill(QColor::fromHsv(n * 360 / kDistinctPictures, 160, 230));
        QPainter painter(&p);
        painter.setBrush(Qt::darkBlue);
        painter.drawEllipse(8 + n % 64, 8, 160, 200);
        painter.end();
        const QString file = QString::fromStdString(cartella.File("A" + std::to_string(n) + ".png"));
        p.save(file);
        v.push_back(file);
    }
    return v;
}

std::vector<HostListItem> Articles(const std::vector<QString>& pictures)
{
    std::vector<HostListItem> v;
    v.reserve(kItems);
    for (int n = 0; n < kItems; ++n) {
        const QString code = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
        v.push_back({QStringLiteral("PRIMO ARTICOLO %1 (A%1)").arg(code), QStringLiteral("200,00      (Rec.%1)").arg(n),
                     n % kPictureEvery ? QString() : pictures[static_cast<std::size_t>(n / kPictureEvery) %
                                                               pictures.size()]});
    }
    return v;
}

// Runs the pending layout and update requests until the list has painted
// into the window's backing store (false when it did not within a second).
bool Paint(const PaintCounter& contatore)
{
    const long prima = contatore.paints;
    const Clock::time_point limite = Clock::now() + std::chrono::seconds(1);
    while (contatore.paints == prima && Clock::now() < limite)
        QCoreApplication::processEvents();
    return contatore.paints != prima;
}

const char* Verdict(bool met)
{
    return met ? "met" : "missed";
}

struct Pass {
    double firstPaintMs = 0;
    std::vector<double> framesMs;
};

// One opening and one scroll to the end; false (with a message) when the list
// did not show what it was given.
bool RunPass(QListView* lista, const std::vector<QString>& hostPictures, Pass& pass)
{
    HostListModel* modello = hostListModel(lista);
    std::vector<HostListItem> articoli = Articles(hostPictures);
    PaintCounter contatore;
    lista->viewport()->installEventFilter(&contatore);

    // Opening: set-up of an article list, the items in one batch, shown and painted.
    const Clock::time_point inizio = Clock::now();
    InizializzaListView1(lista, false, true, true);
    modello->appendItems(std::move(articoli));
    lista->show();
    lista->raise();
    const bool dipinta = Paint(contatore);
    pass.firstPaintMs = Milliseconds(inizio, Clock::now());
    if (modello->rowCount() != kItems || !dipinta || lista->indexAt(QPoint(4, 4)).row() != 0) {
        std::fprintf(stderr, "The list did not show its first item (items %d, paints %ld, top row %d).\n",
                     modello->rowCount(), contatore.paints, lista->indexAt(QPoint(4, 4)).row());
        return false;
    }

    // Scrolling: one page per frame, down to the last item.
    QScrollBar* barra = lista->verticalScrollBar();
    bool ogniPagina = true;
    while (barra->value() < barra->maximum()) {
        const Clock::time_point t = Clock::now();
        barra->setValue(barra->value() + barra->pageStep());
        ogniPagina = Paint(contatore) && ogniPagina;
        pass.framesMs.push_back(Milliseconds(t, Clock::now()));
    }
    const QPoint fondo(4, lista->viewport()->height() - 4);
    if (lista->indexAt(fondo).row() != kItems - 1 || !ogniPagina) {
        std::fprintf(stderr, "Scrolling did not paint every page down to the last item (row at the bottom: %d).\n",
                     lista->indexAt(fondo).row());
        return false;
    }
    lista->viewport()->removeEventFilter(&contatore);
    return true;
}

// How long a loop that only reads the clock goes without running, over `ms`:
// what the machine alone adds to frames (other processes, a virtual machine's host).
struct Stalls {
    double worstMs = 0;
    long overGoal = 0;   // stalls of at least the frame goal
};

Stalls MachineStalls(double ms)
{
    Stalls s;
    const Clock::time_point inizio = Clock::now();
    Clock::time_point prima = inizio;
    while (Milliseconds(inizio, prima) < ms) {
        const Clock::time_point t = Clock::now();
        const double fermo = Milliseconds(prima, t);
        s.worstMs = std::max(s.worstMs, fermo);
        s.overGoal += fermo >= kFrameGoalMs;
        prima = t;
    }
    return s;
}

void PrintLoad()
{
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        char riga[128] = {};
        if (std::fgets(riga, sizeof riga, f))
            std::printf("Load average: %s", riga);
        std::fclose(f);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    BenchWindow bench(argc, argv);
    TestWindow& finestra = bench.testWindow();
    QListView* lista = finestra.w().ListView1;

    const ScratchDir cartella;
    const std::vector<QString> hostPictures = PictureFiles(cartella);
    PrintLoad();
    std::vector<Pass> passate(kPasses);
    for (Pass& p : passate)
        if (!RunPass(lista, hostPictures, p))
            return 1;

    std::printf("Host list: %d article items (text, detail line, a %dx%d picture file on one in %d, %d different),\n"
                "item height %d, view %dx%d, %zu pages per scroll to the end, %d passes\n",
                kItems, kPictureSide, kPictureSide, kPictureEvery, kDistinctPictures,
                hostListDelegate(lista)->itemHeight(), lista->viewport()->width(), lista->viewport()->height(),
                passate.front().framesMs.size(), kPasses);
    std::printf("pass  first paint ms   frame ms: median     p99      max   frames >= %.0f ms\n", kFrameGoalMs);
    for (std::size_t i = 0; i < passate.size(); ++i) {
        const Pass& p = passate[i];
        const Summary s = Summarise(p.framesMs);
        const auto lenti =
            std::count_if(p.framesMs.begin(), p.framesMs.end(), [](double ms) { return ms >= kFrameGoalMs; });
        std::printf("%4zu  %14.3f   %15.3f %7.3f %8.3f   %td\n", i + 1, p.firstPaintMs, s.median, s.p99, s.max,
                    lenti);
    }
    const double scorrimento = std::accumulate(passate.front().framesMs.begin(), passate.front().framesMs.end(), 0.0);
    const Stalls fermi = MachineStalls(scorrimento);
    std::printf("Machine alone: a loop that only reads the clock, for as long as one scroll (%.0f ms), "
                "stopped %ld times for >= %.0f ms, at worst %.3f ms\n",
                scorrimento, fermi.overGoal, kFrameGoalMs, fermi.worstMs);
    // As the other benchmarks do, the best pass counts: the others show the machine's noise.
    const auto migliore = [&](auto figura) {
        double m = figura(passate.front());
        for (const Pass& p : passate)
            m = std::min(m, figura(p));
        return m;
    };
    const double primoDisegno = migliore([](const Pass& p) { return p.firstPaintMs; });
    const double peggiore = migliore([](const Pass& p) { return Summarise(p.framesMs).max; });
    std::printf("Time to first paint (best pass) = %.3f ms  (goal < %.0f ms: %s)\n", primoDisegno, kFirstPaintGoalMs,
                Verdict(primoDisegno < kFirstPaintGoalMs));
    std::printf("Worst frame (best pass) = %.3f ms  (goal < %.0f ms: %s)\n", peggiore, kFrameGoalMs,
                Verdict(peggiore < kFrameGoalMs));
    return 0;
}
