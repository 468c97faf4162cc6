#pragma once
// The agent's choice of the current customer: the route menu (plain, or per
// agent), a route's customers, the name search, and the list items they make.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue_records.h"

// The route menu's layout and rows ("code|text|"): the name search "TOT",
// then the seven weekdays, or, when all agents are served ("*") by two or
// more, the seven weekdays of each of the first `agenti` (001, 002, 003; more
// repeat 003).
inline constexpr const char* kTracciatoGiri = "1234567890|12345678901234567890123|";
std::vector<std::string> RoundMenuLines(std::string_view codAgente, int agenti);

// A route's lines of "cl" + agent + "2.txt" ("cl0012.txt" for agent "001"):
// those whose field 6 begins with the day's three characters, and those
// without a field 6; unchanged.
std::string AgentRoundsFile(std::string_view agente);
std::vector<std::string> CustomersOfTheRound(const std::string& fileGiri, std::string_view giorno);

// A route menu's code as agent and day: "MAR/002" is agent 002's Tuesday;
// a plain day is agent 001's.
struct ChosenRound {
    std::string agente;
    std::string giorno;
};
ChosenRound RoundFromCode(std::string_view codice);

// The heading of a route's list ("Passaggi del Lunedi'" ...); empty for
// Sunday and any other code.
std::string RoundHeader(std::string_view giorno);

// The customers of "clienti.txt" (sorted by name) whose name begins with the
// text (a-z raised), read from the top and stopping at the first that sorts
// after it, at most `massimo`.
inline constexpr std::size_t kMassimoClienti = 36;
std::vector<Customer> CercaClientiPerNome(const std::string& fileClienti, std::string_view testo,
                                         std::size_t massimo = kMassimoClienti);

// A customer as a list shows him: the name, the second name when there is
// one, and the code in brackets; under it the address and the town.
struct CustomerItem {
    std::string testo;
    std::string dettaglio;
};
CustomerItem CustomerEntry(const Customer& c);
