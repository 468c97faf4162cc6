/*
 * Tests the file helpers. It covers choosing the data folder and hosts path from the documents
 * folder and from XDG, the flag file, and delete and rename that touch regular files only and
 * never throw. It also covers writing and copying through a ".tmp" sibling, where a failure throws
 * runtime_error and leaves the old target, and the room check of WritableFolder.
 */
#include "core/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/scratch_dir.h"

namespace fs = std::filesystem;

TEST(ImpostaPercorsoHosts, DriveCKeepsDataInTheCurrentDirectory)
{
    struct FileCase {
        const char* documenti;
        const char* cartella;
        const char* hosts;
        int modo;
        const char* locale;  // PathLocale of "vetrina/clienti.txt"
    };
    // A documents path on drive C:, or an empty one, gives mode 1 with data kept under "." and
    // relative paths left as they are. Any other path gives mode 2, joined with "/" even after
    // backslashes, as in "D:\\Docs/hosts.dat".
    const FileCase casi[] = {
        {"C:\\Users\\ada\\Documents", ".", "hosts.dat", 1, "vetrina/clienti.txt"},
        {"/home/ada/Documents", "/home/ada/Documents", "/home/ada/Documents/hosts.dat", 2,
         "/home/ada/Documents/vetrina/clienti.txt"},
        {"D:\\Docs", "D:\\Docs", "D:\\Docs/hosts.dat", 2, "D:\\Docs/vetrina/clienti.txt"},
        {"", ".", "hosts.dat", 1, "vetrina/clienti.txt"},
    };
    for (const FileCase& c : casi) {
        Paths p;
        ImpostaPercorsoHosts(p, c.documenti);
        EXPECT_EQ(p.CartellaDati, c.cartella) << c.documenti;
        EXPECT_EQ(p.PercorsoHosts, c.hosts) << c.documenti;
        EXPECT_EQ(p.ModoPercorsi, c.modo) << c.documenti;
        EXPECT_EQ(PathLocale(p, "vetrina/clienti.txt"), c.locale) << c.documenti;
    }
}

// The data folder is the XDG one, unless only the documents folder holds
// what an earlier version kept there.
TEST(FileHelpers, UserDataFolderKeepsAnEarlierDevicesData)
{
    struct Case {
        const char* name;
        std::vector<std::string> inDocuments, inData;
        bool documents;  // the documents folder is chosen
    };
    // The documents folder wins only when it holds hosts.dat or vetrina/ and the data folder holds
    // nothing. Once the data folder has content, it is chosen.
    const Case cases[] = {
        {"a new device", {}, {}, false},
        {"profiles in the documents", {"hosts.dat"}, {}, true},
        {"a catalogue in the documents", {"vetrina/"}, {}, true},
        {"both hold data", {"hosts.dat"}, {"hosts.dat"}, false},
        {"the data folder began", {}, {"vetrina/"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir d;
        const std::string documenti = d.File("Documents"), dati = d.File("share/Razide3000Doredar");
        const auto put = [](const std::string& cartella, const std::vector<std::string>& nomi) {
            fs::create_directories(cartella);
            for (const std::string& n : nomi) {
                // A name ending in '/' is made as a folder; any other name becomes a one-byte
                // file.
                if (n.back() == '/')
                    fs::create_directories(cartella + "/" + n);
                else
                    WriteBytes(cartella + "/" + n, "x");
            }
        };
        put(documenti, c.inDocuments);
        // The data folder is created only when it gets content, so in the first three cases it
        // does not exist at all.
        if (!c.inData.empty())
            put(dati, c.inData);
        EXPECT_EQ(UserDataFolder(dati, documenti), c.documents ? documenti : dati);
    }
}

TEST(FileHelpers, FlagFileHoldsOneCrLfLineAndReplacesOldContent)
{
    ScratchDir dir;
    const std::string flag = dir.File("insede.flg");
    WriteBytes(flag, "old content that is longer than the flag line");
    // The old, longer content is replaced entirely by the single CR LF line.
    CreaFileFlag(flag);
    EXPECT_EQ(ReadBytes(flag), "File di flag\r\n");

    CreaFileFlag(dir.File("missing/insede.flg"));  // no folder: ignored, no exception
}

TEST(FileHelpers, DeleteAndRenameActOnFilesOnlyAndNeverThrow)
{
    ScratchDir dir;
    const std::string file = dir.File("a.txt");
    WriteBytes(file, "abc");
    fs::create_directory(dir.File("sub"));

    // Renaming moves the content and leaves no file under the old name.
    RinominaFileSeEsiste(file, dir.File("b.txt"));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadBytes(dir.File("b.txt")), "abc");

    // A missing source and a folder source are both ignored, and the folder stays where it was.
    RinominaFileSeEsiste(dir.File("none.txt"), dir.File("c.txt"));
    RinominaFileSeEsiste(dir.File("sub"), dir.File("sub2"));
    EXPECT_FALSE(fs::exists(dir.File("c.txt")));
    EXPECT_TRUE(fs::is_directory(dir.File("sub")));

    // Delete ignores a missing name and leaves a folder in place.
    CancellaFileSeEsiste(dir.File("b.txt"));
    CancellaFileSeEsiste(dir.File("none.txt"));
    CancellaFileSeEsiste(dir.File("sub"));
    EXPECT_FALSE(fs::exists(dir.File("b.txt")));
    EXPECT_TRUE(fs::is_directory(dir.File("sub")));
}

TEST(WriteFileAtomically, ReplacesTheWholeFileAndLeavesNoTemporary)
{
    ScratchDir dir;
    const std::string file = dir.File("hosts.dat");
    WriteBytes(file, std::string(1000, 'x'));
    // The length 10 is given so the NUL is kept. The file must come back byte for byte, with its
    // CR LF.
    const std::string dati("new\0data\r\n", 10);
    WriteFileAtomically(file, dati);
    EXPECT_EQ(ReadBytes(file), dati);
    // Exactly one entry is left in the folder, so no .tmp file survives the write.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator{}), 1);
}

// The copy that backs up the cart and the order archive: whole, or none.
TEST(AtomicFileCopy, CopiesWholeOrLeavesTheTargetAsItWas)
{
    ScratchDir dir;
    // A 300 KiB payload with a NUL at index 7 checks that the copy is whole and binary, not cut at
    // the NUL.
    std::string dati(300 * 1024, 'a');
    dati[7] = '\0';
    WriteBytes(dir.File("ordini.txt"), dati);
    WriteBytes(dir.File("ordbak.txt"), "old backup");
    AtomicFileCopy(dir.File("ordini.txt"), dir.File("ordbak.txt"));
    EXPECT_EQ(ReadBytes(dir.File("ordbak.txt")), dati);

    // A missing source and a folder as source both throw.
    EXPECT_THROW(AtomicFileCopy(dir.File("none.txt"), dir.File("ordbak.txt")), std::runtime_error);
    EXPECT_THROW(AtomicFileCopy(dir.Path().string(), dir.File("ordbak.txt")), std::runtime_error);
    // A folder named like the temporary blocks the copy. It throws, and the target keeps the
    // previous full copy.
    fs::create_directory(dir.File("ordbak.txt") + ".tmp");
    EXPECT_THROW(AtomicFileCopy(dir.File("ordini.txt"), dir.File("ordbak.txt")), std::runtime_error);
    EXPECT_EQ(ReadBytes(dir.File("ordbak.txt")), dati);
}

TEST(WritableFolder, RoomAndFolder)
{
    ScratchDir dir;
    // The second argument is the room needed in bytes: zero always fits and the largest uintmax_t
    // never does.
    EXPECT_TRUE(WritableFolder(dir.Path().string(), 0));
    EXPECT_FALSE(WritableFolder(dir.Path().string(), std::numeric_limits<std::uintmax_t>::max()));
    // A path not yet created still passes when no room is needed, and fails when the room cannot
    // be met.
    EXPECT_TRUE(WritableFolder(dir.File("not/made/yet"), 0));
    EXPECT_FALSE(WritableFolder(dir.File("not/made/yet"), std::numeric_limits<std::uintmax_t>::max()));
    EXPECT_TRUE(WritableFolder("not-made-here-either", 0));  // relative: the working folder's
}

TEST(WriteFileAtomically, FailureThrowsAndKeepsTheOldFile)
{
    ScratchDir dir;
    const std::string file = dir.File("hosts.dat");
    WriteBytes(file, "old");
    fs::create_directory(file + ".tmp");  // the temporary cannot be created, even by root
    EXPECT_THROW(WriteFileAtomically(file, "new"), std::runtime_error);
    EXPECT_EQ(ReadBytes(file), "old");

    // A missing parent folder throws.
    EXPECT_THROW(WriteFileAtomically(dir.File("missing/hosts.dat"), "new"), std::runtime_error);

    // A folder in the way of the rename: the temporary does not stay behind.
    const std::string cartella = dir.File("busy");
    fs::create_directory(cartella);
    WriteBytes(cartella + "/inside", "keep");
    // The target is a folder with content, so the rename fails and throws. The temporary is
    // removed and the folder's file is untouched.
    EXPECT_THROW(WriteFileAtomically(cartella, "new"), std::runtime_error);
    EXPECT_FALSE(fs::exists(cartella + ".tmp"));
    EXPECT_EQ(ReadBytes(cartella + "/inside"), "keep");
}
