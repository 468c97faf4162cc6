#pragma once
// How many rows a list or table shown to the user holds at most, whatever
// the host sends or its files hold: about 13 MB of text, and more rows than
// anyone scrolls through.
#include <cstddef>

inline constexpr std::size_t kRigheMassimeElenco = 50000;
