// Files a broken or hostile host publishes, as the real program meets them:
// numbers with exponents no price has, and session files whose agent code
// would break the orders' launch line or their archive. Every run prints its
// peak memory and wall time ("[hostile-files] CASE peak RSS N KiB, wall N ms").
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "catalogue/session.h"
#include "core/hosts_file.h"
#include "e2e/demo_host.h"
#include "e2e/demo_scripts.h"
#include "e2e/measured_run.h"
#include "support/file_lines.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;

namespace {

// However bad the files, a run stays well below this (kilobytes).
constexpr long kPiccoMassimoKiB = 200L * 1024;
constexpr int kPortaOstile = 2271;
const fs::path kCasaOstile = "/home/zudezeostile";
const fs::path kRicevuti = "/home/zudeze/ordini-ricevuti/ricevuti.txt";

std::string TodayDate()
{
    return DataSistema_GGMMAA(std::time(nullptr));
}

std::string Fixed(const std::string& testo, std::size_t n)
{
    return (testo + std::string(n, ' ')).substr(0, n);
}

// The program on `cartella` driven by `script`, measured: its peak memory
// and wall time printed for the test log, and checked.
MeasuredRun Measurement(const std::string& caso, const QString& cartella, const QString& script)
{
    const auto inizio = std::chrono::steady_clock::now();
    const MeasuredRun m = RunMeasured(cartella, script, 120000);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inizio).count();
    std::cout << "[hostile-files] " << caso << " peak RSS " << m.piccoKiB << " KiB, wall " << ms << " ms\n";
    EXPECT_GT(m.piccoKiB, 0) << caso;
    EXPECT_LT(m.piccoKiB, kPiccoMassimoKiB) << caso;
    return m;
}

// The folder of a run whose active profile is the agent `utente` on the host
// at `indirizzo`, reached with the account `account` (its password the same).
QString AgentFolder(const ScratchDir& d, std::u16string_view indirizzo, std::u16string_view utente,
                       std::u16string_view account)
{
    RecordHost profilo = TestProfile(u"Agente", indirizzo, utente, true);
    TestoInCampo(profilo, 3, account);
    TestoInCampo(profilo, 4, account);
    return FolderWithProfile(d, profilo);
}

QString StatusLine(const MeasuredRun& m)
{
    return m.esecuzione.widget.at(QStringLiteral("LabelStatusVetrina")).value(QStringLiteral("text")).toString();
}

void WriteFileData(const fs::path& file, const std::string& byte)
{
    fs::create_directories(file.parent_path());
    WriteBytes(file.string(), byte);
}

// A price, a discount and a net price with an exponent far below a cent,
// in an agent's catalogue on the device: the brand's list opens with every
// article and reads those numbers as none; a quantity typed so is refused
// at the confirmation, nothing goes into the cart. No host is needed.
TEST(HostileFiles, LowercaseExponentsInPricesAndQuantity)
{
    ScratchDir d;
    const QString cartella = AgentFolder(d, u"127.0.0.1:1", u"AGENTE1", u"nessuno");
    const fs::path v = d.Path() / "dati/vetrina";
    WriteFileData(v / "sessione-AGENTE1.txt", "001  " + TodayDate() + "\r\n");
    WriteFileData(v / "cat1.txt", Fixed("10", 4) + "Penne stilo\r\n");
    WriteFileData(v / "cat2-x-cat1.txt", Fixed("10", 4) + Fixed("1", 4) + Fixed("Sfere", 30) + "\r\n");
    WriteFileData(v / "art-x-cat1.txt",
           "10;1;P1;Penna;  blu;1e-152;1e-152;;;;;;;22;9;\r\n"
           "10;1;P2;Penna;  rossa;1.30;0;;;;;;;22;9;\r\n"
           "10;1;P3;Penna;  nera;1e-200;1e-151;;;;;;;22;9;\r\n");
    WriteFileData(v / "clienti.txt", "Rossi;;Via A;;100;001;RB;1;\r\n");
    WriteFileData(v / "cliente.txt", "100\r\nRossi\r\n");
    WriteFileData(v / "netti.txt", "100;P3;1e-152;1e-152;\r\n");

    const MeasuredRun m = Measurement("tiny exponents in prices and quantity", cartella,
                                        QStringLiteral("wait PanelVetrina visible\n") + OpenFirstCategory(1) +
                                            QStringLiteral("dump lista.jsonl\n"
                                                           "pick ListView1 1\npick ListView1 1\n"
                                                           "wait PanelDettaglio visible\n"
                                                           "type EditDettaglio3 1e-200\n"
                                                           "click BtnConfermaDettaglio\n"
                                                           "msg Valore non ammesso per quantita': \"1e-200\"\n"
                                                           "wait PanelDettaglio visible\nquit\n"));
    ASSERT_EQ(m.esecuzione.codice, 0) << m.esecuzione.errori.toStdString();
    const std::map<QString, QJsonObject> lista = ReadDump(cartella + QStringLiteral("/lista.jsonl"));
    const QString righe = QJsonDocument(lista.at(QStringLiteral("ListView1"))).toJson(QJsonDocument::Compact);
    for (const char* codice : {"P1", "P2", "P3"})
        EXPECT_TRUE(righe.contains(QLatin1String(codice))) << righe.toStdString();
    EXPECT_FALSE(fs::exists(v / "carrello.txt")) << ReadFile(v / "carrello.txt");
}

// The demo company's agent on a device prepared by a first login, with a
// session of today whose agent code is `codice` and an order waiting to be
// sent. Such a session is not taken: the orders menu asks for a login, the
// order stays on the device and headquarters receives nothing (before, the
// code went into the launch line as words of its own and the host's success
// to them deleted the order).
class HostileDemoSession : public ::testing::TestWithParam<const char*> {
};

TEST_P(HostileDemoSession, UnsentOrderIsNotLost)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const QString cartella = AgentFolder(d, u"127.0.0.1:2222", u"ZUDEZE", u"zudeze");
    const ProgramRun primo =
            Execute(cartella, QString::fromLatin1(kPrimoLoginZudeze) + QStringLiteral("quit\n"), 120000);
    ASSERT_EQ(primo.codice, 0) << primo.errori.toStdString();

    const fs::path v = d.Path() / "dati/vetrina";
    std::string hostSession = ReadFile(v / "sessione-ZUDEZE.txt");
    ASSERT_GE(hostSession.size(), 11u);
    hostSession.replace(0, 5, GetParam());
    WriteBytes((v / "sessione-ZUDEZE.txt").string(), hostSession);
    const std::string ordine = "100001;001;BB;" + TodayDate() + ";0700;PROVA1;Articolo di prova;;1;1,00;;;;\r\n";
    WriteBytes((v / "ordini.txt").string(), ordine);
    const std::string ricevutiPrima = ReadFile(kRicevuti);

    const MeasuredRun m =
        Measurement(std::string("transmission with agent code '") + GetParam() + "'", cartella,
               QStringLiteral("wait PanelVetrina visible\nclick ImageOrdinaVetrina\n"
                              "msg Prego eseguire prima il login\nwait PanelVetrina visible\n"
                              "dump dump.jsonl\nquit\n"));
    ASSERT_EQ(m.esecuzione.codice, 0) << m.esecuzione.errori.toStdString();
    EXPECT_EQ(ReadFile(v / "ordini.txt"), ordine);
    EXPECT_EQ(ReadFile(kRicevuti).substr(std::min(ricevutiPrima.size(), ReadFile(kRicevuti).size())), "");
    EXPECT_FALSE(StatusLine(m).contains(QStringLiteral("Utente:"))) << StatusLine(m).toStdString();
}

INSTANTIATE_TEST_SUITE_P(AgentCodes, HostileDemoSession, ::testing::Values("1 pr=", "0;1  "));

// The hostile host publishes a session file whose agent code does not fit;
// its launcher answers the login with its sample dialogue and success. The
// login is refused with the reason, and no catalogue is fetched for it.
TEST(HostileFiles, SessionWithInvalidAgentCodeRefusedAtLogin)
{
    REQUIRE_DEMO_HOST();
    const ExtraDemoHost host(kPortaOstile, "--hostile");
    ASSERT_EQ(host.startup.status, 0) << host.startup.output;
    struct FileCase {
        const char* codice;
        const char* motivo;
    };
    const FileCase casi[] = {
        {"1 pr=", "File di sessione non valido: codice agente con spazi all'interno"},
        {"0;1  ", "File di sessione non valido: codice agente con il separatore \";\""},
        {"0\t1  ", "File di sessione non valido: codice agente con caratteri di controllo"},
    };
    const fs::path pubblicata = kCasaOstile / "web/vetrina-app/sessione-mario.txt";
    const fs::path modo = kCasaOstile / "modo-ostile";
    // The folder the files are published in goes again if it is this test's.
    const fs::path web = kCasaOstile / "web";
    const bool webDiPrima = fs::exists(web);
    for (const FileCase& c : casi) {
        SCOPED_TRACE(c.codice);
        WriteFileData(pubblicata, std::string(c.codice) + TodayDate() + "\r\nFLG[1]=R\r\n");
        WriteBytes(modo.string(), "intero");
        ScratchDir d;
        const QString cartella = AgentFolder(d, u"127.0.0.1:2271", u"MARIO", u"zudezeostile");
        const MeasuredRun m = Measurement(
            std::string("login with agent code '") + c.codice + "'", cartella,
            QStringLiteral("wait PanelVetrina visible\nclick BtnLoginVetrina\nwait PanelLoginVetrina visible\n"
                           "type EditPwdVetrina zudezeostile\nclick BtnEntraVetrina\n"
                           "wait EditCampo1 editable\nkey EditCampo1 Return\n"
                           "wait ListView1 visible\nwait EditReadKbd editable\npick ListView1 1\n"
                           "waittext MemoBox Scelto 000102\nwait ButtonSi visible\nclick ButtonSi\n"
                           "msg ATTENZIONE: Login NON eseguito!\nmsg %1\nwait PanelVetrina visible\n"
                           "dump dump.jsonl\nquit\n")
                .arg(QString::fromLatin1(c.motivo)));
        fs::remove(pubblicata);
        fs::remove(modo);
        ASSERT_EQ(m.esecuzione.codice, 0) << m.esecuzione.errori.toStdString();
        EXPECT_EQ(StatusLine(m), QStringLiteral("login non effettuato"));
        EXPECT_FALSE(fs::exists(d.Path() / "dati/vetrina/clienti.txt"));
        EXPECT_FALSE(fs::exists(d.Path() / "dati/vetrina/sessione-MARIO.txt"));
    }
    if (!webDiPrima)
        fs::remove_all(web);
}

}  // namespace
