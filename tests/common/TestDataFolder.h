// The program's data (recovery files) and its settings in a folder of this test process's own,
// never the user's and never another test's running at the same time. A process started by the
// test inherits it.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

inline void useOwnDataFolder()
{
    if (qEnvironmentVariableIsSet("TRAYWISE_TEST_DATA_HOME"))
        return;
    static QTemporaryDir folder;
    qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (folder.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("TRAYWISE_TEST_DATA_HOME", folder.path().toLocal8Bit());
}
