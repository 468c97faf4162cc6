#pragma once
// Text helpers shared by every subsystem. Texts are byte strings (the host's
// single-byte code page); blanks are U+0020 only and positions are 1-based.
#include <cstddef>
#include <string>
#include <string_view>

// x with `decimali` decimals (no point when 0, the separator is '.'), rounded
// half away from zero and right-aligned with blanks to at least `larghezza`.
std::string FormattaNumero(double x, int larghezza, int decimali);
// The same for a number already written in fixed notation ("-81.225").
std::string FormatDecimal(std::string_view testo, int larghezza, int decimali);

// True when the text is empty or holds only blanks.
bool TestoVuoto(std::string_view testo);

struct IntegerResult {
    long long valore = 0;
    int posizioneErrore = 0;  // 0 = read without error, else 1-based position of the first bad character
};
// Decimal integer with an optional sign after leading blanks; blank text gives 0.
IntegerResult ValoreIntero(std::string_view testo);

// a-z become A-Z; every other byte is kept.
std::string MaiuscoloAscii(std::string_view testo);
// A-Z become a-z; every other byte is kept.
std::string AsciiLower(std::string_view testo);

// First blank-delimited word (empty when the text is blank).
std::string PrimaParola(std::string_view testo);
// Same as PrimaParola but "0" instead of an empty result.
std::string PrimaParolaOZero(std::string_view testo);

// Blanks appended until the text is at least n characters long.
std::string RiempiSpazi(std::string_view testo, std::size_t n);

// Leading and trailing blanks removed.
std::string StripSpaces(std::string_view testo);
// Control bytes (below 0x20, and 0x7F) as blanks: text that goes between
// the separators of an answer to the host, where FF, TAB, CR or ESC would
// end a field early or be read as a key.
std::string ControlsToBlanks(std::string_view testo);

// Trailing blanks removed.
std::string StripTrailingSpaces(std::string_view testo);

// UTF-8 form of a UTF-16 text (unpaired surrogates become U+FFFD).
std::string Utf8(std::u16string_view testo);

// Host text (Windows-1252 bytes) to UTF-16 and back; characters the code
// page cannot hold become '?'.
std::u16string DaCp1252(std::string_view byte);
std::string ACp1252(std::u16string_view testo);

// A name of host bytes as files are named, on the host and locally: UTF-8.
std::string NomeFileDaHost(std::string_view byte);
