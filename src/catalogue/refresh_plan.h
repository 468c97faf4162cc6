#pragma once
// What the catalogue refresh does, step by step: the wait texts it shows,
// the notice it gives and the files it downloads, in order. The window
// carries the steps out over SFTP.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PassoSincronizzazione {
    enum class Tipo { Attesa, Avviso, Scarica };
    Tipo tipo = Tipo::Scarica;
    std::string testo;    // Attesa: the wait panel's text; Avviso: the notice to acknowledge
    std::string host;     // Scarica: the host path
    std::string locale;   // Scarica: the local name under the data folder
    bool sempre = false;  // Scarica even when the dates agree
    // Scarica: a host copy larger than this is not valid (the local copy stays).
    std::uint64_t massimo = UINT64_MAX;
};

// The steps for a refresh in agent mode (`agente`, with the session's agent
// code and its route switch) or in customer mode (the first five steps).
std::vector<PassoSincronizzazione> PianoSincronizzazione(bool agente, std::string_view codAgente,
                                                          bool percorsiPerAgente);

// The agent's code as the customer files name it: trimmed, in lower case.
std::string AgenteNeiNomiFile(std::string_view codAgente);
