#pragma once
// When is a reply of the host shell complete?
#include <string_view>

// Mode 1: the buffer ends with the shell prompt. Mode 2: its last character
// is the end-of-screen mark 0x1C, or it ends with "]$ " (the program ended
// and the shell is back). The whole buffer is tested, so an end split across
// reads is still found.
bool RispostaCompleta(int modo, std::string_view buffer, std::string_view prompt);

constexpr char kFineSchermo = '\x1C';
