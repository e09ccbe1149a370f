/*
 * Drives the main window through a tyre brand's whole life: added on the brand form, picked on a
 * new tyre card, then deleted. Each slot starts with a fresh CompanyWindow on the inventory page.
 * Cleanup destroys the window before verifyAnswersUsed, so every answer queued with
 * Messages::setNextAnswer must be used by the test. The two work helpers register a handler with
 * onNextDialog before they trigger the action. They check the handler's flag right after the
 * trigger returns, so a dialog that never appears fails the test.
 */
#include "app/forms/main_window.h"
#include "app/pages/inventory_page.h"
#include "catalog/catalog_module.h"
#include "db/fleet_module.h"
#include "tests/app/company_window.h"
#include "tests/support/program_install.h"
#include "tests/support/temp_database.h"
#include "tests/support/widgets/form_test.h"
#include "tests/support/widgets/grid_driving.h"
#include "tests/support/widgets/typing.h"
#include "ui/grid/data_grid.h"
#include "ui/messages.h"
#include "ui/property/property_grid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using pelvo::app::InventoryPage;
using pelvo::app::MainWindow;
using pelvo::test::onNextDialog;
using pelvo::ui::Messages;

// A brand's life seen from the main window: added through "Tanımlar", picked on the tyre
// card, deleted again, while the tyre that carries it keeps it.
class TestLookupWorkflow : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<pelvo::test::CompanyWindow> m_company;

    // Reads a single value from the company's DATA1 fleet database with committedScalar; the test
    // uses it after each save to check what reached the database.
    QVariant committed(const QString &sql)
    {
        return pelvo::test::committedScalar(m_company->install.fleetPath("DATA1"), sql);
    }

    // Opens the brand form from the definitions menu and works it with `act`.
    void workBrandForm(const std::function<void(QDialog &)> &act)
    {
        // Stays false if no dialog arrives, and also if the object-name check fails, because a
        // failing QCOMPARE returns from the lambda before the flag is set.
        bool worked = false;
        onNextDialog([&](QDialog &form) {
            QCOMPARE(form.objectName(), "TFrm_Lastik_Marka");
            act(form);
            worked = true;
        });
        // Triggers the popup's action directly, without opening the popup, so the form comes up
        // the same way a menu click would bring it.
        m_company->window->findChild<QMenu *>("dxBarPopupMenu1")->findChild<QAction *>("dxBarButton2")->trigger();
        QVERIFY(worked);
    }
    // Opens a new tyre's card from the warehouse list and works it with `act`.
    void workNewTyreCard(const std::function<void(QDialog &, QComboBox &)> &act)
    {
        auto *page = m_company->window->findChild<InventoryPage *>();
        bool worked = false;
        onNextDialog([&](QDialog &card) {
            // Looks the brand editor up by its field name on the card's property grid; the QVERIFY
            // catches an editor that is not a combo box.
            auto *brand = qobject_cast<QComboBox *>(card.findChild<pelvo::ui::PropertyGrid *>()->editor("MARKA"));
            QVERIFY(brand);
            act(card, *brand);
            worked = true;
        });
        // Uses the first action in the warehouse add-tyre button's menu.
        page->button(InventoryPage::Warehouse, "addTyreButton")->menu()->actions().at(0)->trigger(); // "Yeni Lastik"
        QVERIFY(worked);
    }
    // Matches the visible text exactly, including any '&' mnemonic marker, and returns nullptr
    // when no button on the form carries that text.
    static QPushButton *button(QDialog &form, const QString &text)
    {
        for (QPushButton *candidate : form.findChildren<QPushButton *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }

private slots:
    void init()
    {
        clearAnswers();
        m_company = std::make_unique<pelvo::test::CompanyWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(m_company->window));
        // Switches to the inventory page, so its warehouse list and add-tyre menu are in place
        // before any test slot runs.
        m_company->window->findChild<QToolBar *>("dxBarManager1Bar1")
            ->findChild<QToolButton *>("dxBarLargeButton4")
            ->click();
    }

    void cleanup()
    {
        // The window goes first, so any message raised while it is torn down also counts against
        // the queued answers.
        m_company.reset();
        verifyAnswersUsed();
    }

    void addedBrandIsOfferedOnTheTyreCardUntilDeleted()
    {
        workBrandForm([&](QDialog &form) {
            button(form, "Lastik Marka &Ekle")->click();
            // The add button has put a new row at the top of the grid, so the cell editor is
            // opened on row 0 of the LASTIK_MARKA column.
            QPointer<QLineEdit> editor = openCellEditor(*form.findChild<pelvo::ui::DataGrid *>(), 0, "LASTIK_MARKA");
            QVERIFY(editor);
            pelvo::test::typeText(editor, "BRİDGESTONE");
            QTest::keyClick(editor, Qt::Key_Return);
            // The QPointer goes null once the editor is destroyed, which may happen later than the
            // key press, so the check is retried until then.
            QTRY_VERIFY(!editor); // Enter commits once the editor has had its turn
            button(form, "Kaydet")->click();
        });
        // Only one brand row exists at this point, so the unfiltered query returns the one just
        // saved.
        QCOMPARE(committed("SELECT LASTIK_MARKA FROM LASTIK_MARKA").toString(), QString("BRİDGESTONE"));

        workNewTyreCard([&](QDialog &card, QComboBox &brand) {
            const int index = brand.findText("BRİDGESTONE");
            QVERIFY(index >= 0);
            // The entry is chosen through the popup list with a mouse click on the item's
            // rectangle, the way a user would pick it, rather than by setting the index directly.
            brand.showPopup();
            QAbstractItemView *list = brand.view();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(index, 0)).center());
            auto *serial = qobject_cast<QLineEdit *>(card.findChild<pelvo::ui::PropertyGrid *>()->editor("SERI_NO"));
            // The serial is typed into the focused editor and committed with Return before the
            // card is saved.
            serial->setFocus();
            pelvo::test::typeText(serial, "BR-01");
            QTest::keyClick(serial, Qt::Key_Return);
            card.findChild<QPushButton *>("cxButton1")->click(); // "Kaydet"
        });
        QCOMPARE(committed("SELECT MARKA FROM LASTIK WHERE SERI_NO = 'BR-01'").toString(), QString("BRİDGESTONE"));

        workBrandForm([&](QDialog &form) {
            // Deleting asks for confirmation first, so the Yes answer is queued before the button
            // is pressed.
            Messages::setNextAnswer(Messages::Answer::Yes);
            button(form, "Lastik Marka &Sil")->click();
            button(form, "Kaydet")->click();
        });
        QCOMPARE(committed("SELECT COUNT(*) FROM LASTIK_MARKA").toInt(), 0);
        // The tyre keeps its brand, and the warehouse list still shows it.
        QCOMPARE(committed("SELECT MARKA FROM LASTIK WHERE SERI_NO = 'BR-01'").toString(), QString("BRİDGESTONE"));
        auto *page = m_company->window->findChild<InventoryPage *>();
        // Both the database check and the warehouse grid show that the tyre keeps the deleted
        // brand.
        QCOMPARE(columnTexts(*page->tyreGrid(), "MARKA"), QStringList({"BRİDGESTONE"}));
        // The card no longer offers it.
        workNewTyreCard([&](QDialog &card, QComboBox &brand) {
            // findText gives -1 when the list no longer holds the deleted brand; the card is then
            // rejected, so nothing is saved.
            QCOMPARE(brand.findText("BRİDGESTONE"), -1);
            card.reject();
        });
    }
};

QTEST_MAIN(TestLookupWorkflow)
#include "tst_lookup_workflow.moc"
