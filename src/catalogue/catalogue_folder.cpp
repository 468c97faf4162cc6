/*
 * Resolves a given folder into the catalogue's file folder and the pictures' base folder by trying
 * the known subfolders in turn. It also lists a folder's plain files. Filesystem failures are
 * taken through error_code, so a bad path gives nullopt rather than throwing.
 */
#include "catalogue/catalogue_folder.h"

#include <filesystem>

namespace fs = std::filesystem;

std::optional<CatalogueFolder> FindCatalogueFolder(const std::string& cartella)
{
    std::error_code ec;
    if (!fs::is_directory(cartella, ec))
        return std::nullopt;
    for (const char* sotto : {"vetrina", "web/vetrina-app"}) {
        const fs::path f = fs::path(cartella) / sotto;
        if (fs::is_directory(f, ec))
            return CatalogueFolder{f.string(), cartella};
    }
    // For example, "/data/vetrina/" keeps an empty filename after normalising, so it is trimmed to
    // "/data/vetrina" and the pictures start from "/data".
    fs::path assoluta = fs::absolute(cartella, ec).lexically_normal();
    if (assoluta.filename().empty())
        assoluta = assoluta.parent_path();  // "DIR/" names DIR
    return CatalogueFolder{cartella, assoluta.parent_path().string()};
}

std::optional<std::vector<std::string>> FolderFileNames(const std::string& cartella)
{
    std::error_code ec;
    fs::directory_iterator voci(cartella, ec);
    if (ec)
        return std::nullopt;
    std::vector<std::string> nomi;
    for (const fs::directory_entry& voce : voci) {
        if (voce.is_regular_file(ec))
            nomi.push_back(voce.path().filename().string());
    }
    return nomi;
}
