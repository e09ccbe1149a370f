/*
 * Tests that the column layouts of the fleet-wide lists are written to a file under the settings
 * folder when the main window closes. The layout is put back the next time the list is opened, and
 * it survives a restart of the program. Each test starts from a `CompanyWindow` holding one
 * vehicle, one tyre movement and one measurement. `restart` closes the window and builds a new
 * `MainWindow` on the same catalog, fleet module and folder, which stands for a new run.
 * Data-driven tests copy their row into members with `fetchList`, and the helpers read from those
 * members. The tests without data set the members themselves.
 */
#include "app/forms/main_window.h"
#include "app/pages/fleet_list_page.h"
#include "tests/app/company_window.h"
#include "tests/support/widgets/form_test.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QWindow>

using namespace pelvo;
using app::FleetListPage;
using app::MainWindow;
using ui::Messages;

// The layouts of the fleet-wide lists over runs of the program: each run is a main window
// on the same program folder, closed as the user closes it.
class TestListLayouts : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::CompanyWindow> m_company;
    QString m_button; // the toolbar button that opens the list
    QString m_page;   // the list's page
    QString m_file;   // its layout file under Ayarlar
    QString m_field;  // a column the user hides

    // Valid only while a window is open. After `closeWindow`, the pointer stays null until
    // `restart`.
    MainWindow &window() { return *m_company->window; }
    // The list page is found by object name and dereferenced, so it must exist on the current
    // window.
    FleetListPage &page() { return *window().findChild<FleetListPage *>(m_page); }
    ui::DataGrid &grid() { return *page().grid(); }
    QString layoutFile() const { return m_company->install.settingsFolder() + "/" + m_file; }

    // Clicked without a mouse event, which would carry no Shift with it.
    void openList()
    {
        window().findChild<QToolButton *>(m_button)->click();
        // Waits until the list has finished reading, so the grid is filled and the stored layout
        // applied before any check.
        while (page().isReading())
            QCoreApplication::processEvents();
    }

    // Shift goes through the window system, as a real key would, to a window that outlives
    // the main window.
    void withShift(bool held, const std::function<void()> &act)
    {
        QWindow keyboard;
        keyboard.show();
        if (held)
            QTest::keyPress(&keyboard, Qt::Key_Shift, Qt::ShiftModifier);
        act();
        if (held)
            QTest::keyRelease(&keyboard, Qt::Key_Shift);
    }

    void closeWindow(bool shiftHeld = false)
    {
        withShift(shiftHeld, [this] {
            window().close();
            // Flushing deferred deletes lets the window's deletion finish here, so the check below
            // can see the pointer cleared.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        QVERIFY(!m_company->window);
    }

    // The next run of the program on the same folder and company.
    void restart()
    {
        // Closes only a window still open, since a test may already have closed it itself.
        if (m_company->window)
            closeWindow();
        // Only the window is new. The modules and their database connection carry over from the
        // earlier run.
        m_company->window = new MainWindow(m_company->catalog, m_company->fleet, m_company->install.programFolder());
        m_company->window->show();
    }

    QByteArray fileContent() const
    {
        QFile file(layoutFile());
        // A missing or unreadable file reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void addLists()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("field");
        // Each row gives the toolbar button, the page, the layout file name and a column to hide.
        QTest::newRow("LASTİK HAREKET") << "dxBarLargeButton6"
                                        << "cxTabSheet3"
                                        << "Hareket"
                                        << "MALIYET";
        QTest::newRow("ÖLÇÜM LİSTESİ") << "dxBarLargeButton7"
                                       << "cxTabSheet4"
                                       << "Olcum"
                                       << "PERSONEL";
    }

    void fetchList()
    {
        QFETCH(QString, button);
        QFETCH(QString, page);
        QFETCH(QString, file);
        QFETCH(QString, field);
        m_button = button;
        m_page = page;
        m_file = file;
        m_field = field;
    }

private slots:
    void init()
    {
        clearAnswers();
        m_company = std::make_unique<test::CompanyWindow>();
        // Committed so that each list has exactly one row. `typedFilterIsNotStored` counts on that
        // row.
        m_company->fleet.Transaction.executeImmediate("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        m_company->fleet.Transaction.executeImmediate(
            "INSERT INTO LASTIK_HAREKET (ID, ARAC_ID, TARIH, HAREKET_ACIKLAMA) VALUES (1, 1, '2024-01-01', 'A')");
        m_company->fleet.Transaction.executeImmediate(
            "INSERT INTO OLCUM_FIS (ID, ARAC_ID, TARIH) VALUES (1, 1, '2024-01-01')");
        m_company->fleet.Transaction.executeImmediate(
            "INSERT INTO LASTIK_OLCUM (ID, OLCUM_FIS_ID, ARAC_ID, DERINLIK) VALUES (1, 1, 1, 5)");
        m_company->fleet.Transaction.commitRetaining();
    }

    void cleanup()
    {
        m_company.reset();
        verifyAnswersUsed();
    }

    void firstRunCreatesTheFileAtClose_data() { addLists(); }

    void firstRunCreatesTheFileAtClose()
    {
        fetchList();
        // Neither opening the list nor showing the window writes the file; only closing does.
        QVERIFY(!QFile::exists(layoutFile()));
        openList();
        QVERIFY(grid().isColumnVisible(m_field));
        QVERIFY(!QFile::exists(layoutFile()));
        closeWindow();
        QVERIFY(QFile::exists(layoutFile()));
    }

    void hiddenColumnStaysHiddenAfterRestart_data() { addLists(); }

    void hiddenColumnStaysHiddenAfterRestart()
    {
        fetchList();
        openList();
        // Hidden, then written by the close inside `restart`. The next run applies it only once
        // the list is opened.
        grid().setColumnVisible(m_field, false);
        restart();
        QVERIFY(grid().isColumnVisible(m_field)); // not opened yet: as designed
        openList();
        QVERIFY(!grid().isColumnVisible(m_field));
    }

    void reopeningPutsTheStoredLayoutBack_data() { addLists(); }

    // Changes made since the last opening give way to the stored layout; with no stored
    // layout they stay.
    void reopeningPutsTheStoredLayoutBack()
    {
        fetchList();
        openList();
        grid().setColumnVisible(m_field, false);
        // Opened again within the same run, with no stored layout yet: the hidden column stays
        // hidden.
        QTest::mouseClick(window().findChild<QToolButton *>("dxBarLargeButton3"), Qt::LeftButton);
        openList();
        QVERIFY(!grid().isColumnVisible(m_field));

        restart();
        openList();
        grid().setColumnVisible(m_field, true);
        grid().setColumnWidth("TARIH", 240);
        QTest::mouseClick(window().findChild<QToolButton *>("dxBarLargeButton3"), Qt::LeftButton);
        openList();
        // After a restart, the stored layout wins over the changes made since opening, undoing
        // both the shown column and the width.
        QVERIFY(!grid().isColumnVisible(m_field));
        QVERIFY(grid().columnWidth("TARIH") != 240);
    }

    void shiftAtCloseLeavesTheFile_data() { addLists(); }

    void shiftAtCloseLeavesTheFile()
    {
        fetchList();
        openList();
        grid().setColumnVisible(m_field, false);
        restart();
        // The file as written at the first close, holding the hidden column.
        const QByteArray stored = fileContent();
        QVERIFY(!stored.isEmpty());
        openList();
        grid().setColumnVisible(m_field, true);
        grid().setColumnWidth("PLAKA", 250);
        // Shift held at close leaves the file as it was, so the shown column and the new width are
        // not stored.
        closeWindow(true);
        QCOMPARE(fileContent(), stored);
        restart();
        openList();
        QVERIFY(!grid().isColumnVisible(m_field));
    }

    void shiftAtOpeningKeepsTheColumns()
    {
        m_button = "dxBarLargeButton6";
        m_page = "cxTabSheet3";
        m_file = "Hareket";
        openList();
        grid().setColumnVisible("MALIYET", false);
        restart();
        // With Shift held at opening, the stored layout is not applied and the column shows. A
        // later plain opening applies the layout.
        withShift(true, [this] { openList(); });
        QVERIFY(grid().isColumnVisible("MALIYET"));
        openList();
        QVERIFY(!grid().isColumnVisible("MALIYET"));
    }

    // A layout that cannot be written is reported with its file, and the window still closes.
    void unwritableLayoutIsReported()
    {
        m_file = "Hareket";
        // With a folder at the file's path, writing the layout fails.
        QVERIFY(QDir().mkpath(layoutFile())); // a folder where the file belongs
        Messages::setNextAnswer(Messages::Answer::Ok);
        closeWindow();
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages()[0].icon, Messages::Icon::Critical);
        QVERIFY(Messages::answeredMessages()[0].text.contains(QDir::toNativeSeparators(layoutFile())));
        // The other list's layout file is still written after the failure.
        QVERIFY(QFile::exists(m_company->install.settingsFolder() + "/Olcum"));
    }

    void typedFilterIsNotStored_data() { addLists(); }

    void typedFilterIsNotStored()
    {
        fetchList();
        openList();
        // Typed into the filter, "QZX" hides the only row.
        QTest::keyClicks(grid().filterEditor("PLAKA"), "QZX");
        QCOMPARE(grid().filterText("PLAKA"), "QZX");
        QVERIFY(grid().shownDatasetRows().empty());
        restart();
        // The close inside `restart` stored the layout without the filter text.
        QVERIFY(!fileContent().contains("QZX"));
        openList();
        QCOMPARE(grid().filterText("PLAKA"), "");
        // The list opens unfiltered, and its single row is shown again.
        QCOMPARE(int(grid().shownDatasetRows().size()), 1);
    }
};

// Runs the tests with a full application, which the main window needs.
QTEST_MAIN(TestListLayouts)
#include "tst_list_layouts.moc"
