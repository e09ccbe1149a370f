#pragma once

#include <QProcess>
#include <QString>

#include <unistd.h>

namespace pelvo::test {

// A file system of its own at `folder`, for tests of a full or read-only disk: a tmpfs
// of `size` bytes, mounted only where the test runs as root, and unmounted when it goes.
class SmallFileSystem {
public:
    SmallFileSystem(const QString &folder, qint64 size) : m_folder(folder)
    {
        m_mounted =
            ::geteuid() == 0 && run("mount", {"-t", "tmpfs", "-o", "size=" + QString::number(size), "tmpfs", folder});
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            run("umount", {m_folder});
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    // From now on nothing in it can be changed, by root neither.
    bool makeReadOnly() { return run("mount", {"-o", "remount,ro", m_folder}); }

private:
    static bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        return process.waitForFinished() && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QString m_folder;
    bool m_mounted = false;
};

} // namespace pelvo::test
