// Drawing one full host screen on the real window (offscreen): a title, a
// template of 14 rows holding 24 fields and the six key markers, the 24
// field texts and a key request, fed to the window's interpreter and then
// painted. Two templates of the same shape alternate and the field texts
// change every time, so every screen differs from the one before it.
// Measures and prints; the exit status is 1 only when the window did not
// show the screen, never for a timing.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ui/app/widget_kinds.h"
#include "frame_timing.h"
#include "host_stream.h"
#include "support/window_fixture.h"

namespace {

using namespace host_stream;

constexpr int kScreens = 200;

// The words of one of the two templates.
struct Labels {
    const char* intestazione;
    const char* titolo;
    const char* soggetto;
    const char* tipo;
    const char* zona;
    const char* nome;
    const char* indirizzo;
    const char* citta;
    const char* article;
    const char* quantita;
    const char* prezzo;
    const char* sconto;
    const char* totale;
    const char* pagamento;
    const char* note;
};

constexpr std::array<Labels, 2> kLabels = {{
    {"ORDINE", "Ordine cliente", "Cliente", "Tipo", "Zona", "Rag.soc.", "Indirizzo", "Citt\xE0", "Art.", "Qta",
     "Prezzo", "Sconto", "Totale", "Pagamento", "Note"},
    {"CARICO", "Carico fornitore", "Fornit.", "Cat.", "Area", "Denom.", "Sede", "Comune", "Cod.", "Pezzi",
     "Costo", "Magg.", "Importo", "Banca", "Memo"},
}};

// A label and its field marker, padded to `larghezza` cells.
std::string Segment(const char* etichetta, std::size_t larghezza)
{
    std::string s = std::string(etichetta) + " @";
    s.resize(std::max(s.size(), larghezza), ' ');
    return s;
}

// 14 rows: 24 '@' in reading order, box characters, one key marker on each of six rows.
std::vector<std::string> TemplateRows(const Labels& e)
{
    const std::string bordo = "+" + std::string(38, '-') + "+";
    const std::string article = "|" + Segment(e.article, 12) + Segment(e.quantita, 10) + Segment(e.prezzo, 15);
    return {
        Segment(e.soggetto, 14) + Segment(e.tipo, 11) + Segment(e.zona, 10),
        Segment(e.nome, 38),
        Segment(e.indirizzo, 38),
        Segment("CAP", 10) + Segment(e.citta, 18) + Segment("Prov", 10),
        bordo,
        article + "|",
        article + "|",
        article + "|",
        "|" + Segment(e.article, 12) + Segment(e.quantita, 10) + Segment(e.prezzo, 8) + "<PGUP>   |",
        "+" + std::string(24, '-') + "<PGDN>" + std::string(8, '-') + "+",
        Segment(e.sconto, 12) + Segment(e.totale, 16) + "<NUOVO>",
        Segment(e.pagamento, 28) + "<MODIFICA>",
        Segment(e.note, 30) + "<INVIO>",
        std::string(32, ' ') + "<F10>",
    };
}

int FieldMarkers(const std::vector<std::string>& righe)
{
    int n = 0;
    for (const std::string& riga : righe)
        n += static_cast<int>(std::count(riga.begin(), riga.end(), '@'));
    return n;
}

// The text of field `campo` (1..24) on screen `n`: codes, names, quantities, prices.
std::string FieldValue(int n, int campo)
{
    static constexpr std::array<const char*, 8> kWords = {"ROSSI", "BIANCHI", "VIA ROMA", "MILANO", "VITI 4X40",
                                                          "CARTA A4", "BONIFICO", "CONSEGNA"};
    const int k = n * 31 + campo * 7;
    char testo[32];
    switch (campo % 4) {
    case 0:
        std::snprintf(testo, sizeof testo, "C%05d", k % 100000);
        break;
    case 1:
        std::snprintf(testo, sizeof testo, "%s %d", kWords[static_cast<std::size_t>(k % 8)], k % 97);
        break;
    case 2:
        std::snprintf(testo, sizeof testo, "%d", k % 1000);
        break;
    default:
        std::snprintf(testo, sizeof testo, "%d,%02d", k % 5000, k % 100);
        break;
    }
    return testo;
}

std::string Screen(int n)
{
    const Labels& e = kLabels[static_cast<std::size_t>(n % 2)];
    std::string s = ClearScreen() + Title(std::string(e.titolo) + " " + std::to_string(n + 1));
    s += Template(e.intestazione, TemplateRows(e));
    for (int campo = 1; campo <= kFieldSlots; ++campo)
        s += FieldText(campo, FieldValue(n, campo));
    return s + FieldText(1, "") + Request("");
}

// What the first screen must have left on the window.
bool ScreenShown(TestWindow& f)
{
    Widgets& w = f.w();
    const std::array<QPushButton*, kKeyButtons> tasti = {w.BtnConferma, w.ButtonInvio, w.BtnNuovo,
                                                          w.BtnModifica, w.BtnPgdn,    w.BtnPgUp};
    const bool campi = std::all_of(w.EditCampo.begin(), w.EditCampo.end(),
                                   [](QLineEdit* c) { return c->isVisible() && !c->text().isEmpty(); });
    const bool pulsanti = std::all_of(tasti.begin(), tasti.end(), [](QPushButton* b) { return b->isVisible(); });
    return f.interpreterState().NumCampi == kFieldSlots && campi && pulsanti && !w.LabelRiga[13]->text().isEmpty();
}

void PrintSummary(const char* nome, const std::vector<double>& v)
{
    const Summary s = Summarise(v);
    std::printf("%-16s median %7.3f  p90 %7.3f  max %7.3f  (first %.3f)\n", nome, s.median, s.p90, s.max,
                v.front());
}

}  // namespace

int main(int argc, char** argv)
{
    BenchWindow bench(argc, argv);

    if (FieldMarkers(TemplateRows(kLabels[0])) != kFieldSlots ||
        FieldMarkers(TemplateRows(kLabels[1])) != kFieldSlots) {
        std::fprintf(stderr, "The templates do not hold %d fields.\n", kFieldSlots);
        return 1;
    }
    std::vector<std::string> schermi;
    for (int n = 0; n < kScreens; ++n)
        schermi.push_back(Screen(n));

    TestWindow& finestra = bench.testWindow();

    PaintCounter contatore;
    QWidget* runScreen = finestra.w().ImageZudezeHost;
    runScreen->installEventFilter(&contatore);
    for (QWidget* figlio : runScreen->findChildren<QWidget*>())
        figlio->installEventFilter(&contatore);

    std::vector<double> conDisegno;
    std::vector<double> soloFlusso;
    for (int n = 0; n < kScreens; ++n) {
        const Clock::time_point inizio = Clock::now();
        finestra.interpreter().ParseAnswer(schermi[static_cast<std::size_t>(n)]);
        const Clock::time_point interpretato = Clock::now();
        // Posted layout and update requests run here: the changed widgets
        // are painted into the window's backing store.
        QCoreApplication::processEvents();
        const Clock::time_point fine = Clock::now();
        soloFlusso.push_back(Milliseconds(inizio, interpretato));
        conDisegno.push_back(Milliseconds(inizio, fine));
        if (n == 0 && !ScreenShown(finestra)) {
            std::fprintf(stderr, "The window did not show the template screen (fields: %d).\n",
                         finestra.interpreterState().NumCampi);
            return 1;
        }
    }

    std::printf("Template screen: a title, 14 rows, %d fields, %d key buttons; %d screens, %zu bytes each\n",
                kFieldSlots, kKeyButtons, kScreens, schermi.front().size());
    std::printf("Paint events per screen (the host screen and its widgets): %.1f\n",
                static_cast<double>(contatore.paints) / kScreens);
    std::printf("Times in ms:\n");
    PrintSummary("feed + paint", conDisegno);
    PrintSummary("feed alone", soloFlusso);
    const double mediana = Summarise(conDisegno).median;
    std::printf("Median feed + paint = %.3f ms  (goal < 5 ms: %s)\n", mediana, mediana < 5.0 ? "met" : "missed");
    return 0;
}
