#include "core/profile_form.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "hostlink/host_address.h"
#include "support/scratch_dir.h"

namespace {

RecordHost Profile()
{
    RecordHost r;
    InizializzaRecordHost(r);
    TestoInCampo(r, 1, u"Sede");
    TestoInCampo(r, 2, u"10.0.0.1");
    TestoInCampo(r, 3, u"vendite");
    TestoInCampo(r, 4, u"segreta");
    TestoInCampo(r, 5, u"pro7/menu");
    TestoInCampo(r, 6, u"01");
    TestoInCampo(r, 7, u"ZUDEZE");
    TestoInCampo(r, 8, u"pw");
    TestoInCampo(r, 9, u"lavoro");
    TestoInCampo(r, 10, u"S");
    //                 1-16              17 18-27     28-37     38-41 42 43
    TestoInCampo(r, 11, u"192.168.1.5     Sutente    parola    1.5 4S");
    return r;
}

RecordHost Blank()
{
    RecordHost r;
    InizializzaRecordHost(r);
    return r;
}

// `r` with `testo` in field `campo`.
RecordHost With(RecordHost r, int campo, std::u16string_view testo)
{
    TestoInCampo(r, campo, testo);
    return r;
}

}  // namespace

TEST(ProfileForm, FromTheRecord)
{
    const ProfileForm m = ModuloDaRecord(Profile());
    EXPECT_EQ(m.server, u"Sede");
    EXPECT_EQ(m.ip, u"10.0.0.1");
    EXPECT_EQ(m.password, u"segreta");
    EXPECT_EQ(m.utenteZudeze, u"ZUDEZE");
    EXPECT_TRUE(m.attiva);
    EXPECT_EQ(m.ipInterno, u"192.168.1.5");
    EXPECT_EQ(m.fattoreScala, u"1.5");
    EXPECT_EQ(m.nrScaricoFoto, u"4");
    EXPECT_EQ(m.scaricoAut, u"S");
}

// What counts as a change, and how each edit goes back into its field: the
// first word only (the address whole), an empty system password as "0", the
// fields and options without an edit kept.
TEST(ProfileForm, InTheRecord)
{
    struct FileCase {
        const char* nome;
        void (*modifica)(ProfileForm&);
        bool cambiato;
    };
    const FileCase casi[] = {
        {"nothing", [](ProfileForm&) {}, false},
        {"name only", [](ProfileForm& m) { m.server = u"Nuovo nome"; }, false},
        {"blanks around", [](ProfileForm& m) { m.ip = u"  10.0.0.1 "; }, false},
        {"address", [](ProfileForm& m) { m.ip = u"10.0.0.2 dopo"; }, true},
        {"active", [](ProfileForm& m) { m.attiva = false; }, true},
        {"in-house", [](ProfileForm& m) { m.ipInterno = u""; }, true},
        {"scale", [](ProfileForm& m) { m.fattoreScala = u"2"; }, true},
        {"photos", [](ProfileForm& m) { m.nrScaricoFoto = u"9x"; }, true},
        {"password", [](ProfileForm& m) { m.password = u""; }, true},
    };
    for (const FileCase& c : casi) {
        RecordHost r = Profile();
        ProfileForm m = ModuloDaRecord(r);
        c.modifica(m);
        ModuloInRecord(m, r);
        EXPECT_EQ(ConnectionChanged(Profile(), r), c.cambiato) << c.nome;
        for (int campo : {5, 6, 9})
            EXPECT_EQ(CampoInTesto(r, campo), CampoInTesto(Profile(), campo)) << c.nome;
        EXPECT_EQ(CampoInTesto(r, 11).substr(16, 21), CampoInTesto(Profile(), 11).substr(16, 21)) << c.nome;
    }

    RecordHost r = Profile();
    ProfileForm m = ModuloDaRecord(r);
    m.server = u"Nuovo nome";
    m.ip = u"10.0.0.2 dopo";
    m.password = u"";
    m.fattoreScala = u"2";
    m.nrScaricoFoto = u"";
    m.attiva = false;
    ModuloInRecord(m, r);
    EXPECT_EQ(CampoInTesto(r, 1).substr(0, 6), u"Nuovo ");
    EXPECT_EQ(CampoInTesto(r, 1).find_first_not_of(u' ', 5), std::u16string::npos);
    EXPECT_EQ(CampoInTesto(r, 2), u"10.0.0.2 dopo   ");  // an address whole, to be refused as typed
    EXPECT_EQ(CampoInTesto(r, 4).substr(0, 2), u"0 ");
    EXPECT_TRUE(CampoVuoto(r, 10));
    EXPECT_EQ(CampoInTesto(r, 11).substr(0, 43), u"192.168.1.5     Sutente    parola    2    S");
}

// The screen opens on the file's profiles; with none, on the one the program
// runs on: the built-in one when there is no file, a blank one when the file
// is there but holds no profile.
TEST(ProfileForm, ProfilesToEdit)
{
    const ListaHost due = {Profile(), With(Profile(), 1, u"Altro")};
    const struct {
        const char* nome;
        std::optional<ListaHost> sulFile;  // none: no file
        ListaHost attesi;
    } casi[] = {
        {"no file", std::nullopt, {DefaultRecordHost()}},
        {"empty file", ListaHost{}, {Blank()}},
        {"two profiles", due, due},
    };
    for (const auto& c : casi) {
        ScratchDir d;
        const std::string percorso = d.File("hosts.dat");
        if (c.sulFile) {
            std::ofstream file(percorso, std::ios::binary);
            for (const RecordHost& r : *c.sulFile)
                file << RecordInByte(r);
        }
        EXPECT_EQ(ProfilesToEdit(percorso), c.attesi) << c.nome;
    }
}

// Leaving the screen: nothing saved when the profiles to save are those it
// opened with (a blank profile, or one paged to and left blank, gets only the
// "0" of its empty password); a new name alone is saved without a restart;
// anything the connection uses, a profile added or emptied, asks for one.
TEST(ProfileForm, OnLeaving)
{
    const RecordHost zero = With(Blank(), 4, u"0");
    const struct {
        const char* nome;
        ListaHost aperti;
        ListaHost lasciati;
        SettingsLeave atteso;
    } casi[] = {
        {"untouched", {Profile()}, {Profile()}, SettingsLeave::Nothing},
        {"built-in untouched", {DefaultRecordHost()}, {DefaultRecordHost()}, SettingsLeave::Nothing},
        {"blank left blank", {Blank()}, {zero}, SettingsLeave::Nothing},
        {"new one left blank", {Profile()}, {Profile(), zero}, SettingsLeave::Nothing},
        {"name only", {Profile(), Profile()}, {Profile(), With(Profile(), 1, u"Nuovo")}, SettingsLeave::Save},
        {"address", {Profile()}, {With(Profile(), 2, u"10.0.0.9")}, SettingsLeave::SaveAndRestart},
        {"built-in changed", {DefaultRecordHost()}, {With(DefaultRecordHost(), 4, u"altra")},
         SettingsLeave::SaveAndRestart},
        {"profile added", {Profile()}, {Profile(), With(zero, 2, u"host")}, SettingsLeave::SaveAndRestart},
        {"profile emptied", {Profile(), Profile()}, {Profile(), zero}, SettingsLeave::SaveAndRestart},
    };
    for (const auto& c : casi)
        EXPECT_EQ(OnLeaving(c.aperti, c.lasciati), c.atteso) << c.nome;
}

TEST(ProfileForm, OnlyOneActive)
{
    ListaHost l{Profile(), Profile(), Profile()};
    SingleActive(l, std::next(l.begin()));
    std::vector<bool> attivi;
    for (const RecordHost& r : l)
        attivi.push_back(ActiveProfile(r));
    EXPECT_EQ(attivi, (std::vector<bool>{false, true, false}));
}

// A host name (labels of letters, digits and "-"), a dotted address or a
// bracketed IPv6 address, each with an optional port; anything else whole is
// refused, never a first word of it.
TEST(ProfileForm, ValidAddresses)
{
    for (const char* buono : {"host", "demo.example.it", "10.0.0.1", "10.0.0.1:2222", "my-host-2:22", "[::1]:2222",
                              "[::1]", "[2001:db8::5]", "[::ffff:10.0.0.1]:22", "host:65535", "host:1", "h", "a.b-c.d"})
        EXPECT_TRUE(ValidAddress(buono)) << buono;
    for (const char* cattivo :
         {"", "   ", ":22", "host:", "host:0", "host:70000", "ho$t", "a;b", "-host", "host-", "[::1", "[]:22",
          "host:22x", "[::1]x", "ho/st", "not a host!", "not a", "host..name", ".host", "host.", "a:b:c", "fe80::1",
          "::1", "my_host", "[host]", "[::1]:0", "[10.0.0.1]", "10.0.0.256", "10.0.0", "1.2.3.4.5", "host:+22",
          "h\u00f2st"})
        EXPECT_FALSE(ValidAddress(cattivo)) << cattivo;
    // Bytes after a NUL in the brackets are no part of an address the system would read.
    EXPECT_FALSE(ValidAddress(std::string("[::\0\0001]:2222", 12)));
    EXPECT_FALSE(ValidAddress(std::string("[::1\0x]", 8)));
}
