#pragma once
// The article search by code or description prefix over the sorted files
// "art-x-cod.txt" (field 1) and "art-x-des.txt" (field 2). The search reads
// the file in order, skips the records whose field, cut to the key's length
// and raised to upper case, sorts before the key, takes the equal ones and
// stops at the first that sorts after it (or at the limit). On a sorted file
// the first candidate is found by binary search instead of a read from the top.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// -1, 0 or 1: how the field (cut to the key's length, a-z raised) compares
// with the key (already raised), byte by byte.
int ComparePrefix(std::string_view campo, std::string_view chiave);

// The matching lines, reading from the top; `massimo` 0 means no limit.
std::vector<std::string> FindSequentially(const std::string& file, int campo, std::string_view testo,
                                          std::size_t massimo);

// The same lines, found by binary search: the file must be sorted by that
// field raised to upper case (SortedFile).
std::vector<std::string> FindInSortedFile(const std::string& file, int campo, std::string_view testo,
                                             std::size_t massimo);

// Whether every record's field, raised, sorts at or after the one before it.
bool SortedFile(const std::string& file, int campo);

// The order the search needs, a record at a time: whether a record's field
// (raised) sorts at or after the previous record's.
class FieldOrder {
public:
    explicit FieldOrder(int campo) : campo_(campo) {}
    // Takes the record's line; false when it sorts before the previous one.
    bool InOrder(std::string_view riga);

private:
    int campo_;
    std::string precedente_;  // the previous record's field, raised
    bool primo_ = true;
};

// Whether a search file is sorted, found out once for each version of the
// file (its size and date), so that searches take the binary search only
// where it finds what the read from the top would.
class SearchFileOrder {
public:
    bool Sorted(const std::string& file, int campo);

private:
    struct Version {
        std::string file;
        int campo;
        std::uintmax_t dimensione;
        std::int64_t data;
        bool ordinato;
    };
    std::vector<Version> noti_;
};
