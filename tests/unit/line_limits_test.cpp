// The line readers' limits: no line over the limit is ever held or passed
// on, and the files read whole are read no further than their cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "catalogue/catalogue_files.h"
#include "catalogue/customer_choice.h"
#include "catalogue/records.h"
#include "core/list_limits.h"
#include "orders/orders.h"
#include "support/scratch_dir.h"

namespace {

struct ReadResult {
    std::vector<std::string> righe;
    std::size_t saltate = 0;   // as the reader counts them
    std::size_t segnalate = 0; // as the log is told
};

ReadResult WithReader(const std::string& f, ReadLimits limiti)
{
    ReadResult l;
    SkippedLinesReport avviso([&](const std::string& percorso, std::size_t n) {
        EXPECT_EQ(percorso, f);
        l.segnalate += n;
    });
    {
        LineReader lettore(f, limiti);
        for (std::string r; lettore.NextLine(r);)
            l.righe.push_back(r);
        l.saltate = lettore.Skipped();
    }
    return l;
}

ReadResult InBlocks(const std::string& f, std::size_t rigaMassima)
{
    ReadResult l;
    SkippedLinesReport avviso([&](const std::string&, std::size_t n) { l.segnalate += n; });
    std::string tutto;
    LineBlocks(
            f,
            [&](std::string_view b) {
                EXPECT_FALSE(b.empty());
                tutto += b;
            },
            rigaMassima);
    for (std::size_t p = 0; p < tutto.size();) {
        const std::size_t fine = std::min(tutto.find('\n', p), tutto.size());
        std::string r = tutto.substr(p, fine - p);
        if (!r.empty() && r.back() == '\r')
            r.pop_back();
        l.righe.push_back(r);
        p = fine + 1;
    }
    l.saltate = l.segnalate;
    return l;
}

struct FileCase {
    const char* nome;
    std::string byte;
    std::uintmax_t limiteByte;  // the block scanner, which has none, reads only files within it
    std::vector<std::string> righe;
    std::size_t saltate;
};

// Lines of up to 8 bytes.
std::vector<FileCase> Cases()
{
    const std::string enorme(9u << 20, ';');  // longer than a mapped window
    constexpr std::uintmax_t tutto = UINTMAX_MAX;
    return {
            {"as long as allowed", "12345678\n12345678\r\n", tutto, {"12345678", "12345678"}, 0},
            {"one byte over", "123456789\nok\n", tutto, {"ok"}, 1},
            {"over the limit with CR LF", "123456789\r\nok\r\n", tutto, {"ok"}, 1},
            {"several in a row",
             "a\n" + std::string(20, 'x') + "\n" + std::string(30, 'y') + "\nb\n",
             tutto,
             {"a", "b"},
             2},
            {"a last line without its end", "a\n" + std::string(20, 'x'), tutto, {"a"}, 1},
            {"across the read blocks", std::string(200000, 'x') + "\nfine\n", tutto, {"fine"}, 1},
            {"one line of 9 MB", "a\n" + enorme + "\nb\n" + enorme, tutto, {"a", "b"}, 2},
            {"the byte limit at a line's end", "uno\ndue\ntre\n", 8, {"uno", "due"}, 0},
            {"a line cut by the byte limit", "uno\ndue\ntre\n", 10, {"uno", "due"}, 1},
            {"a file as long as the byte limit", "uno\ndue", 7, {"uno", "due"}, 0},
            {"a file within the byte limit", "uno\n", 100, {"uno"}, 0},
            {"a file of zeroes", std::string(3u << 20, '\0'), 1u << 20, {}, 1},
    };
}

}  // namespace

TEST(ReadLimits, LinesOverTheLimitSkippedAndTold)
{
    ScratchDir d;
    const std::string f = d.File("righe.txt");
    for (const FileCase& c : Cases()) {
        SCOPED_TRACE(c.nome);
        WriteBytes(f, c.byte);
        const ReadResult l = WithReader(f, {8, c.limiteByte});
        EXPECT_EQ(l.righe, c.righe);
        EXPECT_EQ(l.saltate, c.saltate);
        EXPECT_EQ(l.segnalate, c.saltate);
        if (c.byte.size() <= c.limiteByte) {
            const ReadResult b = InBlocks(f, 8);
            EXPECT_EQ(b.righe, c.righe);
            EXPECT_EQ(b.saltate, c.saltate);
        }
    }
}

// Each file read whole is read up to its cap only, and gives no more rows
// than a list shows (the grid's and the route's short lines reach that
// first): what lies past the cap never reaches the showcase.
TEST(ReadLimits, SmallFilesReadUpToTheirCap)
{
    ScratchDir d;
    const std::string f = d.File("file.txt");
    struct Reader {
        const char* nome;
        std::string record;  // one valid record with its line end
        std::function<std::size_t()> letti;
    };
    const std::string desc30(30, 'D');
    const Reader lettori[] = {
        {"brands", "AB  " + desc30 + "\r\n", [&] { return ReadCategories(f).size(); }},
        {"cross table", "AB  10  " + desc30 + "\r\n", [&] { return ReadCross(f, "AB").size(); }},
        {"grid cells", "A11ABCDS\r\n", [&] { return ReadShowcaseCells(f).size(); }},
        {"payments", "01 RIMESSA DIRETTA|\r\n", [&] { return Payments(f).size(); }},
        {"route", "1;A;B;C;D;MAR;\r\n", [&] { return CustomersOfTheRound(f, "MAR").size(); }},
    };
    for (const Reader& l : lettori) {
        SCOPED_TRACE(l.nome);
        // Past the cap: as many records again, unseen.
        const std::size_t nelCap = kFilePiccoloMassimo / l.record.size();
        std::string byte;
        for (std::size_t i = 0; i < 2 * nelCap; ++i)
            byte += l.record;
        WriteBytes(f, byte);
        EXPECT_EQ(l.letti(), std::min(nelCap, kRigheMassimeElenco));
    }
}
