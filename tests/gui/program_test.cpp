// The program as a user starts it: the real binary, offscreen, driven by a script.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "core/hosts_file.h"
#include "support/file_lines.h"
#include "support/program_run.h"
#include "support/window_fixture.h"
#include "support/scratch_dir.h"

namespace {

QString ToText(const ProgramRun& e, const char* nome)
{
    const auto it = e.widget.find(QString::fromLatin1(nome));
    return it == e.widget.end() ? QStringLiteral("<missing>") : it->second.value(QStringLiteral("text")).toString();
}

TEST(Program, AgentVersionWithoutProfiles)
{
    ScratchDir d;
    const QString cartella = QString::fromStdString(d.Path().string());
    const ProgramRun e = Execute(cartella, QStringLiteral("wait PanelVetrina visible\ndump dump.jsonl\n"
                                                         "screenshot vetrina.png\n"));
    EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(ToText(e, "LabelCodCliVetrina"), "Utente:");
    EXPECT_EQ(ToText(e, "Label3"), "Razide3000Doredar@Demo");
    EXPECT_EQ(ToText(e, "TestoInsegnaVetrina"), "Razide3000Doredar");
    EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("/vetrina.png")));
    EXPECT_TRUE(QDir(cartella + QStringLiteral("/dati")).exists());  // the data folder is made on first start
}

TEST(Program, CustomerVersionWithInactiveProfile)
{
    ScratchDir d;
    const QString cartella = FolderWithProfile(d, TestProfile(u"Filiale", u"10.2.3.4", u"AGENTE", false));
    const ProgramRun e = Execute(cartella, QStringLiteral("dump dump.jsonl\n"));
    EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(ToText(e, "LabelCodCliVetrina"), "Codice cliente:");
    EXPECT_EQ(ToText(e, "LabelRegistrati"), "Registrazione");
    EXPECT_EQ(ToText(e, "Label3"), "Razide3000Doredar@Filiale");
}

// The profile's display scale enlarges the whole window; values out of
// range leave it at its own size.
TEST(Program, ProfileScaleEnlargesTheWindow)
{
    struct FileCase {
        std::u16string scala;
        QSize attesa;
    };
    const FileCase casi[] = {{u"1.5 ", QSize(480, 735)}, {u"4   ", QSize(320, 490)}, {u"0.5 ", QSize(320, 490)}};
    for (const FileCase& caso : casi) {
        SCOPED_TRACE(QString::fromStdU16String(caso.scala).toStdString());
        ScratchDir d;
        const QString cartella = FolderWithProfile(
            d, TestProfile(u"Filiale", u"10.2.3.4", u"MARIO", true, std::u16string(37, u' ') + caso.scala));
        const ProgramRun e = Execute(cartella, QStringLiteral("wait PanelVetrina visible\nscreenshot finestra.png\n"));
        EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
        EXPECT_EQ(QImage(cartella + QStringLiteral("/finestra.png")).size(), caso.attesa);
    }
}

TEST(Program, AFailedCommandExitsWithOne)
{
    ScratchDir d;
    const QString cartella = QString::fromStdString(d.Path().string());
    const ProgramRun e = Execute(cartella, QStringLiteral("# start\nwait PanelVetrina visible\n"
                                                         "click PanelLoginVetrina\nquit\n"));
    EXPECT_EQ(e.codice, 1);
    const QRegularExpression riga(QStringLiteral("^line 3: click: PanelLoginVetrina"),
                                  QRegularExpression::MultilineOption);
    EXPECT_TRUE(riga.match(e.errori).hasMatch()) << e.errori.toStdString();
}

}  // namespace

// Stopped while sending an order, one order at a time (no session switch
// says otherwise): at the next start the order is back in the cart, with its
// customer on the status line, and the user is told.
TEST(Program, UnsentOrderReturnsToCartAtStart)
{
    ScratchDir d;
    const QString cartella = QString::fromStdString(d.Path().string());
    std::filesystem::create_directories(d.Path() / "dati/vetrina");
    WriteBytes(d.File("dati/vetrina/ordini.txt"),
               "100017;001;RD;131226;1015;BL000569;Block notes;;10;1.65;5;;;22;\r\n");
    WriteBytes(d.File("dati/vetrina/clienti.txt"), "Albergo Sport;;Via Roma 38;10121 Torino TO;100017;001;RD;3;\r\n");
    const ProgramRun e = Execute(cartella, QStringLiteral("msg L'invio dell'ultimo ordine non si e' concluso\n"
                                                         "wait PanelVetrina visible\ndump dump.jsonl\n"));
    EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(ReadBytes(d.File("dati/vetrina/carrello.txt")), "BL000569;Block notes;;10;1.65;5;;;22;\r\n");
    const QString stato = ToText(e, "LabelStatusVetrina");
    EXPECT_TRUE(stato.contains(QStringLiteral("Albergo Sport"))) << stato.toStdString();
}

// One program per data folder: a second start while the first one runs ends
// at once, saying why, and leaves the first one's files as they are; once
// the first one is killed, the folder is free again.
TEST(Program, OneProgramPerDataFolder)
{
    ScratchDir d;
    const QString cartella = QString::fromStdString(d.Path().string());
    std::filesystem::create_directories(d.Path() / "dati/vetrina");
    WriteBytes(d.File("dati/vetrina/carrello.txt"), "BL000569;Block notes;;10;1.65;5;;;22;\r\n");
    WriteBytes(d.File("dati/vetrina/insede.flg"), "File di flag\r\n");

    // The first one stays until it is killed; its dump on standard output
    // says it is up.
    const QString primoScript = cartella + QStringLiteral("/primo.script");
    WriteBytes(primoScript.toStdString(), "wait PanelVetrina visible\ndump\nsleep 3600000\n");
    QProcess primo;
    primo.setWorkingDirectory(cartella);
    primo.start(QStringLiteral(RAZIDE_BINARY), RunArguments(cartella, primoScript));
    ASSERT_TRUE(primo.waitForReadyRead(60000)) << primo.readAllStandardError().toStdString();
    const std::map<std::string, std::string> prima = FileUnder(d.Path() / "dati");

    // Had it run, the second one would switch the operating mode and remove the flag file.
    const QString cambiaModalita = QStringLiteral("wait PanelVetrina visible\npress BtnCambiaModalita\nquit\n");
    const ProgramRun seconda = Execute(cartella, cambiaModalita);
    EXPECT_NE(seconda.codice, 0);
    EXPECT_TRUE(seconda.errori.contains(QStringLiteral("Razide3000Doredar e' gia' in uso su questa cartella dati\n")))
        << seconda.errori.toStdString();
    EXPECT_EQ(FileUnder(d.Path() / "dati"), prima);
    EXPECT_EQ(primo.state(), QProcess::Running);

    primo.kill();  // SIGKILL: the first one leaves nothing tidied up
    ASSERT_TRUE(primo.waitForFinished(10000));
    const ProgramRun dopo = Execute(cartella, cambiaModalita);
    EXPECT_EQ(dopo.codice, 0) << dopo.errori.toStdString();
    EXPECT_FALSE(QFile::exists(cartella + QStringLiteral("/dati/vetrina/insede.flg")));
}
