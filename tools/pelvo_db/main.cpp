// pelvo-db: sets up a new installation (the catalog, the empty template, the first
// company's database and Db_Ayar.ini), fills a company's database with a demo fleet, and
// brings an older installation's catalog up to date.

#include "db/db_error.h"
#include "platform/secret_environment.h"
#include "tools/pelvo_db/catalog_upgrade.h"
#include "tools/pelvo_db/command_line.h"
#include "tools/pelvo_db/demo_data.h"
#include "tools/pelvo_db/installation.h"
#include "tools/pelvo_db/password_prompt.h"
#include "tools/pelvo_db/setup_error.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace pelvo::setup;

namespace {

// Created on first use and kept for the whole run, so every report goes through one buffered
// stream on stdout; main flushes it before a successful return.
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// Errors and demo progress go to stderr, so a caller that captures stdout sees only the reports.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

void runInit(const CommandLine &line)
{
    InstallationRequest request;
    request.dataDir = line.dataDir;
    request.companyCode = line.company;
    request.userName = line.user;
    request.title = line.title;
    // An empty program directory falls back to the folder holding the running executable.
    request.programDir = line.programDir.isEmpty() ? QCoreApplication::applicationDirPath() : line.programDir;
    // The password is read before initInstallation runs, so a missing, unreadable or mismatched
    // password throws SetupError before that call creates any database or settings file.
    request.password = readNewPassword();
    const InstallationResult result = initInstallation(request);
    for (const QString &path : result.replacedFiles)
        out() << "Yarım kalmış bir kurulumdan kalan boş veritabanı yenisiyle değiştirildi: " << path << '\n';
    out() << "Katalog veritabanı oluşturuldu: " << result.catalogPath << '\n'
          << "Boş şablon oluşturuldu: " << result.templatePath << '\n'
          << "Firma veritabanı oluşturuldu: " << result.fleetPath << " (" << line.company << ")\n"
          << "Ayar dosyası yazıldı: " << result.settingsPath << '\n';
}

void runDemo(const CommandLine &line)
{
    // Qt::endl flushes stderr after each count, so progress shows as it happens while the reports
    // on stdout stay buffered.
    const auto progress = [](qint64 written, qint64 total) {
        err() << "Hareketler: " << written << " / " << total << Qt::endl;
    };
    const DemoSummary summary = fillDemoData(line.dataDir, line.company, line.demo, progress);
    if (!summary.reactivatedIndexes.isEmpty())
        out() << "Kapalı kalmış indeksler yeniden açıldı: " << summary.reactivatedIndexes.join(u", ") << '\n';
    out() << "Demo veriler yazıldı: " << summary.fleetPath << '\n'
          << "Araç: " << summary.vehicles << ", lastik: " << summary.tyres << " (araçta " << summary.mountedTyres
          << "), hareket: " << summary.movements << ", ölçüm fişi: " << summary.slips
          << ", ölçüm satırı: " << summary.slipLines << '\n';
}

void runUpgrade(const CommandLine &line)
{
    const CatalogUpgradeResult result = upgradeCatalog(line.dataDir);
    out() << "Katalog: " << result.catalogPath << '\n';
    // The column is reported as widened only when its width grew; an equal width after the upgrade
    // is reported as already wide enough.
    if (result.passwordWidthAfter > result.passwordWidthBefore)
        out() << "Şifre sütunu genişletildi: KULLANICI.SIFRE " << result.passwordWidthBefore << " -> "
              << result.passwordWidthAfter << " karakter\n";
    else
        out() << "Şifre sütunu yeterince geniş: KULLANICI.SIFRE " << result.passwordWidthBefore << " karakter\n";
    out() << "Düz şifresi özetiyle değiştirilen kullanıcı: " << result.hashedUsers << '\n';
}

// Prints the message, flattened to one line, after the tool's name and hands back the exit status
// for main to return.
int fail(const QString &message, int status)
{
    err() << "pelvo-db: " << singleLine(message) << Qt::endl;
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    pelvo::platform::takeSecretsFromEnvironment(); // before any thread can read the environment
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    // Drops the program's own name so parseCommandLine sees only the user's arguments.
    arguments.removeFirst();
    try {
        const CommandLine line = parseCommandLine(arguments);
        switch (line.command) {
        case CommandLine::Command::Help:
            out() << usageText();
            break;
        case CommandLine::Command::Init:
            runInit(line);
            break;
        case CommandLine::Command::Demo:
            runDemo(line);
            break;
        case CommandLine::Command::Upgrade:
            runUpgrade(line);
            break;
        }
        out().flush();
        return 0;
    } catch (const UsageError &error) {
        return fail(error.message() + u" (kullanım: pelvo-db --help)", 2);
    } catch (const SetupError &error) {
        return fail(error.message(), 1);
    } catch (const pelvo::db::DbError &error) {
        return fail(error.message(), 1);
    } catch (const std::exception &error) {
        // Any other standard exception still ends in a one-line message and status 1, with its
        // what() text decoded from the local 8-bit encoding.
        return fail(QString::fromLocal8Bit(error.what()), 1);
    }
}
