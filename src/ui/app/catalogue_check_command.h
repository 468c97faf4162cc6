#pragma once
// The command line's checks of a catalogue: of a copy on disk
// (--check-catalogue DIR) and of what the active profile's host publishes
// (--check-host). They print to the streams given and open no window.
#include <optional>
#include <ostream>
#include <string>

#include "core/file_helpers.h"
#include "core/hosts_file.h"

// Exit statuses: nothing an agent would see differently; problems found;
// the check could not be made (no such folder, no connection).
inline constexpr int kCheckClean = 0;
inline constexpr int kCheckProblems = 1;
inline constexpr int kCheckNotMade = 2;

int CheckCatalogueFolder(const std::string& cartella, std::ostream& out, std::ostream& err);
int CheckHostCatalogue(const Paths& percorsi,
                       const std::optional<RecordHost>& profilo,
                       std::ostream& out,
                       std::ostream& err);
