#pragma once
// Where a copy of the catalogue lies on disk, and the names in its folders.
#include <optional>
#include <string>
#include <vector>

// The folder of the catalogue's files, and the folder the pictures' relative
// paths ("pict/arkb/...") start from.
struct CatalogueFolder {
    std::string file;
    std::string immagini;
};

// `cartella` may be a data folder (its files under "vetrina/"), a host
// account's home (under "web/vetrina-app/") or the catalogue's folder itself
// (the pictures then from the folder above it). None when it is no folder.
std::optional<CatalogueFolder> FindCatalogueFolder(const std::string& cartella);

// The names of the plain files in a folder; none when it cannot be read.
std::optional<std::vector<std::string>> FolderFileNames(const std::string& cartella);
