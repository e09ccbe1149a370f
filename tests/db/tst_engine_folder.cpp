/*
 * Tests how the embedded engine's private folder is chosen and prepared. defaultEngineFolder picks
 * a path from XDG_RUNTIME_DIR or HOME. prepareEngineFolder creates base, conf, conf/intl and lock
 * at mode 0700 and writes the engine's files, or throws DbError when a folder is reachable by
 * others or something else stands in its place. The helpers build a bare folder tree, read and
 * write whole files, and turn a thrown DbError into its message, so each case compares one string.
 * Rows that need root or the installed character-set library skip without them, and the last test
 * runs the real init command twice against a folder holding a planted library.
 */
#include "db/db_error.h"
#include "db/engine_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace pelvo::db;

namespace {

// The installed character-set library the engine loads at its start.
const QString kInstalledIntl = "/usr/lib/x86_64-linux-gnu/firebird/3.0/intl/libfbintl.so";
// Owner given to folders in the rows that need another user; chown to it and seteuid to it only
// succeed as root.
const uid_t kNobody = 65534;

// A missing or unreadable file gives an empty array, which the callers' isEmpty checks and byte
// comparisons then catch.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening WriteOnly creates or truncates the file; a short write counts as failure as well as a
// failed open.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The four folders as the program makes them, nothing in them.
bool makeFolders(const QString &base)
{
    // Each folder is set to 0700 even when mkpath found it already there, because mkpath leaves
    // the mode to the umask; base comes first so its children inherit nothing looser.
    for (const QString &folder : QStringList{base, base + "/conf", base + "/conf/intl", base + "/lock"}) {
        if (!QDir().mkpath(folder) || ::chmod(QFile::encodeName(folder).constData(), 0700) != 0)
            return false;
    }
    return true;
}

// Every expected DbError message is this same first line followed by the specific reason, so rows
// give only the reason.
QString refusal(const QString &why) { return "Veritabanı motorunun klasörü kullanılamıyor.\n" + why; }

// An empty string means preparation succeeded; an exception other than DbError is not caught and
// fails the test.
QString failureOf(const QString &base)
{
    try {
        prepareEngineFolder(base);
    } catch (const DbError &error) {
        return error.message();
    }
    return {};
}

// Sets an environment variable for the scope of a test and puts the old value back.
class ScopedEnvironment {
public:
    // Records whether the variable was set at all, not just its value, so a variable that was
    // unset before is unset again instead of left empty; a null value unsets it for the scope.
    ScopedEnvironment(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~ScopedEnvironment()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; every use here passes a
    // literal.
    const char *m_name;
    QByteArray m_old;
    bool m_wasSet;
};

} // namespace

// The embedded engine's folder: where it is, who may reach it, and that nothing planted in
// it is ever loaded.
class TestEngineFolder : public QObject {
    Q_OBJECT
private slots:
    // %1 becomes the temporary folder, which is also the working folder, so the relative row "run"
    // names a folder that really exists. The rows show that only an existing, absolute folder is
    // used, and every other case falls back to HOME/.cache.
    void theFolderIsTheUsersPrivateOne_data()
    {
        QTest::addColumn<QString>("runtime"); // %1: the test folder, also the working one; null: unset
        QTest::addColumn<QString>("expected");
        QTest::newRow("the session's runtime folder") << "%1/run"
                                                      << "run/pelvo-firebird";
        QTest::newRow("no runtime folder") << QString() << "home/.cache/pelvo-firebird";
        QTest::newRow("a runtime folder that does not exist") << "%1/yok"
                                                              << "home/.cache/pelvo-firebird";
        QTest::newRow("a runtime folder that is a file") << "%1/dosya"
                                                         << "home/.cache/pelvo-firebird";
        QTest::newRow("a relative runtime folder") << "run"
                                                   << "home/.cache/pelvo-firebird";
    }
    void theFolderIsTheUsersPrivateOne()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("run"));
        QVERIFY(writeFile(dir.filePath("dosya"), "x"));
        const QString working = QDir::currentPath();
        // With the temporary folder current, "run" resolves to a real folder, so the fallback in
        // that row can only come from the path being relative.
        QVERIFY(QDir::setCurrent(dir.path()));
        // Restores the old working folder even when a QCOMPARE returns early.
        const auto back = qScopeGuard([&working] { QDir::setCurrent(working); });
        // HOME points at a folder that is never created; the result is only compared as a path.
        const ScopedEnvironment home("HOME", QFile::encodeName(dir.filePath("home")));
        const ScopedEnvironment xdg(
            "XDG_RUNTIME_DIR", runtime.isNull() ? QByteArray() : QFile::encodeName(runtime.replace("%1", dir.path())));
        QCOMPARE(defaultEngineFolder(), dir.filePath(expected));
    }

    void aNewFolderIsReachableByItsOwnerAlone()
    {
        QTemporaryDir dir;
        const QString base = dir.filePath("cache/pelvo-firebird");
        // The parent "cache" does not exist yet, so preparation must create the missing parents
        // too.
        const EngineFolder folder = prepareEngineFolder(base);
        QCOMPARE(folder.config, base + "/conf");
        QCOMPARE(folder.lock, base + "/lock");
        for (const QString &path : QStringList{base, folder.config, folder.config + "/intl", folder.lock}) {
            struct stat status {};
            QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
            // Masking with 07777 includes the setuid, setgid and sticky bits, so any of those set
            // fails the check as well as group or other bits.
            QCOMPARE(status.st_mode & 07777, mode_t(0700));
            QCOMPARE(status.st_uid, ::geteuid());
        }
        QVERIFY(fileBytes(folder.config + "/firebird.conf").contains("ServerMode = SuperClassic"));
    }

    // Each row loosens exactly one folder below base; the mode in the message is four octal
    // digits, e.g. 01777 shows as 1777 and 0770 as 0770.
    void aFolderOthersCanReachIsRefused_data()
    {
        QTest::addColumn<QString>("folder"); // below the engine's folder
        QTest::addColumn<bool>("otherOwner");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("why"); // %1: the folder
        const QString otherOwner = "Klasör başka bir kullanıcıya ait (nobody): %1";
        QTest::newRow("the folder belongs to another user") << "" << true << 0700 << otherOwner;
        QTest::newRow("its configuration belongs to another user") << "/conf" << true << 0700 << otherOwner;
        QTest::newRow("its locks belong to another user") << "/lock" << true << 0700 << otherOwner;
        QTest::newRow("others may write the folder")
            << "" << false << 0777 << "Klasöre başka kullanıcılar da yazabiliyor (izinler 0777): %1";
        QTest::newRow("the group may write the character sets")
            << "/conf/intl" << false << 0770 << "Klasöre başka kullanıcılar da yazabiliyor (izinler 0770): %1";
        QTest::newRow("others may write the locks, sticky")
            << "/lock" << false << 01777 << "Klasöre başka kullanıcılar da yazabiliyor (izinler 1777): %1";
    }
    void aFolderOthersCanReachIsRefused()
    {
        QFETCH(QString, folder);
        QFETCH(bool, otherOwner);
        QFETCH(int, mode);
        QFETCH(QString, why);
        // Only chown needs root; the mode rows run as any user.
        if (otherOwner && ::geteuid() != 0)
            QSKIP("giving a folder to another user needs root");
        QTemporaryDir dir;
        const QString base = dir.filePath("pelvo-firebird");
        QVERIFY(makeFolders(base));
        // The one folder each row alters; an empty folder column means base itself.
        const QByteArray attacked = QFile::encodeName(base + folder);
        if (otherOwner)
            QCOMPARE(::chown(attacked.constData(), kNobody, kNobody), 0);
        // Ownership rows still set 0700, so in them only the owner differs from a good tree.
        QCOMPARE(::chmod(attacked.constData(), mode_t(mode)), 0);

        // The message must name the exact folder that was altered, e.g. base + "/lock", not just
        // base.
        QCOMPARE(failureOf(base), refusal(why.arg(base + folder)));
        // Refused before anything was written there.
        QVERIFY(!QFile::exists(base + "/conf/firebird.conf"));
        QVERIFY(!QFile::exists(base + "/conf/intl/libfbintl.so"));
    }

    // A copy that differs from what the program puts there, even by content alone, is
    // written again; a link is replaced by a file of the program's own.
    void plantedFilesAreReplaced_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("asLink");
        QTest::newRow("character-set library of the right size") << "intl/libfbintl.so" << false;
        QTest::newRow("character-set list of the right size") << "intl/fbintl.conf" << false;
        QTest::newRow("configuration of the right size") << "firebird.conf" << false;
        QTest::newRow("messages of the right size") << "firebird.msg" << false;
        QTest::newRow("character-set library linked elsewhere") << "intl/libfbintl.so" << true;
    }
    void plantedFilesAreReplaced()
    {
        QFETCH(QString, file);
        QFETCH(bool, asLink);
        if (!QFile::exists(kInstalledIntl))
            QSKIP("the engine's character sets are not installed where this test looks");
        QTemporaryDir dir;
        // A freshly prepared folder gives the bytes the program writes for this file.
        const QString reference = prepareEngineFolder(dir.filePath("reference")).config + '/' + file;
        // Confirms the prepared library is a byte copy of the installed one.
        QCOMPARE(fileBytes(dir.filePath("reference/conf/intl/libfbintl.so")), fileBytes(kInstalledIntl));
        const QByteArray wanted = fileBytes(reference);
        QVERIFY(!wanted.isEmpty());

        const QString base = dir.filePath("pelvo-firebird");
        // The first preparation leaves correct files; one is then removed and a planted one takes
        // its place.
        const QString planted = prepareEngineFolder(base).config + '/' + file;
        QVERIFY(QFile::remove(planted));
        if (asLink) {
            // Today the link's target holds the right bytes; whoever owns it may change them.
            QVERIFY(writeFile(dir.filePath("elsewhere"), wanted));
            QVERIFY(QFile::link(dir.filePath("elsewhere"), planted));
        } else {
            QByteArray other = wanted;
            // XOR with a nonzero value always changes the byte, so the copy differs in content
            // while keeping the size, which a size-only comparison would accept.
            other[other.size() / 2] = char(other[other.size() / 2] ^ 0x5a);
            QVERIFY(writeFile(planted, other));
            QCOMPARE(QFileInfo(planted).size(), wanted.size());
        }

        // The second preparation on the same folder must rewrite the planted file.
        prepareEngineFolder(base);
        QVERIFY(!QFileInfo(planted).isSymLink());
        QVERIFY(fileBytes(planted) == wanted);
    }

    void anUnwritableFolderGivesAClearError()
    {
        QTemporaryDir dir;
        const QString base = dir.filePath("pelvo-firebird");
        QVERIFY(QDir().mkpath(base));
        // As root every folder is writable: the check then runs as a plain user, the owner.
        const bool asRoot = ::geteuid() == 0;
        // 0711 lets kNobody pass through the temporary folder to base without listing it.
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0711), 0);
        if (asRoot)
            QCOMPARE(::chown(QFile::encodeName(base).constData(), kNobody, kNobody), 0);
        // 0500 lets the owner enter and read base but not create conf in it.
        QCOMPARE(::chmod(QFile::encodeName(base).constData(), 0500), 0);

        QString failure;
        {
            if (asRoot)
                QCOMPARE(::seteuid(kNobody), 0);
            // Switches back to root on leaving the block even if failureOf throws or a check
            // returns early, so the rest of the run is not left as kNobody.
            const auto backToRoot = qScopeGuard([asRoot] {
                if (asRoot)
                    QCOMPARE(::seteuid(0), 0);
            });
            failure = failureOf(base);
        }
        // The failure names conf, the first folder that cannot be made, with the system's reason
        // in parentheses.
        QCOMPARE(failure, refusal("Klasör oluşturulamadı (Erişim izni yok): " + base + "/conf"));
    }

    void somethingElseInTheWayGivesAClearError_data()
    {
        QTest::addColumn<QString>("base");     // below the test folder
        QTest::addColumn<QString>("obstacle"); // below the test folder
        QTest::addColumn<QString>("kind");     // "file", "folder", or "link" (to a private folder)
        QTest::addColumn<QString>("why");      // %1: the test folder
        QTest::newRow("a file in place of the folder") << "pelvo-firebird"
                                                       << "pelvo-firebird"
                                                       << "file"
                                                       << "Bu bir klasör değil: %1/pelvo-firebird";
        // A file where a parent folder should be is reported at that parent, not at base.
        QTest::newRow("a file in place of the folder above") << "dosya/pelvo-firebird"
                                                             << "dosya"
                                                             << "file"
                                                             << "Klasör oluşturulamadı: %1/dosya";
        // Whoever may change the link may point it elsewhere once the checks are done.
        QTest::newRow("a link in place of the folder") << "pelvo-firebird"
                                                       << "pelvo-firebird"
                                                       << "link"
                                                       << "Bu bir klasör değil: %1/pelvo-firebird";
        QTest::newRow("a link in place of the locks") << "pelvo-firebird"
                                                      << "pelvo-firebird/lock"
                                                      << "link"
                                                      << "Bu bir klasör değil: %1/pelvo-firebird/lock";
        // Writing fails with Qt's own error string for a folder in the file's place.
        QTest::newRow("a folder in place of the configuration")
            << "pelvo-firebird"
            << "pelvo-firebird/conf/firebird.conf"
            << "folder"
            << "Dosya yazılamadı (Filename refers to a directory): %1/pelvo-firebird/conf/firebird.conf";
    }
    void somethingElseInTheWayGivesAClearError()
    {
        QFETCH(QString, base);
        QFETCH(QString, obstacle);
        QFETCH(QString, kind);
        QFETCH(QString, why);
        QTemporaryDir dir;
        if (kind == "file") {
            // For "file" rows only the obstacle exists; no folders are made.
            QVERIFY(writeFile(dir.filePath(obstacle), "x"));
        } else {
            QVERIFY(makeFolders(dir.filePath(base)));
            if (kind == "folder") {
                QVERIFY(QDir().mkpath(dir.filePath(obstacle)));
            } else {
                QVERIFY(makeFolders(dir.filePath("elsewhere")));
                // The real folder is removed before the link replaces it; the link's target is a
                // complete private tree, so the refusal can only come from it being a link.
                QVERIFY(QDir(dir.filePath(obstacle)).removeRecursively());
                QVERIFY(QFile::link(dir.filePath("elsewhere"), dir.filePath(obstacle)));
            }
        }
        // %1 becomes the temporary folder, so the message is compared with full paths.
        QCOMPARE(failureOf(dir.filePath(base)), refusal(why.arg(dir.path())));
    }

    // The real set-up tool on a folder where a library of the right size waits to be loaded.
    void plantedCodeNeverRuns()
    {
        if (!QFile::exists(kInstalledIntl))
            QSKIP("the engine's character sets are not installed where this test looks");
        QTemporaryDir dir;
        const QString runtime = dir.filePath("run");
        const QString base = runtime + "/pelvo-firebird";
        QVERIFY(makeFolders(base));
        QByteArray planted = fileBytes(PLANTED_LIBRARY);
        // The planted library must be smaller than the installed one so it can be padded to the
        // same size below.
        QVERIFY(!planted.isEmpty() && planted.size() < QFileInfo(kInstalledIntl).size());
        // Zero padding gives it exactly the installed size, so only content distinguishes it.
        planted.resize(QFileInfo(kInstalledIntl).size(), '\0');
        QVERIFY(writeFile(base + "/conf/intl/libfbintl.so", planted));
        // The installed character-set list is copied unchanged, so only the library differs from
        // an installed setup.
        QVERIFY(QFile::copy(QFileInfo(kInstalledIntl).path() + "/fbintl.conf", base + "/conf/intl/fbintl.conf"));
        QVERIFY(writeFile(base + "/conf/firebird.conf", "ServerMode = SuperClassic\n"));

        // Inherited FIREBIRD, FIREBIRD_LOCK and XDG_RUNTIME_DIR are removed first, so only the
        // settings passed for each run choose the folder. Each run gets its own marker path, data
        // folder and program folder, and the function returns -1 if those folders cannot be made.
        const auto runInit = [&](const QString &name, const QProcessEnvironment &engine) {
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            for (const char *key : {"FIREBIRD", "FIREBIRD_LOCK", "XDG_RUNTIME_DIR"})
                environment.remove(QString::fromLatin1(key));
            for (const QString &key : engine.keys())
                environment.insert(key, engine.value(key));
            environment.insert("PELVO_PASSWORD", "Gizli Parola 1");
            environment.insert("PELVO_PLANTED_MARKER", dir.filePath(name + ".ran"));
            const QDir folder(dir.path());
            if (!folder.mkpath(name) || !folder.mkpath(name + "-program"))
                return -1;
            QProcess process;
            process.setProcessEnvironment(environment);
            process.start(PELVO_DB_BINARY, {"init", dir.filePath(name), "--company", "ACME", "--user", "admin",
                                            "--program-dir", dir.filePath(name + "-program")});
            process.closeWriteChannel();
            process.waitForFinished(120000);
            return process.exitCode();
        };

        // The plant is live: an engine told to use that configuration as it is runs it.
        QProcessEnvironment administrator;
        // Points the engine at the planted configuration and lock folders directly, with no
        // preparation in between.
        administrator.insert("FIREBIRD", base + "/conf");
        administrator.insert("FIREBIRD_LOCK", base + "/lock");
        // The exit code is ignored here; only the marker file matters.
        runInit("control", administrator);
        // The marker appearing is the proof that the planted library's code runs; without it the
        // second run would prove nothing.
        QVERIFY2(QFile::exists(dir.filePath("control.ran")), "the planted library cannot run: the test proves nothing");
        // Nothing rewrote the plant, so it is still in place for the second run.
        QVERIFY(fileBytes(base + "/conf/intl/libfbintl.so") == planted);

        // The program's own folder in the session's runtime folder: the copy is replaced first.
        QProcessEnvironment session;
        // Only the runtime folder is given, so the program finds base through defaultEngineFolder
        // as run/pelvo-firebird and prepares it itself.
        session.insert("XDG_RUNTIME_DIR", runtime);
        QCOMPARE(runInit("data", session), 0);
        // No marker means the planted library was replaced before the engine loaded it.
        QVERIFY(!QFile::exists(dir.filePath("data.ran")));
        QVERIFY(fileBytes(base + "/conf/intl/libfbintl.so") == fileBytes(kInstalledIntl));
        QVERIFY(QFile::exists(dir.filePath("data/FIRMA.FDB")));
    }
};

QTEST_GUILESS_MAIN(TestEngineFolder)
#include "tst_engine_folder.moc"
