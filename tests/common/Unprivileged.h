// Runs the rest of a scope under an ordinary user's rights (nobody) when the tests run as root,
// so that file permissions take effect without root-only file attributes. The saved user stays
// root, so the rights come back at the end of the scope.
#pragma once

#include <QFile>
#include <QString>

#include <sys/types.h>
#include <unistd.h>

class Unprivileged {
public:
    Unprivileged()
    {
        if (geteuid() == 0) {
            m_switched = setresgid(65534, 65534, 0) == 0 && setresuid(65534, 65534, 0) == 0;
        }
    }
    ~Unprivileged()
    {
        if (m_switched) {
            [[maybe_unused]] const int a = setresuid(0, 0, 0);
            [[maybe_unused]] const int b = setresgid(0, 0, 0);
        }
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;
    bool effective() const { return geteuid() != 0; }
    // Whether the ordinary user can reach into `folder`: not where the root of the system itself
    // is closed to other users (as in a root folder made with mktemp and used through chroot).
    bool reaches(const QString& folder) const { return ::access(QFile::encodeName(folder).constData(), X_OK) == 0; }

private:
    bool m_switched = false;
};
