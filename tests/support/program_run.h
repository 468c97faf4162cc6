#pragma once
// Runs the real program offscreen on a data folder, driven by a script, and
// reads back the widgets the script dumped to dump.jsonl.
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <filesystem>
#include <map>

#include "core/hosts_file.h"
#include "support/scratch_dir.h"

struct ProgramRun {
    int codice = -1;
    QString errori;
    std::map<QString, QJsonObject> widget;
};

// The widgets a script's `dump FILE` wrote, by name.
inline std::map<QString, QJsonObject> ReadDump(const QString& file)
{
    std::map<QString, QJsonObject> widget;
    QFile dump(file);
    if (dump.open(QIODevice::ReadOnly))
        for (const QByteArray& riga : dump.readAll().split('\n'))
            if (!riga.isEmpty()) {
                const QJsonObject o = QJsonDocument::fromJson(riga).object();
                widget[o.value(QStringLiteral("name")).toString()] = o;
            }
    return widget;
}

// The program's arguments for a run on `cartella`'s data folder, offscreen,
// driven by the script at `percorsoScript`.
inline QStringList RunArguments(const QString& cartella, const QString& percorsoScript)
{
    return {QStringLiteral("--data-dir"), cartella + QStringLiteral("/dati"), QStringLiteral("-platform"),
            QStringLiteral("offscreen"), QStringLiteral("--script"), percorsoScript};
}

inline ProgramRun Execute(const QString& cartella, const QString& script, int attesaMs = 60000)
{
    const QString percorsoScript = cartella + QStringLiteral("/prova.script");
    QFile f(percorsoScript);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(script.toUtf8());
    f.close();

    QProcess p;
    p.setWorkingDirectory(cartella);
    p.start(QStringLiteral(RAZIDE_BINARY), RunArguments(cartella, percorsoScript));
    EXPECT_TRUE(p.waitForFinished(attesaMs));
    ProgramRun e;
    e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.errori = QString::fromUtf8(p.readAllStandardError());
    e.widget = ReadDump(cartella + QStringLiteral("/dump.jsonl"));
    return e;
}


// The folder for a program run on `d` whose data folder holds a hosts.dat of
// this one profile.
inline QString FolderWithProfile(const ScratchDir& d, const RecordHost& profilo)
{
    std::filesystem::create_directories(d.Path() / "dati");
    WriteBytes(d.File("dati/hosts.dat"), RecordInByte(profilo));
    return QString::fromStdString(d.Path().string());
}
