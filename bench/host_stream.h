#pragma once
// Pieces of a host program's screen stream, as the benchmarks compose whole
// screens from them. Texts are bytes of the host's code page (Windows-1252).
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace host_stream {

inline constexpr char kEsc = 27;
inline constexpr char kSo = 14;
inline constexpr char kEndOfReply = 28;

inline std::string Esc(std::string_view resto)
{
    std::string s(1, kEsc);
    s += resto;
    return s;
}

inline std::string ClearScreen()
{
    return Esc("CS");
}

// The title bar's text, captured between two ESC F I.
inline std::string Title(std::string_view testo)
{
    return Esc("FI") + std::string(testo) + Esc("FI");
}

// A template: the heading (never shown), then the rows, each closed by SO.
// The ESC that ends it is consumed: the next command needs its own.
inline std::string Template(std::string_view intestazione, const std::vector<std::string>& righe)
{
    std::string s = Esc("FV");
    s += intestazione;
    s += kSo;
    for (const std::string& riga : righe) {
        s += riga;
        s += kSo;
    }
    s += kEsc;
    return s;
}

// Selects field `campo`; the text after it is written there when the next
// ESC arrives.
inline std::string FieldText(int campo, std::string_view testo)
{
    char numero[8];
    std::snprintf(numero, sizeof numero, "%03d", campo % 1000);
    return Esc("FP") + numero + std::string(testo);
}

// Row and column counted from 0, two digits each.
inline std::string Cursor(int riga, int colonna)
{
    char cifre[16];
    std::snprintf(cifre, sizeof cifre, "%02d%02d", riga % 100, colonna % 100);
    return Esc("P") + cifre;
}

// A whole row written at the cursor in row mode (key markers become buttons).
inline std::string RowText(int riga, std::string_view testo)
{
    return Esc("Z1") + Cursor(riga, 0) + std::string(testo) + Esc("Z2");
}

// An input request; an empty value asks for a key.
inline std::string Request(std::string_view valore)
{
    return Esc("?") + std::string(valore) + kEndOfReply;
}

inline std::string ConfirmCaption(std::string_view testo)
{
    return Esc("$KF10=") + std::string(testo) + "#";
}

// A host list of `tipo`: the captured lines (the first is the heading),
// each ended by `fineRiga`, drawn by ESC Z R.
inline std::string HostList(char tipo, const std::vector<std::string>& righe, std::string_view fineRiga)
{
    std::string s = Esc("ZG") + tipo + Esc("F!");
    for (const std::string& riga : righe) {
        s += riga;
        s += fineRiga;
    }
    return s + Esc("ZR");
}

}  // namespace host_stream
