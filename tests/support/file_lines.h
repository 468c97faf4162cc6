#pragma once
// Reading files in the tests' own way, independent of the program's readers:
// a file's lines without their ends, a record's ";"-closed fields, a file
// whole, every file of a folder whole.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

inline std::vector<std::string> CorpusLines(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    std::vector<std::string> righe;
    for (std::string r; std::getline(f, r);) {
        if (!r.empty() && r.back() == '\r')
            r.pop_back();
        righe.push_back(r);
    }
    return righe;
}

// Each ";" closes a field; text after the last one is no field.
inline std::vector<std::string> Fields(const std::string& riga)
{
    std::vector<std::string> c;
    std::size_t inizio = 0;
    for (std::size_t p; (p = riga.find(';', inizio)) != std::string::npos; inizio = p + 1)
        c.push_back(riga.substr(inizio, p - inizio));
    return c;
}

inline std::string ReadFile(const std::filesystem::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Every file under the folder, by its path below it.
inline std::map<std::string, std::string> FileUnder(const std::filesystem::path& cartella)
{
    std::map<std::string, std::string> file;
    for (const auto& e : std::filesystem::recursive_directory_iterator(cartella))
        if (e.is_regular_file())
            file[std::filesystem::relative(e.path(), cartella).string()] = ReadFile(e.path());
    return file;
}
