#pragma once
// The command lines that start a program through the host's launcher.
// Values typed by users travel inside them, so every word that holds a
// character the shell could act on is single-quoted; lines made only of
// plain words are sent exactly as the launcher has always received them.
#include <string>
#include <string_view>

// The word itself when it holds only letters, digits and ._/=:+,@%-,
// otherwise the word in single quotes (a quote inside written '\'').
std::string ParolaPerShell(std::string_view parola);
// Each blank-separated word of the value made safe; the blanks themselves
// (padding included) are kept as they are.
std::string ValorePerShell(std::string_view valore);

// The program word: the text up to its first blank.
std::string ParolaProgramma(std::string_view programma);

// Terminal face: program, company and user as the profile stores them
// (40, 2 and 20 characters, padding included).
std::string RigaLancioTerminale(std::string_view programma, std::string_view ditta, std::string_view utente);
// Showcase face: "program arguments", company and user.
std::string RigaLancioVetrina(std::string_view programma, std::string_view ditta, std::string_view utente);
