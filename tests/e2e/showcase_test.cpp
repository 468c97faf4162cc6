// The showcase as a user drives it against the demo host: an agent's login
// with the first refresh of the catalogue, a refresh with nothing changed,
// all agents' route files, a customer's login after a pair chosen without
// it, and hosts that cannot be reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>

#include "core/hosts_file.h"
#include "e2e/demo_host.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;

namespace {

// Host folder the demo host serves the catalogue from; local copies are compared with these files
// byte for byte.
const fs::path kCatalogoHost = "/home/zudeze/web/vetrina-app";
// The host appends to this log; tests read it before a run and examine only the part added after
// that size.
const fs::path kLogVetrina = "/home/zudeze/logs/vetrina.log";

// A missing or unreadable file gives an empty string rather than an error, so a log not yet
// created counts as empty.
std::string Read(const fs::path& p)
{
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Gives bare file names, not paths, of the folder's direct entries; with the error_code overload a
// missing folder gives an empty set instead of throwing.
std::set<std::string> FileIn(const fs::path& cartella)
{
    std::set<std::string> nomi;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(cartella, ec))
        nomi.insert(e.path().filename().string());
    return nomi;
}

// Returns 0 when stat fails; comparing inodes tells a file rewritten as a new file from one left
// untouched.
ino_t Inode(const fs::path& p)
{
    struct stat s {};
    return ::stat(p.c_str(), &s) == 0 ? s.st_ino : 0;
}

// Fields 3 and 4 of the record get the host account's name; the default address is the demo host's
// port 2222, replaced by port 1 where nothing should answer.
RecordHost DemoProfile(std::u16string_view utenteVetrina, std::u16string_view indirizzo = u"127.0.0.1:2222")
{
    RecordHost r = TestProfile(u"Demo", indirizzo, utenteVetrina, true);
    TestoInCampo(r, 3, u"zudeze");
    TestoInCampo(r, 4, u"zudeze");
    return r;
}

// A data folder with no hosts.dat: the built-in profile, whose showcase user is ZUDEZE.
QString FolderWithoutProfile(const ScratchDir& d)
{
    // Only the folder is made, and the scratch root (not dati) is returned, because the program is
    // run on the root and keeps its data under dati.
    fs::create_directories(d.Path() / "dati");
    return QString::fromStdString(d.Path().string());
}

QString ToText(const ProgramRun& e, const char* nome)
{
    // A widget absent from the dump gives an empty string, so the comparison fails instead of at()
    // throwing.
    return e.widget.count(nome) ? e.widget.at(nome).value(QStringLiteral("text")).toString() : QString();
}

// The common opening of every agent login; each test appends its password and the rest, and no
// typing happens until the code field is read-only.
const char* const kLoginAgente = R"(wait PanelVetrina visible
click BtnLoginVetrina
wait PanelLoginVetrina visible
wait EditCodCliVetrina readonly
)";

// The catalogue files every agent login fetches; tests add the customer and session files their
// user expects, and comparing sets makes an extra file fail as surely as a missing one.
const std::set<std::string> kFileAgente{"art-x-cat1.txt", "art-x-cod.txt", "art-x-des.txt", "cat-x-img.txt",
                                        "cat1-x-cat2.txt", "cat1.txt",     "cat2-x-cat1.txt", "cat2.txt",
                                        "codalt.txt",     "netti.txt",     "pagamenti.txt",  "sconti.txt",
                                        "clienti.txt"};

}  // namespace

TEST(Showcase, AgentsFirstLoginRefreshesTheCatalogue)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const QString cartella = FolderWithoutProfile(d);
    const ProgramRun e = Execute(cartella, QString::fromLatin1(kLoginAgente) + R"(waittext EditCodCliVetrina ZUDEZE
type EditPwdVetrina zudeze
click BtnEntraVetrina
msg Login eseguito con successo
msg Scarico clienti agente "001", file="0011.txt"
wait PanelImgVetrina1 visible
waittext LabelStatusVetrina Utente:ZUDEZE
dump )" + cartella + "/dump.jsonl\nquit\n");
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(ToText(e, "LabelBtnLoginVetrina"), "Logout");
    EXPECT_EQ(ToText(e, "LabelStatusVetrina"), "Utente:ZUDEZE");

    const fs::path showcase = d.Path() / "dati/vetrina";
    std::set<std::string> attesi = kFileAgente;
    // On top of the common files, this agent also gets cl0012.txt and its own session file.
    attesi.insert({"cl0012.txt", "sessione-ZUDEZE.txt"});
    EXPECT_EQ(FileIn(showcase), attesi);
    // The agent's own customer file, cl0011.txt on the host, is stored locally under the common
    // name clienti.txt.
    EXPECT_EQ(Read(showcase / "clienti.txt"), Read(kCatalogoHost / "cl0011.txt"));
    EXPECT_EQ(Read(showcase / "cl0012.txt"), Read(kCatalogoHost / "cl0012.txt"));
    EXPECT_EQ(Read(showcase / "art-x-cat1.txt"), Read(kCatalogoHost / "art-x-cat1.txt"));
    // Dated like the host's copies, so that the next refresh finds them current.
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(fs::last_write_time(showcase / "cat1.txt")),
              std::chrono::floor<std::chrono::seconds>(fs::last_write_time(kCatalogoHost / "cat1.txt")));
    // The login file's size is checked exactly after a successful login.
    EXPECT_EQ(fs::file_size(d.Path() / "dati/login.dat"), 80u);

    // A refresh with nothing changed on the host fetches only the agent's
    // customer file, which is always taken whole.
    const ino_t articoli = Inode(showcase / "art-x-cat1.txt");
    // Inodes are taken before the refresh: the article file must keep its inode, while clienti.txt
    // must get a new one even though its content stays the same.
    const ino_t clienti = Inode(showcase / "clienti.txt");
    const ProgramRun di_nuovo = Execute(cartella, R"(wait PanelVetrina visible
press BtnAggiornaDbLocale
msg Scarico clienti agente
msg Database locale aggiornato come richiesto
quit
)");
    ASSERT_EQ(di_nuovo.codice, 0) << di_nuovo.errori.toStdString();
    EXPECT_EQ(Inode(showcase / "art-x-cat1.txt"), articoli);
    EXPECT_NE(Inode(showcase / "clienti.txt"), clienti);
    EXPECT_EQ(Read(showcase / "clienti.txt"), Read(kCatalogoHost / "cl0011.txt"));

    // The first refresh cut off by the program's end (its mark left, files
    // missing): the next start, in the same day's session, finishes it.
    fs::remove(showcase / "clienti.txt");
    fs::remove(showcase / "art-x-cat1.txt");
    // An empty flag file stands for an interrupted first refresh; the resumed run must remove it
    // once the missing files are back.
    WriteBytes((showcase / "primo-aggiornamento.flag").string(), "");
    const ProgramRun ripreso = Execute(cartella, R"(wait PanelVetrina visible
msg Scarico clienti agente
wait PanelImgVetrina1 visible
quit
)");
    ASSERT_EQ(ripreso.codice, 0) << ripreso.errori.toStdString();
    EXPECT_EQ(Read(showcase / "clienti.txt"), Read(kCatalogoHost / "cl0011.txt"));
    EXPECT_EQ(Read(showcase / "art-x-cat1.txt"), Read(kCatalogoHost / "art-x-cat1.txt"));
    EXPECT_FALSE(fs::exists(showcase / "primo-aggiornamento.flag"));
}

// After a refused login the button still reads Login, and neither the session file nor the
// customer file is written.
TEST(Showcase, WrongAgentPassword)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const QString cartella = FolderWithoutProfile(d);
    const ProgramRun e = Execute(cartella, QString::fromLatin1(kLoginAgente) + R"(type EditPwdVetrina sbagliata
click BtnEntraVetrina
msg ATTENZIONE: Login NON eseguito!
wait PanelImgVetrina1 visible
dump )" + cartella + "/dump.jsonl\nquit\n");
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(ToText(e, "LabelBtnLoginVetrina"), "Login");
    EXPECT_FALSE(fs::exists(d.Path() / "dati/vetrina/sessione-ZUDEZE.txt"));
    EXPECT_FALSE(fs::exists(d.Path() / "dati/vetrina/clienti.txt"));
}

TEST(Showcase, AllAgentsWithRounds)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    // This showcase user's login fetches every agent's customer file, and clienti.txt is the
    // host's whole clienti.txt rather than one agent's file.
    const QString cartella = FolderWithProfile(d, DemoProfile(u"UFFICIO"));
    const ProgramRun e = Execute(cartella, QString::fromLatin1(kLoginAgente) + R"(type EditPwdVetrina ufficio
click BtnEntraVetrina
msg Login eseguito con successo
wait PanelImgVetrina1 visible
waittext LabelStatusVetrina Utente:UFFICIO
dump )" + cartella + "/dump.jsonl\nquit\n");
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const fs::path showcase = d.Path() / "dati/vetrina";
    std::set<std::string> attesi = kFileAgente;
    attesi.insert({"cl0011.txt", "cl0012.txt", "cl0021.txt", "cl0022.txt", "cl0031.txt", "cl0032.txt",
                   "sessione-UFFICIO.txt"});
    EXPECT_EQ(FileIn(showcase), attesi);
    EXPECT_EQ(Read(showcase / "clienti.txt"), Read(kCatalogoHost / "clienti.txt"));
}

// The customer flavour: the catalogue is refreshed once (five files), a pair
// chosen before login asks for it, a wrong password is refused, and the pair
// chosen again runs on the host right after the right login.
TEST(Showcase, CustomerPicksAPairBeforeLogin)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const QString cartella = FolderWithProfile(d, DemoProfile(u"CLIENTE"));
    // Only the part of the log that grows during this run is examined, so entries from earlier
    // runs cannot satisfy the checks.
    const std::string logPrima = Read(kLogVetrina);
    // Two picks choose a pair; before login the second pick asks for the login and opens its
    // panel, where the customer code is typed. The same steps are used twice: first with a wrong
    // password, then with the right one.
    const char* const coppia = R"(click LabelCercaCat1
wait ListView1 visible 60
pick ListView1 0
waittext LabelCerca Ricerca per categoria
pick ListView1 0
msg Per vedere articoli e prezzi eseguire prima il login, grazie
wait PanelLoginVetrina visible
type EditCodCliVetrina 100001
)";
    const ProgramRun e = Execute(cartella, QStringLiteral("wait PanelVetrina visible\n") + coppia +
                                                  R"(type EditPwdVetrina sbagliata
click BtnEntraVetrina
msg ATTENZIONE: Login NON eseguito!
msg errore utente e/o password
wait PanelImgVetrina1 visible
)" + coppia + R"(type EditPwdVetrina pw100001
click BtnEntraVetrina
msg Login eseguito con successo
wait ListView1 visible
click BtnEsci
wait PanelVetrina visible
dump )" + cartella + R"(/dump.jsonl
quit
)");
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(ToText(e, "LabelStatusVetrina"), "Cliente:100001");
    EXPECT_EQ(ToText(e, "LabelBtnLoginVetrina"), "Logout");
    // Choosing the pair twice still leaves only the five catalogue files of the customer flavour.
    EXPECT_EQ(FileIn(d.Path() / "dati/vetrina"),
              (std::set<std::string>{"cat-x-img.txt", "cat1-x-cat2.txt", "cat1.txt", "cat2-x-cat1.txt", "cat2.txt"}));
    // The substring is taken at the earlier size, which assumes the log only grows while the run
    // lasts.
    const std::string log = Read(kLogVetrina).substr(logPrima.size());
    // The wrong password refused, the right one accepted, then the pair's articles shown.
    const std::size_t rifiutato = log.find("pr=log 100001: rifiutato");
    const std::size_t accettato = log.find("pr=log 100001: S");
    const std::size_t articoli = log.find("pr=art 100001 ");
    EXPECT_NE(rifiutato, std::string::npos) << log;
    EXPECT_NE(accettato, std::string::npos) << log;
    EXPECT_NE(articoli, std::string::npos) << log;
    // The order matters: the refusal comes first, then the acceptance, and only then the articles
    // request.
    EXPECT_TRUE(rifiutato < accettato && accettato < articoli) << log;
    // No refusal appears after the acceptance, so the right login is not followed by a second
    // rejected attempt.
    EXPECT_EQ(log.find("rifiutato", accettato), std::string::npos) << log;
    EXPECT_EQ(fs::file_size(d.Path() / "dati/login.dat"), 80u);
}

TEST(Showcase, HostUnreachable)
{
    REQUIRE_DEMO_HOST();
    {
        ScratchDir d;
        // Port 1 has nothing listening, so the customer flavour's first catalogue request cannot
        // connect.
        const QString cartella = FolderWithProfile(d, DemoProfile(u"CLIENTE", u"127.0.0.1:1"));
        const ProgramRun e = Execute(cartella, R"(wait PanelVetrina visible
click LabelCercaCat1
msg ATTENZIONE: Non e' possibile collegarsi al server VoreRededu in questo momento
dump )" + cartella + "/dump.jsonl\nquit\n");
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
        // at() requires ListView1 to be in the dump; the list must stay hidden and no catalogue
        // file may be written.
        EXPECT_FALSE(e.widget.at("ListView1").value(QStringLiteral("visible")).toBool());
        EXPECT_FALSE(fs::exists(d.Path() / "dati/vetrina/cat1.txt"));
    }
    {
        ScratchDir d;
        const QString cartella = FolderWithProfile(d, DemoProfile(u"AGENTE1", u"127.0.0.1:1"));
        // In the agent flavour the same unreachable address is reported by name when the login is
        // attempted.
        const ProgramRun e = Execute(cartella, QString::fromLatin1(kLoginAgente) + R"(type EditPwdVetrina agente1
click BtnEntraVetrina
msg Host non raggiungibile: 127.0.0.1:1
quit
)");
        ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    }
}

// "Registrazione" runs the host's registration form on the host screen; the
// request it sends is recorded on the host.
TEST(Showcase, RegistrationRequest)
{
    REQUIRE_DEMO_HOST();
    ScratchDir d;
    const QString cartella = FolderWithProfile(d, DemoProfile(u"CLIENTE"));
    // The host appends each registration request here; only the lines added during this run are
    // checked.
    const fs::path registrazioni = "/home/zudeze/logs/registrazioni.txt";
    const std::string prima = Read(registrazioni);
    // Field 6 is left empty with a bare Return, and F10 on the last field submits the form, which
    // then asks for confirmation.
    const ProgramRun e = Execute(cartella, R"(wait PanelVetrina visible
click BtnLoginVetrina
wait PanelLoginVetrina visible 60
click LabelRegistrati
wait EditCampo1 editable
type EditCampo1 Cartoleria Prova Srl
key EditCampo1 Return
wait EditCampo2 editable
type EditCampo2 Via Roma 1
key EditCampo2 Return
wait EditCampo3 editable
type EditCampo3 20121
key EditCampo3 Return
wait EditCampo4 editable
type EditCampo4 mi
key EditCampo4 Return
wait EditCampo5 editable
type EditCampo5 Milano
key EditCampo5 Return
wait EditCampo6 editable
key EditCampo6 Return
wait EditCampo7 editable
type EditCampo7 prova@example.it
key EditCampo7 F10
waittext MemoBox Confermi l'invio
click ButtonSi
waittext MemoBox Richiesta inviata
click ButtonSi
wait PanelVetrina visible
quit
)");
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const std::string nuove = Read(registrazioni).substr(prima.size());
    EXPECT_NE(nuove.find(";Cartoleria Prova Srl"), std::string::npos) << nuove;
    // The province typed as "mi" must be recorded in upper case.
    EXPECT_NE(nuove.find(";MI"), std::string::npos) << nuove;
    EXPECT_NE(nuove.find(";prova@example.it"), std::string::npos) << nuove;
}
