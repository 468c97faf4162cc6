// The showcase's article lists on the real window (offscreen) over a given
// catalogue folder: the search as the user types it, key by key, and a brand
// and category list, each timed from the key press (or the call) to the list
// painted. Prints one line per measure; the exit status is 1 only when a list
// did not show what the files hold, never for a timing.
//
//   bench_article_lists --catalogue DIR --customer CODE --pair BRAND:CATEGORY
//                       --codes W1,W2,... --descriptions W1,W2,... [--repeat N]
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue/article_lists.h"
#include "catalogue/article_search.h"
#include "catalogue/session.h"
#include "frame_timing.h"
#include "ui/catalogue/article_list.h"
#include "ui/screen/host_list_view.h"

namespace fs = std::filesystem;

namespace {

struct ProfileOptions {
    std::string catalogue;
    std::string cliente;
    std::string marchio;
    std::string categoria;
    QStringList codici;
    QStringList descrizioni;
    int ripetizioni = 5;
};

bool ReadListOptions(int argc, char** argv, ProfileOptions& o)
{
    std::map<std::string, std::string> v;
    for (int i = 1; i + 1 < argc; i += 2)
        v[argv[i]] = argv[i + 1];
    o.catalogue = v["--catalogue"];
    o.cliente = v["--customer"];
    const std::string coppia = v["--pair"];
    const std::size_t duepunti = coppia.find(':');
    if (o.catalogue.empty() || o.cliente.empty() || duepunti == std::string::npos)
        return false;
    o.marchio = coppia.substr(0, duepunti);
    o.categoria = coppia.substr(duepunti + 1);
    o.codici = QString::fromStdString(v["--codes"]).split(u',', Qt::SkipEmptyParts);
    o.descrizioni = QString::fromStdString(v["--descriptions"]).split(u',', Qt::SkipEmptyParts);
    if (v.count("--repeat"))
        o.ripetizioni = std::stoi(v["--repeat"]);
    return true;
}

// Runs the pending work until the list has painted again (false after a second).
bool Painted(const PaintCounter& contatore, long prima)
{
    const Clock::time_point limite = Clock::now() + std::chrono::seconds(1);
    while (contatore.paints == prima && Clock::now() < limite)
        QCoreApplication::processEvents();
    return contatore.paints != prima;
}

long PeakRssKb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    ProfileOptions o;
    if (!ReadListOptions(argc, argv, o)) {
        std::fprintf(stderr, "usage: %s --catalogue DIR --customer CODE --pair BRAND:CATEGORY "
                             "--codes W1,... --descriptions W1,... [--repeat N]\n", argv[0]);
        return 2;
    }
    BenchWindow bench(argc, argv);
    TestWindow& f = bench.testWindow();
    Widgets& w = f.w();
    AppState& s = f.stato;

    // The catalogue's files, linked into the window's data folder; an agent's
    // session of today and the customer as the current one.
    const fs::path showcase = f.cartella.Path() / "vetrina";
    fs::create_directories(showcase);
    for (const char* nome : {"art-x-cat1.txt", "art-x-cod.txt", "art-x-des.txt", "sconti.txt", "netti.txt",
                             "cat1.txt", "cat2.txt", "cat1-x-cat2.txt", "cat2-x-cat1.txt", "clienti.txt"})
        fs::create_symlink(fs::path(o.catalogue) / nome, showcase / nome);
    WriteBytes((showcase / "cliente.txt").string(), o.cliente + "\r\nCliente\r\n");
    s.showcase.Customer.LeggiClienteCorrente();
    s.showcase.flag.FLG[5] = s.showcase.flag.FLG[6] = s.showcase.flag.FLG[7] = 'S';
    ArticleList& lists = WindowAccess::lists(*f.finestra);
    QListView* lista = w.ListView1;
    HostListModel* modello = hostListModel(lista);
    PaintCounter contatore;
    lista->viewport()->installEventFilter(&contatore);

    std::printf("catalogue %s customer %s\n", o.catalogue.c_str(), o.cliente.c_str());
    // Each search word typed key by key; from the third character each key
    // runs the search, which must list what the read from the top finds.
    for (int tipo : {1, 2}) {
        const QStringList& parole = tipo == 1 ? o.codici : o.descrizioni;
        const std::string file = (showcase / (tipo == 1 ? "art-x-cod.txt" : "art-x-des.txt")).string();
        lists.TornaAllaVetrina();
        s.host.CodiceScelto = "*";
        s.showcase.TipoRicerca = tipo;
        s.showcase.RicercaArticoliAttiva = true;
        s.host.ModalitaSessione = SessionMode::Showcase;
        const Clock::time_point apertura = Clock::now();
        lists.ElencoArticoli(1, "", "");
        std::printf("search_screen kind %d ms %.3f\n", tipo, Milliseconds(apertura, Clock::now()));
        for (int r = 0; r < o.ripetizioni; ++r) {
            for (const QString& parola : parole) {
                w.EditCerca->clear();
                for (qsizetype n = 1; n <= parola.size(); ++n) {
                    const long prima = contatore.paints;
                    const Clock::time_point t = Clock::now();
                    QKeyEvent keyAt(QEvent::KeyPress, 0, Qt::NoModifier, parola.mid(n - 1, 1));
                    QCoreApplication::sendEvent(w.EditCerca, &keyAt);
                    if (n < 3)
                        continue;
                    const bool dipinta = Painted(contatore, prima);
                    const double ms = Milliseconds(t, Clock::now());
                    const std::string prefisso = parola.left(n).toStdString();
                    const std::size_t attese = FindSequentially(file, tipo, prefisso, kMassimoRicerca).size();
                    if (!dipinta || static_cast<std::size_t>(modello->size()) != attese) {
                        std::fprintf(stderr, "search %s: %d items shown, %zu expected (painted: %d)\n",
                                     prefisso.c_str(), modello->size(), attese, dipinta);
                        return 1;
                    }
                    std::printf("keystroke kind %d prefix %s items %d ms %.3f\n", tipo, prefisso.c_str(),
                                modello->size(), ms);
                }
            }
        }
    }

    // The brand and category list, from the call to its first rows painted.
    for (int r = 0; r < o.ripetizioni; ++r) {
        lists.TornaAllaVetrina();
        s.host.CodiceScelto.clear();
        s.showcase.LivelloNavigazione = 0;
        QCoreApplication::processEvents();
        const long prima = contatore.paints;
        const Clock::time_point t = Clock::now();
        lists.ElencoArticoli(1, o.marchio, o.categoria);
        const double listing = Milliseconds(t, Clock::now());
        if (!Painted(contatore, prima) || modello->size() == 0) {
            std::fprintf(stderr, "the list of %s/%s showed %d items\n", o.marchio.c_str(), o.categoria.c_str(),
                         modello->size());
            return 1;
        }
        std::printf("pair %s:%s items %d built_ms %.3f painted_ms %.3f\n", o.marchio.c_str(), o.categoria.c_str(),
                    modello->size(), listing, Milliseconds(t, Clock::now()));
    }
    std::printf("peak_rss_kb %ld\n", PeakRssKb());
    return 0;
}
