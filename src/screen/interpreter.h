#pragma once
// The host program's screen stream: a character state machine that turns
// templates, text, key markers, captures and requests into calls on the host
// screen and into the request flags the answering side reads.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/list_limits.h"
#include "screen/screen_model.h"

class HostScreenSink;

// Where the interpreter is inside a sequence.
enum class StreamPhase {
    Text,
    Command,           // after ESC
    Dollar,            // ESC $ ... ! or #
    Request,           // ESC ? or ESC # ... 0x1C
    CursorPosition,    // ESC P and four characters
    FGroup,            // ESC F
    TemplateLines,     // ESC F V ... ESC
    FieldSelection,    // ESC F P and three characters
    Window,            // ESC F W and eight characters
    FArgument,         // ESC F S ... 0x1C
    XArgument,         // ESC X ... SO
    MLetters,          // ESC M A..D and one more
    IgnoredLetter,     // ESC V x
    CLetter,           // ESC C x
    ZGroup,            // ESC Z
    ListTypeLetter,    // ESC Z G x
    ZILetter,          // ESC Z I x
};

enum class CaptureMode { None, Title, Lines };

// Limits that keep a hostile or broken host from growing memory without end.
// The screen itself never needs more.
inline constexpr std::size_t kMaxTextBuffer = 80;        // screen text and template lines
inline constexpr std::size_t kMaxCapturedLine = 255;
inline constexpr std::size_t kMaxCapturedLines = kRigheMassimeElenco;
inline constexpr std::size_t kMaxTitle = 255;
inline constexpr std::size_t kMaxRequestText = 4096;
inline constexpr std::size_t kMaxCommandArgument = 255;  // the dollar command's text

// Everything the interpreter keeps from one character, one reply and one
// host-program run to the next. The request flags are read and cleared by
// the answering side.
struct InterpreterState {
    StreamPhase phase = StreamPhase::Text;
    CaptureMode capture = CaptureMode::None;
    std::string textBuffer;                  // text waiting to be written at the cursor
    std::string titleBuffer;
    std::string lineBuffer;                  // captured line, or template line being received
    std::vector<std::string> capturedLines;
    std::vector<std::string> templateLines;  // the heading first, then at most 14 rows
    std::string commandArgument;             // dollar text, cursor, field number or window digits
    bool fieldSeparatorSeen = false;         // a ',' or '.' inside the field number
    bool endMarkClosedArgument = false;      // the last reply ended with the 0x1C closing an ESC F S argument

    std::string TestoRichiesta;
    std::string ValorePredefinito;

    bool ModoRighe = false;
    int NumCampi = 0;
    int Ult_Posizione = -1;
    bool TastieraNumerica = false;

    bool RichiestaInput = false;
    bool RichiestaTasto = false;
    bool ModoMessaggio = false;
    bool ModoDomanda = false;
    bool ModoMemo = false;
    bool RispostaData = false;
    // A picture marker was written since the window last looked: the picture
    // of the screen model (ScreenModel::immagine, if a new template has not
    // taken it away meanwhile) is to be looked up on the host and fetched
    // once the reply is read. Set by the interpreter, read and cleared by the
    // window; a new program's stream starts without one.
    bool ImmagineRichiesta = false;
    char TipoLista = ' ';
    bool ListaAttiva = false;

    // The host program's run: its end (or an unexpected reply) and its success mark.
    bool SessioneTerminata = false;
    char RispostaHost = ' ';
};

class ScreenInterpreter {
public:
    ScreenInterpreter(InterpreterState& stato, ScreenModel& modello, HostScreenSink& runScreen)
        : s_(stato), modello_(modello), schermo_(runScreen)
    {
    }

    // Start values of the interpreter, the cursor, the field table and the
    // host program's end and success marks.
    void Azzera_Interprete();
    // A host program's stream starts outside any sequence: what the last
    // program left half-sent (it stopped, or its link broke) is dropped, so
    // that it cannot swallow the new program's first screen. The cursor goes
    // back to the first column and no field is placed yet (the host screen
    // is shown afresh for every program), and no picture of the last program
    // is left to fetch.
    void StartStream();
    void Interpreta_Carattere(char c);
    // A host reply as the exchange cycle feeds it: carriage returns only
    // reach the interpreter while it captures lines.
    void ParseAnswer(std::string_view risposta);
    void Scrivi_Testo(std::string testo);
    void Disegna_Maschera();

    bool CapturingLines() const { return s_.capture == CaptureMode::Lines; }
    // The last reply ended with the 0x1C that closes an ESC F S argument:
    // that one is no end of the host's screen, more is to come.
    bool EndsInsideSequence() const { return s_.endMarkClosedArgument; }

private:
    void TextCharacter(unsigned char c);
    void CommandCharacter(char c);
    void FGroupCharacter(char c);
    void ZGroupCharacter(char c);
    void TemplateCharacter(char c);
    void CursorCharacter(char c);
    void FieldSelectionCharacter(char c);
    void WindowCharacter(char c);
    void DollarCharacter(char c);
    void RequestCharacter(char c);

    void EndCapture() { s_.capture = CaptureMode::None; }
    void CloseCapturedLine();
    void ToggleTitle();
    void DrawHostList();
    void ClearList();
    void WriteRow(std::string testo);
    void WriteField(std::string testo);
    void MoveToField(int campo);

    void ClearScreen();

    InterpreterState& s_;
    ScreenModel& modello_;
    HostScreenSink& schermo_;
};
