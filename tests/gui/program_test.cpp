// The program as a user starts it: the real binary, offscreen, driven by a script.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/hosts_file.h"
#include "support/program_run.h"
#include "support/scratch_dir.h"

namespace {

QString Testo(const Esecuzione& e, const char* nome)
{
    const auto it = e.widget.find(QString::fromLatin1(nome));
    return it == e.widget.end() ? QStringLiteral("<missing>") : it->second.value(QStringLiteral("text")).toString();
}

TEST(Programma, VersioneAgenteSenzaProfili)
{
    ScratchDir d;
    const QString cartella = QString::fromStdString(d.Path().string());
    const Esecuzione e = Esegui(cartella, QStringLiteral("wait PanelVetrina visible\ndump dump.jsonl\n"
                                                         "screenshot vetrina.png\n"));
    EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(Testo(e, "LabelCodCliVetrina"), "Utente:");
    EXPECT_EQ(Testo(e, "Label3"), "Razide3000Doredar@Demo");
    EXPECT_EQ(Testo(e, "TestoInsegnaVetrina"), "Razide3000Doredar");
    EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("/vetrina.png")));
    EXPECT_TRUE(QDir(cartella + QStringLiteral("/dati")).exists());  // the data folder is made on first start
}

TEST(Programma, VersioneClienteConProfiloInattivo)
{
    ScratchDir d;
    const QString cartella = QString::fromStdString(d.Path().string());
    RecordHost r;
    InizializzaRecordHost(r);
    TestoInCampo(r, 1, u"Filiale");
    TestoInCampo(r, 2, u"10.2.3.4");
    TestoInCampo(r, 7, u"AGENTE");
    std::filesystem::create_directories(d.Path() / "dati");
    WriteBytes(d.File("dati/hosts.dat"), RecordInByte(r));

    const Esecuzione e = Esegui(cartella, QStringLiteral("dump dump.jsonl\n"));
    EXPECT_EQ(e.codice, 0) << e.errori.toStdString();
    EXPECT_EQ(Testo(e, "LabelCodCliVetrina"), "Codice cliente:");
    EXPECT_EQ(Testo(e, "LabelRegistrati"), "Registrazione");
    EXPECT_EQ(Testo(e, "Label3"), "Razide3000Doredar@Filiale");
}

TEST(Programma, UnComandoFallitoTerminaConUno)
{
    ScratchDir d;
    const QString cartella = QString::fromStdString(d.Path().string());
    const Esecuzione e = Esegui(cartella, QStringLiteral("# start\nwait PanelVetrina visible\n"
                                                         "click PanelLoginVetrina\nquit\n"));
    EXPECT_EQ(e.codice, 1);
    const QRegularExpression riga(QStringLiteral("^line 3: click: PanelLoginVetrina"),
                                  QRegularExpression::MultilineOption);
    EXPECT_TRUE(riga.match(e.errori).hasMatch()) << e.errori.toStdString();
}

}  // namespace
