/*
 * Builds the launcher's shell command lines. Each value is first checked for control characters.
 * Each word is then either left bare, when every byte is in a small set, or put in single quotes.
 * ShellWord decides for one word, and ShellValue applies it to each blank-separated run while
 * keeping the blanks. ValueWord forces a value into exactly one word. The two launch-line builders
 * join these with fixed tokens, and a single value that fails AllowedValue makes the whole line
 * none.
 */
#include "screen/launch_line.h"

#include <algorithm>

#include "core/text_helpers.h"

namespace {

// Bytes above 127 fail every test here, so any non-ASCII byte makes the word quoted.
bool safeCharacter(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._/=:+,@%-").find(char(c)) != std::string_view::npos;
}

// Inside single quotes the shell acts on nothing but the quote itself, so each quote closes the
// string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string quoted(std::string_view parola)
{
    std::string r = "'";
    for (char c : parola) {
        if (c == '\'')
            r += "'\\''";
        else
            r += c;
    }
    return r + "'";
}

}  // namespace

std::string ShellWord(std::string_view parola)
{
    bool sicura = true;
    // An empty word stays sicura and comes back as the empty string, not as ''.
    for (unsigned char c : parola)
        sicura = sicura && safeCharacter(c);
    return sicura ? std::string(parola) : quoted(parola);
}

std::string ShellValue(std::string_view valore)
{
    std::string r;
    std::size_t i = 0;
    while (i < valore.size()) {
        if (valore[i] == ' ') {
            r += ' ';
            ++i;
            continue;
        }
        // find gives npos when no blank follows, and min clamps it to the size, so the last word
        // runs to the end of the value.
        const std::size_t fine = std::min(valore.find(' ', i), valore.size());
        r += ShellWord(valore.substr(i, fine - i));
        i = fine;
    }
    return r;
}

std::string ValueWord(std::string_view valore)
{
    // The trimmed text only picks the case. For " x y " the trimmed "x y" holds a blank and
    // becomes 'x y' with the padding dropped, while "AB  " goes to ShellValue untrimmed and keeps
    // its padding.
    const std::string testo = StripSpaces(valore);
    if (testo.empty())
        return "''";
    if (testo.find(' ') != std::string::npos)
        return quoted(testo);
    return ShellValue(valore);
}

bool AllowedValue(std::string_view valore)
{
    for (unsigned char c : valore)
        if (c < 32 || c == 127)
            return false;
    return true;
}

std::string ProgramWord(std::string_view programma)
{
    // With no blank the whole text is the program word, and an empty program gives an empty word.
    return std::string(programma.substr(0, std::min(programma.find(' '), programma.size())));
}

std::optional<std::string> TerminalLaunchLine(std::string_view programma, std::string_view ditta,
                                               std::string_view utente)
{
    if (!AllowedValue(programma) || !AllowedValue(ditta) || !AllowedValue(utente))
        return std::nullopt;
    // The program appears twice: its first word as one value, and, unless TestoVuoto holds for it,
    // its whole text split word by word.
    return "./vozodovev " + ValueWord(ProgramWord(programma)) + " " + ValueWord(ditta) + " " +
           ValueWord(utente) + " 91 030114 " + (TestoVuoto(programma) ? "''" : ShellValue(programma)) +
           " client=PHONE";
}

std::optional<std::string> ShowcaseLaunchLine(std::string_view programma, std::string_view ditta,
                                             std::string_view utente, const std::vector<LaunchArgument>& valori)
{
    if (!AllowedValue(programma) || !AllowedValue(ditta) || !AllowedValue(utente) ||
        !std::ranges::all_of(valori, [](const LaunchArgument& a) { return AllowedValue(a.valore); }))
        return std::nullopt;
    const std::string parola = ProgramWord(programma);
    // The +1 skips the blank that ended the program word, so "ORD A B" gives the word "ORD" and
    // the arguments "A B". With no blank the arguments are empty.
    const std::string_view argomenti =
        parola.size() < programma.size() ? programma.substr(parola.size() + 1) : std::string_view();
    std::string riga = "./vozodovev " + ValueWord(parola) + " " + ValueWord(ditta) + " " +
                       ValueWord(utente) + " 92 030114 " + ValueWord(parola) + " client=PHONE " +
                       ShellValue(argomenti);
    for (const LaunchArgument& a : valori) {
        // The line may already end in a blank, from trailing padding in the arguments or from
        // empty arguments after "client=PHONE ", so a separator is added only when missing.
        if (!riga.ends_with(' '))
            riga += ' ';
        // The name, '=' and trimmed value are quoted as one word, so a value with blanks stays
        // whole: nome "cod" with " A B " becomes 'cod=A B'.
        riga += ShellWord(std::string(a.nome) + "=" + StripSpaces(a.valore));
    }
    return riga;
}
