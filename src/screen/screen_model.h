#pragma once
// The host screen as the stream leaves it, in cells: the cursor, where each
// numbered field starts and what it holds, the rows, the title, the key
// buttons, the picture, the memo and the host list. The interpreter writes
// it; the window lays it out in pixels and draws it.
#include <array>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kTemplateRows = 14;
inline constexpr int kFieldSlots = 24;

// The key buttons a row's key marker can show.
enum class KeyButton { Confirm, Enter, New, Edit, PageDown, PgUp };
inline constexpr int kKeyButtons = 6;

struct ScreenCursor {
    int RigaCorrente = 1;     // 1 = first row
    int ColonnaCorrente = 1;  // 1 = first cell
};

struct FieldPosition {
    int colonna = 0;
    int riga = 0;
};

// Where a key button shows: on row `riga`, from the cell where its marker
// starts (`colonna`, 1 = first cell).
struct KeyPosition {
    int riga = 0;
    int colonna = 0;
};

// A picture the host named in a field ("$PICT=" and its name): the panel
// goes on row `riga`, from column `colonna` (the row above the field, at the
// field's column; the cursor as it stood when no field was selected).
struct ScreenPicture {
    std::string nome;  // host bytes after the marker, trimmed; empty: an empty panel
    int riga = 1;
    int colonna = 1;

    bool operator==(const ScreenPicture&) const = default;
};

// The host list as the stream built it. Its items go straight to the face's
// list, their one store (a list may hold tens of thousands).
struct ScreenList {
    bool aperta = false;           // shown over the host screen
    char tipo = ' ';
    std::string intestazione;      // host bytes
    int voci = 0;                  // items added since the list was last emptied
};

struct ScreenModel {
    ScreenCursor cursore;
    std::array<FieldPosition, kFieldSlots> TabellaCampi{};  // all 0: no field

    // Host bytes, as shown: a row's key marker is blanked.
    std::array<std::string, kTemplateRows> righe;
    std::array<std::optional<std::string>, kFieldSlots> campi;  // empty: the field is not shown
    std::string titolo;
    std::string didascaliaConferma;  // empty: the confirm key keeps its own caption
    std::array<std::optional<KeyPosition>, kKeyButtons> tasti;  // by KeyButton
    std::optional<ScreenPicture> immagine;  // the picture panel and the picture it names
    std::vector<std::string> righeMemo;
    ScreenList lista;

    const std::optional<KeyPosition>& keyAt(KeyButton k) const { return tasti[static_cast<std::size_t>(k)]; }
};
