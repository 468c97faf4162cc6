#pragma once
// Host addresses as the profiles hold them: "name", "1.2.3.4", "name:port",
// "[v6-address]:port" or a bare IPv6 address; without a port, SSH's 22.
#include <optional>
#include <string>
#include <string_view>

struct HostAddress {
    std::string host;
    int porta = 22;
};

// None for a blank address, an empty host or a port that is not 1-65535.
std::optional<HostAddress> SplitAddress(std::string_view indirizzo);

// An address a profile may hold: a host name (letters, digits, "-", "_" and
// "."), a dotted or an IPv6 address, each with an optional port as above.
bool ValidAddress(std::string_view indirizzo);
