#include "hostlink/host_address.h"

#include <arpa/inet.h>

#include <algorithm>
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

bool digits(std::string_view testo)
{
    return std::all_of(testo.begin(), testo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The labels between the dots of `testo`, each to `prova`.
template <typename Prova>
bool eachLabel(std::string_view testo, std::size_t quante, Prova prova)
{
    std::size_t n = 0;
    for (;;) {
        const std::size_t punto = testo.find('.');
        if (!prova(testo.substr(0, punto)))
            return false;
        ++n;
        if (punto == std::string_view::npos)
            return quante == 0 || n == quante;
        testo.remove_prefix(punto + 1);
    }
}

// Four dotted numbers of 0 to 255.
bool ipv4Address(std::string_view testo)
{
    return eachLabel(testo, 4, [](std::string_view parte) {
        return !parte.empty() && parte.size() <= 3 && digits(parte) && std::stoi(std::string(parte)) <= 255;
    });
}

// Non-empty labels of letters, digits and inner "-", not all numbers (that
// would be a dotted address, and a wrong one).
bool hostName(std::string_view testo)
{
    const bool etichette = eachLabel(testo, 0, [](std::string_view e) {
        return !e.empty() && e.front() != '-' && e.back() != '-' &&
               std::all_of(e.begin(), e.end(), [](char c) {
                   return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
               });
    });
    return etichette &&
           std::any_of(testo.begin(), testo.end(), [](char c) { return c != '.' && (c < '0' || c > '9'); });
}

// Hex digits, colons and the dots of an embedded IPv4 part, as the system
// reads them (it would stop at a NUL byte, and take what came before).
bool ipv6Address(std::string_view testo)
{
    const bool caratteri = std::all_of(testo.begin(), testo.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == ':' || c == '.';
    });
    in6_addr a{};
    return caratteri && ::inet_pton(AF_INET6, std::string(testo).c_str(), &a) == 1;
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
    const std::string testo = StripSpaces(indirizzo);
    std::string_view host = testo;
    std::string_view dopo;  // what follows the host: nothing, or ":" and the port
    if (!host.empty() && host.front() == '[') {
        const std::size_t chiusa = host.find(']');
        if (chiusa == std::string_view::npos || !ipv6Address(host.substr(1, chiusa - 1)))
            return false;
        dopo = host.substr(chiusa + 1);
    } else {
        const std::size_t duePunti = host.find(':');
        dopo = host.substr(std::min(duePunti, host.size()));
        host = host.substr(0, duePunti);
        if (!ipv4Address(host) && !hostName(host))
            return false;
    }
    return dopo.empty() || (dopo.front() == ':' && readPort(dopo.substr(1)));
}
