#include "platform/platform.h"

#include <QObject>

#ifndef _WIN32
#include <QSocketNotifier>

#include <csignal>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#endif

namespace pelvo::platform {

#ifndef _WIN32
namespace {

int g_signalSocket[2] = {-1, -1};

sigset_t terminationSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

void routeTerminationSignals()
{
    if (g_signalSocket[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalSocket) != 0)
        return;
    // Blocked here, before any other thread exists, so that every thread started later (the
    // database engine's among them) inherits the block: a signal taken by an engine thread
    // breaks its waits and leaves the engine spinning at the next detach. One thread of our
    // own waits for them instead and passes them to the event loop.
    const sigset_t termination = terminationSignals();
    pthread_sigmask(SIG_BLOCK, &termination, nullptr);
    std::thread([termination] {
        for (;;) {
            int signal = 0;
            if (sigwait(&termination, &signal) == 0) {
                const char byte = 1;
                [[maybe_unused]] const auto written = ::write(g_signalSocket[0], &byte, 1);
            }
        }
    }).detach();
    // Programs started from here (a browser, a mail client) get the usual termination back.
    pthread_atfork(nullptr, nullptr, [] {
        const sigset_t termination = terminationSignals();
        pthread_sigmask(SIG_UNBLOCK, &termination, nullptr);
    });
}

void onTerminationRequest(QObject *context, std::function<void()> handler)
{
    if (g_signalSocket[1] < 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalSocket[1], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [handler = std::move(handler)] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(g_signalSocket[1], &byte, 1);
        handler();
    });
}
#else
void routeTerminationSignals() {}
void onTerminationRequest(QObject *, std::function<void()>) {}
#endif

} // namespace pelvo::platform
