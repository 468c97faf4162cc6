/*
 * Holds a folder's file names twice over: sorted as written, and as an index sorted by the names
 * in lower case. Find first makes an exact binary search. Failing that, it makes a case-blind
 * binary search over the index and reports the folder's own spelling.
 */
#include "catalogue/picture_names.h"

#include <algorithm>
#include <numeric>

#include "core/text_helpers.h"

namespace {

char lower(char c)
{
    // Only ASCII letters are lowered; every other byte, non-ASCII letters included, stays as it
    // is.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool beforeInLowerCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // The comparison is byte by byte on unsigned values, so bytes above 0x7F sort after ASCII.
        return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
    });
}

}  // namespace

PictureNames::PictureNames(std::vector<std::string> nomi) : nomi_(std::move(nomi))
{
    std::sort(nomi_.begin(), nomi_.end());
    perMinuscole_.resize(nomi_.size());
    // Fills the index with 0 to n-1 before sorting it by lower-case name.
    std::iota(perMinuscole_.begin(), perMinuscole_.end(), 0u);
    std::sort(perMinuscole_.begin(), perMinuscole_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return beforeInLowerCase(nomi_[a], nomi_[b]); });
}

PictureNames::Presence PictureNames::Find(std::string_view nome, std::string* comeScritto) const
{
    if (std::binary_search(nomi_.begin(), nomi_.end(), nome))
        return Presence::Present;
    const auto p =
            std::lower_bound(perMinuscole_.begin(), perMinuscole_.end(), nome,
                             [&](std::uint32_t i, std::string_view n) { return beforeInLowerCase(nomi_[i], n); });
    // lower_bound gives the first name that is not below nome in lower case, so a name equal to it
    // in lower case exists only if that entry matches. When several spellings match, one of them
    // is reported.
    if (p == perMinuscole_.end() || AsciiLower(nomi_[*p]) != AsciiLower(nome))
        return Presence::Missing;
    if (comeScritto)
        *comeScritto = nomi_[*p];
    return Presence::OtherCase;
}
