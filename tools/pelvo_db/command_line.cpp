/*
 * Parses pelvo-db's arguments into a CommandLine. The first word chooses the command, and
 * optionsOf gives that command a table from option name to setter. The loop then sends each --name
 * value pair through its setter and takes the single bare argument as the data folder. Finally
 * require checks the values the chosen command cannot do without. usageText prints the same
 * commands with the demo bounds filled in.
 */
#include "tools/pelvo_db/command_line.h"

#include "tools/pelvo_db/setup_error.h"

#include <functional>
#include <limits>
#include <map>

namespace pelvo::setup {

namespace {

// Parses the whole text as a 64-bit number and keeps it only within [lowest, the type's maximum].
// For example, --vehicles 0 fails its lowest of 1, and --seed -1 or --seed 4294967296 fall outside
// quint32. The demo's tighter upper bounds are checked later by validate in demo_data.cpp.
template <typename Number> Number number(const QString &option, const QString &text, Number lowest)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < qlonglong(lowest) || value > qlonglong(std::numeric_limits<Number>::max()))
        throw UsageError(u"Geçersiz sayı: --" + option + u' ' + text);
    return Number(value);
}

using OptionSetter = std::function<void(CommandLine &, const QString &)>;

std::map<QString, OptionSetter> optionsOf(CommandLine::Command command)
{
    // upgrade takes no options, so any --name given after it is reported as an unknown option.
    if (command == CommandLine::Command::Upgrade)
        return {};
    std::map<QString, OptionSetter> options{
        {QStringLiteral("company"), [](CommandLine &c, const QString &v) { c.company = v; }},
    };
    if (command == CommandLine::Command::Init) {
        options[QStringLiteral("user")] = [](CommandLine &c, const QString &v) { c.user = v; };
        options[QStringLiteral("title")] = [](CommandLine &c, const QString &v) { c.title = v; };
        options[QStringLiteral("program-dir")] = [](CommandLine &c, const QString &v) { c.programDir = v; };
    } else {
        // Only demo reaches this branch: Help returns from parseCommandLine before options are
        // built.
        options[QStringLiteral("vehicles")] = [](CommandLine &c, const QString &v) {
            c.demo.vehicles = number<int>(QStringLiteral("vehicles"), v, 1);
        };
        options[QStringLiteral("movements")] = [](CommandLine &c, const QString &v) {
            c.demo.movements = number<qint64>(QStringLiteral("movements"), v, 0);
        };
        options[QStringLiteral("seed")] = [](CommandLine &c, const QString &v) {
            c.demo.seed = number<quint32>(QStringLiteral("seed"), v, 0);
        };
    }
    return options;
}

void require(const QString &value, const QString &what)
{
    if (value.isEmpty())
        throw UsageError(what + u" verilmedi");
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine line;
    if (arguments.isEmpty())
        throw UsageError(QStringLiteral("Komut verilmedi (init, demo ya da upgrade)"));
    const QString &command = arguments.first();
    // A help word as the first argument returns the default CommandLine, whose command is Help.
    if (command == u"--help" || command == u"-h" || command == u"help")
        return line;
    if (command == u"init")
        line.command = CommandLine::Command::Init;
    else if (command == u"demo")
        line.command = CommandLine::Command::Demo;
    else if (command == u"upgrade")
        line.command = CommandLine::Command::Upgrade;
    else
        throw UsageError(u"Bilinmeyen komut: " + command);

    const std::map<QString, OptionSetter> options = optionsOf(line.command);
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // --help anywhere after the command overrides everything read so far and skips the checks
        // for required values.
        if (argument == u"--help" || argument == u"-h") {
            line.command = CommandLine::Command::Help;
            return line;
        }
        // Anything not starting with two dashes is taken as DATA_DIR, single-dash words included;
        // a second such argument is refused.
        if (!argument.startsWith(u"--")) {
            if (!line.dataDir.isEmpty())
                throw UsageError(u"Fazla argüman: " + argument);
            line.dataDir = argument;
            continue;
        }
        const qsizetype equals = argument.indexOf(u'=');
        // For "--company=K1", equals is 9 and mid(2, 7) gives "company". For "--seed", equals is
        // -1 and mid(2, -1) gives "seed".
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        const auto option = options.find(name);
        if (option == options.end())
            throw UsageError(u"Bilinmeyen seçenek: --" + name);
        QString value;
        // A value after = may be empty: --company= sets an empty company, which require then
        // refuses. Without =, the next argument is consumed as the value whatever it looks like.
        if (equals >= 0)
            value = argument.mid(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        else
            throw UsageError(u"Seçeneğin değeri eksik: --" + name);
        // A repeated option overwrites the value it set earlier.
        option->second(line, value);
    }

    // Required values are checked only after every argument is read, so options and DATA_DIR may
    // come in any order.
    require(line.dataDir, QStringLiteral("Veri klasörü (DATA_DIR)"));
    if (line.command == CommandLine::Command::Upgrade)
        return line;
    require(line.company, QStringLiteral("--company"));
    if (line.command == CommandLine::Command::Init)
        require(line.user, QStringLiteral("--user"));
    return line;
}

QString usageText()
{
    // The limits shown are the ones from demo_options.h that validate enforces when the demo is
    // filled.
    return QStringLiteral("Kullanım:\n"
                          "  pelvo-db init DATA_DIR --company KOD --user AD [--title ÜNVAN] [--program-dir KLASÖR]\n"
                          "      Veri klasöründe FIRMA.FDB'yi (bir firma, bir kullanıcı), Bos_Data/DATA.FDB "
                          "şablonunu\n"
                          "      ve firmanın veritabanını oluşturur; KLASÖR/Ayarlar/Db_Ayar.ini dosyasını yazar\n"
                          "      (KLASÖR verilmezse pelvo-db'nin bulunduğu klasör). Parola PELVO_PASSWORD ortam\n"
                          "      değişkeninden alınır, yoksa terminalden iki kez sorulur.\n"
                          "  pelvo-db demo DATA_DIR --company KOD [--vehicles N] [--movements N] [--seed S]\n"
                          "      Firmanın boş veritabanını örnek verilerle doldurur (varsayılan 40 araç, araç "
                          "başına\n"
                          "      yaklaşık 30 hareket, tohum 1; aynı tohum aynı verileri verir). En çok %1 araç,\n"
                          "      %2 hareket.\n"
                          "  pelvo-db upgrade DATA_DIR\n"
                          "      Eski bir kurulumun FIRMA.FDB'sini günceller: şifre sütunu bir özet için darsa\n"
                          "      genişletir, düz metin şifrelerin hepsini tek işlemde özetleriyle değiştirir.\n")
        .arg(kMostDemoVehicles)
        .arg(kMostDemoMovements);
}

} // namespace pelvo::setup
