/*
 * Tests an interpreter of an escape-coded screen stream from a host program, through a Bench that
 * feeds streams written with tokens such as <ESC>, <SO> and <FS>, logs every screen call as a
 * string and takes a Snapshot of the interpreter state as named strings. Most tests are tables run
 * by RunCases: a setup stream, then a snapshot, then the stream under test, after which only the
 * listed keys may differ and only the listed calls may appear. Other tests reach into the Bench's
 * stato, video and interpreter members to check the field table, the screen model, the picture
 * request, the reset and the start of a new program's stream.
 */
#include "screen/interpreter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/interpreter_bench.h"

using interpreter_bench::Bench;
using interpreter_bench::Snapshot;

namespace {

// A template with fields 1 to 13 on row 1 (columns 1, 3, ..., 25) and field 14
// on row 2 at column 6; the cursor ends on row 3.
const std::string kFieldsTemplate = "<ESC>FVTestata<SO>@ @ @ @ @ @ @ @ @ @ @ @ @<SO>Nome @<SO><ESC>";
// A line capture under way, with a partial line.
const std::string kCapturing = "<ESC>F!ab";

struct StreamCase {
    const char* name;
    std::string before;               // brings the interpreter to the case's starting point
    // Fed after the baseline snapshot; RunCases clears the call log first, so calls made by before
    // are never compared.
    std::string stream;
    Snapshot changes;                 // what differs from the starting point afterwards
    std::vector<std::string> calls;   // screen calls made by `stream`
};

// Runs each case and checks both the screen calls and that nothing else of the
// state moved.
void RunCases(const std::vector<StreamCase>& casi)
{
    for (const StreamCase& c : casi) {
        SCOPED_TRACE(c.name);
        Bench b;
        // The snapshot right after the setup stream is the baseline, so a case with empty changes
        // asserts that the stream left every key as the setup left it.
        b.Feed(c.before);
        Snapshot atteso = b.Take();
        for (const auto& [chiave, valore] : c.changes) {
            // A key missing from the baseline stops the run with its name: ASSERT returns from
            // RunCases, so the remaining cases of that table are skipped.
            ASSERT_TRUE(atteso.contains(chiave)) << chiave;
            atteso[chiave] = valore;
        }
        b.runScreen.calls.clear();
        b.Feed(c.stream);
        // Whole-snapshot equality is what checks that nothing else moved: any key not named in
        // changes must still hold its baseline value.
        EXPECT_EQ(b.Take(), atteso);
        EXPECT_EQ(b.runScreen.calls, c.calls);
    }
}

// Cases read as baseline plus changes. <ESC>P takes a row pair and a column pair that the snapshot
// shows shifted: 03 and 05 give cursor 4,7, and 01 and 01 give 2,3. When the row pair holds a
// letter, as in Px305, the command stops after two characters and the remaining 05 becomes text; a
// letter in the column pair consumes all four and changes nothing. An unknown letter or a second
// ESC is swallowed, so the y that follows is plain text.
TEST(InterpreterCommands, EachCommandHasItsEffect)
{
    RunCases({
        {"modifier keeps the command state", "", "<ESC>_", {{"phase", "Command"}}, {}},
        {"modifiers before the letter", "", "<ESC>_%{", {{"ModoMessaggio", "1"}}, {}},
        {"message mode", "", "<ESC>{", {{"ModoMessaggio", "1"}}, {}},
        {"question mode", "", "<ESC>}", {{"ModoDomanda", "1"}}, {}},
        {"reset of the input request by !", "<ESC>?abc<FS>", "<ESC>!", {{"RichiestaInput", "0"}}, {}},
        {"reset of the input request by \"", "<ESC>?abc<FS>", "<ESC>\"", {{"RichiestaInput", "0"}}, {}},
        {"confirm key caption", "", "<ESC>$KF10=Salva#", {}, {"caption [Salva]"}},
        {"dollar command ended by !", "", "<ESC>$KF10=Salva!x", {{"text", "x"}}, {}},
        {"dollar command without K", "", "<ESC>$F10=Salva#", {}, {}},
        {"dollar command without F10=", "", "<ESC>$KF1=Salva#", {}, {}},
        {"key request", "", "<ESC>?<FS>", {{"RichiestaTasto", "1"}}, {}},
        {"input request with its default",
         "",
         "<ESC>?00125<FS>",
         {{"RichiestaInput", "1"}, {"TestoRichiesta", "00125"}, {"ValorePredefinito", "00125"}},
         {}},
        {"request text keeps ESC",
         "",
         "<ESC>?a<ESC>ZSb<FS>",
         {{"RichiestaInput", "1"}, {"TestoRichiesta", "a<ESC>ZSb"}, {"ValorePredefinito", "a<ESC>ZSb"}},
         {}},
        {"new request text replaces the old",
         "<ESC>?vecchio<FS>",
         "<ESC>?nuovo<FS>",
         {{"TestoRichiesta", "nuovo"}, {"ValorePredefinito", "nuovo"}},
         {}},
        {"message request",
         "",
         "<ESC>#Attenzione<FS>",
         {{"ModoMessaggio", "1"}, {"RichiestaInput", "1"}, {"TestoRichiesta", "Attenzione"},
          {"ValorePredefinito", "Attenzione"}},
         {}},
        {"cursor position", "", "<ESC>P0305", {{"cursor", "4,7"}}, {}},
        {"cursor row not a number", "", "<ESC>Px305", {{"text", "05"}}, {}},
        {"cursor column not a number", "", "<ESC>P03x5", {}, {}},
        {"cursor position ends a capture", kCapturing, "<ESC>P0101", {{"capture", "None"}, {"cursor", "2,3"}}, {}},
        {"V and its letter", kCapturing, "<ESC>VZy", {{"capture", "None"}, {"text", "y"}}, {}},
        {"C S clears the screen", kCapturing, "<ESC>CS", {{"capture", "None"}}, {"clear screen"}},
        {"a cleared screen has its cursor home and no fields", "<ESC>FVh<SO>Codice @<SO><ESC><ESC>P0305", "<ESC>CS",
         {{"cursor", "1,1"}, {"fields", ""}}, {"clear screen"}},
        {"C and another letter", "", "<ESC>CTy", {{"text", "y"}}, {}},
        {"M letters", kCapturing, "<ESC>MABCDAxy", {{"capture", "None"}, {"text", "y"}}, {}},
        {"X up to SO", "", "<ESC>X<ESC>?<FS>abc<SO>y", {{"text", "y"}}, {}},
        {"unknown command letter is consumed", "", "<ESC>qy", {{"text", "y"}}, {}},
        {"ESC in the command state is consumed", "", "<ESC><ESC>y", {{"text", "y"}}, {}},
    });
}

// <ESC>FI works as a toggle: the first starts a title capture, and the second sets the title and
// emits one title call; during a line capture it emits the earlier title. <ESC>F! always restarts
// with empty captured lines and partial line, so old and par are lost. <ESC>FW with digits clears
// the screen, while a letter among its argument characters drops it and 304 is left as text. FR is
// followed by another F letter: FRZ acts as FZ, and FRRN acts as FN.
TEST(InterpreterCommands, FGroup)
{
    RunCases({
        {"title capture starts", "", "<ESC>FI", {{"capture", "Title"}}, {}},
        {"title set", "", "<ESC>FIMenu principale<ESC>FI", {{"title", "Menu principale"}}, {"title [Menu principale]"}},
        {"title replaced", "<ESC>FIVecchio<ESC>FI", "<ESC>FINuovo<ESC>FI", {{"title", "Nuovo"}}, {"title [Nuovo]"}},
        {"title command during a line capture",
         "<ESC>FIPrecedente<ESC>FI" + kCapturing,
         "<ESC>FI",
         {{"capture", "None"}},
         {"title [Precedente]"}},
        {"line capture starts afresh",
         "<ESC>F!old<LF>par<ESC>Z3",
         "<ESC>F!",
         {{"capture", "Lines"}, {"captured", ""}, {"line", ""}},
         {}},
        {"memo",
         "<ESC>?abc<FS><ESC>F!uno<LF>due<LF>",
         "<ESC>FU",
         {{"captured", ""}, {"capture", "None"}, {"ModoMemo", "1"}, {"RichiestaInput", "0"}},
         {"memo [uno] [due]"}},
        {"end of the host program", "", "<ESC>FZ", {{"SessioneTerminata", "1"}}, {}},
        {"numeric keypad", kCapturing, "<ESC>FN", {{"capture", "None"}, {"TastieraNumerica", "1"}}, {}},
        {"window clears the screen", kCapturing, "<ESC>FW0102 3 4", {{"capture", "None"}}, {"clear screen"}},
        {"window with a letter", "", "<ESC>FW0102x304", {{"text", "304"}}, {}},
        {"F S argument up to 0x1C", "", "<ESC>FSa<ESC>ZSb<FS>ciao", {{"text", "ciao"}}, {}},
        {"F R keeps the F group", kCapturing, "<ESC>FRZ", {{"capture", "None"}, {"SessioneTerminata", "1"}}, {}},
        {"F R twice", kCapturing, "<ESC>FRRN", {{"capture", "None"}, {"TastieraNumerica", "1"}}, {}},
        {"unknown F letter is consumed", "", "<ESC>Fqy", {{"text", "y"}}, {}},
    });
}

// <ESC>FP reads up to three characters. Digits build the number and commas and points are passed
// over, but a digit after a point is ignored, so 1.2 selects 1 and ,,, selects 0. The cursor moves
// to the selected field's table entry: in kFieldsTemplate, field n of row 1 sits at column 2n-1,
// so 7 gives 1,13 and 12 gives 1,23. Field 999 is stored but leaves the cursor alone; a letter
// drops the command and the character after it is text.
TEST(InterpreterCommands, FieldSelection)
{
    RunCases({
        {"7 and two commas", kFieldsTemplate, "<ESC>FP7,,", {{"Ult_Posizione", "7"}, {"cursor", "1,13"}}, {}},
        {"007", kFieldsTemplate, "<ESC>FP007", {{"Ult_Posizione", "7"}, {"cursor", "1,13"}}, {}},
        {"12 and a comma", kFieldsTemplate, "<ESC>FP12,", {{"Ult_Posizione", "12"}, {"cursor", "1,23"}}, {}},
        {"a digit after the point", kFieldsTemplate, "<ESC>FP1.2", {{"Ult_Posizione", "1"}, {"cursor", "1,1"}}, {}},
        {"14 and a point", kFieldsTemplate, "<ESC>FP14.", {{"Ult_Posizione", "14"}, {"cursor", "2,6"}}, {}},
        {"no digits", kFieldsTemplate, "<ESC>FP,,,", {{"Ult_Posizione", "0"}}, {}},
        {"beyond the field table", kFieldsTemplate, "<ESC>FP999", {{"Ult_Posizione", "999"}}, {}},
        {"a letter abandons it", kFieldsTemplate, "<ESC>FP7xy", {{"text", "y"}}, {}},
    });
}

TEST(InterpreterCommands, FieldNumberCompletesOnItsThirdCharacter)
{
    Bench b;
    b.Feed(kFieldsTemplate + "<ESC>FP12");
    // Two characters do not complete the number: Ult_Posizione still holds its start value -1.
    EXPECT_EQ(b.stato.Ult_Posizione, -1);
    b.Feed(",");
    // The third character, even a comma, commits 12 and returns the interpreter to text.
    EXPECT_EQ(b.stato.Ult_Posizione, 12);
    EXPECT_EQ(b.stato.phase, StreamPhase::Text);
}

// Z1 and Z2 switch rows mode on and off, and ZG with a letter sets the list type and marks the
// list active. ZR turns the captured lines into a list: the first captured line is the header and
// each further one an item, the unfinished par line is not used, and the capture ends. With
// nothing captured, ZR only shows the list. ZI consumes one extra letter after clearing, so x
// vanishes and y is text. Z9 hides only a list that ZG made active.
TEST(InterpreterCommands, ZGroup)
{
    RunCases({
        {"rows mode on", "", "<ESC>Z1", {{"ModoRighe", "1"}}, {}},
        {"rows mode off", "<ESC>Z1", "<ESC>Z2", {{"ModoRighe", "0"}}, {}},
        {"list type", "", "<ESC>ZGA", {{"TipoLista", "A"}, {"ListaAttiva", "1"}}, {}},
        {"host list drawn from the captured lines",
         "<ESC>ZGC<ESC>F!Clienti<LF>001|ROSSI|<LF>002|BIANCHI|<LF>par",
         "<ESC>ZR",
         {{"captured", ""}, {"capture", "None"}},
         {"list prepare C [Clienti]", "list item [001|ROSSI|]", "list item [002|BIANCHI|]", "list show"}},
        {"host list with no lines", "", "<ESC>ZR", {}, {"list show"}},
        {"Z I clears the list and skips a letter", "", "<ESC>ZIxy", {{"text", "y"}}, {"list clear"}},
        {"Z z clears the list", "", "<ESC>Zz", {}, {"list clear"}},
        {"Z 9 hides an active list", "<ESC>ZGT", "<ESC>Z9", {{"ListaAttiva", "0"}}, {"list hide"}},
        {"Z 9 without a list", "", "<ESC>Z9", {}, {}},
        {"success mark", "", "<ESC>ZS", {{"RispostaHost", "S"}}, {}},
    });
}

// Letters that only end a capture, and letters that do nothing at all.
TEST(InterpreterCommands, CaptureEndingLetters)
{
    struct Letters {
        std::string prefisso;
        std::string terminano;
        std::string neutre;
    };
    // Each group pairs a prefix with the letters that end a line capture and the letters that
    // leave every key alone; every letter is tried in its own Bench that starts inside kCapturing.
    const Letters gruppi[] = {
        {"<ESC>F", "1278MLKFC6X", "TO#DHQ45"},
        {"<ESC>Z", "34", "0EN"},
    };
    for (const Letters& g : gruppi) {
        // The loop walks both strings as one; whether the letter is in the first string decides
        // the expected capture value.
        for (const char lettera : g.terminano + g.neutre) {
            const bool termina = g.terminano.find(lettera) != std::string::npos;
            SCOPED_TRACE(g.prefisso + lettera);
            Bench b;
            b.Feed(kCapturing);
            Snapshot atteso = b.Take();
            if (termina)
                atteso["capture"] = "None";
            b.runScreen.calls.clear();
            b.Feed(g.prefisso + lettera);
            EXPECT_EQ(b.Take(), atteso);
            // No letter in either list may reach the screen.
            EXPECT_TRUE(b.runScreen.calls.empty());
        }
    }
}

// A leading underscore modifier must not change how FV parses: both Benches must end with equal
// snapshots and equal call logs.
TEST(InterpreterCommands, ModifierBeforeTemplateActsAsTheTemplate)
{
    const std::string maschera = "FVTestata<SO>Codice @<SO><F10> Conferma<SO><ESC>";
    Bench semplice;
    Bench modificato;
    semplice.Feed("<ESC>" + maschera);
    modificato.Feed("<ESC>_" + maschera);
    EXPECT_EQ(modificato.Take(), semplice.Take());
    EXPECT_EQ(modificato.runScreen.calls, semplice.runScreen.calls);
    // One field shows the template was really parsed, so the equality above is not between two
    // empty results.
    EXPECT_EQ(semplice.stato.NumCampi, 1);
}

// Text is held in a buffer and written only when the next ESC arrives. CR, LF and the FS end
// marker are dropped, and the buffer keeps the first 80 characters of 100. With field 3 selected,
// the text goes to that field at row 1, column 5; in rows mode after P0400, it goes to row 5. In
// message or question mode, or with an empty buffer, the ESC writes nothing.
TEST(InterpreterText, BufferedUntilTheNextEsc)
{
    RunCases({
        {"carriage returns and line feeds dropped", "", "Buon<CR><LF>giorno", {{"text", "Buongiorno"}}, {}},
        {"at most 80 characters", "", std::string(100, 'a'), {{"text", std::string(80, 'a')}}, {}},
        {"the end-of-reply marker is not text", "", "ab<FS>c", {{"text", "abc"}}, {}},
        {"written into the current field",
         kFieldsTemplate + "<ESC>FP003",
         "Rossi<ESC>",
         {{"phase", "Command"}},
         {"field 3 @1,5 [Rossi]"}},
        {"written into the current row",
         "<ESC>Z1<ESC>P0400",
         "5. Clienti<ESC>",
         {{"phase", "Command"}},
         {"row 5 [5. Clienti]"}},
        {"a message's text is not written", "<ESC>{", "Attenzione<ESC>", {{"phase", "Command"}}, {}},
        {"a question's text is not written", "<ESC>}", "Confermi?<ESC>", {{"phase", "Command"}}, {}},
        {"an empty buffer writes nothing", "<ESC>Z1", "<ESC>", {{"phase", "Command"}}, {}},
    });
}

TEST(InterpreterText, TextAfterAnAnsweredMessageIsDroppedOnce)
{
    Bench b;
    b.Feed("<ESC>Z1");
    b.stato.RispostaData = true;  // as the answering side leaves it
    b.Feed("<ESC>P0000");         // no text yet: the flag waits
    EXPECT_TRUE(b.stato.RispostaData);
    // Eco is the first text after the flag, so it is dropped and clears the flag; Menu, placed by
    // P0100 on row 2, is then written.
    b.Feed("Eco<ESC>P0100Menu<ESC>");
    EXPECT_FALSE(b.stato.RispostaData);
    EXPECT_EQ(b.runScreen.calls, std::vector<std::string>{"row 2 [Menu]"});
}

// CR and LF each close a line, so uno<CR><LF> yields uno and an empty line, and a line also closes
// at 255 characters: 300 letters give one full line and 45 pending. Other bytes below 32 are
// dropped, while bytes from 0x80 up stay. A command inside the capture runs without splitting the
// line. Ending a capture leaves its partial line in place, while later characters go to the text
// buffer. A title keeps its outer blanks but drops FS.
TEST(InterpreterCapture, LinesAndTitle)
{
    RunCases({
            {"CR LF gives an empty line after each line",
             "<ESC>F!",
             "uno<CR><LF>due<LF><LF>tre",
             {{"captured", "[uno][][due][]"}, {"line", "tre"}},
             {}},
            {"a line closes at 255 characters",
             "<ESC>F!",
             std::string(300, 'a'),
             {{"captured", "[" + std::string(255, 'a') + "]"}, {"line", std::string(45, 'a')}},
             {}},
            {"other control characters dropped, high bytes kept",
             "<ESC>F!",
             "a\x01"
             "b<FS>c\xe8",
             {{"line", "abc\xe8"}},
             {}},
            {"commands inside a capture still work",
             "<ESC>F!",
             "ab<ESC>ZScd<LF>",
             {{"captured", "[abcd]"}, {"RispostaHost", "S"}},
             {}},
            {"ending a capture keeps the partial line",
             kCapturing,
             "<ESC>P0101cd",
             {{"capture", "None"}, {"cursor", "2,3"}, {"text", "cd"}},
             {}},
            {"title keeps blanks, not the end marker",
             "<ESC>FI",
             " Ordini<FS> 2 <ESC>FI",
             {{"capture", "None"}, {"title", " Ordini 2 "}},
             {"title [ Ordini 2 ]"}},
    });
}

TEST(InterpreterCapture, RepliesSkipCarriageReturnsOutsideLineCapture)
{
    Bench b;
    // ParseAnswer takes raw bytes. Outside a line capture CR is skipped, so the request text is
    // ab; once F! starts a capture, CR closes lines again, giving x, an empty line from LF, and y.
    b.interpreter.ParseAnswer(interpreter_bench::Bytes("<ESC>?a<CR>b<FS><ESC>F!x<CR><LF>y<CR>"));
    EXPECT_EQ(b.stato.TestoRichiesta, "ab");
    // The reply ended without closing the capture, so it is still open.
    EXPECT_TRUE(b.interpreter.CapturingLines());
    EXPECT_EQ(b.Take()["captured"], "[x][][y]");
}

// A 320-pixel screen: cells 8 wide, rows 17 high, row r at y 39 + 24 (r - 1).
TEST(InterpreterKeyMarkers, RowMarkersBecomeButtons)
{
    struct FileCase {
        const char* name;
        int riga;
        std::string testo;
        std::vector<std::string> calls;
    };
    // Each case writes one row of text in rows mode. A marker turns into blanks in the row and
    // places a key at its column, its offset plus one: in <INVIO> e <F10> the F10 marker starts at
    // offset 10, so column 11. Only one marker is placed per row: F10 is searched before INVIO and
    // PGDN before PGUP, and a repeated marker stays as text. Row 15 gets its key but no row call.
    const FileCase casi[] = {
            {"confirm", 1, "<F10> Conferma", {"key Conferma row=1 col=1", "row 1 [      Conferma]"}},
            {"confirm in lower case", 1, "<f10> conferma", {"key Conferma row=1 col=1", "row 1 [      conferma]"}},
            {"confirm with a blank keeps its >",
             1,
             "Salva <F10 >",
             {"key Conferma row=1 col=7", "row 1 [Salva      >]"}},
            {"enter", 3, "Premi <INVIO> ora", {"key Invio row=3 col=7", "row 3 [Premi         ora]"}},
            {"new", 1, "<NUOVO>", {"key Nuovo row=1 col=1", "row 1 [       ]"}},
            {"modify", 2, "  <Modifica>", {"key Modifica row=2 col=3", "row 2 [            ]"}},
            {"page down hides four more", 1, "<PGDN>avanti", {"key Pgdn row=1 col=1", "row 1 [          ti]"}},
            {"page up at the end of the row", 1, "ab<pgup>c", {"key PgUp row=1 col=3", "row 1 [ab       ]"}},
            {"only the first kind: F10 before INVIO",
             1,
             "<INVIO> e <F10>",
             {"key Conferma row=1 col=11", "row 1 [<INVIO> e      ]"}},
            {"only the first kind: PGDN before PGUP",
             1,
             "<PGUP> <PGDN>",
             {"key Pgdn row=1 col=8", "row 1 [<PGUP>       ]"}},
            {"only the first occurrence", 1, "<NUOVO><NUOVO>", {"key Nuovo row=1 col=1", "row 1 [       <NUOVO>]"}},
            {"a row below the screen still places its key", 15, "<F10>", {"key Conferma row=15 col=1"}},
            {"no marker", 14, "1. Articoli", {"row 14 [1. Articoli]"}},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.Feed("<ESC>Z1");
        // The row is set on the cursor directly and the text goes straight to Scrivi_Testo with no
        // stream parsing; the earlier Z1 makes it a row write.
        b.video.cursore.RigaCorrente = c.riga;
        b.interpreter.Scrivi_Testo(c.testo);
        EXPECT_EQ(b.runScreen.calls, c.calls);
    }
}

// Codice @ places field 1 at row 1, column 8, with the marker itself shown as a blank, and the
// frame line +-----+ turns into seven blanks. Building the template hides keys and picture first,
// leaves rows mode off and ends with the cursor on the row after the last one drawn.
TEST(InterpreterTemplate, CodeExample)
{
    Bench b;
    b.Feed("<ESC>FVTestata<SO>Codice @<SO>+-----+<SO><ESC>");
    EXPECT_EQ(b.runScreen.calls,
              (std::vector<std::string>{"hide keys and picture", "row 1 [Codice  ]", "row 2 [       ]"}));
    EXPECT_EQ(b.stato.NumCampi, 1);
    EXPECT_EQ(b.video.TabellaCampi[0].colonna, 8);
    EXPECT_EQ(b.video.TabellaCampi[0].riga, 1);
    EXPECT_FALSE(b.stato.ModoRighe);
    EXPECT_TRUE(b.stato.templateLines.empty());
    EXPECT_EQ(b.Take()["cursor"], "3,1");
}

// Twenty markers fill columns 1 to 20 of row 1, and x@@@@@ puts five more at columns 2 to 6 of row
// 2, so entry i past 19 is at column i-18: entry 23, field 24, at column 5. NumCampi counts all 25
// while the table holds 24.
TEST(InterpreterTemplate, TwentyFiveMarkersKeepTwentyFourPositions)
{
    Bench b;
    b.Feed("<ESC>FVh<SO>" + std::string(20, '@') + "<SO>x@@@@@<SO><ESC>");
    EXPECT_EQ(b.stato.NumCampi, 25);
    for (int i = 0; i < 24; ++i) {
        const auto& p = b.video.TabellaCampi[static_cast<std::size_t>(i)];
        EXPECT_EQ(p.riga, i < 20 ? 1 : 2) << i;
        EXPECT_EQ(p.colonna, i < 20 ? i + 1 : i - 18) << i;
    }
    // Field 25 is counted but has no place: its text disappears.
    b.runScreen.calls.clear();
    // Field 25 has no table entry, so Testo is dropped and only field 24's write appears.
    b.Feed("<ESC>FP025Testo<ESC>FP024Altro<ESC>");
    EXPECT_EQ(b.runScreen.calls, std::vector<std::string>{"field 24 @2,5 [Altro]"});
}

// Of sixteen template rows, only the first 14 are drawn and only their markers counted. Each R n @
// label comes out with the marker as a blank, hence two blanks after the label.
TEST(InterpreterTemplate, RowsBeyondFourteenAreDropped)
{
    std::string maschera = "<ESC>FVTestata<SO>";
    for (int riga = 1; riga <= 16; ++riga)
        maschera += "R" + std::to_string(riga) + " @<SO>";
    Bench b;
    b.Feed(maschera + "<ESC>");
    std::vector<std::string> attese = {"hide keys and picture"};
    for (int riga = 1; riga <= 14; ++riga) {
        const std::string etichetta = "R" + std::to_string(riga);
        attese.push_back("row " + std::to_string(riga) + " [" + etichetta + std::string(2, ' ') + "]");
    }
    EXPECT_EQ(b.runScreen.calls, attese);
    EXPECT_EQ(b.stato.NumCampi, 14);
}

// The | character and the + and - frame characters turn into blanks and LF is dropped, so
// a|b<LF>+c- draws a b c and a blank. A row with <F10> places a key, and 90 letters are cut to 80.
// The last text has no closing SO, so ESC ends the template without drawing it, and the phase is
// back to text.
TEST(InterpreterTemplate, LinesAreCleanedAndCut)
{
    Bench b;
    b.Feed("<ESC>FVh<SO>a|b<LF>+c-<SO><F10> Ok<SO>" + std::string(90, 'z') + "<SO>non chiusa<ESC>");
    EXPECT_EQ(b.runScreen.calls,
              (std::vector<std::string>{"hide keys and picture", "row 1 [a b c ]", "key Conferma row=2 col=1",
                                        "row 2 [      Ok]", "row 3 [" + std::string(80, 'z') + "]"}));
    EXPECT_EQ(b.stato.phase, StreamPhase::Text);
}

// Each case selects a field and then writes one text straight through Scrivi_Testo. Field 15 is
// past NumCampi: its selection already sent the cursor to the empty entry at 0,0, and the text is
// dropped. Field 0 and no selection leave the cursor at 3,1. A $PICT= text, in either case, emits
// a picture call with the name trimmed, even with no field or an unplaced one. With field 3 at 1,5
// the cursor goes to 0,5 even after P0900 moved it.
TEST(InterpreterFields, TextGoesToTheCurrentFieldOrIsDropped)
{
    struct FileCase {
        const char* name;
        std::string selezione;
        std::string testo;
        std::vector<std::string> calls;
        std::string cursore;
    };
    // After kFieldsTemplate the cursor is on row 3, column 1.
    const FileCase casi[] = {
        {"field 3", "<ESC>FP003", "Rossi", {"field 3 @1,5 [Rossi]"}, "1,5"},
        {"field 14", "<ESC>FP014", "Mario", {"field 14 @2,6 [Mario]"}, "2,6"},
        // Selecting field 15 already moved the cursor to its unplaced entry.
        {"beyond NumCampi", "<ESC>FP015", "Rossi", {}, "0,0"},
        {"field 0", "<ESC>FP000", "Rossi", {}, "3,1"},
        {"no field selected", "", "Rossi", {}, "3,1"},
        // A picture goes on the row above its field, at the field's column.
        {"picture", "<ESC>FP003<ESC>P0900", "$PICT=foto/a.png", {"picture [foto/a.png]"}, "0,5"},
        {"picture of field 14", "<ESC>FP014", "  $PICT=  pict/x y.png  ", {"picture [pict/x y.png]"}, "1,6"},
        {"picture without a name", "<ESC>FP003", "$PICT=", {"picture []"}, "0,5"},
        {"picture marker in lower case, no field", "", "x $pict=b.png", {"picture [b.png]"}, "3,1"},
        {"picture beyond NumCampi", "<ESC>FP015", "$PICT=c.png", {"picture [c.png]"}, "0,0"},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.name);
        Bench b;
        b.Feed(kFieldsTemplate + c.selezione);
        b.runScreen.calls.clear();
        // Called directly, so the text is written at once instead of waiting for an ESC.
        b.interpreter.Scrivi_Testo(c.testo);
        EXPECT_EQ(b.runScreen.calls, c.calls);
        EXPECT_EQ(b.Take()["cursor"], c.cursore);
    }
}

// A picture marker is only recorded: its name and its place in the model,
// and the request for the window to fetch it once the reply is read. A new
// template takes the picture away (the request stays: the window still
// forgets the old panel's enlargement); a new program's stream starts
// without a request, at the first column and with no field placed.
TEST(InterpreterFields, APictureIsRecordedForTheWindow)
{
    Bench b;
    b.Feed(kFieldsTemplate);
    EXPECT_FALSE(b.stato.ImmagineRichiesta);
    // The ESC that writes the field text starts the next command.
    b.Feed("<ESC>FP014  $PICT=  pict/x y.png  <ESC>");
    // Field 14 sits at 2,6, so the picture is recorded one row above at 1,6; the name is trimmed
    // but keeps its inner blank.
    ASSERT_TRUE(b.video.immagine);
    EXPECT_EQ(*b.video.immagine, (ScreenPicture{"pict/x y.png", 1, 6}));
    EXPECT_TRUE(b.stato.ImmagineRichiesta);
    EXPECT_EQ(b.runScreen.calls.back(), "picture [pict/x y.png]");

    // No field selected: the picture goes where the cursor stands.
    b.stato.ImmagineRichiesta = false;
    // There is no leading ESC because the previous feed ended with one, which starts this FP
    // command. FP000 selects no field and P0409 puts the cursor at 5,11, where the picture goes.
    b.Feed("FP000<ESC>P0409$PICT=b.png<ESC>");
    EXPECT_EQ(*b.video.immagine, (ScreenPicture{"b.png", 5, 11}));
    EXPECT_TRUE(b.stato.ImmagineRichiesta);

    // A new template removes the recorded picture but leaves the request flag raised.
    b.Feed("FVh<SO>Altro @<SO><ESC>");
    EXPECT_FALSE(b.video.immagine);
    EXPECT_TRUE(b.stato.ImmagineRichiesta);

    b.Feed("<ESC>FP001$PICT=c.png<ESC>P0307");
    // StartStream clears the request, takes the cursor to column 1 of its row and empties the
    // field table; P0307 had put the cursor on row 4.
    b.interpreter.StartStream();
    EXPECT_FALSE(b.stato.ImmagineRichiesta);
    EXPECT_EQ(b.Take()["cursor"], "4,1");
    EXPECT_EQ(b.Take()["fields"], "");
}

// Azzera_Interprete must return every snapshot key to its start value after a stream that touched
// the list, rows mode, title, template, selected field, message mode, reply mark, session end,
// request and capture. The start values include a blank list type and reply mark, -1 for no
// selected field, and the cursor home.
TEST(InterpreterReset, StartValues)
{
    Bench b;
    const Snapshot inizio = b.Take();
    b.Feed("<ESC>ZGA<ESC>Z1<ESC>FIT" + kFieldsTemplate + "<ESC>FP003<ESC>{<ESC>ZS<ESC>FZ<ESC>?x<FS><ESC>F!q");
    // The stream must have changed something, or the comparison after the reset would prove
    // nothing.
    ASSERT_NE(b.Take(), inizio);
    b.interpreter.Azzera_Interprete();
    EXPECT_EQ(b.Take(), inizio);
    EXPECT_EQ(inizio.at("cursor"), "1,1");
    EXPECT_EQ(inizio.at("Ult_Posizione"), "-1");
    EXPECT_EQ(inizio.at("TipoLista"), " ");
    EXPECT_EQ(inizio.at("RispostaHost"), " ");
}

}  // namespace

namespace {

// A reply that stops right after the 0x1C closing an ESC F S argument has not
// ended the screen; one that ends with a request's 0x1C has.
TEST(InterpreterReplies, TheEndInsideAnArgumentIsNoEndOfScreen)
{
    struct FileCase {
        const char* nome;
        std::vector<std::string> answers;
        bool dentro;
    };
    // EndsInsideSequence is true only when the last reply stopped on the FS closing an ESC F S
    // argument, even when that argument began in an earlier reply. Text after it, a request's FS,
    // a lone FS or an empty reply give false.
    const FileCase casi[] = {
        {"the argument's 0x1C last", {"<ESC>FV<SO>x<SO><ESC><ESC>FSstampa<FS>"}, true},
        {"the argument split over two replies", {"<ESC>FSsta", "mpa<FS>"}, true},
        {"text after the argument", {"<ESC>FSstampa<FS>x"}, false},
        {"a request's 0x1C", {"<ESC>FSstampa<FS><ESC>?<FS>"}, false},
        {"a lone 0x1C", {"<FS>"}, false},
        {"an empty reply", {""}, false},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.nome);
        Bench b;
        for (const std::string& r : c.answers)
            b.interpreter.ParseAnswer(interpreter_bench::Bytes(r));
        EXPECT_EQ(b.interpreter.EndsInsideSequence(), c.dentro);
    }
}

}  // namespace

// The screen model holds what the stream drew, in cells, with no window: a
// cleared screen forgets its rows and fields but keeps the title, the keys,
// the picture and the list; a new template hides the keys and the picture.
TEST(InterpreterModel, HoldsWhatTheStreamDrew)
{
    // Three feeds: a title and a two-row template with a confirm key; then field values, a picture
    // and a key caption; then a memo and a list built from captured lines.
    Bench b;
    b.Feed("<ESC>FIOrdini<ESC>FI<ESC>FVh<SO>Codice @ <F10> Salva<SO>Nome @<SO><ESC>");
    b.Feed("<ESC>FP001A12<ESC>FP002$PICT=foto/a.png<ESC>$KF10=Registra#");
    b.Feed("<ESC>F!uno<LF><LF><ESC>FU<ESC>ZGA<ESC>F!Articoli<LF>A1|Penna|<LF>A2|Matita|<LF><ESC>ZR");
    const ScreenModel& m = b.video;
    EXPECT_EQ(m.titolo, "Ordini");
    // In Codice @ <F10> Salva, the field marker and the key marker with its blank become blanks,
    // and the key sits at column 10, its offset 9 plus one.
    EXPECT_EQ(m.righe[0], "Codice         Salva");
    EXPECT_EQ(m.righe[1], "Nome  ");
    EXPECT_EQ(m.righe[2], "");
    EXPECT_EQ(m.campi[0], "A12");
    EXPECT_FALSE(m.campi[1]) << "a picture marker is no value";
    ASSERT_TRUE(m.keyAt(KeyButton::Confirm));
    EXPECT_EQ(m.keyAt(KeyButton::Confirm)->riga, 1);
    EXPECT_EQ(m.keyAt(KeyButton::Confirm)->colonna, 10);
    EXPECT_FALSE(m.keyAt(KeyButton::Enter));
    // The picture sits on the row above its field (field 2: row 2, column 6).
    EXPECT_EQ(m.immagine, (ScreenPicture{"foto/a.png", 1, 6}));
    EXPECT_EQ(m.didascaliaConferma, "Registra");
    // uno<LF><LF> gives uno and an empty line, and the memo takes both.
    EXPECT_EQ(m.righeMemo, (std::vector<std::string>{"uno", ""}));
    EXPECT_TRUE(m.lista.aperta);
    EXPECT_EQ(m.lista.tipo, 'A');
    EXPECT_EQ(m.lista.intestazione, "Articoli");
    // The header line is not counted, so there are two items.
    EXPECT_EQ(m.lista.voci, 2);

    // Clearing the screen empties rows, field values and the field table, and keeps the title,
    // key, picture and list.
    b.Feed("<ESC>CS");
    EXPECT_EQ(m.righe[0], "");
    EXPECT_FALSE(m.campi[0]);
    EXPECT_EQ(m.TabellaCampi[0].riga, 0);
    EXPECT_EQ(m.titolo, "Ordini");
    EXPECT_TRUE(m.keyAt(KeyButton::Confirm));
    EXPECT_EQ(m.immagine, (ScreenPicture{"foto/a.png", 1, 6}));
    EXPECT_TRUE(m.lista.aperta);

    // Z9 closes the list, Zz empties it, and the new template hides the key and the picture before
    // drawing Altro.
    b.Feed("<ESC>Z9<ESC>Zz<ESC>FVh<SO>Altro<SO><ESC>");
    EXPECT_FALSE(m.lista.aperta);
    EXPECT_EQ(m.lista.voci, 0);
    EXPECT_FALSE(m.keyAt(KeyButton::Confirm));
    EXPECT_FALSE(m.immagine);
    EXPECT_EQ(m.righe[0], "Altro");
}

// A program that stopped half-way through a sequence: the next program's
// stream starts afresh and draws its first screen as if nothing came before;
// what the answering side has not read yet stays.
TEST(InterpreterRun, ANewProgramStartsOutsideTheLastOnesSequence)
{
    // The reference Bench draws the first screen right after StartStream. Each truncated prefix
    // leaves the interpreter inside a request, an F S argument, a key caption, a template, a line
    // capture, a field number or a bare command.
    const std::string primoSchermo = "<ESC>FVSCHEDA<SO>Nome @@@<SO><ESC><ESC>FP001  <ESC>?  <FS>";
    Bench pulito;
    pulito.interpreter.StartStream();
    pulito.Feed(primoSchermo);
    for (const char* tronco : {"<ESC>?Nome", "<ESC>FSarg", "<ESC>$KF10=Sal", "<ESC>FVSCHEDA<SO>Nome", "<ESC>F!riga",
                               "<ESC>FP00", "<ESC>"}) {
        SCOPED_TRACE(tronco);
        Bench b;
        b.Feed(tronco);
        b.stato.RichiestaInput = true;  // asked before the program stopped, not yet answered
        b.interpreter.StartStream();
        // StartStream leaves the pending request, which belongs to the answering side.
        EXPECT_TRUE(b.stato.RichiestaInput);
        b.runScreen.calls.clear();
        b.Feed(primoSchermo);
        // The stopped program must leave no trace: the calls and snapshot must equal the
        // reference.
        EXPECT_EQ(b.runScreen.calls, pulito.runScreen.calls);
        EXPECT_EQ(b.Take(), pulito.Take());
    }
}
