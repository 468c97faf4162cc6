// razide --check-host against the demo host: the real program connects as
// a refresh does, fetches the published catalogue into a temporary folder
// of its own, checks it and removes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "e2e/demo_host.h"
#include "support/check_command.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;

namespace {

CheckRun CheckHost(const fs::path& cartellaDati)
{
    return RunCheckCommand({QStringLiteral("--check-host"), QStringLiteral("--data-dir"),
                            QString::fromStdString(cartellaDati.string())});
}

std::set<std::string> CheckFolders()
{
    std::set<std::string> nomi;
    for (const fs::directory_entry& v : fs::directory_iterator(fs::temp_directory_path())) {
        if (v.path().filename().string().starts_with("razide-check-"))
            nomi.insert(v.path().string());
    }
    return nomi;
}

// The demo host's profile (address, account) with another password, or at another address.
RecordHost DemoProfile(std::u16string_view indirizzo, std::u16string_view password)
{
    RecordHost r = TestProfile(u"Demo", indirizzo, u"ZUDEZE", true);
    TestoInCampo(r, 3, u"zudeze");
    TestoInCampo(r, 4, password);
    return r;
}

}  // namespace

// The built-in profile reaches the demo company, whose files are clean; the
// data folder gets the host's key and nothing of the catalogue.
TEST(HostCheck, DemoCompanyIsClean)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const std::set<std::string> prima = CheckFolders();
    const CheckRun r = CheckHost(d.Path() / "dati");
    EXPECT_EQ(r.codice, 0) << r.errori << r.uscita;
    EXPECT_NE(r.uscita.find("Host 127.0.0.1:2222: "), std::string::npos) << r.uscita;
    EXPECT_NE(r.uscita.find("\nNo problems: "), std::string::npos) << r.uscita;
    EXPECT_EQ(r.errori, "");
    EXPECT_TRUE(fs::exists(d.Path() / "dati/known_hosts"));
    EXPECT_FALSE(fs::exists(d.Path() / "dati/vetrina"));
    EXPECT_EQ(CheckFolders(), prima);  // the fetched files are gone with their folder
}

TEST(HostCheck, NoConnectionIsToldApart)
{
    REQUIRE_DEMO_HOST();
    struct Case {
        const char* nome;
        std::u16string_view indirizzo;
        std::u16string_view password;
        std::string errore;
    };
    const Case casi[] = {
            {"a wrong password", u"127.0.0.1:2222", u"sbagliata",
             "razide: could not connect to 127.0.0.1:2222: the host refused the user or the password"},
            {"nothing listening", u"127.0.0.1:2273", u"zudeze",
             "razide: could not connect to 127.0.0.1:2273: the host cannot be reached"},
    };
    for (const Case& c : casi) {
        SCOPED_TRACE(c.nome);
        ScratchDir d;
        FolderWithProfile(d, DemoProfile(c.indirizzo, c.password));
        const CheckRun r = CheckHost(d.Path() / "dati");
        EXPECT_EQ(r.codice, 2);
        EXPECT_EQ(r.uscita, "");
        EXPECT_EQ(r.errori.substr(0, c.errore.size()), c.errore) << r.errori;
    }
}
