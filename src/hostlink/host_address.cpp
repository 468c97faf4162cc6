#include "hostlink/host_address.h"

#include <charconv>

#include "core/text_helpers.h"

namespace {

std::optional<int> readPort(std::string_view testo)
{
    int porta = 0;
    const auto [fine, errore] = std::from_chars(testo.data(), testo.data() + testo.size(), porta);
    if (testo.empty() || errore != std::errc() || fine != testo.data() + testo.size() || porta < 1 || porta > 65535)
        return std::nullopt;
    return porta;
}

}  // namespace

std::optional<HostAddress> SplitAddress(std::string_view indirizzo)
{
    const std::string testo = StripSpaces(indirizzo);
    HostAddress r;
    if (!testo.empty() && testo.front() == '[') {
        const std::size_t chiusa = testo.find(']');
        if (chiusa == std::string::npos)
            return std::nullopt;
        r.host = StripSpaces(std::string_view(testo).substr(1, chiusa - 1));
        if (r.host.empty())
            return std::nullopt;
        const std::string_view resto = std::string_view(testo).substr(chiusa + 1);
        if (resto.empty())
            return r;
        if (resto.front() != ':')
            return std::nullopt;
        const std::optional<int> porta = readPort(resto.substr(1));
        if (!porta)
            return std::nullopt;
        r.porta = *porta;
        return r;
    }
    const std::size_t duePunti = testo.find(':');
    if (duePunti != std::string::npos && testo.find(':', duePunti + 1) == std::string::npos) {
        const std::optional<int> porta = readPort(std::string_view(testo).substr(duePunti + 1));
        if (!porta || duePunti == 0)
            return std::nullopt;
        r.host = testo.substr(0, duePunti);
        r.porta = *porta;
        return r;
    }
    // No colon, or several: a name, a dotted address or a bare IPv6 address.
    if (testo.empty())
        return std::nullopt;
    r.host = testo;
    return r;
}

bool ValidAddress(std::string_view indirizzo)
{
    const std::optional<HostAddress> a = SplitAddress(indirizzo);
    if (!a)
        return false;
    const bool ipv6 = a->host.find(':') != std::string::npos;
    for (const char c : a->host) {
        const bool lettera = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        const bool segno = ipv6 ? (c == ':' || c == '.') : (c == '-' || c == '_' || c == '.');
        if (!lettera && !segno)
            return false;
    }
    return a->host.front() != '-' && a->host.front() != '.';
}
