/*
 * Encodes a user's action as the bytes that answer a key request or an input request, with ESC,
 * CR, FF and FS as markers.
 */
#include "screen/answer_bytes.h"

#include <cstdio>

#include "core/text_helpers.h"

namespace {

constexpr char kCR = '\r';
constexpr char kFF = '\f';
constexpr char kESC = '\x1b';
constexpr char kFS = '\x1c';

}  // namespace

std::string KeyRequestAnswer(const UserAction& azione)
{
    // Exit comes first; a choice from a list answers nothing, any other choice a CR, and a
    // non-blank key FS followed by its first byte.
    if (azione.UscitaRichiesta)
        return std::string(1, kESC);
    if (azione.SceltaFatta)
        return azione.ChoiceFromList ? std::string() : std::string(1, kCR);
    if (!StripSpaces(azione.TastoPremuto).empty())
        return {kFS, azione.TastoPremuto[0]};
    return {};
}

std::string InputRequestAnswer(const UserAction& azione, std::string_view valore, std::string_view predefinito,
                                   const std::vector<std::string>* righeMemo)
{
    if (azione.UscitaRichiesta)
        return std::string(1, kESC);
    std::string byte;
    // The value is sent only when it differs from the default, with its control characters turned
    // into blanks.
    if (valore != predefinito)
        byte += ControlsToBlanks(valore);
    byte += kFF;
    byte += azione.TastoPremuto;
    if (azione.TastoPremuto.starts_with('V')) {
        char campo[8];
        // A key starting with 'V' carries the touched field in seven digits: field 7 gives
        // "0000007", and 1234 keeps only "234".
        std::snprintf(campo, sizeof campo, "%03d", azione.CampoToccato % 1000);
        byte += std::string("0000") + campo;
    }
    byte += kFF;
    if (righeMemo) {
        for (const std::string& riga : *righeMemo)
            byte += ControlsToBlanks(riga) + kCR;
        byte += kFF;
    }
    return byte;
}

std::vector<std::string> MemoLinesOf(std::string_view testo)
{
    std::vector<std::string> righe;
    // Empty text gives no lines, while "a\nb\n" gives "a", "b" and a final empty line.
    if (testo.empty())
        return righe;
    std::size_t inizio = 0;
    for (std::size_t fine; (fine = testo.find('\n', inizio)) != std::string_view::npos; inizio = fine + 1)
        righe.emplace_back(testo.substr(inizio, fine - inizio));
    righe.emplace_back(testo.substr(inizio));
    return righe;
}
