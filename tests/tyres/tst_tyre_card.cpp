#include "db/db_error.h"
#include "db/fleet_module.h"
#include "tests/support/fleet_fixture.h"
#include "tests/support/inventory_support.h"
#include "tests/support/widgets/form_test.h"
#include "tyres/forms/tyre_card.h"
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

Q_DECLARE_METATYPE(pelvo::tyres::TyreCardMode)

// A brand list, vehicle 1 with tyre 1 mounted at "ÖN SOL", tyre 2 in the warehouse.
class TestTyreCard : public pelvo::test::FormTest {
    Q_OBJECT
    std::unique_ptr<test::FleetFixture> m_fleet;
    db::FleetModule *m_dm = nullptr;
    std::unique_ptr<TyreCard> m_card;

    QVariant committed(const QString &sql) { return m_fleet->committed(sql); }
    int committedCount(const QString &sql) { return committed(sql).toInt(); }
    // What the program's own transaction sees, posted work included.
    int ownCount(const QString &sql) { return m_fleet->scalar(sql).toInt(); }

    void openCard(TyreCardMode mode)
    {
        TyreCard::setMode(mode);
        m_card = std::make_unique<TyreCard>(*m_dm, nullptr);
        m_card->show();
        QVERIFY(QTest::qWaitForWindowActive(m_card.get()));
    }

    QPushButton *button(const QString &text)
    {
        for (QPushButton *candidate : m_card->findChildren<QPushButton *>()) {
            if (candidate->text() == text) return candidate;
        }
        return nullptr;
    }

    // Types into a row's editor and accepts it with Enter, as the user walks the card.
    void type(const QString &field, const QString &text)
    {
        auto *editor = qobject_cast<QLineEdit *>(m_card->propertyGrid()->editor(field));
        QVERIFY(editor);
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    void pick(const QString &field, const QString &text)
    {
        auto *box = qobject_cast<QComboBox *>(m_card->propertyGrid()->editor(field));
        QVERIFY(box);
        const int index = box->findText(text);
        QVERIFY(index >= 0);
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(index, 0)).center());
    }

private slots:
    void init()
    {
        clearAnswers();
        m_fleet = std::make_unique<test::FleetFixture>();
        m_dm = &m_fleet->dm();
        m_fleet->exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (1, 'MICHELIN')");
        m_fleet->exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (2, 'PİRELLİ')");
        m_fleet->exec("INSERT INTO ARAC (ID, PLAKA) VALUES (1, '34 ABC 01')");
        m_fleet->exec("INSERT INTO LASTIK (ID, ARAC_ID, POZISYON, MARKA, SERI_NO, DURUM, STOK_DURUM) "
                      "VALUES (1, 1, 'ÖN SOL', 'MICHELIN', 'S1', 0, 1)");
        m_fleet->exec("INSERT INTO LASTIK (ID, SERI_NO, DURUM, STOK_DURUM) VALUES (2, 'S2', 1, 0)");
        m_fleet->exec("INSERT INTO LASTIK_HAREKET (ID, LASTIK_ID, ARAC_ID, POZISYON) VALUES (1, 1, 1, 'ÖN SOL')");
        m_fleet->exec("ALTER SEQUENCE GEN_LASTIK_ID RESTART WITH 100"); // past the rows above
        m_dm->Transaction.commitRetaining();
    }

    void cleanup()
    {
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
        QVERIFY(!(m_card->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(m_card->findChild<QLabel *>("cxLabel1"));
        QCOMPARE(m_card->findChild<QLabel *>("cxLabel1")->text(), QString("Lastik Bilgilerini Giriş Yapınız :"));
        QCOMPARE(m_card->findChild<QPushButton *>("cxButton1")->text(), QString("Kaydet"));
        QCOMPARE(m_card->findChild<QPushButton *>("cxButton2")->text(), QString("Vazgeç"));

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
        for (const QLabel *label : m_card->propertyGrid()->findChildren<QLabel *>()) {
            if (!label->buddy()) continue;
            QCOMPARE(label->width(), pelvo::ui::designPixels(119));
            QVERIFY(label->y() > previousTop);
            previousTop = label->y();
            for (const auto &row : rows) {
                if (m_card->propertyGrid()->editor(row.second) == label->buddy())
                    shown.append({label->text(), row.second});
            }
        }
        QCOMPARE(shown, rows);
        for (const char *field : {"MARKA", "MODEL", "EBAT", "DESEN", "TIP"})
            QVERIFY(qobject_cast<QComboBox *>(m_card->propertyGrid()->editor(field)));
        auto *marka = qobject_cast<QComboBox *>(m_card->propertyGrid()->editor("MARKA"));
        QCOMPARE(marka->count(), 2);
        QCOMPARE(marka->itemText(1), QString("PİRELLİ"));
        QCOMPARE(QApplication::focusWidget(), marka);

        QTest::keyClick(m_card.get(), Qt::Key_Escape);
        QVERIFY(m_card->isVisible());
    }

    void addedTyresAreWarehouseStockOfTheirKind_data()
    {
        QTest::addColumn<TyreCardMode>("mode");
        QTest::addColumn<int>("condition");
        QTest::addColumn<bool>("postedAtOnce");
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
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK"), postedAtOnce ? 3 : 2);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);

        pick("MARKA", "PİRELLİ");
        type("SERI_NO", "YN-2024-07");
        type("FIYAT", "4,250.50");
        // Typed values wait for "Kaydet".
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK WHERE SERI_NO = 'YN-2024-07'"), 0);
        button("Kaydet")->click();

        QCOMPARE(m_card->result(), int(QDialog::Accepted));
        QVERIFY(!m_card->isVisible());
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 3);
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE SERI_NO = 'YN-2024-07'"), 0);
        QCOMPARE(committedCount("SELECT DURUM FROM LASTIK WHERE SERI_NO = 'YN-2024-07'"), condition);
        QCOMPARE(committed("SELECT MARKA FROM LASTIK WHERE SERI_NO = 'YN-2024-07'").toString(), QString("PİRELLİ"));
        QCOMPARE(committed("SELECT FIYAT FROM LASTIK WHERE SERI_NO = 'YN-2024-07'").toDouble(), 4250.5);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 1); // adding is no movement
        // The warehouse list shows the new tyre, selected.
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 2);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("SERI_NO").asString(), QString("YN-2024-07"));
        QCOMPARE(TyreCard::mode(), TyreCardMode::None);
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
        button("Vazgeç")->click();

        QCOMPARE(m_card->result(), int(QDialog::Rejected));
        QVERIFY(!m_card->isVisible());
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK"), 2);
        m_dm->Transaction.commitRetaining();
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 1);
        QCOMPARE(TyreCard::mode(), TyreCardMode::None);
    }

    void editingAMountedTyreChangesItsDataWithoutMovingIt_data()
    {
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
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("ID").asInteger(), 1);
        openCard(TyreCardMode::Edit);
        auto *marka = qobject_cast<QComboBox *>(m_card->propertyGrid()->editor("MARKA"));
        QCOMPARE(marka->currentText(), QString("MICHELIN"));
        QCOMPARE(qobject_cast<QLineEdit *>(m_card->propertyGrid()->editor("SERI_NO"))->text(), QString("S1"));

        type("SERI_NO", "S1-DUZELTME");
        QCOMPARE(committed("SELECT SERI_NO FROM LASTIK WHERE ID = 1").toString(), QString("S1"));
        button("Kaydet")->click();

        QCOMPARE(committed("SELECT SERI_NO FROM LASTIK WHERE ID = 1").toString(), QString("S1-DUZELTME"));
        QCOMPARE(committedCount("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), 1);
        QCOMPARE(committedCount("SELECT ARAC_ID FROM LASTIK WHERE ID = 1"), 1);
        QCOMPARE(committed("SELECT POZISYON FROM LASTIK WHERE ID = 1").toString(), QString("ÖN SOL"));
        QCOMPARE(committedCount("SELECT DURUM FROM LASTIK WHERE ID = 1"), 0);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK_HAREKET"), 1);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("SERI_NO").asString(), QString("S1-DUZELTME"));
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("PLAKA").asString(), QString("34 ABC 01"));
    }

    void aRefusedSaveIsShownAndTheCardStaysOpen()
    {
        loadInventory(*m_dm, 0);
        openCard(TyreCardMode::New);
        type("SERI_NO", QString(60, 'X')); // the column holds 50
        Messages::setNextAnswer(Messages::Answer::Ok);
        button("Kaydet")->click();

        QCOMPARE(Messages::answeredMessages().size(), 1);
        QCOMPARE(Messages::answeredMessages().first().icon, Messages::Icon::Critical);
        QVERIFY(m_card->isVisible());
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);

        // Corrected, the same card saves.
        type("SERI_NO", "KISA");
        button("Kaydet")->click();
        QVERIFY(!m_card->isVisible());
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK WHERE SERI_NO = 'KISA' AND STOK_DURUM = 0"), 1);
    }

    void aCloseRequestIsIgnored()
    {
        loadInventory(*m_dm, 0);
        openCard(TyreCardMode::Used);
        QVERIFY(!m_card->close());
        QTest::keyClick(m_card->propertyGrid()->editor("SERI_NO"), Qt::Key_Escape);
        QVERIFY(m_card->isVisible());
        QCOMPARE(TyreCard::mode(), TyreCardMode::Used);
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK"), 3);
    }

    void enterOnTheLastRowReachesKaydetWhichSaves()
    {
        loadInventory(*m_dm, 0);
        openCard(TyreCardMode::New);
        type("SERI_NO", "KLAVYE");
        auto *last = qobject_cast<QLineEdit *>(m_card->propertyGrid()->editor("UYARI_MOTOR_SAAT"));
        last->setFocus();
        QTest::keyClicks(last, "750");
        QTest::keyClick(last, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), button("Kaydet"));
        QVERIFY(m_card->isVisible());
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!m_card->isVisible());
        QCOMPARE(m_card->result(), int(QDialog::Accepted));
        QCOMPARE(committedCount("SELECT UYARI_MOTOR_SAAT FROM LASTIK WHERE SERI_NO = 'KLAVYE'"), 750);
        QCOMPARE(TyreCard::mode(), TyreCardMode::None);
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
        inventory.addSelectLine("SELECT * FROM LASTIK WHERE 1 / (SELECT COUNT(*) FROM LASTIK_MARKA) > 0");
        inventory.prepare();
        inventory.open();
        m_fleet->exec("DELETE FROM LASTIK_MARKA");
        m_dm->Transaction.commitRetaining();
        openCard(TyreCardMode::Used);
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
        QCOMPARE(m_card->isVisible(), byVazgec);
        QCOMPARE(TyreCard::mode(), byVazgec ? TyreCardMode::Used : TyreCardMode::None);
        QCOMPARE(m_dm->Tbl_Lastik_Kart.isActive(), byVazgec);

        if (byVazgec) {
            // With the list readable again, "Vazgeç" ends the card.
            m_fleet->exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (1, 'MICHELIN')");
            m_dm->Transaction.commitRetaining();
            button("Vazgeç")->click();
            QVERIFY(!m_card->isVisible());
            QCOMPARE(Messages::answeredMessages().size(), 1);
        }
        // Whatever is pending is committed by the disconnect: the added tyre is not among it.
        m_dm->Database.disconnect();
        QCOMPARE(committedCount("SELECT COUNT(*) FROM LASTIK"), 2);
    }

    void aCardThatCannotBeginIsFinishedWithoutTouchingOtherWork()
    {
        loadInventory(*m_dm, 2); // no tyre there: nothing to edit
        m_fleet->exec("INSERT INTO LASTIK_MARKA (ID, LASTIK_MARKA) VALUES (3, 'BEKLEYEN')");
        TyreCard::setMode(TyreCardMode::Edit);
        try {
            TyreCard card(*m_dm, nullptr);
            QFAIL("the card began without a tyre");
        } catch (const db::DbError &error) {
            QCOMPARE(error.message(), QString("Lastik Kaydı Bulunamadı !"));
        }
        QCOMPARE(TyreCard::mode(), TyreCardMode::None);
        QVERIFY(!m_dm->Tbl_Lastik_Kart.isActive());
        QVERIFY(!m_dm->Tbl_Lastik_Marka.isActive());
        // The shared transaction's pending work is not the card's to withdraw.
        QCOMPARE(ownCount("SELECT COUNT(*) FROM LASTIK_MARKA WHERE ID = 3"), 1);
    }
};

QTEST_MAIN(TestTyreCard)
#include "tst_tyre_card.moc"
