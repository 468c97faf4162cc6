#include "screen/launch_line.h"

#include <algorithm>

#include "core/text_helpers.h"

namespace {

bool carattereSicuro(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("._/=:+,@%-").find(char(c)) != std::string_view::npos;
}

std::string traCitazioni(std::string_view parola)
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

std::string ParolaPerShell(std::string_view parola)
{
    bool sicura = true;
    for (unsigned char c : parola)
        sicura = sicura && carattereSicuro(c);
    return sicura ? std::string(parola) : traCitazioni(parola);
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

std::string ParolaValore(std::string_view valore)
{
    const std::string testo = TogliSpazi(valore);
    if (testo.empty())
        return "''";
    if (testo.find(' ') != std::string::npos)
        return traCitazioni(testo);
    return ValorePerShell(valore);
}

bool ValoreAmmesso(std::string_view valore)
{
    for (unsigned char c : valore)
        if (c < 32 || c == 127)
            return false;
    return true;
}

std::string ParolaProgramma(std::string_view programma)
{
    return std::string(programma.substr(0, std::min(programma.find(' '), programma.size())));
}

std::optional<std::string> RigaLancioTerminale(std::string_view programma, std::string_view ditta,
                                               std::string_view utente)
{
    if (!ValoreAmmesso(programma) || !ValoreAmmesso(ditta) || !ValoreAmmesso(utente))
        return std::nullopt;
    return "./vozodovev " + ParolaValore(ParolaProgramma(programma)) + " " + ParolaValore(ditta) + " " +
           ParolaValore(utente) + " 91 030114 " + (TestoVuoto(programma) ? "''" : ValorePerShell(programma)) +
           " client=PHONE";
}

std::optional<std::string> RigaLancioVetrina(std::string_view programma, std::string_view ditta,
                                             std::string_view utente, const std::vector<ArgomentoLancio>& valori)
{
    if (!ValoreAmmesso(programma) || !ValoreAmmesso(ditta) || !ValoreAmmesso(utente) ||
        !std::ranges::all_of(valori, [](const ArgomentoLancio& a) { return ValoreAmmesso(a.valore); }))
        return std::nullopt;
    const std::string parola = ParolaProgramma(programma);
    const std::string_view argomenti =
        parola.size() < programma.size() ? programma.substr(parola.size() + 1) : std::string_view();
    std::string riga = "./vozodovev " + ParolaValore(parola) + " " + ParolaValore(ditta) + " " +
                       ParolaValore(utente) + " 92 030114 " + ParolaValore(parola) + " client=PHONE " +
                       ValorePerShell(argomenti);
    for (const ArgomentoLancio& a : valori) {
        if (!riga.ends_with(' '))
            riga += ' ';
        riga += ParolaPerShell(std::string(a.nome) + "=" + TogliSpazi(a.valore));
    }
    return riga;
}
