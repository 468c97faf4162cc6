/*
 * Text utilities over byte strings and UTF-16 strings: number formatting and parsing, blank
 * trimming and word picking, ASCII case mapping, and conversion among UTF-16, UTF-8 and
 * Windows-1252. FormattaNumero writes a double as its shortest round-trip fixed text and passes it
 * to FormatDecimal. FormatDecimal rounds on the digits through RoundDecimal and IncrementDigits,
 * then adds the sign and padding. Only U+0020 counts as a blank, and FirstNonBlank gives the
 * text's length for an all-blank text, so callers test it without npos.
 */
#include "core/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <climits>

namespace {

constexpr char kBlank = ' ';

std::size_t FirstNonBlank(std::string_view testo)
{
    const std::size_t p = testo.find_first_not_of(kBlank);
    return p == std::string_view::npos ? testo.size() : p;
}

// Adds one to the last digit of a run of decimal digits, carrying leftwards;
// returns true when the carry ran off the front ("99" becomes "00").
bool IncrementDigits(std::string& cifre)
{
    // "199" is walked from the right, each 9 turning to 0 until the 1 becomes 2, giving "200" and
    // false. An empty run returns true at once.
    for (auto it = cifre.rbegin(); it != cifre.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return false;
        }
        *it = '0';
    }
    return true;
}

// Rounds the magnitude written as intera.frazione to `decimali` decimals, half
// away from zero. Working on the shortest decimal text of the double (rather
// than on x * 10^d) rounds what the user sees: 2.675 gives 2.68, not 2.67.
std::string RoundDecimal(std::string intera, std::string frazione, int decimali)
{
    const auto d = static_cast<std::size_t>(decimali);
    // Pads with zeros so that the digit after the kept ones exists: "2.675" to 2 decimals reads
    // frazione[2] = '5', keeps "67" and carries it to "68".
    frazione.resize(std::max(frazione.size(), d + 1), '0');
    const bool suPerEccesso = frazione[d] >= '5';
    frazione.resize(d);
    // With d 0 the fraction is empty, so the carry goes straight into intera. For 9.96 to 1
    // decimal, "9" rolls to "0", then intera "9" rolls to "0" and a leading 1 gives "10.0".
    if (suPerEccesso && IncrementDigits(frazione) && IncrementDigits(intera))
        intera.insert(intera.begin(), '1');
    return d == 0 ? intera : intera + '.' + frazione;
}

}  // namespace

std::string FormattaNumero(double x, int larghezza, int decimali)
{
    // Fixed notation of the shortest round-trip text; 1e308 needs 309 digits.
    char buf[400];
    // Fixed notation writes no exponent, which FormatDecimal's digit-and-point check relies on.
    const auto [fine, errore] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return FormatDecimal(std::string_view(buf, errore == std::errc{} ? static_cast<std::size_t>(fine - buf) : 0),
                            larghezza, decimali);
}

std::string FormatDecimal(std::string_view testo, int larghezza, int decimali)
{
    // A negative count of decimals is taken as 0.
    if (decimali < 0)
        decimali = 0;
    std::string risultato;
    const bool negativo = !testo.empty() && testo.front() == '-';
    if (negativo)
        testo.remove_prefix(1);
    // Any character besides digits and a point, as in "inf" or "nan", skips rounding and keeps the
    // text as it is, sign included.
    if (testo.find_first_not_of("0123456789.") != std::string_view::npos) {
        risultato = std::string(negativo ? "-" : "") + std::string(testo);  // inf, nan
    } else {
        const std::size_t punto = testo.find('.');
        const std::string_view intera = testo.substr(0, punto);
        const std::string_view frazione =
            punto == std::string_view::npos ? std::string_view{} : testo.substr(punto + 1);
        // "-0.004" to 2 decimals rounds to "0.00", which holds only zeros and a point and so gets
        // no sign below.
        risultato = RoundDecimal(std::string(intera), std::string(frazione), decimali);
        // A value that rounds to zero is written without a sign.
        if (negativo && risultato.find_first_not_of("0.") != std::string::npos)
            risultato.insert(risultato.begin(), '-');
    }
    // Blanks go on the left so numbers line up on the right; a longer result is never cut.
    if (larghezza > 0 && risultato.size() < static_cast<std::size_t>(larghezza))
        risultato.insert(0, static_cast<std::size_t>(larghezza) - risultato.size(), kBlank);
    return risultato;
}

bool TestoVuoto(std::string_view testo)
{
    return testo.find_first_not_of(kBlank) == std::string_view::npos;
}

IntegerResult ValoreIntero(std::string_view testo)
{
    const auto errore = [](std::size_t indice) {
        // Reported positions are 1-based: a bad character at index 2 reports 3, and a lone sign
        // reports the position just past the end.
        return IntegerResult{0, static_cast<int>(indice) + 1};
    };
    std::size_t i = FirstNonBlank(testo);
    if (i == testo.size())
        return {};
    const bool negativo = testo[i] == '-';
    if (testo[i] == '+' || testo[i] == '-')
        ++i;
    if (i == testo.size())
        return errore(i);

    // The magnitude is accumulated unsigned so that LLONG_MIN can be read.
    const unsigned long long limite =
        negativo ? static_cast<unsigned long long>(LLONG_MAX) + 1 : LLONG_MAX;
    unsigned long long modulo = 0;
    for (; i < testo.size(); ++i) {
        const char c = testo[i];
        // Any non-digit after the digits, a trailing blank included, is an error at its position.
        if (c < '0' || c > '9')
            return errore(i);
        const auto cifra = static_cast<unsigned long long>(c - '0');
        // Checked before multiplying, so modulo never passes limite. For "9223372036854775808" the
        // last 8 needs 922337203685477580 <= (LLONG_MAX - 8) / 10 = 922337203685477579 and fails,
        // while after a minus sign the limit is one higher and it passes.
        if (modulo > (limite - cifra) / 10)
            return errore(i);
        modulo = modulo * 10 + cifra;
    }
    // Negating in unsigned arithmetic and converting back yields LLONG_MIN for the largest
    // magnitude, which a signed negation could not hold.
    const long long valore = negativo ? static_cast<long long>(0ULL - modulo)
                                      : static_cast<long long>(modulo);
    return {valore, 0};
}

std::string MaiuscoloAscii(std::string_view testo)
{
    std::string risultato(testo);
    for (char& c : risultato) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return risultato;
}

std::string AsciiLower(std::string_view testo)
{
    std::string risultato(testo);
    for (char& c : risultato) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return risultato;
}

std::string PrimaParola(std::string_view testo)
{
    testo.remove_prefix(FirstNonBlank(testo));
    return std::string(testo.substr(0, testo.find(kBlank)));
}

std::string PrimaParolaOZero(std::string_view testo)
{
    std::string parola = PrimaParola(testo);
    return parola.empty() ? "0" : parola;
}

// A text already n or more characters long is returned unchanged and never cut.
std::string RiempiSpazi(std::string_view testo, std::size_t n)
{
    std::string risultato(testo);
    if (risultato.size() < n)
        risultato.resize(n, kBlank);
    return risultato;
}

std::string StripSpaces(std::string_view testo)
{
    testo.remove_prefix(FirstNonBlank(testo));
    return StripTrailingSpaces(testo);
}

std::string StripTrailingSpaces(std::string_view testo)
{
    const std::size_t ultimo = testo.find_last_not_of(kBlank);
    return ultimo == std::string_view::npos ? std::string{} : std::string(testo.substr(0, ultimo + 1));
}

std::string ControlsToBlanks(std::string_view testo)
{
    std::string byte(testo);
    for (char& c : byte)
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f')
            c = ' ';
    return byte;
}

std::string Utf8(std::u16string_view testo)
{
    std::string r;
    for (std::size_t i = 0; i < testo.size(); ++i) {
        char32_t c = testo[i];
        // A high surrogate followed by a low one is combined and the index moves past both: 0xD800
        // 0xDC00 gives 0x10000, written as four bytes.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < testo.size() && testo[i + 1] >= 0xDC00 && testo[i + 1] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (testo[++i] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        // Code points below 0x80, 0x800 and 0x10000 take one, two and three bytes; anything higher
        // takes four.
        if (c < 0x80) {
            r += char(c);
        } else if (c < 0x800) {
            r += char(0xC0 | (c >> 6));
            r += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            r += char(0xE0 | (c >> 12));
            r += char(0x80 | ((c >> 6) & 0x3F));
            r += char(0x80 | (c & 0x3F));
        } else {
            r += char(0xF0 | (c >> 18));
            r += char(0x80 | ((c >> 12) & 0x3F));
            r += char(0x80 | ((c >> 6) & 0x3F));
            r += char(0x80 | (c & 0x3F));
        }
    }
    return r;
}

namespace {

// 0x80-0x9F of Windows-1252; 0 marks the five bytes it leaves undefined.
constexpr char16_t kCp1252Alti[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

std::u16string DaCp1252(std::string_view byte)
{
    std::u16string r;
    r.reserve(byte.size());
    for (unsigned char b : byte) {
        // Only bytes 0x80-0x9F go through the table; every other byte becomes the code point of
        // the same value.
        const char16_t c = b >= 0x80 && b < 0xA0 ? kCp1252Alti[b - 0x80] : char16_t(b);
        r += c == 0 ? char16_t(b) : c;  // undefined bytes pass through as their Latin-1 code
    }
    return r;
}

std::string ACp1252(std::u16string_view testo)
{
    std::string r;
    r.reserve(testo.size());
    for (char16_t c : testo) {
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            r += char(c);
            continue;
        }
        char byte = '?';
        // Searches the table for the character. A code 0x80+i whose entry is 0 maps back to byte
        // 0x80+i, so the undefined bytes DaCp1252 passes through survive the round trip.
        for (int i = 0; i < 32; ++i)
            if (kCp1252Alti[i] == c || (kCp1252Alti[i] == 0 && c == char16_t(0x80 + i)))
                byte = char(0x80 + i);
        r += byte;
    }
    return r;
}

std::string NomeFileDaHost(std::string_view byte)
{
    return Utf8(DaCp1252(byte));
}
