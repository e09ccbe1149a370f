/*
 * Qt Test GUI tests drive the tyre card dialog through its property grid editors and buttons the
 * way a user would, then check what the database holds. Each test gets a fresh fleet fixture from
 * init with two LASTIK rows, one LASTIK_HAREKET row and a restarted sequence, all committed. Tests
 * load an inventory list, open the card in a TyreCardMode, type or pick values and press "Kaydet"
 * or "Vazgeç". Assertions compare committed reads with ownCount, which also sees work posted but
 * not yet committed, so a pending row can be told from a stored one. Message boxes are answered
 * from Messages' queued test answers, and cleanup fails a test that leaves a queued answer unused.
 */
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/inventory_support.h"
#include "tests/support/widgets/form_test.h"
#include "tyres/forms/tyre_card.h"
#include "ui/commands.h"
#include "ui/design_metrics.h"
#include "ui/messages.h"
#include "ui/property/property_grid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace pelvo;
using namespace pelvo::tyres;
using ui::Messages;

// Registers the enum with the meta-type system so addColumn and QFETCH can carry TyreCardMode in
// data-driven rows.
Q_DECLARE_METATYPE(pelvo::tyres::TyreCardMode)

// A brand list, vehicle 1 with tyre 1 mounted at "ÖN SOL", tyre 2 in the warehouse.
class TestTyreCard : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    // Points into the fixture, so it is nulled in cleanup before the fixture that owns it is
    // destroyed.
    db::FleetModule *m_dm = nullptr;
    // Reset in cleanup before the fixture, so the card never outlives the module it was built on.
    std::unique_ptr<TyreCard> m_card;

    // Used for values a commit has stored; before "Kaydet" these still show the setup data, a
    // count of 2 LASTIK rows.
    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }
    // QVariant::toInt gives 0 for an empty or non-numeric result.
    int committedCount(const QString &sql) { return committed(sql).toInt(); }
    // What the program's own transaction sees, posted work included.
    int ownCount(const QString &sql) { return m_fleet->scalar(sql).toInt(); }

    void openCard(TyreCardMode mode)
    {
        // Built without a parent and owned here; assigning a second card destroys the first.
        m_card = std::make_unique<TyreCard>(*m_dm, mode, nullptr);
        m_card->show();
        // A failing QVERIFY only returns from this helper; the failure is still recorded for the
        // running test.
        QVERIFY(QTest::qWaitForWindowActive(m_card.get()));
    }

    // Found by object name; returns null when no grid has that name.
    ui::PropertyGrid *grid() { return m_card->findChild<ui::PropertyGrid *>("cxVerticalGrid1"); }

    QPushButton *button(const QString &text)
    {
        // The first button whose text matches exactly wins; callers click the result directly,
        // expecting a match.
        for (QPushButton *candidate : m_card->findChildren<QPushButton *>()) {
            if (candidate->text() == text)
                return candidate;
        }
        return nullptr;
    }

    // Types into a row's editor and accepts it with Enter, as the user walks the card.
    void type(const QString &field, const QString &text)
    {
        // The editor is looked up by column name; qobject_cast yields null for a non-QLineEdit
        // editor, and QVERIFY then stops the helper.
        auto *editor = qobject_cast<QLineEdit *>(grid()->editor(field));
        QVERIFY(editor);
        editor->setFocus();
        // Selecting first makes the typed text replace the contents, so "S1" becomes "S1-DUZELTME"
        // rather than having it appended.
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    void pick(const QString &field, const QString &text)
    {
        // Picks through the open popup with a mouse click rather than setCurrentIndex, so the same
        // signals fire as for a user.
        auto *box = qobject_cast<QComboBox *>(grid()->editor(field));
        QVERIFY(box);
        // findText needs an exact match and gives -1 when the text is not in the list.
        const int index = box->findText(text);
        QVERIFY(index >= 0);
        box->showPopup();
        QAbstractItemView *view = box->view();
        // Clicks the centre of the item's visual rect, in viewport coordinates, inside the shown
        // popup.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(index, 0)).center());
    }

private slots:
    void init()
    {
        // Cleared before the fixture is built, so answers queued by an earlier test cannot be
        // consumed here.
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (1, 'MICHELIN')");
        m_fleet->exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (2, 'PİRELLİ')");
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        // Tyre 1 is mounted on vehicle 1 with STOK_DURUM 1; the tests on added tyres expect
        // warehouse stock to carry STOK_DURUM 0, like tyre 2 below.
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, MARKA, SERI_NO, DURUM, STOK_DURUM) "
                      "VALUES (1, 1, 'ÖN SOL', 'MICHELIN', 'S1', 0, 1)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (2, 'S2', 1, 0)");
        // The one movement row; tests check that adding or editing a tyre never adds another.
        m_fleet->exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, POZISYON) VALUES (1, 1, 1, 'ÖN SOL')");
        // New IDs therefore start at 100, which lets tests find the added row with ID > 2.
        m_fleet->exec("ALTER SEQUENCE GEN_LASTIK_ID RESTART WITH 100"); // past the rows above
        // Makes the setup visible to committed reads, giving every test the same baseline of two
        // tyres.
        m_dm->Transaction.commitRetaining();
    }

    void cleanup()
    {
        // Checked before teardown, so a queued answer that no box consumed fails the test that
        // queued it.
        verifyAnswersUsed();
        m_card.reset();
        m_dm = nullptr;
        m_fleet.reset();
    }

    void showsTheDesignedRows()
    {
        loadInventory(*m_dm, 0);
        openCard(TyreCardMode::New);
        QCOMPARE(m_card->windowTitle(), QString("Lastik Tanımları"));
        // The card offers no title-bar close button.
        QVERIFY(!(m_card->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(m_card->findChild<QLabel *>("cxLabel1"));
        QCOMPARE(m_card->findChild<QLabel *>("cxLabel1")->text(), QString("Lastik Bilgilerini Giriş Yapınız :"));
        QCOMPARE(m_card->findChild<QPushButton *>("cxButton1")->text(), QString("Kaydet"));
        QCOMPARE(m_card->findChild<QPushButton *>("cxButton2")->text(), QString("Vazgeç"));

        // Expected label text and column for each row, in top-to-bottom order.
        const QList<QPair<QString, QString>> rows = {
            {"Marka", "MARKA"},
            {"Model", "MODEL"},
            {"Ebat", "EBAT"},
            {"Desen", "DESEN"},
            {"Tipi", "TIP"},
            {"Seri No", "SERI_NO"},
            {"Dot No", "DOT_NO"},
            {"Tahmini Ömür (Km)", "TAHMINI_OMUR_KM"},
            {"Garanti Bitiş Tarihi", "GARANTI_BITIS_TARIHI"},
            {"Garanti Bitiş Km", "GARANTI_BITIS_KM"},
            {"Satınalma Tarihi", "SATINALMA_TARIHI"},
            {"Satınalınan Firma", "SATINALMA_FIRMA"},
            {"Telefon No", "FIRMA_TEL"},
            {"Fiyat", "FIYAT"},
            {"Açıklama", "ACIKLAMA"},
            {"KM", "KM"},
            {"Motor Saat", "MOTOR_SAAT"},
            {"Uyarı KM", "UYARI_KM"},
            {"Uyarı Motor Saat", "UYARI_MOTOR_SAAT"},
        };
        QList<QPair<QString, QString>> shown;
        int previousTop = -1;
        // Only labels with a buddy are row labels; each must be 119 design pixels wide and sit
        // lower than the one before, so creation order matches screen order.
        for (const QLabel *label : grid()->findChildren<QLabel *>()) {
            if (!label->buddy())
                continue;
            QCOMPARE(label->width(), pelvo::ui::designPixels(119));
            QVERIFY(label->y() > previousTop);
            previousTop = label->y();
            for (const auto &row : rows) {
                // A label belongs to a row when its buddy is that row's editor; comparing with
                // rows fails on a missing, extra or reordered row.
                if (grid()->editor(row.second) == label->buddy())
                    shown.append({label->text(), row.second});
            }
        }
        QCOMPARE(shown, rows);
        for (const char *field : {"MARKA", "MODEL", "EBAT", "DESEN", "TIP"})
            QVERIFY(qobject_cast<QComboBox *>(grid()->editor(field)));
        auto *marka = qobject_cast<QComboBox *>(grid()->editor("MARKA"));
        // Exactly the two brands from init, with no blank entry; index 1 is the second one
        // inserted.
        QCOMPARE(marka->count(), 2);
        QCOMPARE(marka->itemText(1), QString("PİRELLİ"));
        // Focus starts on the first row's combo box.
        QCOMPARE(QApplication::focusWidget(), marka);

        // Escape, which would normally reject a QDialog, leaves the card open.
        QTest::keyClick(m_card.get(), Qt::Key_Escape);
        QVERIFY(m_card->isVisible());
    }

    void addedTyresAreWarehouseStockOfTheirKind_data()
    {
        QTest::addColumn<TyreCardMode>("mode");
        QTest::addColumn<int>("condition");
        QTest::addColumn<bool>("postedAtOnce");
        // New posts nothing on opening; Used and Retreaded post a row at once, seen as a third
        // LASTIK row by the own transaction. condition is the expected DURUM.
        QTest::newRow("new") << TyreCardMode::New << 0 << false;
        QTest::newRow("used") << TyreCardMode::Used << 1 << true;
        QTest::newRow("retreaded") << TyreCardMode::Retreaded << 2 << true;
    }

    void addedTyresAreWarehouseStockOfTheirKind()
    {
        QFETCH(TyreCardMode, mode);
        QFETCH(int, condition);
        QFETCH(bool, postedAtOnce);
        loadInventory(*m_dm, 0);
        openCard(mode);
        // For "used" this reads 3 in the own transaction while the committed count stays 2.
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK"), postedAtOnce ? 3 : 2);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);

        pick("MARKA", "PİRELLİ");
        type("SERI_NO", "YN-2024-07");
        // The group separator is accepted: "4,250.50" is stored as 4250.5.
        type("FIYAT", "4,250.50");
        // Typed values wait for "Kaydet".
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK WHERE SERI_NO = 'YN-2024-07'"), 0);
        button("Kaydet")->click();

        QCOMPARE(m_card->result(), int(QDialog::Accepted));
        QVERIFY(!m_card->isVisible());
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 3);
        // Every mode stores the tyre as warehouse stock; only DURUM differs between modes.
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE SERI_NO = 'YN-2024-07'"), 0);
        QCOMPARE(committedCount("SELECT DURUM FROM LASTIK WHERE SERI_NO = 'YN-2024-07'"), condition);
        QCOMPARE(committed("SELECT MARKA FROM LASTIK WHERE SERI_NO = 'YN-2024-07'").toString(), QString("PİRELLİ"));
        QCOMPARE(committed("SELECT FIYAT FROM LASTIK WHERE SERI_NO = 'YN-2024-07'").toDouble(), 4250.5);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 1); // adding is no movement
        // The warehouse list shows the new tyre, selected.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 2);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("SERI_NO").asString(), QString("YN-2024-07"));
        // After a save, the card and brand datasets are closed again.
        QVERIFY(!m_dm->Tbl_Lastik_Kart.isActive());
        QVERIFY(!m_dm->Tbl_Lastik_Marka.isActive());
    }

    void vazgecLeavesNoAddedTyre_data()
    {
        QTest::addColumn<TyreCardMode>("mode");
        QTest::newRow("new") << TyreCardMode::New;
        QTest::newRow("used") << TyreCardMode::Used;
        QTest::newRow("retreaded") << TyreCardMode::Retreaded;
    }

    void vazgecLeavesNoAddedTyre()
    {
        QFETCH(TyreCardMode, mode);
        loadInventory(*m_dm, 0);
        openCard(mode);
        type("SERI_NO", "IPTAL");
        // For Used and Retreaded this must also remove the row posted when the card opened.
        button("Vazgeç")->click();

        QCOMPARE(m_card->result(), int(QDialog::Rejected));
        QVERIFY(!m_card->isVisible());
        // Even the own transaction no longer sees a third tyre, so the posted row was undone
        // rather than just left uncommitted.
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK"), 2);
        // Committing proves nothing from the withdrawn card is left to be stored.
        m_dm->Transaction.commitRetaining();
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 1);
    }

    void editingAMountedTyreChangesItsDataWithoutMovingIt_data()
    {
        // The second row leaves Tbl_Lastik_Kart open on a select of warehouse tyres only, which
        // does not hold tyre 1; the card must still load tyre 1.
        QTest::addColumn<bool>("cardLeftOnNarrowerSelect");
        QTest::newRow("card dataset closed") << false;
        QTest::newRow("card dataset left on warehouse tyres") << true;
    }

    void editingAMountedTyreChangesItsDataWithoutMovingIt()
    {
        QFETCH(bool, cardLeftOnNarrowerSelect);
        if (cardLeftOnNarrowerSelect) {
            db::Dataset &kart = m_dm->Tbl_Lastik_Kart;
            kart.clearSelect();
            kart.addSelectLine("SELECT * FROM LASTIK WHERE STOK_DURUM = 0");
            kart.prepare();
            kart.open();
        }
        loadInventory(*m_dm, 1); // "Kullanımdaki Lastikler"
        // Tyre 1 is the current record of the list, so Edit opens it.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("ID").asInteger(), 1);
        openCard(TyreCardMode::Edit);
        auto *marka = qobject_cast<QComboBox *>(grid()->editor("MARKA"));
        QCOMPARE(marka->currentText(), QString("MICHELIN"));
        QCOMPARE(qobject_cast<QLineEdit *>(grid()->editor("SERI_NO"))->text(), QString("S1"));

        type("SERI_NO", "S1-DUZELTME");
        // Typing alone stores nothing until "Kaydet".
        QCOMPARE(committed("SELECT SERI_NO FROM LASTIK WHERE ID = 1").toString(), QString("S1"));
        button("Kaydet")->click();

        QCOMPARE(committed("SELECT SERI_NO FROM LASTIK WHERE ID = 1").toString(), QString("S1-DUZELTME"));
        // Vehicle, position, STOK_DURUM and DURUM stay as set in init, and no tyre or movement row
        // is added.
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), 1);
        QCOMPARE(committedCount("SELECT ARAC_ID FROM LASTIK WHERE ID = 1"), 1);
        QCOMPARE(committed("SELECT POZISYON FROM LASTIK WHERE ID = 1").toString(), QString("ÖN SOL"));
        QCOMPARE(committedCount("SELECT DURUM FROM LASTIK WHERE ID = 1"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 1);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("SERI_NO").asString(), QString("S1-DUZELTME"));
        // The refreshed list still carries the vehicle's plate for the edited tyre.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("PLAKA").asString(), QString("34 ABC 01"));
    }

    void aRefusedSaveIsShownAndTheCardStaysOpen()
    {
        // The trigger raises the exception only for SERI_NO 'YASAK', so the first save is refused
        // and the later save with "KISA" passes.
        m_fleet->exec("CREATE EXCEPTION NO_TYRE 'bu seri no kullanılamaz'");
        m_fleet->exec("CREATE TRIGGER REFUSE_TYRE FOR LASTIK BEFORE INSERT AS "
                      "BEGIN IF (NEW.SERI_NO = 'YASAK') THEN EXCEPTION NO_TYRE; END");
        m_dm->Transaction.commitRetaining();
        loadInventory(*m_dm, 0);
        openCard(TyreCardMode::New);
        type("SERI_NO", "YASAK");
        // One Ok answer for the critical box the refusal should raise.
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("Kaydet")->click();

        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages().first().icon, Messages::Icon::Critical);
        QVERIFY(Messages::answeredMessages().first().text.contains("bu seri no kullanılamaz"));
        QVERIFY(m_card->isVisible());
        // The refused insert left nothing committed.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);

        // Corrected, the same card saves.
        type("SERI_NO", "KISA");
        button("Kaydet")->click();
        QVERIFY(!m_card->isVisible());
        // The corrected save on the same card stores exactly one warehouse row.
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE SERI_NO = 'KISA' AND STOK_DURUM = 0"), 1);
    }

    // Typing stops at the column's width, so "Kaydet" never meets the server's truncation error.
    void textRowsTakeNoMoreThanTheirColumnHolds_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("width");
        QTest::newRow("Seri No") << "SERI_NO" << 50;
        QTest::newRow("Dot No") << "DOT_NO" << 50;
        QTest::newRow("Satınalınan Firma") << "SATINALMA_FIRMA" << 150;
        QTest::newRow("Telefon No") << "FIRMA_TEL" << 20;
        QTest::newRow("Açıklama") << "ACIKLAMA" << 250;
    }

    void textRowsTakeNoMoreThanTheirColumnHolds()
    {
        QFETCH(QString, field);
        QFETCH(int, width);
        loadInventory(*m_dm, 0);
        openCard(TyreCardMode::New);
        // For width 20: twenty 'a' characters plus "fazla" make 25 characters, and the editor must
        // keep only the first 20.
        const QString typed = QString(width, 'a') + "fazla";
        type(field, typed);
        QCOMPARE(qobject_cast<QLineEdit *>(grid()->editor(field))->text(), typed.left(width));
        // Should the save fail after all, its box is answered and counted instead of waiting.
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("Kaydet")->click();

        // No box came: the guard is still queued, and goes.
        QCOMPARE(Messages::pendingAnswers(), 1);
        Messages::resetTestAnswers();
        QVERIFY(!m_card->isVisible());
        // ID > 2 selects the added row, since new IDs begin at 100.
        QCOMPARE(committed("SELECT " + field + " FROM LASTIK WHERE ID > 2").toString(), typed.left(width));
    }

    // Pattern names may hold 100 characters, the tyre's pattern 50.
    void aLookupTextWiderThanItsColumnIsStoredCut()
    {
        // 100 characters, 50 'A' then 50 'B'; only the 50 'A' characters may be stored.
        const QString pattern = QString(50, 'A') + QString(50, 'B');
        m_fleet->exec("INSERT INTO LASTIK_DESEN (ID, LASTIK_DESEN) VALUES (1, '" + pattern + "')");
        m_dm->Transaction.commitRetaining();
        loadInventory(*m_dm, 0);
        openCard(TyreCardMode::New);
        pick("DESEN", pattern);
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("Kaydet")->click();

        // No box came: the guard is still queued, and goes.
        QCOMPARE(Messages::pendingAnswers(), 1);
        Messages::resetTestAnswers();
        QVERIFY(!m_card->isVisible());
        // The pick is stored cut to the column's 50 characters without an error box.
        QCOMPARE(committed("SELECT DESEN FROM LASTIK WHERE ID > 2").toString(), pattern.left(50));
    }

    void aCloseRequestIsIgnored()
    {
        loadInventory(*m_dm, 0);
        openCard(TyreCardMode::Used);
        // close() returns false because the close request is refused.
        QVERIFY(!m_card->close());
        QTest::keyClick(grid()->editor("SERI_NO"), Qt::Key_Escape);
        QVERIFY(m_card->isVisible());
        // Used mode's row posted at opening is still pending, so the card was not withdrawn.
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK"), 3);
    }

    void enterOnTheLastRowReachesKaydetWhichSaves()
    {
        loadInventory(*m_dm, 0);
        openCard(TyreCardMode::New);
        // Gives the saved row a SERI_NO to find it by.
        type("SERI_NO", "KLAVYE");
        auto *last = qobject_cast<QLineEdit *>(grid()->editor("UYARI_MOTOR_SAAT"));
        last->setFocus();
        QTest::keyClicks(last, "750");
        QTest::keyClick(last, Qt::Key_Return);
        // Return on the last row moves focus to "Kaydet" without saving.
        QCOMPARE(QApplication::focusWidget(), button("Kaydet"));
        QVERIFY(m_card->isVisible());
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);

        // Return on the focused button performs the save.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!m_card->isVisible());
        QCOMPARE(m_card->result(), int(QDialog::Accepted));
        // The value typed in the last row is stored.
        QCOMPARE(committedCount("SELECT UYARI_MOTOR_SAAT FROM LASTIK WHERE SERI_NO = 'KLAVYE'"), 750);
    }

    // The inventory is re-read after the rollback; a failure there is the failure of the
    // withdrawal as the user meets it.
    void aFailedWithdrawalIsShown_data()
    {
        QTest::addColumn<bool>("byVazgec");
        QTest::newRow("Vazgeç keeps the card open") << true;
        QTest::newRow("done(Rejected) from outside closes it") << false;
    }

    void aFailedWithdrawalIsShown()
    {
        QFETCH(bool, byVazgec);
        db::Dataset &inventory = m_dm->Tbl_Lastik_Envanter;
        inventory.clearSelect();
        // The select divides by the brand count; once the brands are deleted, re-reading the list
        // fails with a divide-by-zero error.
        inventory.addSelectLine("SELECT * FROM LASTIK WHERE 1 / (SELECT COUNT(*) FROM LASTIK_MARKA) > 0");
        inventory.prepare();
        inventory.open();
        m_fleet->exec("DELETE FROM LASTIK_MARKA");
        m_dm->Transaction.commitRetaining();
        openCard(TyreCardMode::Used);
        // Used mode has posted its row, so there is something to withdraw.
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK"), 3);

        Messages::setNextAnswer(Messages::Answer::Ok);
        if (byVazgec)
            button("Vazgeç")->click();
        else
            m_card->done(QDialog::Rejected);
        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages().first().icon, Messages::Icon::Critical);
        QVERIFY2(Messages::answeredMessages().first().text.contains("divide by zero"),
                 qPrintable(Messages::answeredMessages().first().text));
        // Through "Vazgeç" a failed withdrawal keeps the card open and its dataset active; through
        // done(Rejected) the card closes and the dataset is inactive.
        QCOMPARE(m_card->isVisible(), byVazgec);
        QCOMPARE(m_dm->Tbl_Lastik_Kart.isActive(), byVazgec);

        if (byVazgec) {
            // With the list readable again, "Vazgeç" ends the card.
            m_fleet->exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (1, 'MICHELIN')");
            m_dm->Transaction.commitRetaining();
            // With a brand back the re-read succeeds, so the second "Vazgeç" closes the card
            // without another box.
            button("Vazgeç")->click();
            QVERIFY(!m_card->isVisible());
            QCOMPARE(Messages::answeredMessages().size(), 1);
        }
        // Whatever is pending is committed by the disconnect: the added tyre is not among it.
        m_dm->Database.disconnect();
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);
    }

    // The inventory runs the card as a command; a tyre that is not there is a note, and the
    // card that could not begin leaves the shared transaction's other work alone.
    void aTyreThatIsNotThereIsANote_data()
    {
        QTest::addColumn<bool>("deletedSinceListed");
        QTest::newRow("empty list") << false;
        QTest::newRow("deleted since the list was read") << true;
    }

    void aTyreThatIsNotThereIsANote()
    {
        QFETCH(bool, deletedSinceListed);
        // The first row uses list 0 and then deletes tyre 2 behind it; the second uses list 2,
        // which holds no tyre.
        loadInventory(*m_dm, deletedSinceListed ? 0 : 2); // tyre 2, or nothing in retreading
        if (deletedSinceListed)
            m_fleet->exec("DELETE FROM LASTIK WHERE ID = 2");
        // Left uncommitted as other pending work in the shared transaction; the card's failed
        // start must not undo it.
        m_fleet->exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (3, 'BEKLEYEN')");
        Messages::setNextAnswer(Messages::Answer::Ok);
        ui::runCommand(nullptr, [this] {
            // Edit mode with no current tyre to load, built inside the command; one information
            // note follows, answered by the queued Ok.
            TyreCard card(*m_dm, TyreCardMode::Edit, nullptr);
            card.show();
        });

        QCOMPARE(Messages::answeredMessages().size(), 1);
        const Messages::Shown shown = Messages::answeredMessages().first();
        QCOMPARE(shown.caption, QString("Bilgi"));
        QCOMPARE(shown.icon, Messages::Icon::Information);
        QCOMPARE(shown.text, QString("Lastik Kaydı Bulunamadı !"));
        // Neither dataset is left open by the card that could not begin.
        QVERIFY(!m_dm->Tbl_Lastik_Kart.isActive());
        QVERIFY(!m_dm->Tbl_Lastik_Marka.isActive());
        // The pending brand row survived the failed start.
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK_MARKA WHERE ID = 3"), 1);
    }
};

// Creates the QApplication the widget tests need and runs every private slot as a test.
QTEST_MAIN(TestTyreCard)
#include "tst_tyre_card.moc"
