#pragma once
// The bytes that answer the host program's requests, composed from what the
// user did; they go to the shell exactly as they are.
#include <string>
#include <string_view>
#include <vector>

// What the user did while a request waited.
struct UserAction {
    bool UscitaRichiesta = false;  // escape
    bool SceltaFatta = false;      // Enter, or a choice in a table or list
    bool ChoiceFromList = false;   // ... made over a table or list, which answers with its own line
    std::string TastoPremuto;      // the key; only its first character is sent ("V" with the tapped field)
    int CampoToccato = 0;          // the read-only field tapped, for "V"
};

// A key request: ESC for an escape; CR for Enter (nothing when a table or
// list answers itself); 0x1C and the key's first character; nothing else.
std::string KeyRequestAnswer(const UserAction& azione);

// An input request: ESC for an escape; otherwise the value (empty when it is
// still the one the host sent) and FF, the key ("V0000nnn" for a tapped
// field nnn) and FF, and for a saved memo each line with CR and a last FF.
// Control bytes in the value and the memo's lines go as blanks.
std::string InputRequestAnswer(const UserAction& azione, std::string_view valore, std::string_view predefinito,
                                   const std::vector<std::string>* righeMemo);

// The lines of a memo's text: none when it is empty; empty lines count.
std::vector<std::string> MemoLinesOf(std::string_view testo);
