#pragma once
// The command lines that start a program through the host's launcher.
// Values typed by users travel inside them, so every word that holds a
// character the shell could act on is single-quoted; lines made only of
// plain words are sent exactly as the launcher has always received them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The word itself when it holds only letters, digits and ._/=:+,@%-,
// otherwise the word in single quotes (a quote inside written '\'').
std::string ShellWord(std::string_view parola);
// Each blank-separated word of the value made safe; the blanks themselves
// (padding included) are kept as they are.
std::string ShellValue(std::string_view valore);

// One value that must arrive as one word in its place: a blank value is the
// empty word '', a value with a blank inside its trimmed text is one quoted
// word of that text, and any other value is ShellValue of it (padding
// kept, so lines of ordinary values stay as they always were).
std::string ValueWord(std::string_view valore);

// The host's shell reads lines through an editor that acts on control
// characters even inside quotes (cursor moves, line cuts, an early end of
// line): a value holding one (below 32, or 127) may not be sent.
bool AllowedValue(std::string_view valore);

// The program word: the text up to its first blank.
std::string ProgramWord(std::string_view programma);

// Terminal face: program, company and user as the profile stores them
// (40, 2 and 20 characters, padding included). None when a value is not
// AllowedValue.
std::optional<std::string> TerminalLaunchLine(std::string_view programma, std::string_view ditta,
                                               std::string_view utente);
// A value the launch line hands to the program as "nome=value": the value
// trimmed, in one word whatever it holds (codes read from host files and
// typed by users alike).
struct LaunchArgument {
    std::string_view nome;
    std::string_view valore;
};

// Showcase face: "program arguments", company and user, then the values.
// None when a value is not AllowedValue.
std::optional<std::string> ShowcaseLaunchLine(std::string_view programma, std::string_view ditta,
                                             std::string_view utente, const std::vector<LaunchArgument>& valori = {});
