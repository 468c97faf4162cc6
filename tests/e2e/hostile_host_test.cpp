// The program against a hostile host: a second sshd of the demo host with an
// account of its own ("zudezeostile"), whose launcher floods the client with
// a reply that never ends a screen, and whose shell can be told to never show
// its prompt.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>

#include "core/hosts_file.h"
#include "e2e/demo_host.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"
#include "support/window_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPortaOstile = 2231;
const fs::path kCasaOstile = "/home/zudezeostile";

// Prepares a program run on `d` whose active profile is the hostile host.
QString CartellaConProfiloOstile(const ScratchDir& d)
{
    RecordHost r = ProfiloDiProva(u"Ostile", u"127.0.0.1:" + QString::number(kPortaOstile).toStdU16String(),
                                  u"MARIO", true);
    TestoInCampo(r, 5, u"pro7/phone");
    TestoInCampo(r, 6, u"01");
    return CartellaConProfilo(d, r);
}

const QString kLogin = QStringLiteral("type Edit1 zudezeostile\ntype Edit2 zudezeostile\nclick Button1\n");

// 2 MB of output and the program's end: the message shows the beginning of
// it, the program stays small and goes on.
TEST(HostOstile, DueMegaDiRispostaSenzaFine)
{
    REQUIRE_DEMO_HOST();
    const ExtraDemoHost ostile(kPortaOstile, "--hostile");
    ASSERT_EQ(ostile.avvio.status, 0) << ostile.avvio.output;
    ScratchDir d;
    const Esecuzione e =
        Esegui(CartellaConProfiloOstile(d),
               kLogin + QStringLiteral("msg Risposta inattesa dall'Host: \"Errore: programma interrotto xxx\n"
                                       "wait ImageZudezeHost hidden\nwait Button1 visible\ndump dump.jsonl\nquit\n"),
               60000);
    ASSERT_EQ(e.codice, 0) << e.errori.toStdString();
    const QString log = e.widget.at(QStringLiteral("Memo1")).value(QStringLiteral("text")).toString();
    EXPECT_TRUE(log.contains(QStringLiteral("Unexpected reply of "))) << log.toStdString();
    rusage figli{};
    ::getrusage(RUSAGE_CHILDREN, &figli);
    EXPECT_LT(figli.ru_maxrss, 200L * 1024);  // kilobytes, the largest program run so far
}

// A shell that never shows its prompt: the user leaves with the logout.
TEST(HostOstile, UnaShellSenzaPromptSiLascia)
{
    REQUIRE_DEMO_HOST();
    const ExtraDemoHost ostile(kPortaOstile, "--hostile");
    ASSERT_EQ(ostile.avvio.status, 0) << ostile.avvio.output;
    WriteBytes((kCasaOstile / "senza-prompt").string(), "");
    struct Togli {
        ~Togli() { fs::remove(kCasaOstile / "senza-prompt"); }
    } togli;
    ScratchDir d;
    const Esecuzione e =
        Esegui(CartellaConProfiloOstile(d),
               kLogin + QStringLiteral("wait BtnLogout visible\nsleep 1000\nclick BtnLogout\nwait ButtonSi visible\n"
                                       "click ButtonSi\nmsg Attesa dell'host interrotta: sessione chiusa\n"
                                       "wait ImageZudezeHost hidden\nwait Button1 visible\nquit\n"),
               60000);
    EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
}

}  // namespace
