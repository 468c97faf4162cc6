// Stream interpreter throughput: a deterministic stream of about 50 MB of
// host screens (templates with fields and box characters, field texts, key
// markers, titles, captured lists, requests, cursor moves, plain text), fed
// in the same chunks to our interpreter and to libvterm with its screen
// layer, in the same run. Measures and prints; the exit status is 1 only when
// the interpreter did not draw what the stream holds, never for a timing.
#include <vterm.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host_stream.h"
#include "screen/interpreter.h"
#include "screen/screen_sink.h"

namespace {

using namespace host_stream;
using Clock = std::chrono::steady_clock;

// Each run feeds the stream in slices of this many bytes with no regard for where a command ends,
// so an escape sequence, template or list can straddle two ParseAnswer calls, and the tally check
// covers that case too.
constexpr std::size_t kChunk = 4096;
// Border and FieldRow both make rows exactly this wide: a bar or plus sign at each end around 38
// inner characters.
constexpr int kScreenWidth = 40;

// What the stream makes the interpreter draw: counted by the generator as it
// writes, and by the sink as the interpreter calls it.
struct Tally {
    long templates = 0;
    long rows = 0;
    long fields = 0;
    long keys = 0;
    long titles = 0;
    long listItems = 0;
    long captions = 0;
    // The defaulted comparison checks all seven counters, so main fails on any single mismatch
    // between what the generator expected and what the sink counted.
    bool operator==(const Tally&) const = default;
};

void PrintTally(const char* nome, const Tally& t)
{
    std::printf("%s: %ld templates, %ld rows, %ld field texts, %ld key buttons, %ld titles, %ld list items, "
                "%ld confirm captions\n",
                nome, t.templates, t.rows, t.fields, t.keys, t.titles, t.listItems, t.captions);
}

// splitmix64: the same stream whatever the compiler or its library.
class Random {
public:
    // The seed fixes the whole sequence, so the same seed always gives the same stream, byte for
    // byte.
    explicit Random(std::uint64_t seme) : x_(seme) {}
    std::uint64_t Next()
    {
        std::uint64_t z = (x_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Reduces the 64-bit value modulo n, so n must be positive; Below(10) yields 0 to 9.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // Both ends are included: Between(1, 3) is 1 + Below(3), giving 1, 2 or 3.
    int Between(int da, int a) { return da + Below(a - da + 1); }
    // True for the `percento` values out of 0 to 99 that fall below it; Chance(30) is true for 0
    // to 29.
    bool Chance(int percento) { return Below(100) < percento; }
    template <std::size_t N>
    std::string_view Pick(const std::array<std::string_view, N>& scelte)
    {
        return scelte[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

private:
    std::uint64_t x_;
};

// Windows-1252 accented letters as a host writes them (E0 a grave, E8 e grave, C8 E grave, F9 u grave).
constexpr std::array<std::string_view, 12> kTitles = {
    "Gestione clienti", "Ordini di vendita", "Anagrafica articoli", "Listino prezzi",
    "Situazione contabile", "Fatture emesse", "Magazzino", "Movimenti di magazzino",
    "Scadenzario", "Agenti e provvigioni", "Disponibilit\xE0", "Bolle di consegna"};
constexpr std::array<std::string_view, 20> kLabels = {
    "Codice", "Rag.soc.", "Indirizzo", "Citt\xE0", "CAP", "Prov.", "P.IVA", "Telefono", "Pagamento", "Banca",
    "Agente", "Zona", "Listino", "Sconto", "Data", "Numero", "Qt\xE0", "Prezzo", "Importo", "Note"};
constexpr std::array<std::string_view, 24> kWords = {
    "ROSSI", "BIANCHI", "MARIO", "S.R.L.", "S.P.A.", "VIA", "ROMA", "MILANO", "TORINO", "CORSO", "PIAZZA",
    "GARIBALDI", "VERDI", "FERRAMENTA", "ALIMENTARI", "CAFF\xC8", "VITI", "BULLONI", "CARTA", "PENNE",
    "CONSEGNA", "URGENTE", "PI\xd9", "ZINCATE"};
constexpr std::array<std::string_view, 12> kMenuItems = {
    "Clienti", "Fornitori", "Articoli", "Ordini", "Bolle", "Fatture",
    "Listini", "Magazzino", "Statistiche", "Stampe", "Utilit\xE0", "Fine lavoro"};
// One per row: a row converts only its first marker.
constexpr std::array<std::string_view, 7> kKeyRows = {
    "<F10> Conferma", "<f10> Registra", "<INVIO> Avanti", "<NUOVO> Nuovo", "<MODIFICA> Varia",
    "<PGDN> Pag.", "<PGUP> Pag."};
constexpr std::array<std::string_view, 4> kCaptions = {"Salva", "Conferma", "Registra", "Avanti"};
constexpr std::array<char, 4> kListTypes = {'A', 'C', 'F', 'T'};

// Only lengthens the text; text already at or past `larghezza` comes back unchanged.
std::string Padded(std::string testo, std::size_t larghezza)
{
    if (testo.size() < larghezza)
        testo.append(larghezza - testo.size(), ' ');
    return testo;
}

class StreamWriter {
public:
    explicit StreamWriter(std::uint64_t seme) : r_(seme) {}

    // Whole screens until the stream holds at least `byte` bytes.
    std::string Build(std::size_t byte, long& schermi)
    {
        // Reserving eight kilobytes past the target leaves room for the last screen, which may
        // carry the stream past `byte`.
        out_.reserve(byte + 8192);
        // Stops at the first whole screen that reaches the target, so the stream is never cut
        // mid-screen and `schermi` counts the screens written.
        for (schermi = 0; out_.size() < byte; ++schermi)
            Screen();
        // Moving the buffer out leaves `out_` empty, so Build gives the stream once; Expected
        // still holds the tally for everything written.
        return std::move(out_);
    }
    const Tally& Expected() const { return atteso_; }

private:
    void Screen()
    {
        // Below(10) picks the screen kind: values 0 to 4 give forms (half of the screens), 5 and 6
        // give menus, 7 and 8 give lists, and 9 gives status rows.
        const int tipo = r_.Below(10);
        if (tipo < 5)
            Form();
        else if (tipo < 7)
            Menu();
        else if (tipo < 9)
            List();
        else
            StatusRows();
    }

    void AddTitle(std::string_view testo)
    {
        out_ += Title(testo);
        ++atteso_.titles;
    }

    void AddTemplate(std::string_view intestazione, const std::vector<std::string>& righe)
    {
        out_ += Template(intestazione, righe);
        ++atteso_.templates;
        // Only the first kTemplateRows rows of a template are expected to be drawn, so longer
        // templates add no more than that many rows.
        atteso_.rows += std::min<long>(static_cast<long>(righe.size()), kTemplateRows);
    }

    std::string Value()
    {
        // Cases 3 and 4 both fall to the default, so word values are twice as likely as codes,
        // amounts or dates.
        switch (r_.Below(5)) {
        case 0:
            return "C" + Number(r_.Below(100000), 5);
        case 1:
            return std::to_string(r_.Between(1, 9999)) + "," + Number(r_.Below(100), 2);
        case 2:
            return Number(r_.Between(1, 28), 2) + "/" + Number(r_.Between(1, 12), 2) + "/20" +
                   Number(r_.Between(20, 26), 2);
        default: {
            std::string testo(r_.Pick(kWords));
            for (int n = r_.Below(3); n > 0; --n)
                (testo += ' ') += r_.Pick(kWords);
            return testo;
        }
        }
    }

    static std::string Number(int n, int cifre)
    {
        char testo[16];
        // The width comes from `cifre` and pads with zeros without truncating: Number(7, 2) is
        // "07" and Number(123, 2) is "123".
        std::snprintf(testo, sizeof testo, "%0*d", cifre, n);
        return testo;
    }

    // A boxed row of one to three labelled fields.
    std::string FieldRow(int& campi)
    {
        std::string riga = "|";
        // `campi` is shared across the whole form, so no row adds a field once kFieldSlots fields
        // exist; each label is padded to 8 to 12 characters.
        for (int n = r_.Between(1, 3); n > 0 && campi < kFieldSlots; --n, ++campi)
            riga += Padded(std::string(r_.Pick(kLabels)) + " @", static_cast<std::size_t>(r_.Between(8, 12)));
        // Padding and then truncating fixes every row at 39 characters, and the closing bar makes
        // 40.
        riga = Padded(riga, kScreenWidth - 1);
        riga.resize(kScreenWidth - 1);
        return riga + "|";
    }

    std::string KeyRow()
    {
        // Counted as one button because each key row holds a single entry from kKeyRows.
        ++atteso_.keys;
        return std::string(static_cast<std::size_t>(r_.Below(20)), ' ') + std::string(r_.Pick(kKeyRows));
    }

    static std::string Border() { return "+" + std::string(kScreenWidth - 2, '-') + "+"; }

    void Form()
    {
        out_ += ClearScreen();
        AddTitle(r_.Pick(kTitles));
        std::vector<std::string> righe = {Border()};
        int campi = 0;
        // At most 14 rows with the borders and key rows: later rows are never drawn.
        const int righeCampi = r_.Between(6, 10);
        for (int i = 0; i < righeCampi; ++i)
            righe.push_back(FieldRow(campi));
        righe.push_back(Border());
        for (int i = r_.Between(1, 2); i > 0; --i)
            righe.push_back(KeyRow());
        AddTemplate(r_.Pick(kTitles), righe);

        // Field numbers run from 1 to the number of fields the rows created, and about 85 in 100
        // of them get a text; only those add to the expected tally.
        for (int campo = 1; campo <= campi; ++campo) {
            if (!r_.Chance(85))
                continue;
            out_ += FieldText(campo, Value());
            ++atteso_.fields;
        }
        if (r_.Chance(30)) {
            out_ += ConfirmCaption(r_.Pick(kCaptions));
            ++atteso_.captions;
        }
        // The field to fill, with its current value as the default.
        out_ += FieldText(r_.Between(1, campi), "");
        out_ += Request(r_.Chance(70) ? Value() : "");
    }

    void Menu()
    {
        AddTitle("Menu principale");
        // The first entry is the heading, which is never shown.
        std::vector<std::string> righe = {""};
        // With the two empty rows and the key row, a menu has 9 to 14 rows, within the same 14-row
        // limit as forms.
        const int voci = r_.Between(6, 11);
        for (int i = 1; i <= voci; ++i)
            righe.push_back("  " + Number(i, 2) + ". " + std::string(r_.Pick(kMenuItems)));
        righe.push_back("");
        righe.push_back(KeyRow());
        AddTemplate("MENU", righe);
        out_ += Request("");
    }

    void List()
    {
        AddTitle(r_.Pick(kTitles));
        std::vector<std::string> righe = {"Codice  Descrizione                 Prezzo"};
        for (int i = r_.Between(15, 40); i > 0; --i) {
            std::string riga = "A" + Number(r_.Below(100000), 5) + "  " + Padded(Value(), 26) + " " +
                               std::to_string(r_.Between(1, 999)) + "," + Number(r_.Below(100), 2);
            righe.push_back(riga);
        }
        // A CR LF pair closes a line and then an empty one.
        const std::string_view fineRiga = r_.Chance(50) ? "\r\n" : "\n";
        out_ += HostList(kListTypes[static_cast<std::size_t>(r_.Below(4))], righe, fineRiga);
        // Every line, the heading included, counts once per character of `fineRiga`, less one for
        // the heading. With 16 lines, CR LF gives 16 × 2 − 1 = 31 items and LF alone gives 15.
        atteso_.listItems += static_cast<long>(righe.size() * fineRiga.size()) - 1;
        out_ += Request("");
    }

    void StatusRows()
    {
        const int righe = r_.Between(2, 5);
        for (int i = 0; i < righe; ++i) {
            std::string testo = Value() + "  " + Value();
            if (i == righe - 1)
                testo = KeyRow() + "  " + testo;
            // Each status row is written at a random row from 0 to kTemplateRows − 1 and expected
            // as one drawn row; only the last one also carries a key button.
            out_ += RowText(r_.Between(0, kTemplateRows - 1), testo);
            ++atteso_.rows;
        }
        out_ += Cursor(r_.Between(0, 13), r_.Between(0, 30));
        out_ += Request(Value());
    }

    Random r_;
    std::string out_;
    Tally atteso_;
};

// Counts what it is asked to draw and draws nothing.
class CountingScreen final : public HostScreenSink {
public:
    Tally conteggio;

    void ShowRow(int, const std::string&) override { ++conteggio.rows; }
    void PosizionaCampo(int, const std::string&) override { ++conteggio.fields; }
    void PulisciVideo() override {}
    void ImpostaTitolo(const std::string&) override { ++conteggio.titles; }
    void ShowKeyButton(KeyButton, int, int) override { ++conteggio.keys; }
    // Templates are counted through this call, which the expected tally takes as one per template.
    void HideKeysAndPicture() override { ++conteggio.templates; }
    void SetConfirmCaption(const std::string&) override { ++conteggio.captions; }
    void SetMemoLines(const std::vector<std::string>&) override {}
    void Prepara_Lista_Host(char, const std::string&) override {}
    void Aggiungi_Voce_Lista(const std::string&) override { ++conteggio.listItems; }
    void ShowHostList() override {}
    void Nascondi_Lista_Host() override {}
    void Svuota_Lista_Host() override {}
    void Mostra_Immagine_Host(const ScreenPicture&) override {}
};

double Seconds(Clock::time_point da, Clock::time_point a)
{
    return std::chrono::duration<double>(a - da).count();
}

double TimeOurs(std::string_view flusso, Tally& conteggio)
{
    ScreenModel modello;
    InterpreterState stato;
    CountingScreen runScreen;
    ScreenInterpreter interpreter(stato, modello, runScreen);
    // A fresh model, state and interpreter for each run, reset before the clock starts, so no run
    // inherits a previous run's state.
    interpreter.Azzera_Interprete();

    const Clock::time_point inizio = Clock::now();
    for (std::size_t i = 0; i < flusso.size(); i += kChunk)
        interpreter.ParseAnswer(flusso.substr(i, kChunk));
    const Clock::time_point fine = Clock::now();
    // The counts are read after the clock has stopped, so copying them is not timed.
    conteggio = runScreen.conteggio;
    return Seconds(inizio, fine);
}

double TimeLibvterm(std::string_view flusso)
{
    VTerm* vt = vterm_new(24, 80);
    // Turning UTF-8 off makes libvterm take each byte as one character, matching the single-byte
    // code page of the stream.
    vterm_set_utf8(vt, 0);
    // Its answers to identification requests (ESC Z) go nowhere.
    vterm_output_set_callback(vt, [](const char*, std::size_t, void*) {}, nullptr);
    VTermScreen* runScreen = vterm_obtain_screen(vt);
    // The screen layer is created and hard-reset before timing, so both sides are timed only on
    // feeding the same chunks.
    vterm_screen_reset(runScreen, 1);

    const Clock::time_point inizio = Clock::now();
    for (std::size_t i = 0; i < flusso.size(); i += kChunk) {
        const std::string_view pezzo = flusso.substr(i, kChunk);
        vterm_input_write(vt, pezzo.data(), pezzo.size());
    }
    const Clock::time_point fine = Clock::now();
    // The terminal is freed after the end time is taken, keeping teardown out of the measure.
    vterm_free(vt);
    return Seconds(inizio, fine);
}

struct Options {
    double megabyte = 50;
    int runs = 5;
    bool ok = true;
};

Options ReadOptions(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        // A flag without a value following it falls to the last branch and makes the options
        // invalid, as does any unknown argument.
        const bool conValore = i + 1 < argc;
        if (std::strcmp(argv[i], "--megabytes") == 0 && conValore)
            o.megabyte = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--runs") == 0 && conValore)
            o.runs = std::atoi(argv[++i]);
        else
            o.ok = false;
    }
    // A non-numeric value parses to 0 through atof or atoi and is rejected here together with
    // negative values.
    o.ok = o.ok && o.megabyte > 0 && o.runs > 0;
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    const Options o = ReadOptions(argc, argv);
    if (!o.ok) {
        std::fprintf(stderr, "usage: bench_interpreter [--megabytes M (50)] [--runs N (5)]\n");
        return 2;
    }
    // The fixed seed makes every invocation build the same stream, so runs on different machines
    // measure identical input.
    StreamWriter scrittore(20260101);
    long schermi = 0;
    // Megabytes are decimal: the default 50 asks for 50,000,000 bytes, and the stream ends at the
    // first whole screen past that.
    const std::string flusso = scrittore.Build(static_cast<std::size_t>(o.megabyte * 1e6), schermi);
    const double mb = static_cast<double>(flusso.size()) / 1e6;
    std::printf("Stream: %.1f MB (%zu bytes, MB = 10^6 bytes), %ld screens, fed in chunks of %zu bytes\n", mb,
                flusso.size(), schermi, kChunk);
    PrintTally("In the stream", scrittore.Expected());

    std::vector<double> nostri;
    std::vector<double> vterm;
    std::printf("%-4s %12s %12s\n", "run", "ours s", "libvterm s");
    for (int run = 1; run <= o.runs; ++run) {
        Tally conteggio;
        // Both sides get the same stream in each run, one after the other, so machine load affects
        // them alike.
        nostri.push_back(TimeOurs(flusso, conteggio));
        vterm.push_back(TimeLibvterm(flusso));
        std::printf("%-4d %12.3f %12.3f\n", run, nostri.back(), vterm.back());
        std::fflush(stdout);
        // The times of a failing run are printed first; the first mismatch ends the program with
        // status 1.
        if (!(conteggio == scrittore.Expected())) {
            PrintTally("Drawn by the interpreter", conteggio);
            std::fprintf(stderr, "The interpreter did not draw what the stream holds.\n");
            return 1;
        }
    }
    // The fastest run of each side is used, taking the slower runs as noise.
    const double nostro = *std::min_element(nostri.begin(), nostri.end());
    const double loro = *std::min_element(vterm.begin(), vterm.end());
    std::printf("Best of %d:\n", o.runs);
    std::printf("  ours      %8.3f s  %8.1f MB/s\n", nostro, mb / nostro);
    std::printf("  libvterm  %8.3f s  %8.1f MB/s\n", loro, mb / loro);
    // Above 1 means ours is faster: 2.0 s for libvterm against 1.0 s for ours gives 2.00.
    const double rapporto = loro / nostro;
    std::printf("Throughput ratio ours/libvterm = %.2f  (goal >= 1.0: %s)\n", rapporto,
                rapporto >= 1.0 ? "met" : "missed");
    return 0;
}
