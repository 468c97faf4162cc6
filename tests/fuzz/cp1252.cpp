// Windows-1252 bytes to UTF-16 and back, UTF-8 for file names, and the
// number texts: each byte survives the round trip, every UTF-16 text gives
// one byte per code unit, and UTF-8 comes out well formed.
#include <fuzzer/FuzzedDataProvider.h>

#include "core/text_helpers.h"
#include "fuzz/fuzz_support.h"

namespace {

// Walks the text one sequence at a time and returns false on the first bad lead byte, bad
// continuation byte, truncated sequence, overlong form, surrogate or code point above 0x10FFFF.
bool WellFormedUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length: 110xxxxx gives 2, 1110xxxx gives 3,
        // and 11110xxx gives 4. A stray continuation byte, or 0xF8 and above, gives 0. For
        // example, 0xE2 >> 4 is 14, so the length is 3.
        const std::size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        // The mask keeps only the lead byte's payload bits. For n == 2 it is 0x7F >> 2, which is
        // 0x1F, five bits.
        char32_t c = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto seguito = static_cast<unsigned char>(s[i + k]);
            if ((seguito & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (seguito & 0x3F);
        }
        // The smallest code point each length may carry. For example, C0 80 decodes to 0, which is
        // below 0x80, so it is rejected as overlong.
        constexpr char32_t kMinimo[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kMinimo[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t n)
{
    FuzzedDataProvider p(dati, n);
    const int larghezza = p.ConsumeIntegralInRange(0, 40);
    const int decimali = p.ConsumeIntegralInRange(0, 6);
    const std::string byte = p.ConsumeRandomLengthString(512);
    const std::string resto = p.ConsumeRemainingBytesAsString();
    // The bytes are paired little-endian into code units, and an odd last byte is dropped.
    std::u16string utf16(resto.size() / 2, u'\0');
    for (std::size_t i = 0; i < utf16.size(); ++i)
        utf16[i] = static_cast<char16_t>(static_cast<unsigned char>(resto[2 * i]) |
                                         static_cast<unsigned char>(resto[2 * i + 1]) << 8);

    const std::u16string testo = DaCp1252(byte);
    FUZZ_CHECK(testo.size() == byte.size());
    FUZZ_CHECK(ACp1252(testo) == byte);
    FUZZ_CHECK(WellFormedUtf8(NomeFileDaHost(byte)));

    const std::string cp = ACp1252(utf16);
    FUZZ_CHECK(cp.size() == utf16.size());
    FUZZ_CHECK(ACp1252(DaCp1252(cp)) == cp);
    FUZZ_CHECK(WellFormedUtf8(Utf8(utf16)));

    FUZZ_CHECK(MaiuscoloAscii(byte).size() == byte.size() && AsciiLower(byte).size() == byte.size());
    const IntegerResult intero = ValoreIntero(byte);
    // The error position may be one past the end of the text.
    FUZZ_CHECK(intero.posizioneErrore >= 0 && static_cast<std::size_t>(intero.posizioneErrore) <= byte.size() + 1);
    FUZZ_CHECK(FormatDecimal(byte, larghezza, decimali).size() >= static_cast<std::size_t>(larghezza));
    return 0;
}
