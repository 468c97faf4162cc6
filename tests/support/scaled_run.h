#pragma once
// Runs one test of this binary again in a process of its own started at a
// display scale (QT_SCALE_FACTOR, fixed for a process once it starts): the
// window grows as a profile's scale makes it grow.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

inline void RunAtScale(const char* test, const char* scale)
{
    SCOPED_TRACE(scale);
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(scale));
    p.setProcessEnvironment(ambiente);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QString::fromLatin1(test)});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString uscita = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << uscita.toStdString();
    EXPECT_TRUE(uscita.contains(QStringLiteral("[  PASSED  ] 1 test."))) << uscita.toStdString();
}
