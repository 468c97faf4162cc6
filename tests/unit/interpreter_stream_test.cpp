// Whole host streams: split anywhere, oversized, garbled or random.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "screen/interpreter.h"
#include "support/interpreter_bench.h"

using interpreter_bench::Bench;
using interpreter_bench::Bytes;

namespace {

// One session's worth of screens, as a host program writes them.
const std::string kSession = Bytes(
    "<ESC>FIMenu principale<ESC>FI"
    "<ESC>FVMENU<SO>  MENU PRINCIPALE<SO>+--------+<SO>1. Clienti<SO>2. Articoli<SO>Scelta: @@<SO>"
    "<F10> Conferma  <PGDN>avanti<SO><ESC>"
    "<ESC>$KF10=Salva#<ESC>Z1<ESC>P0900Riga libera<ESC>Z2"
    "<ESC>FP001<ESC>_FP001 1<ESC>?  <FS>"
    "<ESC>ZGA<ESC>F!Articoli<CR><LF>001|PRIMO|x|200,00|||17|<CR><LF>002|SECONDO|<CR><LF><ESC>ZR<ESC>?<FS>"
    "<ESC>F!riga uno<CR><LF>riga due<CR><LF><ESC>FU<ESC>?S<FS>"
    "<ESC>FP002$PICT=pict/a.png<ESC>"
    "<ESC>{<ESC>?Attenzione<FS>"
    "<ESC>FW01020304<ESC>CS<ESC>Z9<ESC>Zz<ESC>ZIx<ESC>MABx<ESC>Vq<ESC>Xstampa<SO>"
    "<ESC>FSarg<FS><ESC>F4<ESC>F5<ESC>F6<ESC>FX<ESC>FN<ESC>ZS<ESC>FZ");

// The whole session fed at once sets the reference. Then the same bytes, fed in pieces, must give
// the identical screen calls and output.
TEST(InterpreterStream, SplittingAReplyAnywhereChangesNothing)
{
    Bench intero;
    intero.interpreter.ParseAnswer(kSession);
    // The session really draws: these calls must all be there.
    for (const std::string atteso :
         {"row 3 [1. Clienti]", "key Conferma row=6 col=1", "caption [Salva]", "row 10 [Riga libera]",
          "field 1 @5,9 [ 1]", "list prepare A [Articoli]", "list item [001|PRIMO|x|200,00|||17|]",
          "list show", "memo [riga uno] [] [riga due] []", "picture [pict/a.png]", "title [Menu principale]"})
        EXPECT_NE(std::find(intero.runScreen.calls.begin(), intero.runScreen.calls.end(), atteso),
                  intero.runScreen.calls.end())
            << atteso;

    // A fixed seed makes every round reproducible.
    std::mt19937 caso(20261212);
    for (int prova = 0; prova < 50; ++prova) {
        // Byte by byte in the first round, random pieces afterwards; each piece
        // through a new interpreter on the same state, as separate replies.
        Bench diviso;
        std::size_t inizio = 0;
        while (inizio < kSession.size()) {
            // Round 0 feeds one byte at a time; later rounds use random pieces of 1 to 40 bytes.
            const std::size_t pezzo = prova == 0 ? 1 : std::uniform_int_distribution<std::size_t>(1, 40)(caso);
            // Each piece gets a fresh interpreter on the shared state, model and screen. Any
            // half-read sequence must therefore be kept in that shared state, not in the
            // interpreter object.
            ScreenInterpreter nuovo(diviso.stato, diviso.video, diviso.runScreen);
            nuovo.ParseAnswer(std::string_view(kSession).substr(inizio, pezzo));
            inizio += pezzo;
        }
        ASSERT_EQ(diviso.runScreen.calls, intero.runScreen.calls) << "round " << prova;
        ASSERT_EQ(diviso.Take(), intero.Take()) << "round " << prova;
    }
}

// A host that never stops a capture or a request must not grow memory without end.
TEST(InterpreterStream, OversizedInputIsCapped)
{
    struct FileCase {
        const char* name;
        std::string flusso;
        std::function<std::size_t(const Bench&)> misura;
        std::size_t limite;
    };
    // The capture runs 100 lines past kMaxCapturedLines, so the cap is certain to be reached.
    std::string righe = "<ESC>F!";
    for (std::size_t i = 0; i < kMaxCapturedLines + 100; ++i)
        righe += "riga<LF>";
    // The template gets 1000 rows, far beyond kTemplateRows; its expected size is kTemplateRows+1.
    std::string maschera = "<ESC>FVh<SO>";
    for (int i = 0; i < 1000; ++i)
        maschera += "x<SO>";
    // Each case expects exactly its limit, so oversized input is cut at the cap rather than
    // dropped. The request text is measured through ValorePredefinito.
    const FileCase casi[] = {
        {"captured lines", righe, [](const Bench& b) { return b.stato.capturedLines.size(); }, kMaxCapturedLines},
        {"title", "<ESC>FI" + std::string(1000, 't'), [](const Bench& b) { return b.stato.titleBuffer.size(); },
         kMaxTitle},
        {"request text", "<ESC>?" + std::string(10000, 'r') + "<FS>",
         [](const Bench& b) { return b.stato.ValorePredefinito.size(); }, kMaxRequestText},
        {"dollar command", "<ESC>$K" + std::string(1000, 'd'),
         [](const Bench& b) { return b.stato.commandArgument.size(); }, kMaxCommandArgument},
        {"template rows", maschera, [](const Bench& b) { return b.stato.templateLines.size(); },
         static_cast<std::size_t>(kTemplateRows) + 1},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.Feed(c.flusso);
        EXPECT_EQ(c.misura(b), c.limite);
    }
}

// Even a capture cut at its cap must still draw its list. kMaxCapturedLines+1 calls are one
// prepare, whose header is the first captured line, then kMaxCapturedLines-1 items, then one show.
// The capture is emptied afterwards.
TEST(InterpreterStream, CappedCaptureStillDrawsItsList)
{
    Bench b;
    std::string flusso = "<ESC>ZGT<ESC>F!";
    for (std::size_t i = 0; i < kMaxCapturedLines + 10; ++i)
        flusso += "001|VOCE|<LF>";
    b.Feed(flusso + "<ESC>ZR");
    ASSERT_EQ(b.runScreen.calls.size(), kMaxCapturedLines + 1);
    EXPECT_EQ(b.runScreen.calls.front(), "list prepare T [001|VOCE|]");
    EXPECT_EQ(b.runScreen.calls.back(), "list show");
    EXPECT_TRUE(b.stato.capturedLines.empty());
}

// Checks every argument the screen receives against what the screen can hold.
class BoundedScreen : public HostScreenSink {
public:
    // Counts calls whose arguments go beyond what the screen can hold. The test requires zero.
    int violations = 0;
    // Counts every call, so the test can prove that the random streams actually reached the
    // screen.
    long calls = 0;

    // Rows run from 1 to 14, fields from 1 to 24 and key columns from 1 to 80, with 80 characters
    // of text at most.
    void ShowRow(int n, const std::string& testo) override { Check(n >= 1 && n <= 14 && testo.size() <= 80); }
    void PosizionaCampo(int campo, const std::string& testo) override
    {
        Check(campo >= 1 && campo <= 24 && testo.size() <= 80);
    }
    void PulisciVideo() override { Check(true); }
    void ImpostaTitolo(const std::string& testo) override { Check(testo.size() <= kMaxTitle); }
    void ShowKeyButton(KeyButton, int, int colonna) override { Check(colonna >= 1 && colonna <= 80); }
    void HideKeysAndPicture() override { Check(true); }
    void SetConfirmCaption(const std::string& testo) override { Check(testo.size() <= kMaxCommandArgument); }
    void SetMemoLines(const std::vector<std::string>& righe) override
    {
        Check(righe.size() <= kMaxCapturedLines && std::all_of(righe.begin(), righe.end(), [](const auto& r) {
                  return r.size() <= kMaxCapturedLine;
              }));
    }
    void Prepara_Lista_Host(char, const std::string& intestazione) override
    {
        Check(intestazione.size() <= kMaxCapturedLine);
    }
    void Aggiungi_Voce_Lista(const std::string& riga) override { Check(riga.size() <= kMaxCapturedLine); }
    void ShowHostList() override { Check(true); }
    void Nascondi_Lista_Host() override { Check(true); }
    void Svuota_Lista_Host() override { Check(true); }
    void Mostra_Immagine_Host(const ScreenPicture& immagine) override { Check(immagine.nome.size() <= 80); }

private:
    void Check(bool ok)
    {
        ++calls;
        if (!ok)
            ++violations;
    }
};

// Every byte value from 0 to 255 can appear, including zero and control bytes.
std::string RandomBytes(std::mt19937& caso, std::size_t n)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::string s(n, '\0');
    for (char& c : s)
        c = static_cast<char>(byte(caso));
    return s;
}

// Pieces of the protocol in random order: many sequences, mostly malformed.
std::string TokenSoup(std::mt19937& caso, std::size_t n)
{
    // Each piece goes through Bytes, so angle-bracket names become the bytes they stand for.
    // Lowercase "<pgup>" and a non-ASCII byte add input that the interpreter does not expect.
    static const std::vector<std::string> kPezzi = {
        "<ESC>", "<SO>", "<FS>", "<CR>", "<LF>", "F", "Z", "P", "V", "I", "!", "U", "?", "#", "$", "R",
        "G", "W", "S", "X", "M", "C", "_", "%", "@", "+", "-", "|", "0", "1", "2", "9", ",", ".", " ",
        "<F10>", "<INVIO>", "<PGDN>", "<pgup>", "$PICT=", "KF10=", "Codice", "\xe8"};
    std::vector<std::string> pezzi;
    for (const std::string& p : kPezzi)
        pezzi.push_back(Bytes(p));
    std::uniform_int_distribution<std::size_t> scelta(0, pezzi.size() - 1);
    std::string s;
    // The last piece can take the string past n by up to one piece.
    while (s.size() < n)
        s += pezzi[scelta(caso)];
    return s;
}

// The realistic session with bytes flipped, inserted, dropped and repeated.
std::string MutatedSessions(std::mt19937& caso, std::size_t n)
{
    std::string s;
    while (s.size() < n) {
        std::string copia = kSession;
        // Each copy of kSession gets 1 to 12 random changes, and the copies are appended until the
        // stream reaches n bytes.
        const int mutazioni = std::uniform_int_distribution<int>(1, 12)(caso);
        for (int m = 0; m < mutazioni && !copia.empty(); ++m) {
            const std::size_t pos = std::uniform_int_distribution<std::size_t>(0, copia.size() - 1)(caso);
            const char byte = static_cast<char>(std::uniform_int_distribution<int>(0, 255)(caso));
            switch (std::uniform_int_distribution<int>(0, 4)(caso)) {
            case 0: copia[pos] = byte; break;
            case 1: copia.insert(copia.begin() + static_cast<std::ptrdiff_t>(pos), byte); break;
            case 2: copia.erase(pos, 1); break;
            // This repeats up to 30 bytes in place, while the default case truncates the copy at
            // pos; the loop stops once a copy is empty.
            case 3: copia.insert(pos, copia.substr(pos, 30)); break;
            default: copia.resize(pos); break;
            }
        }
        s += copia;
    }
    return s;
}

// One interpreter works through about 2 MiB of random bytes, 2 MiB of protocol fragments and 1 MiB
// of mutated sessions. Every buffer bound is checked after every piece.
TEST(InterpreterStream, RandomAndGarbledStreamsStayBounded)
{
    std::mt19937 caso(77);
    const std::string flussi[] = {
        RandomBytes(caso, 2 << 20),
        TokenSoup(caso, 2 << 20),
        MutatedSessions(caso, 1 << 20),
    };
    ScreenModel modello;
    InterpreterState stato;
    BoundedScreen runScreen;
    ScreenInterpreter interpreter(stato, modello, runScreen);
    // The state is reset before the first byte, and the streams then run back to back without
    // another reset.
    interpreter.Azzera_Interprete();

    for (const std::string& flusso : flussi) {
        std::size_t inizio = 0;
        while (inizio < flusso.size()) {
            // Piece sizes from 1 to 4096 also pick the path: even sizes go through ParseAnswer and
            // odd ones byte by byte through Interpreta_Carattere.
            const std::size_t pezzo = std::uniform_int_distribution<std::size_t>(1, 4096)(caso);
            const std::string_view parte = std::string_view(flusso).substr(inizio, pezzo);
            // Half as the exchange cycle feeds replies, half raw.
            if (pezzo % 2 == 0)
                interpreter.ParseAnswer(parte);
            else
                for (const char c : parte)
                    interpreter.Interpreta_Carattere(c);
            inizio += pezzo;

            ASSERT_LE(stato.textBuffer.size(), kMaxTextBuffer);
            ASSERT_LE(stato.lineBuffer.size(), kMaxCapturedLine);
            ASSERT_LE(stato.titleBuffer.size(), kMaxTitle);
            ASSERT_LE(stato.capturedLines.size(), kMaxCapturedLines);
            ASSERT_LE(stato.templateLines.size(), static_cast<std::size_t>(kTemplateRows) + 1);
            ASSERT_LE(stato.TestoRichiesta.size(), kMaxRequestText);
            ASSERT_LE(stato.ValorePredefinito.size(), kMaxRequestText);
            ASSERT_LE(stato.commandArgument.size(), kMaxCommandArgument);
            // The number of fields is bounded by kTemplateRows times kMaxTextBuffer.
            ASSERT_LE(stato.NumCampi, kTemplateRows * static_cast<int>(kMaxTextBuffer));
        }
    }
    EXPECT_EQ(runScreen.violations, 0);
    EXPECT_GT(runScreen.calls, 10000);  // the streams did reach the screen
}

}  // namespace
