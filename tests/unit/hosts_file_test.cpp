/*
 * Tests the fixed-size host profile record and the file functions built on it. A RecordHost holds
 * eleven padded UTF-16 fields, which RecordInByte and ByteInRecord turn into kByteRecordHost
 * little-endian bytes and back. A profiles file is simply such records placed end to end.
 * LeggiHostAttivo and LeggiTuttiHost read that file, SalvaHost writes a filtered list through a
 * temporary file, and the option readers take sub-fields from fixed positions of field 11. The
 * helpers below start from a blank record and build the byte images the tests write to disk.
 */
#include "core/hosts_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <vector>

#include "core/file_helpers.h"
#include "support/scratch_dir.h"

namespace fs = std::filesystem;

namespace {

// Every other helper starts from this record, so any field a test does not set stays blank.
RecordHost Empty()
{
    RecordHost r;
    InizializzaRecordHost(r);
    return r;
}

// Setting a single field lets the tests see which fields count as content, for example a password
// alone in field 4 or options alone in field 11.
RecordHost FieldOnly(int campo, std::u16string_view testo)
{
    RecordHost r = Empty();
    TestoInCampo(r, campo, testo);
    return r;
}

// A name in field 1 and an address in field 2 make a usable profile. "S" in field 10 is what the
// active-profile tests treat as the active mark.
RecordHost Profile(std::u16string_view nome, bool active = false)
{
    RecordHost r = FieldOnly(1, nome);
    TestoInCampo(r, 2, u"10.0.0.1");
    if (active)
        TestoInCampo(r, 10, u"S");
    return r;
}

// Records are concatenated with nothing between them, which is the whole file image that
// LeggiTuttiHost is expected to split back, record by record.
std::string Byte(const std::vector<RecordHost>& records)
{
    std::string byte;
    for (const RecordHost& r : records)
        byte += RecordInByte(r);
    return byte;
}

// Field 11 with `testo` written from the 1-based `posizione` on.
RecordHost WithOptions(int posizione, std::u16string_view testo)
{
    // CampoInTesto returns field 11 padded to its full 50 units, so the replacement starting at
    // index posizione-1 stays within the field. For example, posizione 43 with one character
    // overwrites index 42.
    RecordHost r = Profile(u"P");
    std::u16string opzioni = CampoInTesto(r, 11);
    opzioni.replace(static_cast<std::size_t>(posizione - 1), testo.size(), testo);
    TestoInCampo(r, 11, opzioni);
    return r;
}

// This strips the padding. A field that is all blanks makes find_last_not_of return npos, and
// npos+1 wraps to 0, so the whole text is erased and the result is "".
std::u16string Trimmed(std::u16string testo)
{
    testo.erase(testo.find_last_not_of(u' ') + 1);
    return testo;
}

}  // namespace

// Each field is filled with overlong text and then checked for exact width, placement, untouched
// neighbours and a lossless round trip.
TEST(RecordHostCodec, FieldsSitAtTheirByteOffsetsInLittleEndian)
{
    struct FileCase {
        int campo;
        std::size_t offset;
        int larghezza;
    };
    // Each offset is the previous offset plus twice the previous width. Field 2 starts at 30*2 =
    // 60 and field 3 at 60 + 16*2 = 92; field 6 at 252 with width 2 puts field 7 at 256.
    const FileCase casi[] = {{1, 0, 30},    {2, 60, 16},   {3, 92, 20},   {4, 132, 20},
                         {5, 172, 40},  {6, 252, 2},   {7, 256, 20},  {8, 296, 20},
                         {9, 336, 20},  {10, 376, 20}, {11, 416, 50}};
    for (const FileCase& c : casi) {
        ASSERT_EQ(HostFieldWidth(c.campo), c.larghezza) << "field " << c.campo;
        // A text longer than the field: the field is full, its neighbours stay blank.
        RecordHost r = FieldOnly(c.campo, u"\u00E8\u20AC" + std::u16string(60, u'Z'));
        const std::string byte = RecordInByte(r);
        ASSERT_EQ(byte.size(), static_cast<std::size_t>(kByteRecordHost));
        // In little-endian UTF-16, U+00E8 is the bytes E8 00 and U+20AC is AC 20. The remaining
        // width-2 units are 'Z' followed by a zero byte.
        std::string atteso("\xE8\x00\xAC\x20", 4);
        for (int i = 2; i < c.larghezza; ++i)
            atteso += std::string("Z\0", 2);
        EXPECT_EQ(byte.substr(c.offset, atteso.size()), atteso) << "field " << c.campo;
        // A blank is a space followed by a zero byte. The neighbour on each side is checked only
        // where one exists, so field 1 has no left check.
        const std::string blank(" \0", 2);
        if (c.offset > 0) {
            EXPECT_EQ(byte.substr(c.offset - 2, 2), blank) << "field " << c.campo;
        }
        if (c.offset + atteso.size() < byte.size()) {
            EXPECT_EQ(byte.substr(c.offset + atteso.size(), 2), blank) << "field " << c.campo;
        }
        EXPECT_EQ(ByteInRecord(byte.data()), r) << "field " << c.campo;
    }
}

TEST(RecordHostCodec, TextIsCutAtTheFieldWidthAndPaddedWithBlanks)
{
    RecordHost r = Empty();
    TestoInCampo(r, 2, u"192.168.100.200:22222222");
    EXPECT_EQ(CampoInTesto(r, 2), u"192.168.100.200:");
    TestoInCampo(r, 2, u"h\u00E8");
    EXPECT_EQ(CampoInTesto(r, 2), u"h\u00E8" + std::u16string(14, u' '));
    EXPECT_FALSE(CampoVuoto(r, 2));
    EXPECT_TRUE(CampoVuoto(r, 3));
    TestoInCampo(r, 2, u"  ");
    EXPECT_TRUE(CampoVuoto(r, 2));
}

TEST(DefaultRecordHost, IsTheActiveDemoProfile)
{
    const RecordHost r = DefaultRecordHost();
    const std::u16string attesi[kNumeroCampiHost] = {u"Demo",   u"127.0.0.1:2222", u"zudeze", u"zudeze",
                                                     u"pro7/phone", u"01",         u"ZUDEZE", u"zudeze",
                                                     u"",       u"S",              u""};
    for (int campo = 1; campo <= kNumeroCampiHost; ++campo)
        EXPECT_EQ(Trimmed(CampoInTesto(r, campo)), attesi[campo - 1]) << "field " << campo;
}

// The cases cover a missing file, which yields the default profile but an empty list, and an empty
// file, directory, FIFO, endless device or oversized file, which yield nothing at all. They also
// cover a trailing fragment, which is ignored, and a symlink, which is followed to a real file.
// With several records marked active the last one wins; with none marked the first one wins.
TEST(LeggiHostAttivo, PicksTheLastActiveRecordElseTheFirst)
{
    // Bytes of 0xFF decode two at a time into 0xFFFF units, so a file of kByteRecordHost such
    // bytes is expected to read back as this one record. It has no active mark, so it is also the
    // one picked as first.
    RecordHost spazzatura;
    spazzatura.unita.fill(u'\xFFFF');
    struct FileCase {
        const char* nome;
        std::function<void(const std::string&)> prepara;
        std::optional<RecordHost> active;
        std::size_t tutti;  // records LeggiTuttiHost finds
    };
    const FileCase casi[] = {
            {"no file", [](const std::string&) {}, DefaultRecordHost(), 0},
            {"empty file", [](const std::string& p) { WriteBytes(p, ""); }, std::nullopt, 0},
            {"second and third active",
             [](const std::string& p) {
                 WriteBytes(p, Byte({Profile(u"A"), Profile(u"B", true), Profile(u"C", true)}));
             },
             Profile(u"C", true), 3},
            {"none active",
             [](const std::string& p) {
                 WriteBytes(p, Byte({Profile(u"A"), Profile(u"B")}));
             },
             Profile(u"A"), 2},
            {"trailing partial record",
             [](const std::string& p) {
                 WriteBytes(p, Byte({Profile(u"A"), Profile(u"B", true)}) +
                                       RecordInByte(Profile(u"C", true)).substr(0, 100));
             },
             Profile(u"B", true), 2},
            {"garbage bytes", [](const std::string& p) { WriteBytes(p, std::string(kByteRecordHost, '\xFF')); },
             spazzatura, 1},
            {"directory", [](const std::string& p) { fs::create_directory(p); }, std::nullopt, 0},
            // Files that would block the start or never end count as unreadable.
            {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, std::nullopt, 0},
            {"endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, std::nullopt, 0},
            {"far too many records",
             [](const std::string& p) {
                 // 10001 copies of an active record make up the oversized file, which both readers
                 // are expected to treat as unreadable rather than partly read.
                 std::ofstream f(p, std::ios::binary);
                 const std::string uno = RecordInByte(Profile(u"A", true));
                 for (int i = 0; i < 10001; ++i)
                     f << uno;
             },
             std::nullopt, 0},
            {"symlink to a profiles file",
             [](const std::string& p) {
                 WriteBytes(p + ".vero", Byte({Profile(u"A", true)}));
                 fs::create_symlink(p + ".vero", p);
             },
             Profile(u"A", true), 1},
    };
    for (const FileCase& c : casi) {
        // A fresh directory for every case keeps FIFOs, symlinks and directories from one case out
        // of the next.
        ScratchDir dir;
        const std::string percorso = dir.File("hosts.dat");
        c.prepara(percorso);
        EXPECT_EQ(LeggiHostAttivo(percorso), c.active) << c.nome;
        EXPECT_EQ(LeggiTuttiHost(percorso).size(), c.tutti) << c.nome;
    }
}

// Order and content come back unchanged, including a record with only field 11, which SalvaHost
// would drop.
TEST(LeggiTuttiHost, KeepsFileOrder)
{
    ScratchDir dir;
    const std::string percorso = dir.File("hosts.dat");
    const ListaHost records = {Profile(u"A"), Profile(u"B", true), FieldOnly(11, u"10.0.0.9")};
    WriteBytes(percorso, Byte({records.begin(), records.end()}));
    EXPECT_EQ(LeggiTuttiHost(percorso), records);
}

// Only records with content in fields 1 to 10 are written, and the file is written only if some
// record other than a lone system password is among them. A successful save empties the list and
// announces the path once; otherwise the file, the list and the announcements are left untouched.
TEST(SalvaHost, WritesOnlyRecordsWithContentInFieldsOneToTen)
{
    const RecordHost soloPassword = FieldOnly(4, u"segreta");
    const RecordHost soloOpzioni = FieldOnly(11, u"192.168.1.5");
    struct FileCase {
        const char* nome;
        ListaHost lista;
        std::optional<std::vector<RecordHost>> scritti;  // none: the file is left alone
    };
    const FileCase casi[] = {
        {"field 11 and blank records are dropped", {soloOpzioni, Profile(u"A"), Empty()},
         std::vector{Profile(u"A")}},
        {"a system password alone is not worth writing", {soloPassword}, std::nullopt},
        {"nothing but field 11", {soloOpzioni, Empty()}, std::nullopt},
        {"a system password is kept beside another record", {soloPassword, Profile(u"A", true)},
         std::vector{soloPassword, Profile(u"A", true)}},
    };
    for (const FileCase& c : casi) {
        ScratchDir dir;
        const std::string percorso = dir.File("hosts.dat");
        // The "OLD" content shows whether SalvaHost touched the file.
        WriteBytes(percorso, "OLD");
        ListaHost lista = c.lista;
        std::vector<std::string> annunci;
        const bool scritto = SalvaHost(lista, percorso, [&](const std::string& a) { annunci.push_back(a); });

        EXPECT_EQ(scritto, c.scritti.has_value()) << c.nome;
        EXPECT_EQ(ReadBytes(percorso), c.scritti ? Byte(*c.scritti) : "OLD") << c.nome;
        EXPECT_EQ(lista.size(), c.scritti ? 0 : c.lista.size()) << c.nome;
        EXPECT_EQ(annunci, c.scritti ? std::vector<std::string>{"Salvo in: " + percorso}
                                     : std::vector<std::string>{})
            << c.nome;
    }
}

// The destination comes from ImpostaPercorsoHosts given a drive-C data folder. The test expects it
// to become the relative "hosts.dat", so the working directory is moved into the scratch directory
// for the call. It is restored right after, so later tests run where they started.
TEST(SalvaHost, DataFolderOnDriveCAnnouncesTheRelativePath)
{
    ScratchDir dir;
    const fs::path prima = fs::current_path();
    fs::current_path(dir.Path());
    Paths p;
    ImpostaPercorsoHosts(p, "C:\\Users\\ada\\Documents");
    ListaHost lista = {Profile(u"A", true)};
    std::vector<std::string> annunci;
    const bool scritto = SalvaHost(lista, p.PercorsoHosts, [&](const std::string& a) { annunci.push_back(a); });
    fs::current_path(prima);

    EXPECT_TRUE(scritto);
    EXPECT_EQ(annunci, std::vector<std::string>{"Salvo in: hosts.dat"});
    EXPECT_EQ(LeggiTuttiHost(dir.File("hosts.dat")), ListaHost{Profile(u"A", true)});
}

// Both a blocked temporary file and a destination in a missing directory must throw runtime_error,
// leaving the list and the old file as they were.
TEST(SalvaHost, FailedWriteThrowsAndKeepsOldFileAndList)
{
    ScratchDir dir;
    const std::string percorso = dir.File("hosts.dat");
    const std::string vecchio = Byte({Profile(u"Old", true)});
    WriteBytes(percorso, vecchio);
    fs::create_directory(percorso + ".tmp");  // blocks the temporary file, even for root
    const ListaHost nuova = {Profile(u"New", true)};

    for (const std::string& destinazione : {percorso, dir.File("missing/hosts.dat")}) {
        ListaHost lista = nuova;
        EXPECT_THROW(SalvaHost(lista, destinazione, {}), std::runtime_error) << destinazione;
        EXPECT_EQ(lista, nuova) << destinazione;
    }
    EXPECT_EQ(ReadBytes(percorso), vecchio);
}

// ProfileSshAccess gives UTF-8 strings with trailing padding removed but leading blanks kept. For
// example, "ä" becomes the two bytes C3 A4.
TEST(SshAccess, AddressUserAndPasswordWithoutThePadding)
{
    RecordHost r = Empty();
    TestoInCampo(r, 2, u"10.9.8.7:2200");
    TestoInCampo(r, 3, u"agente");
    TestoInCampo(r, 4, u" p\u00e4ss wort");
    const SshAccess a = ProfileSshAccess(r);
    EXPECT_EQ(a.indirizzo, "10.9.8.7:2200");
    EXPECT_EQ(a.utente, "agente");
    EXPECT_EQ(a.password, " p\xc3\xa4ss wort");  // a leading blank is the password's own
    const SshAccess demo = ProfileSshAccess(DefaultRecordHost());
    EXPECT_EQ(demo.indirizzo, "127.0.0.1:2222");
    EXPECT_EQ(demo.utente, "zudeze");
    EXPECT_EQ(demo.password, "zudeze");
}

TEST(HostOptions, SubFieldsAreReadFromTheirPositions)
{
    // In this string, positions 1 to 16 hold the internal address, which reads back with all
    // blanks removed, including the inner one. Position 17 is the telnet flag 'S', "mario" sits at
    // 18 to 22, "segreto" at 28 to 34, " 1,5" at 38 to 41, '7' at 42 and 'S' at 43.
    const RecordHost r = WithOptions(1, u" 10.0. 0.7      Smario     segreto   1,5 7S");
    EXPECT_EQ(InternalAddressFromRecord(r), u"10.0.0.7");
    EXPECT_TRUE(TelnetOnInternalAddress(r));
    EXPECT_EQ(BridgeUser(r), u"mario");
    EXPECT_EQ(BridgePassword(r), u"segreto");
    EXPECT_EQ(ScaleFactorFromRecord(r), 1.5);
    EXPECT_EQ(PictureDownloadCountFromRecord(r), 7);
    EXPECT_TRUE(AutoDownloadFromRecord(r));

    // A profile whose field 11 is blank gives an empty address and false flags.
    const RecordHost vuoto = Profile(u"P");
    EXPECT_EQ(InternalAddressFromRecord(vuoto), u"");
    EXPECT_FALSE(TelnetOnInternalAddress(vuoto));
    EXPECT_FALSE(AutoDownloadFromRecord(vuoto));
}

// The scale factor accepts either a dot or a comma as decimal mark and ignores blanks, as in "1
// .5". It must lie from 1 to 3 inclusive. Signs, exponents, a second dot, trailing letters and an
// all-blank value all give nullopt.
TEST(HostOptions, ScaleFactorMustBeANumberFromOneToThree)
{
    struct FileCase {
        std::u16string_view testo;  // positions 38-41
        std::optional<double> atteso;
    };
    const FileCase casi[] = {
        {u"1.5 ", 1.5}, {u" 1,5", 1.5}, {u"1 .5", 1.5}, {u"1", 1.0},   {u"3.00", 3.0},
        {u"0.5", std::nullopt},  {u"4", std::nullopt},   {u"3.01", std::nullopt},
        {u"abc", std::nullopt},  {u"    ", std::nullopt}, {u"1.5x", std::nullopt},
        {u"1..5", std::nullopt}, {u"-2", std::nullopt},   {u"2e0", std::nullopt},
    };
    for (const FileCase& c : casi) {
        // This narrow copy only serves the failure message, and every test text here is ASCII.
        const std::string leggibile(c.testo.begin(), c.testo.end());
        EXPECT_EQ(ScaleFactorFromRecord(WithOptions(38, c.testo)), c.atteso) << '"' << leggibile << '"';
    }
}

// A digit gives a picture count from 0 to 9, and any other character gives 0. Only 'S' or 's'
// turns on the flags at position 43 and position 17.
TEST(HostOptions, FlagsAndPhotoCountReadOneCharacter)
{
    struct FileCase {
        char16_t c;
        int foto;        // as position 42
        bool scarico;    // as position 43
    };
    const FileCase casi[] = {{u'1', 1, false}, {u'9', 9, false}, {u'0', 0, false}, {u'A', 0, false},
                         {u' ', 0, false}, {u'S', 0, true},  {u's', 0, true},  {u'N', 0, false}};
    for (const FileCase& c : casi) {
        const std::u16string testo(1, c.c);
        EXPECT_EQ(PictureDownloadCountFromRecord(WithOptions(42, testo)), c.foto) << static_cast<char>(c.c);
        EXPECT_EQ(AutoDownloadFromRecord(WithOptions(43, testo)), c.scarico) << static_cast<char>(c.c);
        EXPECT_EQ(TelnetOnInternalAddress(WithOptions(17, testo)), c.scarico) << static_cast<char>(c.c);
    }
}
