#pragma once
// What the catalogue refresh does, step by step: the wait texts it shows,
// the notice it gives and the files it downloads, in order. The window
// carries the steps out over SFTP.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SyncStep {
    enum class StepKind { WaitLoops, Notice, Download };
    StepKind tipo = StepKind::Download;
    std::string testo;    // WaitLoops: the wait panel's text; Notice: the notice to acknowledge
    std::string host;     // Download: the host path
    std::string locale;   // Download: the local name under the data folder
    bool sempre = false;  // Download even when the dates agree
    // Download: a host copy larger than this is not valid (the local copy stays).
    std::uint64_t massimo = UINT64_MAX;
};

// The steps for a refresh in agent mode (`agente`, with the session's agent
// code and its route switch) or in customer mode (the first five steps).
std::vector<SyncStep> SyncPlan(bool agente, std::string_view codAgente,
                                                          bool percorsiPerAgente);

// The agent's code as the customer files name it: trimmed, in lower case.
std::string AgentInFileNames(std::string_view codAgente);
