// The answers to the host program's requests, bytes in, bytes out: what the
// user did and what the host asked give the exact bytes for the shell.
#include "screen/answer_bytes.h"

#include <gtest/gtest.h>

#include "support/interpreter_bench.h"

namespace {

using interpreter_bench::Readable;

AzioneUtente Tasto(const char* tasto, int campo = 0)
{
    AzioneUtente a;
    a.TastoPremuto = tasto;
    a.CampoToccato = campo;
    return a;
}

AzioneUtente Invio(bool daElenco = false)
{
    AzioneUtente a;
    a.SceltaFatta = true;
    a.SceltaDaElenco = daElenco;
    return a;
}

AzioneUtente Uscita()
{
    AzioneUtente a;
    a.UscitaRichiesta = true;
    return a;
}

TEST(RispostaTasto, UnByteOUnTasto)
{
    struct Caso {
        const char* nome;
        AzioneUtente azione;
        std::string attesa;
    };
    const Caso casi[] = {
        {"Enter", Invio(), "\r"},
        {"Enter over a list that answered itself", Invio(true), ""},
        {"escape", Uscita(), "\x1b"},
        {"the confirm key", Tasto("D"), "\x1c" "D"},
        {"page down", Tasto("Q"), "\x1cQ"},
        {"only the first character", Tasto("V0000012", 12), "\x1cV"},
        {"a blank key is nothing", Tasto("  "), ""},
        {"nothing done", AzioneUtente{}, ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Readable(RispostaRichiestaTasto(c.azione)), Readable(c.attesa)) << c.nome;
}

TEST(RispostaInput, ValoreTastoEMemo)
{
    const std::vector<std::string> dueRighe{"Consegna al mattino", "Telefonare prima"};
    const std::vector<std::string> conVuote{"", "x", "", "y"};
    const std::vector<std::string> nessuna;
    const std::vector<std::string> sporche{"a\fb", "\r\t"};
    struct Caso {
        const char* nome;
        AzioneUtente azione;
        std::string valore, predefinito;
        const std::vector<std::string>* memo;
        std::string attesa;
    };
    const Caso casi[] = {
        {"the value the host sent, untouched", Invio(), "00125", "00125", nullptr, "\f\f"},
        {"a value typed over it, padded", Invio(), "42   ", "00125", nullptr, "42   \f\f"},
        {"the confirm key during a field", Tasto("D"), "00125", "00125", nullptr, "\fD\f"},
        {"a tapped read-only field", Tasto("V", 12), "abc", "abc", nullptr, "\fV0000012\f"},
        {"field 5", Tasto("V", 5), "", "", nullptr, "\fV0000005\f"},
        {"a question answered No", Tasto("<"), "Confermi?", "Confermi?", nullptr, "\f<\f"},
        {"a question answered Si", Tasto(";"), "Confermi?", "Confermi?", nullptr, "\f;\f"},
        {"a message", AzioneUtente{}, "", "Messaggio", nullptr, "\f\f"},
        {"escape", Uscita(), "42", "00125", &dueRighe, "\x1b"},
        {"a memo of two lines", AzioneUtente{}, "S0001", "S0001", &dueRighe,
         "\f\fConsegna al mattino\rTelefonare prima\r\f"},
        {"a memo with empty lines", AzioneUtente{}, "S", "S", &conVuote, "\f\f\rx\r\ry\r\f"},
        {"an empty memo", AzioneUtente{}, "S", "S", &nessuna, "\f\f\f"},
        // Pasted control bytes must not end the value or a memo line early.
        {"control bytes typed", Invio(), "a\fb\rc\x1b\x1c\x7f", "", nullptr, "a b c   \f\f"},
        {"control bytes in the memo", AzioneUtente{}, "S", "S", &sporche, "\f\fa b\r  \r\f"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Readable(RispostaRichiestaInput(c.azione, c.valore, c.predefinito, c.memo)), Readable(c.attesa))
            << c.nome;
}

TEST(RigheDelMemo, UnaRigaPerOgniACapo)
{
    EXPECT_EQ(RigheMemo(""), std::vector<std::string>{});
    EXPECT_EQ(RigheMemo("x"), std::vector<std::string>{"x"});
    EXPECT_EQ(RigheMemo("\nx\n\ny"), (std::vector<std::string>{"", "x", "", "y"}));
    EXPECT_EQ(RigheMemo("x\n"), (std::vector<std::string>{"x", ""}));
}

}  // namespace
