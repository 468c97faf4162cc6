/*
 * Checks that the binary search over a sorted article file gives what a read from the top gives.
 * Catalogue writes two files with the same random records, one sorted by code and one by
 * description, with keys compared in upper case. The tests also pin the prefix rule both searches
 * share and how the sequential read treats an unsorted or missing file.
 */
#include "catalogue/article_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace {

// A sorted "art-x-cod.txt" of `n` records: codes with letters in both cases,
// digits and high bytes; the descriptions sorted separately for "art-x-des.txt".
struct Catalogue {
    ScratchDir d;
    std::string perCodice = d.File("art-x-cod.txt");
    std::string perDescrizione = d.File("art-x-des.txt");
    // The codes in the order of the last sort, which is by description; the test only draws random
    // codes from them.
    std::vector<std::string> codici;

    explicit Catalogue(int n, const char* fineRiga = "\r\n")
    {
        // A fixed seed, so every run gets the same catalogue.
        std::mt19937 caso(7);
        // Letters in both cases, digits, a dash, a blank and one byte above 0x7f, which sort
        // lower, upper and unsigned-wise differently.
        const std::string alfabeto = "ABCDabcd0123-\xe8 ";
        std::vector<std::pair<std::string, std::string>> articoli;
        for (int i = 0; i < n; ++i) {
            std::string codice, descrizione;
            // Codes are 1 to 8 characters long, since caso() % 8 is 0 to 7, and two records may
            // share a code.
            const int lunghezza = 1 + static_cast<int>(caso() % 8);
            for (int k = 0; k < lunghezza; ++k)
                codice += alfabeto[caso() % alfabeto.size()];
            for (int k = 0; k < 12; ++k)
                descrizione += alfabeto[caso() % alfabeto.size()];
            articoli.emplace_back(codice, descrizione);
        }
        // Raises only ASCII a to z; the byte above 0x7f is left as it is.
        const auto alzata = [](std::string s) {
            for (char& c : s)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 32);
            return s;
        };
        const auto scrivi = [&](const std::string& file, bool perCod) {
            // std::string's < compares bytes as unsigned char, as ComparePrefix does. stable_sort
            // keeps records with equal keys in the order they were drawn.
            std::stable_sort(articoli.begin(), articoli.end(), [&](const auto& a, const auto& b) {
                return alzata(perCod ? a.first : a.second) < alzata(perCod ? b.first : b.second);
            });
            std::string byte;
            for (const auto& [c, dsc] : articoli)
                byte += perCod ? c + ";" + dsc + ";;B;C;1,00;" + fineRiga : dsc + ";" + c + ";;B;C;1,00;" + fineRiga;
            WriteBytes(file, byte);
        };
        scrivi(perCodice, true);
        // The second call sorts the shared vector again, this time by description.
        scrivi(perDescrizione, false);
        for (const auto& a : articoli)
            codici.push_back(a.first);
    }
};

}  // namespace

TEST(ArticleSearch, PrefixRule)
{
    // The match is a case-blind prefix test: -1 when the record is shorter than the key, and an
    // empty key matches everything.
    EXPECT_EQ(ComparePrefix("abc1", "AB"), 0);
    EXPECT_EQ(ComparePrefix("A", "AB"), -1);   // shorter than the key
    EXPECT_EQ(ComparePrefix("AC", "AB"), 1);
    EXPECT_EQ(ComparePrefix("\xe8", "Z"), 1);  // bytes compare unsigned
    EXPECT_EQ(ComparePrefix("anything", ""), 0);
}

// The binary search finds exactly what the read from the top finds.
TEST(ArticleSearch, BinarySearchEqualsTheSequentialRead)
{
    // Both line ends are tried, since a search must find each line's end either way.
    for (const char* fineRiga : {"\r\n", "\n"}) {
        Catalogue c(20000, fineRiga);
        ASSERT_TRUE(SortedFile(c.perCodice, 1));
        ASSERT_TRUE(SortedFile(c.perDescrizione, 1));
        std::mt19937 caso(11);
        std::vector<std::string> chiavi{"", "a", "ab", "AB", "zz", "\xe8", "0", "-", " ", "abcdabcdabcd"};
        for (int i = 0; i < 300; ++i) {
            const std::string& codice = c.codici[caso() % c.codici.size()];
            // Each drawn key is a prefix of an existing code, from 1 character up to the whole
            // code.
            chiavi.push_back(codice.substr(0, 1 + caso() % codice.size()));
        }
        for (const std::string& chiave : chiavi) {
            // Each key is tried with a limit of 21 and with 0.
            for (const std::size_t massimo : {std::size_t(21), std::size_t(0)}) {
                SCOPED_TRACE(chiave + " max " + std::to_string(massimo));
                EXPECT_EQ(FindInSortedFile(c.perCodice, 1, chiave, massimo),
                          FindSequentially(c.perCodice, 1, chiave, massimo));
                EXPECT_EQ(FindInSortedFile(c.perDescrizione, 1, chiave, massimo),
                          FindSequentially(c.perDescrizione, 1, chiave, massimo));
            }
        }
    }
}

TEST(ArticleSearch, SequentialReadStopsAtTheFirstLaterRecord)
{
    ScratchDir d;
    const std::string f = d.File("art-x-cod.txt");
    // "AB9" follows "AC", so the sequential read has already stopped there and never returns it.
    // The same line makes SortedFile refuse the file.
    WriteBytes(f, "AA1;x;\r\nab2;y;\r\nAB3;z;\r\nAC;w;\r\nAB9;fuori ordine;\r\n");
    EXPECT_EQ(FindSequentially(f, 1, "ab", 21), (std::vector<std::string>{"ab2;y;", "AB3;z;"}));
    EXPECT_EQ(FindSequentially(f, 1, "ab", 1), (std::vector<std::string>{"ab2;y;"}));
    EXPECT_FALSE(SortedFile(f, 1));
    // A file that does not exist gives no records from either search.
    EXPECT_TRUE(FindSequentially(d.File("manca.txt"), 1, "ab", 21).empty());
    EXPECT_TRUE(FindInSortedFile(d.File("manca.txt"), 1, "ab", 21).empty());
}
