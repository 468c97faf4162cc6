#include "screen/launch_line.h"

namespace {

bool carattereSicuro(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._/=:+,@%-").find(char(c)) != std::string_view::npos;
}

}  // namespace

std::string ParolaPerShell(std::string_view parola)
{
    bool sicura = true;
    for (unsigned char c : parola)
        sicura = sicura && carattereSicuro(c);
    if (sicura)
        return std::string(parola);
    std::string r = "'";
    for (char c : parola) {
        if (c == '\'')
            r += "'\\''";
        else
            r += c;
    }
    return r + "'";
}

std::string ValorePerShell(std::string_view valore)
{
    std::string r;
    std::size_t i = 0;
    while (i < valore.size()) {
        if (valore[i] == ' ') {
            r += ' ';
            ++i;
            continue;
        }
        const std::size_t fine = std::min(valore.find(' ', i), valore.size());
        r += ParolaPerShell(valore.substr(i, fine - i));
        i = fine;
    }
    return r;
}

std::string ParolaProgramma(std::string_view programma)
{
    return std::string(programma.substr(0, std::min(programma.find(' '), programma.size())));
}

std::string RigaLancioTerminale(std::string_view programma, std::string_view ditta, std::string_view utente)
{
    return "./vozodovev " + ValorePerShell(ParolaProgramma(programma)) + " " + ValorePerShell(ditta) + " " +
           ValorePerShell(utente) + " 91 030114 " + ValorePerShell(programma) + " client=PHONE";
}

std::string RigaLancioVetrina(std::string_view programma, std::string_view ditta, std::string_view utente)
{
    const std::string parola = ParolaProgramma(programma);
    const std::string_view argomenti =
        parola.size() < programma.size() ? programma.substr(parola.size() + 1) : std::string_view();
    return "./vozodovev " + ValorePerShell(parola) + " " + ValorePerShell(ditta) + " " + ValorePerShell(utente) +
           " 92 030114 " + ValorePerShell(parola) + " client=PHONE " + ValorePerShell(argomenti);
}
