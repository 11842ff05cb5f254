// traywise-eval run as a consultant runs it, under a regional setting, with what it printed.
#pragma once

#include <QProcess>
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
