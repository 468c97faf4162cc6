// The program against a hostile host: a second sshd of the demo host with an
// account of its own ("zudezeostile"), whose launcher misbehaves in the way
// the words in ~/modo-ostile name (one a launch): floods, streams without
// end, a list of a million rows, storms of NUL and 0x1C, screens a byte at a
// time, programs that stop in the middle of a sequence or lose their sshd;
// and whose shell can be told to never show its prompt. Every run prints its
// peak memory ("[hostile] CASE peak RSS N KiB").
#include <QJsonArray>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "core/hosts_file.h"
#include "e2e/demo_host.h"
#include "e2e/measured_run.h"
#include "support/file_lines.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPortaOstile = 2231;
const fs::path kCasaOstile = "/home/zudezeostile";
const fs::path kLogOstile = kCasaOstile / "logs/ostile.log";
const fs::path kPidOstili = kCasaOstile / "logs/ostile-pid";
const fs::path kRicevuti = kCasaOstile / "logs/received-ostile.log";
// However the host misbehaves, a run stays well below this (kilobytes).
constexpr long kPiccoMassimoKiB = 200L * 1024;

// Prepares a program run on `d` whose active profile is the hostile host.
QString FolderWithHostileProfile(const ScratchDir& d)
{
    RecordHost r = TestProfile(u"Ostile", u"127.0.0.1:" + QString::number(kPortaOstile).toStdU16String(),
                                  u"MARIO", true);
    TestoInCampo(r, 5, u"pro7/phone");
    TestoInCampo(r, 6, u"01");
    return FolderWithProfile(d, r);
}

const QString kLogin = QStringLiteral("type Edit1 zudezeostile\ntype Edit2 zudezeostile\nclick Button1\n");
// Back at the terminal login, the session over.
const QString kDiNuovoAlLogin = QStringLiteral("wait ImageZudezeHost hidden\nwait Button1 visible\n");

// The launcher's sample dialogue ("intero" and its variants) as a user goes
// through it: the form (dumped), Enter, the customer list (dumped), the
// second customer chosen, the message about it, the end.
const QString kDialogo = QStringLiteral(
    "wait EditCampo1 editable\ndump scheda.jsonl\nkey EditCampo1 Return\n"
    "wait ListView1 visible\nwait EditReadKbd editable\ndump elenco.jsonl\npick ListView1 1\n"
    "waittext MemoBox Scelto 000102\nwait ButtonSi visible\nclick ButtonSi\n") + kDiNuovoAlLogin;
// What the dialogue's host program receives meanwhile: the form's value kept,
// the choice, the message's OK.
const std::string kRisposteDialogo = "\f\f\f000102\tBIANCHI FORNITURE SPA \t2\f\f\f";

// A file in the hostile home for one test: the host's switches.
class HostileFile {
public:
    HostileFile(const std::string& nome, const std::string& contenuto) : percorso_(kCasaOstile / nome)
    {
        WriteBytes(percorso_.string(), contenuto);
    }
    ~HostileFile() { fs::remove(percorso_); }
    HostileFile(const HostileFile&) = delete;
    HostileFile& operator=(const HostileFile&) = delete;

private:
    fs::path percorso_;
};

// Prints the run's peak memory for the test log, and checks it.
void ReportPeak(const std::string& caso, const MeasuredRun& m)
{
    std::cout << "[hostile] " << caso << " peak RSS " << m.piccoKiB << " KiB\n";
    EXPECT_GT(m.piccoKiB, 0) << caso;
    EXPECT_LT(m.piccoKiB, kPiccoMassimoKiB) << caso;
}

// Whether the process `pid` is still there and runs `nome`.
bool ProcessAlive(long pid, const std::string& nome)
{
    return ReadFile(fs::path("/proc") / std::to_string(pid) / "cmdline").find(nome) != std::string::npos;
}

// Every launch of the run is gone, its shell and its sshd with it: the host
// ends them once the program has closed the connection.
void WaitForLaunchesToEnd()
{
    const std::vector<std::string> lanci = CorpusLines(kPidOstili);
    ASSERT_FALSE(lanci.empty()) << "the launcher never started";
    for (const std::string& lancio : lanci) {
        long launcher = 0, shell = 0, sshd = 0;
        std::istringstream(lancio) >> launcher >> shell >> sshd;
        const auto vivi = [&] {
            return ProcessAlive(launcher, "vozodovev") || ProcessAlive(shell, "bash") || ProcessAlive(sshd, "sshd");
        };
        for (int i = 0; i < 200 && vivi(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(ProcessAlive(launcher, "vozodovev")) << "launcher " << launcher << " still runs";
        EXPECT_FALSE(ProcessAlive(shell, "bash")) << "shell " << shell << " still runs";
        EXPECT_FALSE(ProcessAlive(sshd, "sshd")) << "sshd " << sshd << " still runs";
    }
}

// How many bytes the launch in `modo` had written when the client's channel
// closed on it; -1 when its log tells no such end.
long WrittenAtClose(const std::string& modo)
{
    const std::string marca = modo + ": canale chiuso dopo ";
    for (const std::string& riga : CorpusLines(kLogOstile))
        if (riga.starts_with(marca))
            return std::stol(riga.substr(marca.size()));
    return -1;
}

struct HostRun {
    MeasuredRun misura;
    std::string ricevuti;  // what the launches received meanwhile
    QString cartella;
    std::map<QString, QJsonObject> Dump(const char* file) const
    {
        return ReadDump(cartella + QLatin1Char('/') + QLatin1String(file));
    }
};

// The hostile host for one test, its launcher's logs emptied.
class HostileHost : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_DEMO_HOST();
        for (const fs::path& log : {kLogOstile, kPidOstili, kRicevuti})
            fs::remove(log);
        host_ = std::make_unique<ExtraDemoHost>(kPortaOstile, "--hostile");
        ASSERT_EQ(host_->startup.status, 0) << host_->startup.output;
    }

    // The program on a fresh data folder with ~/modo-ostile holding `modi`:
    // the login, then `passi`, a dump of the window and the end. Prints the
    // run's peak memory, checks it and waits for the host to end the launches.
    HostRun RunSteps(const std::string& caso, const std::string& modi, const QString& passi)
    {
        const HostileFile modo("modo-ostile", modi);
        const std::string prima = ReadFile(kRicevuti);
        HostRun c;
        c.cartella = FolderWithHostileProfile(*cartelle_.emplace_back(std::make_unique<ScratchDir>()));
        c.misura = RunMeasured(c.cartella, kLogin + passi + QStringLiteral("dump dump.jsonl\nquit\n"), 120000);
        c.ricevuti = ReadFile(kRicevuti).substr(prima.size());
        ReportPeak(caso, c.misura);
        WaitForLaunchesToEnd();
        return c;
    }

private:
    std::unique_ptr<ExtraDemoHost> host_;
    std::vector<std::unique_ptr<ScratchDir>> cartelle_;
};

// The widgets a user sees (the log aside) are the same in both dumps.
void SameScreen(const std::map<QString, QJsonObject>& atteso, const std::map<QString, QJsonObject>& visto,
                   const std::string& dove)
{
    const auto visibili = [](const std::map<QString, QJsonObject>& dump) {
        std::map<QString, QJsonObject> v;
        for (const auto& [nome, widget] : dump)
            if (widget.value(QStringLiteral("visible")).toBool() && nome != QStringLiteral("Memo1"))
                v[nome] = widget;
        return v;
    };
    const auto testo = [](const QJsonObject& widget) {
        return QJsonDocument(widget).toJson(QJsonDocument::Compact).toStdString();
    };
    const std::map<QString, QJsonObject> a = visibili(atteso), b = visibili(visto);
    ASSERT_FALSE(a.empty()) << dove << ": no dump";
    for (const auto& [nome, widget] : a) {
        const auto trovato = b.find(nome);
        if (trovato == b.end())
            ADD_FAILURE() << dove << ": " << nome.toStdString() << " is not shown";
        else
            EXPECT_EQ(testo(trovato->second), testo(widget)) << dove << ": " << nome.toStdString() << " differs";
    }
    for (const auto& [nome, widget] : b)
        EXPECT_TRUE(a.contains(nome)) << dove << ": " << nome.toStdString() << " is shown too: " << testo(widget);
}

// 2 MB of output and the program's end: the message shows the beginning of
// it, the program stays small and goes on.
TEST_F(HostileHost, TwoMegabytesOfEndlessAnswer)
{
    const HostRun c = RunSteps("2 MB without an end", "",
                          QStringLiteral("msg Risposta inattesa dall'Host: \"Errore: programma interrotto xxx\n") +
                              kDiNuovoAlLogin);
    ASSERT_EQ(c.misura.esecuzione.codice, 0) << c.misura.esecuzione.errori.toStdString();
    const QString log = c.misura.esecuzione.widget.at(QStringLiteral("Memo1")).value(QStringLiteral("text")).toString();
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected reply of "))) << log.toStdString();
}

// A shell that never shows its prompt: the user leaves with the logout.
TEST_F(HostileHost, AShellWithoutPromptIsLeft)
{
    const HostileFile senzaPrompt("senza-prompt", "");
    ScratchDir d;
    const MeasuredRun m = RunMeasured(
        FolderWithHostileProfile(d),
        kLogin + QStringLiteral("wait BtnLogout visible\nsleep 1000\nclick BtnLogout\nwait ButtonSi visible\n"
                                "click ButtonSi\nmsg Attesa dell'host interrotta: sessione chiusa\n") +
            kDiNuovoAlLogin + QStringLiteral("quit\n"));
    EXPECT_EQ(m.esecuzione.codice, 0) << m.esecuzione.errori.toStdString();
    ReportPeak("shell without a prompt", m);
}

// A program that writes for ever: while it streams, the window answers (its
// widgets are read, the logout is pressed and confirmed), and the user's
// leaving closes the channel on the host program, which is still writing.
TEST_F(HostileHost, EndlessStreamWhileTheUserLeaves)
{
    const HostRun c = RunSteps("stream without an end, the user leaves", "flusso-lento",
                          QStringLiteral("wait BtnLogout visible\nsleep 2000\ndump durante.jsonl\nclick BtnLogout\n"
                                         "wait ButtonSi visible\nclick ButtonSi\n"
                                         "msg Attesa dell'host interrotta: sessione chiusa\n") +
                              kDiNuovoAlLogin);
    ASSERT_EQ(c.misura.esecuzione.codice, 0) << c.misura.esecuzione.errori.toStdString();
    const std::map<QString, QJsonObject> durante = c.Dump("durante.jsonl");
    ASSERT_TRUE(durante.contains(QStringLiteral("BtnLogout")));
    EXPECT_TRUE(durante.at(QStringLiteral("BtnLogout")).value(QStringLiteral("visible")).toBool());
    EXPECT_GT(WrittenAtClose("flusso-lento"), 0) << ReadFile(kLogOstile);
}

// A list of a million short rows (11 MB, within what a reply may hold): the
// program shows its first 49,999 items and drops the rest. The last one shown
// can be chosen; there is none after it.
TEST_F(HostileHost, MillionRowTableShowsTheFirst49999)
{
    const HostRun c = RunSteps("list of 1,000,000 table rows", "tabella",
                          QStringLiteral("waittext LabelLabelTitolo OSTILE - Un milione di righe\n"
                                         "wait ListView1 visible\nwait EditReadKbd editable\ndump lista.jsonl\n"
                                         "pick ListView1 49998\nwaittext MemoBox Scelto 0049999\n"
                                         "wait ButtonSi visible\nclick ButtonSi\n"
                                         "wait ListView1 visible\nwait EditReadKbd editable\n"
                                         "pick ListView1 49999\n"));
    EXPECT_EQ(c.misura.esecuzione.codice, 1);
    EXPECT_TRUE(c.misura.esecuzione.errori.contains(
        QStringLiteral("pick: index 49999 is out of range: ListView1 has 49999 items")))
        << c.misura.esecuzione.errori.toStdString();
    const QJsonArray voci =
        c.Dump("lista.jsonl").at(QStringLiteral("ListView1")).value(QStringLiteral("items")).toArray();
    ASSERT_EQ(voci.size(), 1000);  // what a dump shows of a list
    for (int i = 0; i < voci.size(); ++i)
        ASSERT_EQ(voci[i].toObject().value(QStringLiteral("text")).toString(),
                  QStringLiteral("R (%1)").arg(i + 1, 7, 10, QLatin1Char('0')));
    EXPECT_EQ(c.ricevuti, "\f0049999\tR \t0\f\f\f");
}

// A table's case is named by the launcher's mode in the test's name, and by
// what it is in gtest's messages.
template <typename T>
std::string CaseName(const ::testing::TestParamInfo<T>& info)
{
    std::string nome = info.param.modo;
    std::replace(nome.begin(), nome.end(), '-', '_');
    return nome;
}

struct FileCase {
    const char* nome;
    const char* modo;
};

void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.nome;
}

// The sample dialogue's screens sent one byte a write, 2 ms apart (so the
// link splits them anywhere, an ESC F S argument's 0x1C included), or each
// after 4 MB of NUL: the user sees each screen as when it comes whole, and
// the host gets the same answers.
class ScreensAsIntegers : public HostileHost, public ::testing::WithParamInterface<FileCase> {};

TEST_P(ScreensAsIntegers, SameDialogue)
{
    const HostRun interi = RunSteps("sample screens whole", "intero", kDialogo);
    ASSERT_EQ(interi.misura.esecuzione.codice, 0) << interi.misura.esecuzione.errori.toStdString();
    ASSERT_EQ(interi.ricevuti, kRisposteDialogo);

    const HostRun c = RunSteps(GetParam().nome, GetParam().modo, kDialogo);
    ASSERT_EQ(c.misura.esecuzione.codice, 0) << c.misura.esecuzione.errori.toStdString();
    SameScreen(interi.Dump("scheda.jsonl"), c.Dump("scheda.jsonl"), "form");
    SameScreen(interi.Dump("elenco.jsonl"), c.Dump("elenco.jsonl"), "list");
    EXPECT_EQ(c.ricevuti, interi.ricevuti);
    // How finely the link split the screens: the reads the log counted.
    const QString log = c.misura.esecuzione.widget.at(QStringLiteral("Memo1")).value(QStringLiteral("text")).toString();
    long letture = 0;
    for (const QString& riga : log.split(QLatin1Char('\n')))
        if (riga.startsWith(QStringLiteral("buffer completo (conta=")))
            letture += riga.mid(23).chopped(1).trimmed().toLong();
    std::cout << "[hostile] " << GetParam().nome << ": the session's replies came in " << letture << " reads\n";
}

INSTANTIATE_TEST_SUITE_P(HostileHost, ScreensAsIntegers,
                         ::testing::Values(FileCase{"screens one byte a write", "a-goccia"},
                                           FileCase{"4 MB of NUL before each screen", "nul"}),
                         CaseName<FileCase>);

// A first session that goes wrong, told by a message; the user logs in again
// and the next session shows its screens as one after a session that went well.
struct Fault {
    const char* nome;
    const char* modo;
    const char* messaggio;
};

void PrintTo(const Fault& g, std::ostream* os)
{
    *os << g.nome;
}

class AfterABrokenSession : public HostileHost, public ::testing::WithParamInterface<Fault> {};

TEST_P(AfterABrokenSession, TheNextLoginWorks)
{
    const HostRun interi = RunSteps("sample screens whole, twice", "intero intero",
                                    kDialogo + QStringLiteral("click Button1\n") + kDialogo);
    ASSERT_EQ(interi.misura.esecuzione.codice, 0) << interi.misura.esecuzione.errori.toStdString();
    ASSERT_EQ(interi.ricevuti, kRisposteDialogo + kRisposteDialogo);

    const Fault& g = GetParam();
    const HostRun c = RunSteps(g.nome, std::string(g.modo) + " intero",
                          QStringLiteral("msg ") + QString::fromUtf8(g.messaggio) + QLatin1Char('\n') +
                              kDiNuovoAlLogin + QStringLiteral("click Button1\n") + kDialogo);
    ASSERT_EQ(c.misura.esecuzione.codice, 0) << c.misura.esecuzione.errori.toStdString();
    SameScreen(interi.Dump("scheda.jsonl"), c.Dump("scheda.jsonl"), "form of the next session");
    SameScreen(interi.Dump("elenco.jsonl"), c.Dump("elenco.jsonl"), "list of the next session");
    EXPECT_EQ(c.ricevuti, kRisposteDialogo);
}

constexpr const char* kInattesa = "Risposta inattesa dall'Host: \"";
constexpr const char* kTroppoLunga = "Risposta dell'host troppo lunga: sessione terminata";

INSTANTIATE_TEST_SUITE_P(
    HostileHost, AfterABrokenSession,
    ::testing::Values(Fault{"stream without an end, at full speed", "flusso", kTroppoLunga},
                      Fault{"list of 1,000,000 articles", "lista", kTroppoLunga},
                      Fault{"4 MB of 0x1C before the first screen", "fs", kInattesa},
                      Fault{"ends inside a field number", "tronco-campo", kInattesa},
                      Fault{"ends inside an input request", "tronco-richiesta", kInattesa},
                      Fault{"ends inside a template", "tronco-modello", kInattesa},
                      Fault{"ends inside a printer argument", "tronco-argomento", kInattesa},
                      Fault{"ends inside a confirm caption", "tronco-didascalia", kInattesa},
                      Fault{"ends after an ESC", "tronco-esc", kInattesa},
                      Fault{"sshd killed inside an input request", "sshd-ucciso",
                             "Connessione con l'host interrotta"}),
    CaseName<Fault>);

// 4 MB of 0x1C, each read of it a reply with nothing in it, after the user
// answered a request. After the form's input request, that request is still
// pending: the form asks its field again, and the user leaves with the
// logout. After a choice in a list, whose screen has no fields, the pending
// request names a field that is not there: the program says so and ends.
struct AfterAnswer {
    const char* nome;
    const char* modo;
    const char* passi;
    bool finisceLoScript;  // the script runs to its end (or the program ends before it)
    const char* ricevuti;  // what the host program receives
};

void PrintTo(const AfterAnswer& d, std::ostream* os)
{
    *os << d.nome;
}

class FsStorm : public HostileHost, public ::testing::WithParamInterface<AfterAnswer> {};

TEST_P(FsStorm, AfterAnAnswer)
{
    const AfterAnswer& t = GetParam();
    const HostRun c = RunSteps(t.nome, t.modo, QString::fromUtf8(t.passi));
    EXPECT_EQ(c.misura.esecuzione.codice, 0) << c.misura.esecuzione.errori.toStdString();
    EXPECT_EQ(c.misura.esecuzione.widget.contains(QStringLiteral("Button1")), t.finisceLoScript);
    EXPECT_EQ(c.ricevuti, t.ricevuti);
}

INSTANTIATE_TEST_SUITE_P(
    HostileHost, FsStorm,
    ::testing::Values(
        AfterAnswer{"4 MB of 0x1C after an input request", "fs-campo",
                     "wait EditCampo1 editable\nkey EditCampo1 Return\nwait EditCampo1 readonly\n"
                     "wait EditCampo1 editable\nwaittext LabelLabelTitolo OSTILE - Scheda\n"
                     "waittext LabelRiga2 Codice\nclick BtnLogout\nwait ButtonSi visible\nclick ButtonSi\n"
                     "wait ImageZudezeHost hidden\nwait Button1 visible\n",
                     true, "\f\f"},
        AfterAnswer{"4 MB of 0x1C after a choice in a list", "fs-elenco",
                     "wait EditCampo1 editable\nkey EditCampo1 Return\nwait ListView1 visible\n"
                     "wait EditReadKbd editable\npick ListView1 1\n"
                     "msg Screenalfa(): Errore in Ult_Posizione\nsleep 60000\n",
                     false, "\f\f\f000102\tBIANCHI FORNITURE SPA \t2\f"}),
    CaseName<AfterAnswer>);

}  // namespace
