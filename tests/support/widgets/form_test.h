#pragma once

#include <QObject>

#include <functional>

class QDialog;

namespace pelvo::test {

// Base of the tests that work forms offscreen. A form's message boxes and file dialogs are
// answered by what the test queued (ui::Messages, ui::FileDialog, ui::PrintPreview); an answer left unused
// means the form did not ask what the test expected, and fails the test.
class FormTest : public QObject {
    Q_OBJECT
protected:
    // First in init(): nothing queued by an earlier test function is left to answer.
    static void clearAnswers();
    // In cleanup(): fails the test function when a queued answer was not used.
    static void verifyAnswersUsed();
};

// Runs `act` on the next modal dialog as soon as it is shown (its exec() is under way): the
// way to work a form that a button opens modally.
void onNextDialog(std::function<void(QDialog &)> act);

// As onNextDialog, for an `act` that types: the dialog is made the active window first, so
// that the keyboard is in it, and a dialog that `act` leaves open (as a failed check does)
// is rejected, so that the failure is reported instead of the dialog waiting for ever.
void workNextDialog(std::function<void(QDialog &)> act);

} // namespace pelvo::test
