#pragma once
// A set of codes kept small: each code as a 64-bit hash, in one sorted
// array (8 bytes a code, so a million articles cost 8 MB). Two codes whose
// hashes meet would count as one; for a catalogue's few million codes the
// odds are below one in a million.
#include <cstdint>
#include <string_view>
#include <vector>

class CodeSet {
public:
    void Add(std::string_view codice) { hash_.push_back(Hash(codice)); }
    // Call once every code has been added, before the first Contains.
    void Seal();
    bool Contains(std::string_view codice) const;
    std::size_t Size() const { return hash_.size(); }

private:
    static std::uint64_t Hash(std::string_view codice);
    std::vector<std::uint64_t> hash_;
};
