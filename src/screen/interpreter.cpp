/*
 * Feeds the host's screen stream one character at a time through a state machine held in
 * InterpreterState::phase. ESC moves from Text to Command, and each command letter picks a phase
 * that collects its argument, then returns to Text. Plain text gathers in textBuffer and is
 * written at the next ESC, either as a template row (ModoRighe) or into the field chosen last with
 * ESC F P. Templates (ESC F V) set the field positions from their '@' marks, captures gather a
 * title or list lines, and requests set the flags the answering side reads. Every visible change
 * goes into ScreenModel and to the HostScreenSink.
 */
#include "screen/interpreter.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "core/text_helpers.h"
#include "screen/screen_sink.h"

namespace {

constexpr char kLf = '\n';
constexpr char kCr = '\r';
constexpr char kSo = 14;
constexpr char kEsc = 27;
// Closes request texts and ESC F S arguments, and is kept out of screen text and titles.
constexpr char kEndOfReply = 28;
// A field text with this marker names a picture instead of a value.
constexpr std::string_view kMarcaImmagine = "$PICT=";

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A two-character cursor coordinate; blank text is not a number.
std::optional<int> Coordinate(std::string_view testo)
{
    // Blank text and text whose conversion reports an error position both give no coordinate.
    if (TestoVuoto(testo))
        return std::nullopt;
    const IntegerResult n = ValoreIntero(testo);
    if (n.posizioneErrore != 0)
        return std::nullopt;
    return static_cast<int>(n.valore);
}

struct KeyMarker {
    std::string_view testo;  // upper case
    KeyButton tasto;
    // May exceed the marker's length: the paging markers are six characters but blank ten.
    std::size_t blanked;     // characters blanked from the marker's start
};

// Searched in this order; only the first kind found in a row is converted.
constexpr std::array<KeyMarker, 7> kKeyMarkers = {{
    {"<F10>", KeyButton::Confirm, 5},
    {"<F10 >", KeyButton::Confirm, 5},
    {"<INVIO>", KeyButton::Enter, 7},
    {"<NUOVO>", KeyButton::New, 7},
    {"<MODIFICA>", KeyButton::Edit, 10},
    // The paging markers also hide the four characters after them.
    {"<PGDN>", KeyButton::PageDown, 10},
    {"<PGUP>", KeyButton::PgUp, 10},
}};

bool IsBoxCharacter(char c)
{
    // '@' is both the field mark and a frame character, so fields are recorded before their marks
    // are blanked.
    return c == '@' || c == '+' || c == '-' || c == '|';
}

}  // namespace

void ScreenInterpreter::Azzera_Interprete()
{
    // Both objects are shared by reference with their owners, so the reset is seen by the
    // answering side and the window too.
    s_ = InterpreterState{};
    modello_ = ScreenModel{};
}

void ScreenInterpreter::StartStream()
{
    // Only the parse position, buffers, column and field table are reset; request flags, modes,
    // list state and session marks carry over.
    s_.phase = StreamPhase::Text;
    s_.capture = CaptureMode::None;
    s_.textBuffer.clear();
    s_.titleBuffer.clear();
    s_.lineBuffer.clear();
    s_.capturedLines.clear();
    s_.templateLines.clear();
    s_.commandArgument.clear();
    s_.fieldSeparatorSeen = false;
    s_.endMarkClosedArgument = false;
    s_.ImmagineRichiesta = false;
    modello_.cursore.ColonnaCorrente = 1;
    modello_.TabellaCampi = {};
}

void ScreenInterpreter::ParseAnswer(std::string_view risposta)
{
    s_.endMarkClosedArgument = false;
    // An empty reply leaves EndsInsideSequence false and changes nothing else.
    if (risposta.empty())
        return;
    // CR is dropped unless lines are being captured, where it closes a captured line.
    const auto leggi = [this](char c) {
        if (c != kCr || CapturingLines())
            Interpreta_Carattere(c);
    };
    for (const char c : risposta.substr(0, risposta.size() - 1))
        leggi(c);
    // The last character tells whether the reply ended inside a sequence.
    const bool inArgomento = s_.phase == StreamPhase::FArgument;
    leggi(risposta.back());
    s_.endMarkClosedArgument = risposta.back() == kEndOfReply && inArgomento;
}

void ScreenInterpreter::Interpreta_Carattere(char c)
{
    switch (s_.phase) {
    case StreamPhase::Text:
        TextCharacter(static_cast<unsigned char>(c));
        break;
    case StreamPhase::Command:
        CommandCharacter(c);
        break;
    case StreamPhase::Dollar:
        DollarCharacter(c);
        break;
    case StreamPhase::Request:
        RequestCharacter(c);
        break;
    case StreamPhase::CursorPosition:
        CursorCharacter(c);
        break;
    case StreamPhase::FGroup:
        FGroupCharacter(c);
        break;
    case StreamPhase::TemplateLines:
        TemplateCharacter(c);
        break;
    case StreamPhase::FieldSelection:
        FieldSelectionCharacter(c);
        break;
    case StreamPhase::Window:
        WindowCharacter(c);
        break;
    case StreamPhase::FArgument:
        // Everything up to 0x1C is discarded, the 0x1C included.
        if (c == kEndOfReply)
            s_.phase = StreamPhase::Text;
        break;
    case StreamPhase::XArgument:
        if (c == kSo)
            s_.phase = StreamPhase::Text;
        break;
    case StreamPhase::MLetters:
        // The first character outside A..D ends the sequence and is swallowed, not read as text.
        if (c < 'A' || c > 'D')
            s_.phase = StreamPhase::Text;
        break;
    case StreamPhase::CLetter:
        // The letter after ESC C is consumed whatever it is; only 'S' clears the screen.
        s_.phase = StreamPhase::Text;
        if (c == 'S')
            ClearScreen();
        break;
    case StreamPhase::ZGroup:
        ZGroupCharacter(c);
        break;
    case StreamPhase::ListTypeLetter:
        s_.TipoLista = c;
        s_.ListaAttiva = true;
        s_.phase = StreamPhase::Text;
        break;
    case StreamPhase::IgnoredLetter:
    case StreamPhase::ZILetter:
        s_.phase = StreamPhase::Text;
        break;
    }
}

void ScreenInterpreter::TextCharacter(unsigned char c)
{
    // Buffered text goes out only at the next ESC; RispostaData is cleared only when there was
    // text to skip.
    if (c == kEsc) {
        if (!s_.textBuffer.empty()) {
            // A message or question text already went out with its request,
            // and the text right after an answered one is the host's echo.
            if (!s_.ModoMessaggio && !s_.ModoDomanda && !s_.RispostaData)
                Scrivi_Testo(s_.textBuffer);
            s_.RispostaData = false;
            s_.textBuffer.clear();
        }
        s_.phase = StreamPhase::Command;
        return;
    }
    switch (s_.capture) {
    case CaptureMode::Lines:
        // Each CR or LF closes a line, so CR then LF gives a line followed by an empty one.
        if (c == kCr || c == kLf)
            CloseCapturedLine();
        else if (c >= ' ') {
            s_.lineBuffer += static_cast<char>(c);
            // Lines longer than the limit are split into several captured lines.
            if (s_.lineBuffer.size() >= kMaxCapturedLine)
                CloseCapturedLine();
        }
        return;
    case CaptureMode::Title:
        // The reply's end marker is framing, never part of the screen.
        if (c != kEndOfReply && s_.titleBuffer.size() < kMaxTitle)
            s_.titleBuffer += static_cast<char>(c);
        return;
    case CaptureMode::None:
        // Text beyond kMaxTextBuffer characters is dropped without notice.
        if (c != kCr && c != kLf && c != kEndOfReply && s_.textBuffer.size() < kMaxTextBuffer)
            s_.textBuffer += static_cast<char>(c);
        return;
    }
}

void ScreenInterpreter::CloseCapturedLine()
{
    // Once kMaxCapturedLines are held, further lines are dropped while the line buffer still
    // empties.
    if (s_.capturedLines.size() < kMaxCapturedLines)
        s_.capturedLines.push_back(s_.lineBuffer);
    s_.lineBuffer.clear();
}

void ScreenInterpreter::CommandCharacter(char c)
{
    // Letters that set no phase, known or unknown, fall through to Text, so the letter itself is
    // consumed.
    switch (c) {
    case '_':
    case '%':
        return;  // a modifier: the command letter follows
    case '{':
        s_.ModoMessaggio = true;
        break;
    case '}':
        s_.ModoDomanda = true;
        break;
    case '!':
    case '"':
        s_.RichiestaInput = false;
        break;
    case '$':
        s_.commandArgument.clear();
        s_.phase = StreamPhase::Dollar;
        return;
    case '#':
        s_.ModoMessaggio = true;
        [[fallthrough]];
    case '?':
        s_.TestoRichiesta.clear();
        s_.phase = StreamPhase::Request;
        return;
    case 'P':
        // Cursor, V, C and M commands end any title or line capture first.
        EndCapture();
        s_.commandArgument.clear();
        s_.phase = StreamPhase::CursorPosition;
        return;
    case 'V':
        EndCapture();
        s_.phase = StreamPhase::IgnoredLetter;
        return;
    case 'C':
        EndCapture();
        s_.phase = StreamPhase::CLetter;
        return;
    case 'M':
        EndCapture();
        s_.phase = StreamPhase::MLetters;
        return;
    case 'F':
        s_.phase = StreamPhase::FGroup;
        return;
    case 'Z':
        s_.phase = StreamPhase::ZGroup;
        return;
    case 'X':
        s_.phase = StreamPhase::XArgument;
        return;
    default:
        break;
    }
    s_.phase = StreamPhase::Text;
}

void ScreenInterpreter::DollarCharacter(char c)
{
    // The text runs until '!' or '#'; only '#' with "KF10=" sets a caption: "KF10=OK" then '#'
    // makes the caption "OK".
    if (c == '!' || c == '#') {
        s_.phase = StreamPhase::Text;
        constexpr std::string_view kConfirmCaption = "KF10=";
        if (c == '#' && s_.commandArgument.starts_with(kConfirmCaption)) {
            modello_.didascaliaConferma = s_.commandArgument.substr(kConfirmCaption.size());
            schermo_.SetConfirmCaption(modello_.didascaliaConferma);
        }
        return;
    }
    // Overflowing characters are dropped while the terminator is still awaited.
    if (s_.commandArgument.size() < kMaxCommandArgument)
        s_.commandArgument += c;
}

void ScreenInterpreter::RequestCharacter(char c)
{
    if (c != kEndOfReply) {
        if (s_.TestoRichiesta.size() < kMaxRequestText)
            s_.TestoRichiesta += c;
        return;
    }
    s_.phase = StreamPhase::Text;
    // An empty text asks for a key and a non-empty one for input, the text also becoming the
    // default value; the flag not chosen is left as it was.
    if (s_.TestoRichiesta.empty())
        s_.RichiestaTasto = true;
    else
        s_.RichiestaInput = true;
    s_.ValorePredefinito = s_.TestoRichiesta;
}

void ScreenInterpreter::CursorCharacter(char c)
{
    std::string& cifre = s_.commandArgument;
    cifre += c;
    // The row is checked as soon as its two characters arrive; if it fails, the two column
    // characters that follow are read as plain text.
    if (cifre.size() == 2 && !Coordinate(cifre)) {
        s_.phase = StreamPhase::Text;
        return;
    }
    if (cifre.size() < 4)
        return;
    s_.phase = StreamPhase::Text;
    const std::optional<int> colonna = Coordinate(std::string_view(cifre).substr(2));
    if (!colonna)
        return;
    // The host counts rows from 0 and columns from 0 after a one-cell margin.
    modello_.cursore.RigaCorrente = *Coordinate(std::string_view(cifre).substr(0, 2)) + 1;
    modello_.cursore.ColonnaCorrente = *colonna + 2;
}

void ScreenInterpreter::FGroupCharacter(char c)
{
    // Text first, so every letter that sets no phase of its own ends the ESC F sequence.
    s_.phase = StreamPhase::Text;
    switch (c) {
    case 'V':
        s_.templateLines.clear();
        s_.lineBuffer.clear();
        s_.phase = StreamPhase::TemplateLines;
        break;
    case 'P':
        s_.commandArgument.clear();
        s_.fieldSeparatorSeen = false;
        s_.phase = StreamPhase::FieldSelection;
        break;
    case 'I':
        ToggleTitle();
        break;
    case '!':
        s_.capturedLines.clear();
        s_.lineBuffer.clear();
        s_.capture = CaptureMode::Lines;
        break;
    case 'U':
        // The memo lines move into the model; clearing afterwards leaves the moved-from vector
        // empty for the next capture.
        modello_.righeMemo = std::move(s_.capturedLines);
        s_.capturedLines.clear();
        schermo_.SetMemoLines(modello_.righeMemo);
        s_.ModoMemo = true;
        s_.RichiestaInput = false;
        EndCapture();
        break;
    case 'Z':
        s_.SessioneTerminata = true;
        break;
    case 'N':
        EndCapture();
        s_.TastieraNumerica = true;
        break;
    case 'W':
        EndCapture();
        s_.commandArgument.clear();
        s_.phase = StreamPhase::Window;
        break;
    case 'S':
        s_.phase = StreamPhase::FArgument;
        break;
    case 'R':
        EndCapture();
        // ESC F R ends a capture and reads the following letter as another ESC F command.
        s_.phase = StreamPhase::FGroup;  // another F letter follows
        break;
    case '1':
    case '2':
    case '7':
    case '8':
    case 'M':
    case 'L':
    case 'K':
    case 'F':
    case 'C':
    // Print channel: there is no printer here, but its end commands still
    // close a capture.
    case '6':
    case 'X':
        EndCapture();
        break;
    default:
        break;  // 'T', 'O', '#', 'D', 'H', 'Q', the print channel's '4' and '5', unknown letters
    }
}

void ScreenInterpreter::ToggleTitle()
{
    if (s_.capture == CaptureMode::None) {
        s_.titleBuffer.clear();
        s_.capture = CaptureMode::Title;
        return;
    }
    modello_.titolo = s_.titleBuffer;
    schermo_.ImpostaTitolo(modello_.titolo);
    EndCapture();
}

void ScreenInterpreter::TemplateCharacter(char c)
{
    // The ESC that ends a template is consumed and draws it; it does not start a command.
    if (c == kEsc) {
        s_.phase = StreamPhase::Text;
        Disegna_Maschera();
        return;
    }
    if (c == kSo) {
        // Rows below the 14th are never drawn: keep only the heading and 14 rows.
        if (s_.templateLines.size() <= static_cast<std::size_t>(kTemplateRows))
            s_.templateLines.push_back(s_.lineBuffer);
        s_.lineBuffer.clear();
        return;
    }
    if (c != kLf && s_.lineBuffer.size() < kMaxTextBuffer)
        s_.lineBuffer += c;
}

void ScreenInterpreter::FieldSelectionCharacter(char c)
{
    std::string& numero = s_.commandArgument;
    // Digits gather until three are read or a ',' or '.' arrives; after that each digit or
    // separator prepends a '0'. "12," gives "012", field 12; "7" then two separators gives "007".
    if (IsDigit(c) && !s_.fieldSeparatorSeen) {
        numero += c;
    } else if (IsDigit(c) || c == ',' || c == '.') {
        // After a separator the number is complete: pad it to three digits.
        numero.insert(numero.begin(), '0');
        s_.fieldSeparatorSeen = true;
    } else {
        // Any other character aborts without moving the cursor or changing Ult_Posizione.
        s_.phase = StreamPhase::Text;
        return;
    }
    if (numero.size() < 3)
        return;
    s_.phase = StreamPhase::Text;
    s_.Ult_Posizione = (numero[0] - '0') * 100 + (numero[1] - '0') * 10 + (numero[2] - '0');
    MoveToField(s_.Ult_Posizione);
}

void ScreenInterpreter::WindowCharacter(char c)
{
    // Any character other than a blank or digit aborts without clearing the screen.
    if (c != ' ' && !IsDigit(c)) {
        s_.phase = StreamPhase::Text;
        return;
    }
    // Four two-digit numbers (a blank reads as 0); only their arrival matters.
    s_.commandArgument += c;
    if (s_.commandArgument.size() == 8) {
        s_.phase = StreamPhase::Text;
        ClearScreen();
    }
}

void ScreenInterpreter::ZGroupCharacter(char c)
{
    // Text first, so only 'G' and 'I' keep the sequence open for one more letter.
    s_.phase = StreamPhase::Text;
    switch (c) {
    case '1':
        s_.ModoRighe = true;
        break;
    case '2':
        s_.ModoRighe = false;
        break;
    case 'G':
        s_.phase = StreamPhase::ListTypeLetter;
        break;
    case 'R':
        DrawHostList();
        break;
    case 'I':
        ClearList();
        s_.phase = StreamPhase::ZILetter;
        break;
    case 'z':
        ClearList();
        break;
    case '9':
        // Hiding is skipped when no list was opened with ESC Z G.
        if (s_.ListaAttiva) {
            modello_.lista.aperta = false;
            schermo_.Nascondi_Lista_Host();
            s_.ListaAttiva = false;
        }
        break;
    case 'S':
        s_.RispostaHost = 'S';
        break;
    case '3':
    case '4':
        EndCapture();
        break;
    default:
        break;
    }
}

void ScreenInterpreter::DrawHostList()
{
    // The first captured line is the list's heading.
    ScreenList& lista = modello_.lista;
    // Items add to voci, which only ClearList resets; with no captured lines the heading and type
    // stay as they were and the list is still shown.
    for (std::size_t i = 0; i < s_.capturedLines.size(); ++i) {
        const std::string& riga = s_.capturedLines[i];
        if (i == 0) {
            lista.tipo = s_.TipoLista;
            lista.intestazione = riga;
            schermo_.Prepara_Lista_Host(lista.tipo, lista.intestazione);
        } else {
            ++lista.voci;
            schermo_.Aggiungi_Voce_Lista(riga);
        }
    }
    s_.capturedLines.clear();
    EndCapture();
    lista.aperta = true;
    schermo_.ShowHostList();
}

void ScreenInterpreter::ClearList()
{
    modello_.lista.voci = 0;
    schermo_.Svuota_Lista_Host();
}

void ScreenInterpreter::Disegna_Maschera()
{
    // A new template drops the keys, the picture and the field count, and puts the cursor home
    // before its rows are drawn.
    modello_.tasti = {};
    modello_.immagine.reset();
    schermo_.HideKeysAndPicture();
    s_.ModoRighe = true;
    s_.NumCampi = 0;
    ScreenCursor& cursore = modello_.cursore;
    cursore = ScreenCursor{};
    // Index 0 is the heading and is never drawn; ModoRighe makes each Scrivi_Testo call a row
    // write.
    for (std::size_t i = 1; i < s_.templateLines.size() && cursore.RigaCorrente <= kTemplateRows; ++i) {
        std::string riga = s_.templateLines[i];
        for (std::size_t posizione = 0; posizione < riga.size(); ++posizione) {
            // Fields are numbered left to right, top to bottom, with 1-based columns; NumCampi
            // keeps counting past kFieldSlots, and WriteField checks both limits.
            if (riga[posizione] == '@' && ++s_.NumCampi <= kFieldSlots) {
                modello_.TabellaCampi[static_cast<std::size_t>(s_.NumCampi - 1)] = {
                    static_cast<int>(posizione) + 1, cursore.RigaCorrente};
            }
            if (IsBoxCharacter(riga[posizione]))
                riga[posizione] = ' ';
        }
        Scrivi_Testo(std::move(riga));
        ++cursore.RigaCorrente;
    }
    // From here on, text goes into the fields chosen with ESC F P.
    s_.ModoRighe = false;
    s_.templateLines.clear();
}

// The cursor goes home and the fields of the old template are forgotten,
// then the screen itself is cleared.
void ScreenInterpreter::ClearScreen()
{
    modello_.cursore = ScreenCursor{};
    modello_.TabellaCampi = {};
    for (std::string& riga : modello_.righe)
        riga.clear();
    for (std::optional<std::string>& campo : modello_.campi)
        campo.reset();
    schermo_.PulisciVideo();
}

void ScreenInterpreter::Scrivi_Testo(std::string testo)
{
    if (s_.ModoRighe)
        WriteRow(std::move(testo));
    else
        WriteField(std::move(testo));
}

void ScreenInterpreter::WriteRow(std::string testo)
{
    // The search runs on an upper-case copy so that markers match in any case; only the first kind
    // in kKeyMarkers that is found, and only its first occurrence, becomes a button.
    const std::string maiuscolo = MaiuscoloAscii(testo);
    for (const KeyMarker& marcatore : kKeyMarkers) {
        const std::size_t p = maiuscolo.find(marcatore.testo);
        if (p == std::string::npos)
            continue;
        const KeyPosition posizione{modello_.cursore.RigaCorrente, static_cast<int>(p) + 1};
        modello_.tasti[static_cast<std::size_t>(marcatore.tasto)] = posizione;
        schermo_.ShowKeyButton(marcatore.tasto, posizione.riga, posizione.colonna);
        // Capped at what is left of the row: "Avanti <PGDN>" has the marker at 7, so the button
        // sits at column 8 and 6 characters are blanked, not 10.
        const std::size_t blank = std::min(marcatore.blanked, testo.size() - p);
        testo.replace(p, blank, blank, ' ');
        break;
    }
    const int n = modello_.cursore.RigaCorrente;
    // Rows outside 1..kTemplateRows are neither stored nor shown.
    if (n >= 1 && n <= kTemplateRows) {
        std::string& riga = modello_.righe[static_cast<std::size_t>(n - 1)];
        riga = std::move(testo);
        schermo_.ShowRow(n, riga);
    }
}

void ScreenInterpreter::WriteField(std::string testo)
{
    const std::size_t pict = MaiuscoloAscii(testo).find(kMarcaImmagine);
    if (pict != std::string::npos) {
        // The picture sits on the row above its field, from the field's column.
        const int campo = s_.Ult_Posizione;
        // A field at row 5, column 10 puts its picture at row 4, column 10; with no valid field
        // the current cursor is used.
        if (campo >= 1 && campo <= s_.NumCampi && campo <= kFieldSlots) {
            MoveToField(campo);
            --modello_.cursore.RigaCorrente;
        }
        // Only recorded here: the window fetches the picture once the reply
        // is read, never while the stream is parsed.
        modello_.immagine = ScreenPicture{StripSpaces(std::string_view(testo).substr(pict + kMarcaImmagine.size())),
                                          modello_.cursore.RigaCorrente, modello_.cursore.ColonnaCorrente};
        s_.ImmagineRichiesta = true;
        schermo_.Mostra_Immagine_Host(*modello_.immagine);
        return;
    }
    const int campo = s_.Ult_Posizione;
    // Fields beyond the 24 slots have no place on the screen.
    if (campo < 1 || campo > s_.NumCampi || campo > kFieldSlots)
        return;
    MoveToField(campo);
    std::optional<std::string>& valore = modello_.campi[static_cast<std::size_t>(campo - 1)];
    valore = std::move(testo);
    schermo_.PosizionaCampo(campo, *valore);
}

void ScreenInterpreter::MoveToField(int campo)
{
    // Numbers outside the slots leave the cursor where it is.
    if (campo < 1 || campo > kFieldSlots)
        return;
    const FieldPosition& posizione = modello_.TabellaCampi[static_cast<std::size_t>(campo - 1)];
    modello_.cursore.RigaCorrente = posizione.riga;
    modello_.cursore.ColonnaCorrente = posizione.colonna;
}
