// The action bar against the demo host: a customer's cart and order icons
// run their requests with his code and password; an agent's favourites icon,
// with no customer chosen, runs the online functions alone and then fetches
// the customer list again when asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/demo_host.h"
#include "support/file_lines.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;

namespace {

// Both tests share this host log: each reads its length before the run and checks only the text
// added after it.
const fs::path kLogVetrina = "/home/zudeze/logs/vetrina.log";

}  // namespace

TEST(ActionBarDemo, CustomerCartAndOrderOnHost)
{
    REQUIRE_DEMO_HOST();
    // Without this, a cart left over from an earlier run would not log "0 articoli"; a missing
    // file is not an error for `fs::remove`.
    fs::remove("/home/zudeze/carrelli-clienti/100001.txt");  // his cart on the host starts empty
    ScratchDir d;
    RecordHost profilo = TestProfile(u"Demo", u"127.0.0.1:2222", u"CLIENTE", true);
    TestoInCampo(profilo, 3, u"zudeze");
    TestoInCampo(profilo, 4, u"zudeze");
    const QString cartella = FolderWithProfile(d, profilo);
    const std::string prima = ReadFile(kLogVetrina);
    // The first cart click comes before login and must show the login prompt; after login, the
    // cart and the order each report an empty cart and go back to the showcase.
    const ProgramRun e = Execute(cartella, QStringLiteral(R"(wait PanelVetrina visible
click ImageCarrelloVetrina
msg Prego eseguire prima il login
click BtnLoginVetrina
wait PanelLoginVetrina visible
type EditCodCliVetrina 100001
type EditPwdVetrina pw100001
click BtnEntraVetrina
msg Login eseguito con successo
wait PanelVetrina visible
click ImageCarrelloVetrina
waittext MemoBox Il carrello e' vuoto
click ButtonSi
wait PanelVetrina visible
click ImageOrdinaVetrina
waittext MemoBox Il carrello e' vuoto
click ButtonSi
wait PanelVetrina visible
quit
)"));
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    // Works only if the log grows by appending during the run; a shorter log would make `substr`
    // throw.
    const std::string log = ReadFile(kLogVetrina).substr(prima.size());
    const std::size_t carrello = log.find("pr=vid 100001: 0 articoli");
    ASSERT_NE(carrello, std::string::npos) << log;
    // The search starts at the cart line, so the order request must be logged after it.
    EXPECT_NE(log.find("pr=ord 100001: carrello vuoto", carrello), std::string::npos) << log;
}

TEST(ActionBarDemo, AgentOnlineFunctionsWithoutCustomer)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    // There is no profile folder here, so the run starts from the first login that
    // `kPrimoLoginZudeze` scripts.
    fs::create_directories(d.Path() / "dati");
    const QString cartella = QString::fromStdString(d.Path().string());
    const std::string prima = ReadFile(kLogVetrina);
    const ProgramRun e =
            Execute(cartella, QString::fromLatin1(kPrimoLoginZudeze) + QStringLiteral(R"(click ImagePreferitiVetrina
waittext LabelLabelTitolo Funzioni on line
wait BtnConferma visible
click BtnConferma
wait ButtonSi visible
waittext MemoBox Riaggiornare elenco clienti sull'app ?
click ButtonSi
msg Elenco clienti aggiornato come richiesto
wait PanelVetrina visible
quit
)"));
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const std::string log = ReadFile(kLogVetrina).substr(prima.size());
    // The empty `clie=` is what shows that no customer was chosen when the online functions ran.
    EXPECT_NE(log.find("pr= ZUDEZE clie=: funzioni on line"), std::string::npos) << log;
    // Answering yes makes the program fetch the list again, so the local customer list must match
    // the host's file byte for byte.
    EXPECT_EQ(ReadFile(d.Path() / "dati/vetrina/clienti.txt"), ReadFile("/home/zudeze/web/vetrina-app/cl0011.txt"));
}
