#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace pelvo::db {
class Dataset;
}

namespace pelvo::ui {

// "Kayıt Bulunamadı !": the message of a command that finds its list empty.
QString noRecordMessage();

// A command that acts on the selected row of `list`: true when there is one, otherwise the
// "Bilgi" box says `message`.
bool requireRow(QWidget *parent, const db::Dataset &list, const QString &message);

// Runs a command; whatever it throws is shown in the error box and the window goes on. A
// record that is not there (db::RecordNotFound) is a note in the "Bilgi" box.
void runCommand(QWidget *parent, const std::function<void()> &command);

} // namespace pelvo::ui
