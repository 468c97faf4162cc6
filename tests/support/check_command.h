#pragma once
// The real program run with a check's options: no display in its
// environment, its exit status and what it printed.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

struct CheckRun {
    int codice = -1;
    std::string uscita;
    std::string errori;
};

inline CheckRun RunCheckCommand(const QStringList& argomenti, int attesaMs = 120000)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* nome : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        ambiente.remove(QString::fromLatin1(nome));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(RAZIDE_BINARY), argomenti);
    EXPECT_TRUE(p.waitForFinished(attesaMs));
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}
