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

// An address a profile may hold, whole: a host name (labels of letters,
// digits and "-" between dots), a dotted address or a bracketed IPv6 address,
// each with an optional ":port" of 1-65535.
bool ValidAddress(std::string_view indirizzo);
