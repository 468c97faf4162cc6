/*
 * Drives the real ScreenInterpreter with a text notation and records what it does. Bytes turns the
 * notation into raw bytes, Bench feeds them one character at a time, and RecordingScreen logs
 * every sink call as a line passed through Readable. Take gathers the interpreter state and screen
 * model into a name-to-text map, so a test can compare whole states. Because Readable maps control
 * bytes back to the same names, recorded calls and snapshot texts read like the notation fed in.
 */
#pragma once
// The stream interpreter on a fake host screen that records every call as a
// readable line, and a readable notation for host streams: <ESC>, <SO>,
// <FS> (the end-of-reply character 0x1C), <CR> and <LF>.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "screen/interpreter.h"
#include "screen/screen_sink.h"

namespace interpreter_bench {

// Bytes and Readable both scan this table, so a control byte added here is both parsed and printed
// by name.
inline constexpr std::array<std::pair<std::string_view, char>, 5> kControlNames = {{
    {"<ESC>", 27}, {"<SO>", 14}, {"<FS>", 28}, {"<CR>", 13}, {"<LF>", 10},
}};

// "<ESC>FV" -> the bytes ESC 'F' 'V'.
inline std::string Bytes(std::string_view notazione)
{
    std::string bytes;
    // At each position the names are tried first; otherwise one character is copied as is.
    // "<ESC>FV" gives 27, 'F', 'V', while an unknown "<X>" stays literal text.
    for (std::size_t i = 0; i < notazione.size();) {
        bool nome = false;
        for (const auto& [testo, byte] : kControlNames) {
            if (notazione.substr(i).starts_with(testo)) {
                bytes += byte;
                i += testo.size();
                nome = true;
                break;
            }
        }
        if (!nome)
            bytes += notazione[i++];
    }
    return bytes;
}

// The reverse of Bytes, for recorded texts; other control bytes as <xNN>.
inline std::string Readable(std::string_view bytes)
{
    std::string testo;
    for (const char c : bytes) {
        // Working on the unsigned value keeps bytes of 128 and above out of the hex branch; they
        // are copied unchanged.
        const auto u = static_cast<unsigned char>(c);
        std::string_view nome;
        for (const auto& [n, byte] : kControlNames) {
            if (byte == c)
                nome = n;
        }
        if (!nome.empty()) {
            testo += nome;
        } else if (u < 32) {
            // Any other byte below 32 is written as two upper-case hex digits: byte 7 becomes
            // "<x07>".
            static constexpr char kHex[] = "0123456789ABCDEF";
            testo += "<x";
            testo += kHex[u >> 4];
            testo += kHex[u & 15];
            testo += '>';
        } else {
            testo += c;
        }
    }
    return testo;
}

// A screen sink that draws nothing and appends one line per call to calls, in call order.
class RecordingScreen : public HostScreenSink {
public:
    // Keeps a reference to the model, which must outlive this screen; field lines read its cursor
    // at the moment of each call.
    explicit RecordingScreen(const ScreenModel& modello) : modello_(modello) {}

    std::vector<std::string> calls;

    void ShowRow(int n, const std::string& testo) override
    {
        Add("row " + std::to_string(n) + " [" + testo + "]");
    }
    void PosizionaCampo(int campo, const std::string& testo) override
    {
        Add("field " + std::to_string(campo) + " @" + std::to_string(modello_.cursore.RigaCorrente) + "," +
            std::to_string(modello_.cursore.ColonnaCorrente) + " [" + testo + "]");
    }
    void PulisciVideo() override { Add("clear screen"); }
    void ImpostaTitolo(const std::string& testo) override { Add("title [" + testo + "]"); }
    void ShowKeyButton(KeyButton tasto, int riga, int colonna) override
    {
        // Indexed by the KeyButton value, so the names must follow that enum's order and the value
        // must stay below 6.
        static constexpr std::array<const char*, 6> kNames = {"Conferma", "Invio",  "Nuovo",
                                                              "Modifica", "Pgdn", "PgUp"};
        Add(std::string("key ") + kNames[static_cast<std::size_t>(tasto)] + " row=" + std::to_string(riga) +
            " col=" + std::to_string(colonna));
    }
    void HideKeysAndPicture() override { Add("hide keys and picture"); }
    void SetConfirmCaption(const std::string& testo) override { Add("caption [" + testo + "]"); }
    void SetMemoLines(const std::vector<std::string>& righe) override
    {
        std::string testo = "memo";
        for (const std::string& riga : righe)
            testo += " [" + riga + "]";
        Add(testo);
    }
    void Prepara_Lista_Host(char tipoLista, const std::string& intestazione) override
    {
        Add(std::string("list prepare ") + tipoLista + " [" + intestazione + "]");
    }
    void Aggiungi_Voce_Lista(const std::string& riga) override { Add("list item [" + riga + "]"); }
    void ShowHostList() override { Add("list show"); }
    void Nascondi_Lista_Host() override { Add("list hide"); }
    void Svuota_Lista_Host() override { Add("list clear"); }
    void Mostra_Immagine_Host(const ScreenPicture& immagine) override { Add("picture [" + immagine.nome + "]"); }

private:
    // Every recorded line passes through Readable, so control bytes inside texts appear in the
    // notation.
    void Add(const std::string& riga) { calls.push_back(Readable(riga)); }
    const ScreenModel& modello_;
};

inline const char* PhaseName(StreamPhase f)
{
    // Indexed by the StreamPhase value, so the 17 names must follow that enum's order.
    static constexpr std::array<const char*, 17> kNames = {
        "Text",      "Command",        "Dollar",        "Request",   "CursorPosition", "FGroup",
        "TemplateLines", "FieldSelection", "Window",     "FArgument", "XArgument",      "MLetters",
        "IgnoredLetter", "CLetter",        "ZGroup",        "ListTypeLetter", "ZILetter"};
    return kNames[static_cast<std::size_t>(f)];
}

// Everything a user or the answering side could notice, by name.
using Snapshot = std::map<std::string, std::string>;

// video and stato are declared before runScreen and interpreter because both take references to
// them, and members are built in declaration order.
struct Bench {
    ScreenModel video;
    InterpreterState stato;
    RecordingScreen runScreen{video};
    ScreenInterpreter interpreter{stato, video, runScreen};

    // The interpreter is reset once on construction, before any Feed.
    Bench() { interpreter.Azzera_Interprete(); }

    // Character by character, as written (carriage returns included).
    void Feed(std::string_view notazione)
    {
        // Each byte goes to Interpreta_Carattere on its own, as a stream would deliver it.
        for (const char c : Bytes(notazione))
            interpreter.Interpreta_Carattere(c);
    }

    Snapshot Take() const
    {
        static constexpr std::array<const char*, 3> kCapture = {"None", "Title", "Lines"};
        auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
        std::string catturate;
        for (const std::string& riga : stato.capturedLines)
            catturate += "[" + Readable(riga) + "]";
        std::string campi;
        // Only fields with a non-zero row or column are listed, numbered from 1: entry 0 at row 3,
        // column 5 gives "1@3,5 ".
        for (std::size_t i = 0; i < video.TabellaCampi.size(); ++i) {
            const auto& p = video.TabellaCampi[i];
            if (p.colonna != 0 || p.riga != 0)
                campi += std::to_string(i + 1) + "@" + std::to_string(p.riga) + "," + std::to_string(p.colonna) + " ";
        }
        // Every key is present in every snapshot, so comparing two snapshots checks the whole
        // state, not just the parts that changed.
        return {
                {"phase", PhaseName(stato.phase)},
                {"capture", kCapture[static_cast<std::size_t>(stato.capture)]},
                {"text", Readable(stato.textBuffer)},
                {"title", Readable(stato.titleBuffer)},
                {"line", Readable(stato.lineBuffer)},
                {"captured", catturate},
                {"template", std::to_string(stato.templateLines.size())},
                {"TestoRichiesta", Readable(stato.TestoRichiesta)},
                {"ValorePredefinito", Readable(stato.ValorePredefinito)},
                {"ModoRighe", flag(stato.ModoRighe)},
                {"NumCampi", std::to_string(stato.NumCampi)},
                {"Ult_Posizione", std::to_string(stato.Ult_Posizione)},
                {"TastieraNumerica", flag(stato.TastieraNumerica)},
                {"RichiestaInput", flag(stato.RichiestaInput)},
                {"RichiestaTasto", flag(stato.RichiestaTasto)},
                {"ModoMessaggio", flag(stato.ModoMessaggio)},
                {"ModoDomanda", flag(stato.ModoDomanda)},
                {"ModoMemo", flag(stato.ModoMemo)},
                {"RispostaData", flag(stato.RispostaData)},
                {"TipoLista", std::string(1, stato.TipoLista)},
                {"ListaAttiva", flag(stato.ListaAttiva)},
                {"SessioneTerminata", flag(stato.SessioneTerminata)},
                {"RispostaHost", std::string(1, stato.RispostaHost)},
                {"ImmagineRichiesta", flag(stato.ImmagineRichiesta)},
                {"picture", video.immagine ? "[" + Readable(video.immagine->nome) + "] @" +
                                                     std::to_string(video.immagine->riga) + "," +
                                                     std::to_string(video.immagine->colonna)
                                           : std::string("none")},
                {"cursor",
                 std::to_string(video.cursore.RigaCorrente) + "," + std::to_string(video.cursore.ColonnaCorrente)},
                {"fields", campi},
        };
    }
};

}  // namespace interpreter_bench
