#pragma once
// When is a reply of the host shell complete?
#include <string_view>

enum class ReceiveMode {
    Prompt = 1,       // up to the shell prompt
    ScreenEnd = 2,  // up to the end-of-screen mark, or the shell's "]$ "
};

// Prompt: the buffer ends with the prompt. ScreenEnd: its last character
// is the end-of-screen mark 0x1C, or it ends with "]$ " (the program ended
// and the shell is back). The whole buffer is tested, so an end split across
// reads is still found.
bool RispostaCompleta(ReceiveMode modo, std::string_view buffer, std::string_view prompt);

constexpr char kFineSchermo = '\x1C';
