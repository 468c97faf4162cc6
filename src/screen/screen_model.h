#pragma once
// The host screen as the stream leaves it, in cells: where the cursor is and
// where each numbered field starts. The window lays it out in pixels.
#include <array>

inline constexpr int kTemplateRows = 14;
inline constexpr int kFieldSlots = 24;

struct CursoreVideo {
    int RigaCorrente = 1;     // 1 = first row
    int ColonnaCorrente = 1;  // 1 = first cell
};

struct PosizioneCampo {
    int colonna = 0;
    int riga = 0;
};

struct ModelloVideo {
    CursoreVideo cursore;
    std::array<PosizioneCampo, kFieldSlots> TabellaCampi{};  // all 0: no field
};
