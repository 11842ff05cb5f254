// A file whose reading fails part-way, as on a failing disk or network share: the reader gets its
// first bytes and then an input/output error. The file itself is an ordinary file on disk.
#pragma once

#include "TestFile.h"

#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <utility>

// Gives the first failAfter bytes of its data, then fails every read with the system's text for EIO.
// With failAfter beyond the size it reads to the end like a file.
class FailingDevice : public QIODevice {
public:
    FailingDevice(QByteArray data, qint64 failAfter) : m_data(std::move(data)), m_failAfter(failAfter) {}

protected:
    qint64 readData(char* out, qint64 maxSize) override
    {
        if (m_pos >= m_failAfter) {
            setErrorString(qt_error_string(EIO));
            return -1;
        }
        const qint64 n = std::min({maxSize, m_failAfter - m_pos, qint64(m_data.size()) - m_pos});
        std::copy_n(m_data.constData() + m_pos, n, out);
        m_pos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_failAfter;
    qint64 m_pos = 0;
};

// While it lives, the test file reader reads the named file through a FailingDevice; every other
// file is read from disk as usual.
class FailingFile {
public:
    FailingFile(const QString& fileName, qint64 failAfter)
        : m_previous(setTestFileOpener([fileName, failAfter](const QString& name) -> std::unique_ptr<QIODevice> {
              if (name != fileName)
                  return std::make_unique<QFile>(name);
              QFile file(name);
              const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
              return std::make_unique<FailingDevice>(bytes, failAfter);
          }))
    {
    }
    ~FailingFile() { setTestFileOpener(m_previous); }
    FailingFile(const FailingFile&) = delete;
    FailingFile& operator=(const FailingFile&) = delete;

private:
    TestFileOpener m_previous;
};

// The number of bytes in the first `lines` lines of CR LF data, line ends included.
inline qint64 bytesOfLines(const QByteArray& data, int lines)
{
    qsizetype end = 0;
    for (int i = 0; i < lines; ++i)
        end = data.indexOf("\r\n", end) + 2;
    return end;
}
