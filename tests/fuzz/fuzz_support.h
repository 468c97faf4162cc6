#pragma once
// What the fuzzing harnesses share: a check that stops the run with its
// reason (libFuzzer keeps the input that made it), and scratch files for the
// readers that take a path.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#define FUZZ_CHECK(condizione)                                                             \
    do {                                                                                   \
        if (!(condizione)) {                                                               \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condizione); \
            std::abort();                                                                  \
        }                                                                                  \
    } while (false)

namespace fuzz {

// A folder of this process's own, made empty on the first use and removed
// when the process ends.
inline const std::filesystem::path& Folder()
{
    struct Scratch {
        Scratch() : c(std::filesystem::temp_directory_path() / ("raz-fuzz-" + std::to_string(::getpid())))
        {
            std::filesystem::remove_all(c);
            std::filesystem::create_directories(c);
        }
        ~Scratch()
        {
            std::error_code ignorato;
            std::filesystem::remove_all(c, ignorato);
        }
        std::filesystem::path c;
    };
    static const Scratch cartella;
    return cartella.c;
}

// The path of `nome` in that folder, holding exactly `byte`.
inline std::string File(const std::string& nome, std::string_view byte)
{
    const std::string percorso = (Folder() / nome).string();
    std::ofstream(percorso, std::ios::binary | std::ios::trunc)
            .write(byte.data(), static_cast<std::streamsize>(byte.size()));
    return percorso;
}

// The path of `nome` in that folder, which holds no such file.
inline std::string Missing(const std::string& nome)
{
    const std::string percorso = (Folder() / nome).string();
    std::filesystem::remove(percorso);
    return percorso;
}

inline std::string Read(const std::string& percorso)
{
    std::ifstream f(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz
