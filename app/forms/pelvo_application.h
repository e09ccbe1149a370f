#pragma once

#include <QApplication>

namespace pelvo::app {

// The application object. A database or file error that no form handles reaches the user
// through the default error display, and the program goes on.
//
// It also owns the run's order: the login, then the main window until it closes or the
// process is asked to terminate (SIGTERM, Ctrl+C), then the end, in the same order
// whichever way the run ended: the main window and its grids first, then the data modules,
// whose end commits the work still pending.
class PelvoApplication : public QApplication {
    Q_OBJECT
public:
    PelvoApplication(int &argc, char **argv);
    ~PelvoApplication() override;

    // Shows the login and, after a successful one, runs the main window until it is gone.
    // The exit code: 1 when the start failed (the reason has been shown), else 0.
    int run();

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void endOnRequest();
    void endInOrder();

    bool m_endRequested = false;
};

} // namespace pelvo::app
