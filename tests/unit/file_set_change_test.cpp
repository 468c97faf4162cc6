#include "core/file_set_change.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/scratch_dir.h"

namespace {

std::string Read(const std::string& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

// The steps land all together, in order, and leave nothing behind.
TEST(MultiFileChange, AllSteps)
{
    ScratchDir d;
    WriteBytes(d.File("a.txt"), "vecchio a");
    WriteBytes(d.File("b.txt"), "vecchio b");
    FileSetChange c(d.File("giornale"));
    c.Write(d.File("a.txt"), "nuovo a");
    c.Remove(d.File("b.txt"));
    c.Write(d.File("c.txt"), "nuovo c");
    c.Commit();
    EXPECT_EQ(Read(d.File("a.txt")), "nuovo a");
    EXPECT_FALSE(std::filesystem::exists(d.File("b.txt")));
    EXPECT_EQ(Read(d.File("c.txt")), "nuovo c");
    std::size_t file = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(d.Path()))
        ++file;
    EXPECT_EQ(file, 2u);
    EXPECT_THROW(c.Write(d.Path().string() + "/altra/x.txt", ""), std::logic_error);
}

// Stopped before its journal landed, a change never was; after, the next
// recovery finishes it, however far its steps had gone.
TEST(MultiFileChange, ResumeAfterAStop)
{
    ScratchDir d;
    const std::string giornale = d.File("giornale");
    WriteBytes(d.File("a.txt"), "vecchio a");
    WriteBytes(d.File("b.txt"), "vecchio b");

    // Staged, no journal: forgotten.
    WriteBytes(d.File("a.txt.staged"), "nuovo a");
    FileSetChange::Recover(giornale);
    EXPECT_EQ(Read(d.File("a.txt")), "vecchio a");
    EXPECT_FALSE(std::filesystem::exists(d.File("a.txt.staged")));

    // Journal landed, one step carried out (a.txt renamed), two to go.
    WriteBytes(d.File("a.txt"), "nuovo a");
    WriteBytes(d.File("c.txt.staged"), "nuovo c");
    WriteBytes(giornale, "+a.txt\n-b.txt\n+c.txt\n");
    FileSetChange::Recover(giornale);
    EXPECT_EQ(Read(d.File("a.txt")), "nuovo a");
    EXPECT_FALSE(std::filesystem::exists(d.File("b.txt")));
    EXPECT_EQ(Read(d.File("c.txt")), "nuovo c");
    EXPECT_FALSE(std::filesystem::exists(giornale));

    // A new change finishes the one before it first.
    WriteBytes(d.File("b.txt.staged"), "b ripreso");
    WriteBytes(giornale, "+b.txt\n");
    FileSetChange c(giornale);
    c.Write(d.File("a.txt"), "dopo");
    c.Commit();
    EXPECT_EQ(Read(d.File("b.txt")), "b ripreso");
    EXPECT_EQ(Read(d.File("a.txt")), "dopo");
}
