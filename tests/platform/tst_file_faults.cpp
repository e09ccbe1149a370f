/*
 * Drives real file operations into system failures and checks the Turkish reason that
 * platform::fileErrorText and platform::systemErrorText give for each. It also checks that
 * platform::copyToNewFile copies bytes exactly, refuses an existing target, names the path at
 * fault and leaves no partial file when the disk fills. Rows that need a file system of their own
 * skip unless the test runs as root.
 */
#include "platform/file_copy.h"
#include "platform/system_error.h"
#include "tests/support/small_file_system.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <memory>

#include <unistd.h>

using namespace pelvo;

namespace {

// The effective user the permission row switches to when running as root, so the folder's missing
// write bit takes effect.
const uid_t kNobody = 65534;

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, so a comparison against expected contents fails
    // instead of stopping the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Real file operations that fail for the system's common reasons: each reason reaches the
// user in Turkish, and a failed copy leaves nothing half-written.
class TestFileFaults : public QObject {
    Q_OBJECT
    QTemporaryDir m_temp;

private slots:
    void aFailedFileOperationGivesItsReasonInTurkish_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk") << "full"
                                   << "Diskte yer kalmadı";
        QTest::newRow("read-only file system") << "read-only"
                                               << "Dosya sistemi salt okunur";
        QTest::newRow("no write permission") << "permission"
                                             << "Erişim izni yok";
        QTest::newRow("missing folder") << "missing"
                                        << "Böyle bir dosya ya da klasör yok";
        QTest::newRow("file already there") << "exists"
                                            << "Dosya zaten var";
        QTest::newRow("a folder opened as a file") << "folder"
                                                   << "Bu bir klasör";
        QTest::newRow("a file used as a folder") << "through-file"
                                                 << "Yolun bir parçası klasör değil";
        QTest::newRow("name too long") << "long-name"
                                       << "Dosya adı çok uzun";
    }

    void aFailedFileOperationGivesItsReasonInTurkish()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        // Each row gets a fresh folder, so a changed permission or a mount from one row never
        // reaches the next.
        QTemporaryDir temp;
        const QString folder = temp.filePath("klasor");
        QVERIFY(QDir().mkpath(folder));
        // var.txt serves both the "exists" row and the "through-file" row, which treats it as a
        // folder.
        QVERIFY(QFile(folder + "/var.txt").open(QIODevice::WriteOnly));

        QString path = folder + "/yeni.txt";
        // Unbuffered makes write() reach the system at once, so a device that takes no byte fails
        // the write itself rather than a later flush.
        QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
        std::unique_ptr<test::SmallFileSystem> fileSystem;
        if (fault == "full") {
            path = "/dev/full"; // takes no byte, for every user
        } else if (fault == "read-only") {
            // A 64 KiB file system is mounted over the folder and then made read-only, so the
            // write is refused by the file system rather than by permissions.
            fileSystem = std::make_unique<test::SmallFileSystem>(folder, 64 * 1024);
            if (!fileSystem->mounted() || !fileSystem->makeReadOnly())
                QSKIP("a read-only file system of its own needs root to mount");
        } else if (fault == "permission") {
            // Owner and others keep read and search rights but lose write, so creating yeni.txt is
            // refused.
            QVERIFY(
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        } else if (fault == "missing") {
            path = folder + "/yok/yeni.txt";
        } else if (fault == "exists") {
            path = folder + "/var.txt";
            mode |= QIODevice::NewOnly;
        } else if (fault == "folder") {
            path = folder;
        } else if (fault == "through-file") {
            path = folder + "/var.txt/yeni.txt";
        } else if (fault == "long-name") {
            // Three hundred characters is more than the usual 255-byte limit for one name.
            path = folder + u'/' + QString(300, u'a');
        }

        QFile file(path);
        bool written = false;
        {
            // Root writes into any folder: the folder is then written to as a plain user.
            const bool asRoot = fault == "permission" && ::geteuid() == 0;
            if (asRoot)
                QCOMPARE(::seteuid(kNobody), 0);
            // The guard gives back root when the block ends, even when a failing QCOMPARE inside
            // it returns early.
            const auto backToRoot = qScopeGuard([asRoot] {
                if (asRoot)
                    QCOMPARE(::seteuid(0), 0);
            });
            // A failed open and a short or failed write both count as failure, and in both cases
            // the QFile keeps the error that fileErrorText reads.
            written = file.open(mode) && file.write("veri") == 4;
        }
        QVERIFY(!written);
        QCOMPARE(platform::fileErrorText(file), reason);
    }

    void aReasonWithoutTurkishWordsKeepsTheSystemsOwn()
    {
        QCOMPARE(platform::systemErrorText(ENOSPC), "Diskte yer kalmadı");
        // EINTR has no Turkish text, so the system's own string from qt_error_string comes back
        // unchanged and is not empty.
        QCOMPARE(platform::systemErrorText(EINTR), qt_error_string(EINTR));
        QVERIFY(!platform::systemErrorText(EINTR).isEmpty());
    }

    void aCopyIsByteForByte()
    {
        const QString from = m_temp.filePath("kaynak.bin");
        // Three MiB plus 17 bytes, so the size is not a whole number of MiB. The byte pattern
        // repeats every 251 bytes, which is not a power of two, so data written at a wrong offset
        // shows up as a mismatch.
        QByteArray contents(3 * (1 << 20) + 17, '\0');
        for (int i = 0; i < contents.size(); ++i)
            contents[i] = char(i * 31 % 251);
        QFile source(from);
        QVERIFY(source.open(QIODevice::WriteOnly) && source.write(contents) == contents.size());
        source.close();

        const QString to = m_temp.filePath("kopya.bin");
        const auto failure = platform::copyToNewFile(from, to);
        // On failure the copy's reason is printed with the message.
        QVERIFY2(!failure, qPrintable(failure ? failure->reason : QString()));
        QCOMPARE(contentsOf(to), contents);
    }

    void aCopyNeverReplacesAFile()
    {
        const QString from = m_temp.filePath("kaynak.txt");
        const QString to = m_temp.filePath("hedef.txt");
        QFile source(from);
        QVERIFY(source.open(QIODevice::WriteOnly) && source.write("yeni") == 4);
        source.close();
        QFile target(to);
        QVERIFY(target.open(QIODevice::WriteOnly) && target.write("eski") == 4);
        target.close();

        const auto failure = platform::copyToNewFile(from, to);
        QVERIFY(failure);
        // When the target already exists, the failure names the target, and the old contents must
        // remain.
        QCOMPARE(failure->path, to);
        QCOMPARE(failure->reason, "Dosya zaten var");
        QCOMPARE(contentsOf(to), QByteArray("eski"));
    }

    void aCopyFromAMissingFileNamesIt()
    {
        const QString from = m_temp.filePath("yok.txt");
        const QString to = m_temp.filePath("hedef-yok.txt");
        const auto failure = platform::copyToNewFile(from, to);
        QVERIFY(failure);
        // When the source is missing, the failure names the source, and no target may be created.
        QCOMPARE(failure->path, from);
        QCOMPARE(failure->reason, "Böyle bir dosya ya da klasör yok");
        QVERIFY(!QFile::exists(to));
    }

    // The disk fills up part-way through: nothing of the copy stays to fill it further.
    void aCopyThatFillsTheDiskLeavesNothing()
    {
        const QString from = m_temp.filePath("buyuk.bin");
        QFile source(from);
        QVERIFY(source.open(QIODevice::WriteOnly) && source.write(QByteArray(512 * 1024, 'x')) == 512 * 1024);
        source.close();
        const QString folder = m_temp.filePath("dolu");
        QVERIFY(QDir().mkpath(folder));
        // A 128 KiB file system receives a 512 KiB copy, so the copy runs out of space partway
        // through.
        test::SmallFileSystem small(folder, 128 * 1024);
        if (!small.mounted())
            QSKIP("a small file system of its own needs root to mount");

        const QString to = folder + "/kopya.bin";
        const auto failure = platform::copyToNewFile(from, to);
        QVERIFY(failure);
        QCOMPARE(failure->path, to);
        QCOMPARE(failure->reason, "Diskte yer kalmadı");
        // Hidden entries are listed too, so a leftover temporary file would also fail the check.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestFileFaults)
#include "tst_file_faults.moc"
