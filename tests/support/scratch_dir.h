/*
 * Gives each test a fresh folder under the system temporary directory and removes it, with its
 * contents, when the object goes; WriteBytes and ReadBytes move whole files as raw bytes.
 */
#pragma once
// A fresh empty folder under the system temporary directory, removed with
// everything in it when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

class ScratchDir {
public:
    ScratchDir()
    {
        std::string modello = (std::filesystem::temp_directory_path() / "razide-unit-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the buffer in place and creates the folder, or throws on
        // failure.
        if (mkdtemp(modello.data()) == nullptr)
            throw std::runtime_error("cannot create a scratch folder");
        path_ = modello;
    }
    ~ScratchDir()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // Copies are forbidden so a single object owns and removes the folder.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& nome) const { return (path_ / nome).string(); }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& percorso, const std::string& byte)
{
    // The temporary stream truncates any existing file and closes at the end of the statement.
    std::ofstream(percorso, std::ios::binary) << byte;
}

inline std::string ReadBytes(const std::string& percorso)
{
    std::ifstream f(percorso, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
