// The answers to the host program's requests, bytes in, bytes out: what the
// user did and what the host asked give the exact bytes for the shell.
#include "screen/answer_bytes.h"

#include <gtest/gtest.h>

#include "support/interpreter_bench.h"

namespace {

using interpreter_bench::Readable;

// The key text and the touched field go in as given; field 0 is the default.
UserAction PressKey(const char* tasto, int campo = 0)
{
    UserAction a;
    a.TastoPremuto = tasto;
    a.CampoToccato = campo;
    return a;
}

// A choice made from a list expects no bytes at all for a key request.
UserAction Enter(bool daElenco = false)
{
    UserAction a;
    a.SceltaFatta = true;
    a.ChoiceFromList = daElenco;
    return a;
}

UserAction Exit()
{
    UserAction a;
    a.UscitaRichiesta = true;
    return a;
}

TEST(KeyAnswer, AByteOrAKey)
{
    struct FileCase {
        const char* nome;
        UserAction azione;
        std::string attesa;
    };
    // Only the first character of a pressed key follows the 0x1c byte, so "V0000012" gives just
    // "V", and an all-blank key or an empty action gives nothing.
    const FileCase casi[] = {
        {"Enter", Enter(), "\r"},
        {"Enter over a list that answered itself", Enter(true), ""},
        {"escape", Exit(), "\x1b"},
        {"the confirm key", PressKey("D"), "\x1c" "D"},
        {"page down", PressKey("Q"), "\x1cQ"},
        {"only the first character", PressKey("V0000012", 12), "\x1cV"},
        {"a blank key is nothing", PressKey("  "), ""},
        {"nothing done", UserAction{}, ""},
    };
    for (const FileCase& c : casi)
        EXPECT_EQ(Readable(KeyRequestAnswer(c.azione)), Readable(c.attesa)) << c.nome;
}

TEST(InputAnswer, ValueKeyAndMemo)
{
    // The memo cases: two plain lines, lines with empty ones between them, no lines, and lines
    // holding control bytes.
    const std::vector<std::string> dueRighe{"Consegna al mattino", "Telefonare prima"};
    const std::vector<std::string> conVuote{"", "x", "", "y"};
    const std::vector<std::string> nessuna;
    const std::vector<std::string> sporche{"a\fb", "\r\t"};
    struct FileCase {
        const char* nome;
        UserAction azione;
        std::string valore, predefinito;
        const std::vector<std::string>* memo;
        std::string attesa;
    };
    // An input answer is the value, 0x0c, the key, 0x0c, then each memo line ended by CR, then
    // 0x0c. A value equal to the default goes out as nothing, and one typed over it goes out as
    // typed. A tapped field becomes "V" plus its number padded to seven digits, so field 12 gives
    // "V0000012". Escape sends only 0x1b, whatever the value or memo.
    const FileCase casi[] = {
        {"the value the host sent, untouched", Enter(), "00125", "00125", nullptr, "\f\f"},
        {"a value typed over it, padded", Enter(), "42   ", "00125", nullptr, "42   \f\f"},
        {"the confirm key during a field", PressKey("D"), "00125", "00125", nullptr, "\fD\f"},
        {"a tapped read-only field", PressKey("V", 12), "abc", "abc", nullptr, "\fV0000012\f"},
        {"field 5", PressKey("V", 5), "", "", nullptr, "\fV0000005\f"},
        {"a question answered No", PressKey("<"), "Confermi?", "Confermi?", nullptr, "\f<\f"},
        {"a question answered Si", PressKey(";"), "Confermi?", "Confermi?", nullptr, "\f;\f"},
        {"a message", UserAction{}, "", "Messaggio", nullptr, "\f\f"},
        {"escape", Exit(), "42", "00125", &dueRighe, "\x1b"},
        {"a memo of two lines", UserAction{}, "S0001", "S0001", &dueRighe,
         "\f\fConsegna al mattino\rTelefonare prima\r\f"},
        {"a memo with empty lines", UserAction{}, "S", "S", &conVuote, "\f\f\rx\r\ry\r\f"},
        {"an empty memo", UserAction{}, "S", "S", &nessuna, "\f\f\f"},
        // Pasted control bytes must not end the value or a memo line early.
        {"control bytes typed", Enter(), "a\fb\rc\x1b\x1c\x7f", "", nullptr, "a b c   \f\f"},
        {"control bytes in the memo", UserAction{}, "S", "S", &sporche, "\f\fa b\r  \r\f"},
    };
    for (const FileCase& c : casi)
        EXPECT_EQ(Readable(InputRequestAnswer(c.azione, c.valore, c.predefinito, c.memo)), Readable(c.attesa))
            << c.nome;
}

TEST(MemoLines, OneLinePerNewline)
{
    // Splits at each newline: an empty text gives no lines, but a trailing newline gives a final
    // empty line.
    EXPECT_EQ(MemoLinesOf(""), std::vector<std::string>{});
    EXPECT_EQ(MemoLinesOf("x"), std::vector<std::string>{"x"});
    EXPECT_EQ(MemoLinesOf("\nx\n\ny"), (std::vector<std::string>{"", "x", "", "y"}));
    EXPECT_EQ(MemoLinesOf("x\n"), (std::vector<std::string>{"x", ""}));
}

}  // namespace
