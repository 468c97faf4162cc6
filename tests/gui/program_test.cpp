// The program as a user starts it: the real binary, offscreen, driven by a script.
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "app/hosts_file.h"
#include "support/scratch_dir.h"

namespace {

struct Esecuzione {
    int codice = -1;
    QString errori;
    std::map<QString, QJsonObject> widget;
};

Esecuzione Esegui(const QString& cartella, const QString& script)
{
    const QString percorsoScript = cartella + QStringLiteral("/prova.script");
    QFile f(percorsoScript);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();

    QProcess p;
    p.setWorkingDirectory(cartella);
    p.start(QStringLiteral(RAZIDE_BINARY), {QStringLiteral("--data-dir"), cartella + QStringLiteral("/dati"),
                                            QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                            QStringLiteral("--script"), percorsoScript});
    EXPECT_TRUE(p.waitForFinished(60000));
    Esecuzione e;
    e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.errori = QString::fromUtf8(p.readAllStandardError());
    QFile dump(cartella + QStringLiteral("/dump.jsonl"));
    if (dump.open(QIODevice::ReadOnly))
        for (const QByteArray& riga : dump.readAll().split('\n'))
            if (!riga.isEmpty()) {
                const QJsonObject o = QJsonDocument::fromJson(riga).object();
                e.widget[o.value(QStringLiteral("name")).toString()] = o;
            }
    return e;
}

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
