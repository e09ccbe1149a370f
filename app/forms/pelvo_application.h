#pragma once

#include <QApplication>

namespace pelvo::app {

// The application object. A database or file error that no form handles reaches the user
// through the default error display, and the program goes on, as it always has.
class PelvoApplication : public QApplication {
    Q_OBJECT
public:
    PelvoApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace pelvo::app
