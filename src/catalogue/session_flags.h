#pragma once
// Option switches the host publishes in the session file.
#include <array>

struct SessionFlags {
    // FLG[1..17] value characters: pages 1 and 2 keep the layout letter,
    // the others are on when 'S'. Index 0 and 12 are unused.
    std::array<char, 18> FLG{};
    int NMI1 = 1;  // number of agents offered by the route menu

    bool Active(int n) const { return FLG[n] == 'S'; }
};

// Page layouts blank, options off, the numeric option 1.
void AzzeraFlagSessione(SessionFlags& f);
