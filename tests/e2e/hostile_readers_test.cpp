// The real program on a data folder whose catalogue files are huge or
// strange, as a broken or hostile host could publish them: the readers
// stream, skip over-long lines and read the small files up to their cap,
// so start-up and the lists stay small and quick. Every run prints its peak
// memory and wall time ("[readers] CASE peak RSS N KiB, T ms").
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <utility>

#include "measured_run.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;

namespace {

// Nothing we measure comes near it; a reader that holds a file whole does.
constexpr long kPiccoMassimoKiB = 200 * 1024;
// The lines passed over are told in the log.
const QString kLogDetto = QStringLiteral("waittext Memo1 Skipped\nquit\n");
const QString kFine = QStringLiteral("quit\n");
// Nothing listens there: the agent works on his local catalogue alone.
constexpr std::u16string_view kSenzaHost = u"127.0.0.1:2273";

// `volte` copies of `testo`, written a few at a time: the test's own memory
// stays small (a child started by vfork and exec inherits its peak).
void RepeatedFile(const fs::path& f, const std::string& testo, std::size_t volte)
{
    std::ofstream out(f, std::ios::binary);
    std::string pezzo;
    for (std::size_t i = 0; i < volte; ++i) {
        pezzo += testo;
        if (pezzo.size() > (1u << 20) || i + 1 == volte)
            out << std::exchange(pezzo, {});
    }
}

// A file of zeroes that takes no disk space.
void SparseFile(const fs::path& f, off_t dimensione)
{
    const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, dimensione), 0);
    ::close(fd);
}

struct FileCase {
    const char* nome;
    const char* file;  // under showcase/
    std::function<void(const fs::path&)> scrivi;
    const char* script;  // what the user does before quitting
    bool loggato;        // lines were passed over: the log tells
};

}  // namespace

TEST(HostileReaders, HugeCatalogueFilesStaySmall)
{
    const FileCase casi[] = {
        {"start-up: cat-x-img.txt of 3 M cells", "cat-x-img.txt",
         [](const fs::path& f) { RepeatedFile(f, "A11AB  S\r\n", 3'000'000); }, "sleep 100\n", false},
        {"start-up: cat-x-img.txt of 400 MB of zeroes", "cat-x-img.txt",
         [](const fs::path& f) { SparseFile(f, 400 << 20); }, "sleep 100\n", true},
        {"brand list: cat1.txt of 1 M brands", "cat1.txt",
         [](const fs::path& f) { RepeatedFile(f, "AB  PENNE E MATITE                  \r\n", 1'000'000); },
         "click LabelCercaCat1\nwait ListView1 visible\n", true},
        {"brand list: one line of 300 MB", "cat1.txt",
         [](const fs::path& f) {
             RepeatedFile(f, std::string(30000, ';'), 10000);
             std::ofstream(f, std::ios::app) << "\r\nAB  PENNE\r\n";
         },
         "click LabelCercaCat1\nwait ListView1 visible\n", true},
    };
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.nome);
        ScratchDir d;
        const QString cartella = FolderWithProfile(d, TestProfile(u"Agente", kSenzaHost, u"ZUDEZE", true));
        fs::create_directories(d.Path() / "dati/vetrina");
        c.scrivi(d.Path() / "dati/vetrina" / c.file);
        const auto inizio = std::chrono::steady_clock::now();
        const MeasuredRun m =
                RunMeasured(cartella, QString::fromUtf8(c.script) + (c.loggato ? kLogDetto : kFine), 120000);
        const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inizio);
        std::cout << "[readers] " << c.nome << " peak RSS " << m.piccoKiB << " KiB, " << ms.count() << " ms\n";
        EXPECT_EQ(m.esecuzione.codice, 0) << m.esecuzione.errori.toStdString();
        EXPECT_LT(m.piccoKiB, kPiccoMassimoKiB);
    }
}
