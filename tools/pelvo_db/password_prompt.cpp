/*
 * Gets the first user's new password: it takes PELVO_PASSWORD from the process's secret
 * environment when set, and otherwise asks twice on the terminal. While each line is read, a
 * scoped guard turns echo off and then restores the saved terminal settings, even when reading
 * throws.
 */
#include "tools/pelvo_db/password_prompt.h"

#include "platform/secret_environment.h"
#include "tools/pelvo_db/setup_error.h"

#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace pelvo::setup {

namespace {

// Turns the terminal's echo off for its lifetime.
class EchoOff {
public:
    EchoOff()
    {
        // When stdin is not a terminal, tcgetattr fails and the guard neither changes nor restores
        // anything.
        m_active = tcgetattr(STDIN_FILENO, &m_saved) == 0;
        if (!m_active)
            return;
        termios quiet = m_saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~EchoOff()
    {
        if (m_active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff &) = delete;
    EchoOff &operator=(const EchoOff &) = delete;

private:
    termios m_saved{};
    bool m_active = false;
};

QString askHidden(const char *prompt)
{
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    std::string line;
    {
        EchoOff echoOff;
        if (!std::getline(std::cin, line))
            throw SetupError(QStringLiteral("Parola okunamadı: terminal kapandı"));
    }
    // The typed Enter was not echoed, so this newline keeps later output off the prompt line.
    std::fputs("\n", stderr);
    return QString::fromLocal8Bit(line);
}

} // namespace

QString readNewPassword()
{
    if (const auto password = platform::environmentSecret("PELVO_PASSWORD"))
        return *password;
    if (!isatty(STDIN_FILENO))
        throw SetupError(QStringLiteral("Parola verilmedi: PELVO_PASSWORD ortam değişkeni yok ve "
                                        "standart girdi bir terminal değil"));
    const QString password = askHidden("Parola: ");
    if (askHidden("Parola (tekrar): ") != password)
        throw SetupError(QStringLiteral("Parolalar aynı değil"));
    return password;
}

} // namespace pelvo::setup
