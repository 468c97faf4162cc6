#include "catalogue/code_set.h"

#include <algorithm>

void CodeSet::Seal()
{
    std::sort(hash_.begin(), hash_.end());
    hash_.erase(std::unique(hash_.begin(), hash_.end()), hash_.end());
    hash_.shrink_to_fit();
}

bool CodeSet::Contains(std::string_view codice) const
{
    return std::binary_search(hash_.begin(), hash_.end(), Hash(codice));
}

std::uint64_t CodeSet::Hash(std::string_view codice)
{
    // FNV-1a, then a final mix so that codes differing in one byte spread.
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : codice) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}
