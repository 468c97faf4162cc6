// Launch lines byte for byte, and values that must not reach the shell raw.
#include "screen/launch_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

#include "core/text_helpers.h"
#include "support/scratch_dir.h"

namespace {

// Pads with blanks up to n characters; a longer text is returned whole, never cut.
std::string Fill(std::string testo, std::size_t n)
{
    testo.resize(std::max(n, testo.size()), ' ');
    return testo;
}

// The program field is 40 wide and the user field 20. The line takes the program's first word, the
// ditta value and the trimmed user, then fixed words, then the full program field with its
// padding, then a last fixed word. A user holding a quote or ; becomes one single-quoted word,
// with the inner quote written as '\''. A blank value becomes '' so later words keep their places.
TEST(LaunchLine, Terminal)
{
    struct FileCase {
        std::string programma, ditta, utente, attesa;
    };
    const std::string p40 = Fill("pro7/phone", 40);
    const FileCase casi[] = {
        {p40, "01", Fill("DEMO", 20),
         "./vozodovev pro7/phone 01 DEMO" + std::string(16, ' ') + " 91 030114 pro7/phone" + std::string(30, ' ') +
             " client=PHONE"},
        {Fill("pro7/menu ditta=2", 40), "02", Fill("MARIO", 20),
         "./vozodovev pro7/menu 02 MARIO" + std::string(15, ' ') + " 91 030114 pro7/menu ditta=2" +
             std::string(23, ' ') + " client=PHONE"},
        {std::string(40, 'x'), "01", Fill("U", 20),
         "./vozodovev " + std::string(40, 'x') + " 01 U" + std::string(19, ' ') + " 91 030114 " +
             std::string(40, 'x') + " client=PHONE"},
        {p40, "01", Fill("O'HARA;rm -rf", 20),
         "./vozodovev pro7/phone 01 'O'\\''HARA;rm -rf' 91 030114 pro7/phone" + std::string(30, ' ') +
             " client=PHONE"},
        // Every value keeps its place: a blank one is the empty word, one with
        // a blank inside is a single word.
        {p40, "  ", Fill("MARIO ROSSI", 20),
         "./vozodovev pro7/phone '' 'MARIO ROSSI' 91 030114 pro7/phone" + std::string(30, ' ') + " client=PHONE"},
        {p40, "01", std::string(20, ' '),
         "./vozodovev pro7/phone 01 '' 91 030114 pro7/phone" + std::string(30, ' ') + " client=PHONE"},
    };
    for (const FileCase& caso : casi)
        EXPECT_EQ(TerminalLaunchLine(caso.programma, caso.ditta, caso.utente), caso.attesa);
}

// The program text is split at its first blank. The first word appears twice, as in the terminal
// line, and the remaining words follow the fixed client word one by one, each quoted only when
// needed. With no remaining words, the line ends in a blank after that word.
TEST(LaunchLine, Showcase)
{
    struct FileCase {
        const char* programma;
        const char* utente;
        const char* attesa;
    };
    const FileCase casi[] = {
        {"pro7/phone pr=reg", "CLIENTE",
         "./vozodovev pro7/phone 01 CLIENTE 92 030114 pro7/phone client=PHONE pr=reg"},
        {"pro7/phone", "CLIENTE", "./vozodovev pro7/phone 01 CLIENTE 92 030114 pro7/phone client=PHONE "},
        {"pro7/phone pr=log cod=123 pwd=a$b", "CLIENTE",
         "./vozodovev pro7/phone 01 CLIENTE 92 030114 pro7/phone client=PHONE pr=log cod=123 'pwd=a$b'"},
        {"pro7/phone pr=log pwd=`id`", "AG 1",
         "./vozodovev pro7/phone 01 'AG 1' 92 030114 pro7/phone client=PHONE pr=log 'pwd=`id`'"},
        {"pro7/phone pr=reg", "", "./vozodovev pro7/phone 01 '' 92 030114 pro7/phone client=PHONE pr=reg"},
    };
    for (const FileCase& caso : casi)
        EXPECT_EQ(ShowcaseLaunchLine(caso.programma, "01", caso.utente), caso.attesa);
}

// Values read from host files or typed go as one word "nome=value" each,
// trimmed, whatever they hold; one holding a control character is refused.
TEST(LaunchLine, ValuesInOneWord)
{
    struct FileCase {
        std::vector<LaunchArgument> valori;
        std::optional<std::string> coda;  // after "client=PHONE"
    };
    // Each value becomes nome=value after the program's own words, with its outer blanks trimmed
    // first. The word is quoted as a whole when the value needs it, so 1 pr= cannot become a
    // second pr= word. A newline or ESC in any value makes the whole result empty.
    const FileCase casi[] = {
        {{{"age", "001"}}, " pr=ord2 age=001"},
        {{{"age", "1 pr="}}, " pr=ord2 'age=1 pr='"},
        {{{"age", "0;1"}}, " pr=ord2 'age=0;1'"},
        {{{"clie", "  0011 "}}, " pr=ord2 clie=0011"},
        {{{"clie", "A 1"}, {"pw", "x'y"}}, " pr=ord2 'clie=A 1' 'pw=x'\\''y'"},
        {{{"clie", ""}}, " pr=ord2 clie="},
        {{{"age", "1\n"}}, std::nullopt},
        {{{"age", "1"}, {"clie", "\x1b"}}, std::nullopt},
    };
    for (const FileCase& caso : casi) {
        // The trace shows the first value, which differs in each case.
        SCOPED_TRACE(caso.valori.front().valore);
        const std::optional<std::string> riga = ShowcaseLaunchLine("pro7/phone pr=ord2", "01", "MARIO", caso.valori);
        EXPECT_EQ(riga,
                  caso.coda ? std::optional<std::string>(
                                      "./vozodovev pro7/phone 01 MARIO 92 030114 pro7/phone client=PHONE" + *caso.coda)
                            : std::nullopt);
    }
    // A program with no words of its own still gets the values after the client word.
    EXPECT_EQ(ShowcaseLaunchLine("pro7/phone", "01", "MARIO", {{"clie", "7 x"}}),
              "./vozodovev pro7/phone 01 MARIO 92 030114 pro7/phone client=PHONE 'clie=7 x'");
}

// ShellWord leaves words made of letters, digits and the marks in the second case unchanged, and
// single-quotes any other word. Blanks, $, *, a newline or a byte above 127 all force quotes, and
// an inner quote closes, escapes and reopens them. ShellValue quotes each blank-separated piece by
// itself and keeps the blanks between and around them; ProgramWord is the text before the first
// blank.
TEST(LaunchLine, SafeWords)
{
    struct FileCase {
        const char* parola;
        const char* attesa;
    };
    const FileCase casi[] = {
        {"pr=ord2", "pr=ord2"},       {"a.b_c/d:e+f,g@h%i-j", "a.b_c/d:e+f,g@h%i-j"},
        {"a b", "'a b'"},             {"it's", "'it'\\''s'"},
        {"$(reboot)", "'$(reboot)'"}, {"x\ny", "'x\ny'"},
        {"caf\xe8", "'caf\xe8'"},     {"*", "'*'"},
    };
    for (const FileCase& caso : casi)
        EXPECT_EQ(ShellWord(caso.parola), caso.attesa) << caso.parola;
    EXPECT_EQ(ShellValue("  a;b  c  "), "  'a;b'  c  ");
    EXPECT_EQ(ProgramWord("pro7/phone pr=reg"), "pro7/phone");
    EXPECT_EQ(ProgramWord("pro7/phone"), "pro7/phone");
}

TEST(LaunchLine, ControlCharactersRefused)
{
    const std::string p40 = Fill("pro7/phone", 40);
    // Every byte value is placed between A and B and tried in each slot. Only bytes below 32 and
    // 127 are refused, by AllowedValue and by both builders, which then return no line; bytes from
    // 128 up pass.
    for (int c = 0; c < 256; ++c) {
        const bool controllo = c < 32 || c == 127;
        const std::string valore = "A" + std::string(1, char(c)) + "B";
        SCOPED_TRACE(c);
        EXPECT_EQ(AllowedValue(valore), !controllo);
        EXPECT_EQ(TerminalLaunchLine(p40, "01", valore).has_value(), !controllo);
        EXPECT_EQ(TerminalLaunchLine(p40, valore, "MARIO").has_value(), !controllo);
        EXPECT_EQ(TerminalLaunchLine(Fill("pro7/phone " + valore, 40), "01", "MARIO").has_value(), !controllo);
        EXPECT_EQ(ShowcaseLaunchLine("pro7/phone pwd=" + valore, "01", "CLIENTE").has_value(), !controllo);
        EXPECT_EQ(ShowcaseLaunchLine("pro7/phone", "01", valore).has_value(), !controllo);
    }
}

// The words a real shell makes of a launch line: a stand-in launcher writes
// each argument it receives followed by a NUL.
std::vector<std::string> WordsFromTheShell(const ScratchDir& cartella, const std::string& riga)
{
    const std::string lanciatore = cartella.File("vozodovev");
    // The script prints each argument followed by a NUL, so words holding blanks or newlines come
    // back intact.
    WriteBytes(lanciatore, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done\n");
    // Owner permissions let ./vozodovev run from the line.
    std::filesystem::permissions(lanciatore, std::filesystem::perms::owner_all);
    WriteBytes(cartella.File("riga"), riga);
    // The line is read from a file by $(cat riga) inside double quotes, so bash gets it byte for
    // byte as the one script of -c; LC_ALL=C makes bytes above 127 plain bytes.
    const std::string command = "cd '" + cartella.Path().string() + "' && LC_ALL=C bash -c \"$(cat riga)\"";
    FILE* uscita = popen(command.c_str(), "r");
    // If the shell cannot start, the empty list fails the caller's comparison.
    if (uscita == nullptr)
        return {};
    std::string byte;
    char blocco[4096];
    std::size_t letti = 0;
    while ((letti = fread(blocco, 1, sizeof blocco, uscita)) > 0)
        byte.append(blocco, letti);
    pclose(uscita);
    std::vector<std::string> parole;
    std::size_t inizio = 0;
    // Splits at each NUL; bytes after the last NUL are not a word.
    for (std::size_t fine; (fine = byte.find('\0', inizio)) != std::string::npos; inizio = fine + 1)
        parole.push_back(byte.substr(inizio, fine - inizio));
    return parole;
}

// Generated values of every kind the shell could act on: the words it
// receives are exactly the values, each in its place.
TEST(LaunchLine, TheShellReceivesTheValues)
{
    ScratchDir cartella;
    // A fixed seed keeps the generated values the same on every run.
    std::mt19937 caso(20261213);
    const std::string insidiosi = " '\"`$()\\;|&<>*?~!#{}[]=%^,.-_/:+@";
    // Half the characters are capital letters, a quarter come from the set of marks a shell treats
    // specially, and a quarter are bytes 0x80 to 0xFF. None is a control byte, so every line must
    // be built.
    const auto carattere = [&]() -> char {
        switch (caso() % 4) {
        case 0: return insidiosi[caso() % insidiosi.size()];
        case 1: return char(0x80 + caso() % 0x80);
        default: return char('A' + caso() % 26);
        }
    };
    // Without blanks, the pwd= argument stays one word of the program text, which is split at
    // blanks.
    const auto valore = [&](std::size_t lunghezza, bool conSpazi) {
        std::string v;
        while (v.size() < lunghezza) {
            const char c = carattere();
            if (conSpazi || c != ' ')
                v += c;
        }
        return v;
    };
    for (int giro = 0; giro < 60; ++giro) {
        SCOPED_TRACE(giro);
        // The first round tries a 10240-character value, and later rounds stay under 24.
        const std::size_t lunghezza = giro == 0 ? 10240 : caso() % 24;
        // The ditta value has 0 to 2 characters and may be empty or blank, which must still arrive
        // as an empty word.
        const std::string ditta = valore(caso() % 3, true);
        const std::string utente = valore(lunghezza, true);
        const std::string argomento = "pwd=" + valore(lunghezza, false);

        const std::optional<std::string> terminale =
            TerminalLaunchLine(Fill("pro7/phone", 40), ditta, Fill(utente, 20));
        ASSERT_TRUE(terminale);
        // The padding of the 40-wide program field falls away as word separators, and the ditta
        // and user values arrive trimmed.
        EXPECT_EQ(WordsFromTheShell(cartella, *terminale),
                  (std::vector<std::string>{"pro7/phone", StripSpaces(ditta), StripSpaces(utente), "91", "030114",
                                            "pro7/phone", "client=PHONE"}));

        const std::string codice = valore(lunghezza, true);
        // The age and clie values arrive as single words with only their outer blanks removed,
        // after pr=log and the untouched pwd argument.
        const std::optional<std::string> showcase =
            ShowcaseLaunchLine("pro7/phone pr=log " + argomento, ditta, utente, {{"age", codice}, {"clie", utente}});
        ASSERT_TRUE(showcase);
        EXPECT_EQ(WordsFromTheShell(cartella, *showcase),
                  (std::vector<std::string>{"pro7/phone", StripSpaces(ditta), StripSpaces(utente), "92", "030114",
                                            "pro7/phone", "client=PHONE", "pr=log", argomento,
                                            "age=" + StripSpaces(codice), "clie=" + StripSpaces(utente)}));
    }
}

}  // namespace
