// traywise-eval run as a consultant runs it, under a regional setting, with what it printed.
#pragma once

#include <QProcess>
#include <QTest>
#include <QString>
#include <QStringList>

struct EvalRun {
    int status = -1;   // -1: it did not finish within a minute
    QString out;
    QString err;
};

// `locale` is a name such as "de_DE"; the program is the one the build made (TRAYWISE_EVAL_PATH).
inline EvalRun runEval(const QStringList& args, const QString& locale)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale + QStringLiteral(".UTF-8"));
    env.insert(QStringLiteral("LANG"), locale + QStringLiteral(".UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TRAYWISE_EVAL_PATH), args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// One row of a usage table (columns args, status, outContains, errContains), run under en_GB: the
// exit status, the texts, and nothing on standard output when the command line was refused.
inline void checkUsageRow()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, outContains);
    QFETCH(QString, errContains);
    const EvalRun run = runEval(args, QStringLiteral("en_GB"));
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(outContains), qPrintable(run.out));
    QVERIFY2(run.err.contains(errContains), qPrintable(run.err));
    if (status == 2)
        QVERIFY(run.out.isEmpty());
}
