#pragma once
// The names in a picture folder, to tell whether the picture the program
// asks for is there, or is there only under another case of letters (a
// name the program never asks for).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class PictureNames {
public:
    explicit PictureNames(std::vector<std::string> nomi);

    enum class Presence { Present, OtherCase, Missing };
    // How `nome` is there; with OtherCase, `comeScritto` gets the name the folder has.
    Presence Find(std::string_view nome, std::string* comeScritto = nullptr) const;
    bool Empty() const { return nomi_.empty(); }

private:
    std::vector<std::string> nomi_;            // sorted
    std::vector<std::uint32_t> perMinuscole_;  // indices into nomi_, sorted by the name in lower case
};
