#include "db/fleet_module.h"
#include "tests/server/server_office.h"
#include "tests/server/workstation_process.h"
#include "tests/support/widgets/form_test.h"
#include "tyres/forms/stock_transition_form.h"
#include "tyres/inventory_list.h"
#include "ui/messages.h"

#include <QPushButton>
#include <QTest>

#include <memory>

using namespace pelvo;
using test::ServerOffice;
using test::WorkstationProcess;
using ui::Messages;

namespace {

QPushButton *button(QWidget &form, const QString &text)
{
    for (QPushButton *candidate : form.findChildren<QPushButton *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

} // namespace

// Two workstations on one company through the server: this test process is one of them,
// with the program's forms offscreen; a workstation process is the other.
class TestServerConcurrency : public test::FormTest {
    Q_OBJECT
    std::unique_ptr<ServerOffice> m_office;
    std::unique_ptr<db::FleetModule> m_dm;
    std::unique_ptr<WorkstationProcess> m_other;

    void logInOther()
    {
        const auto login = m_other->ask({"login", m_office->serverFolder(), "DEMO", "demo", "gizli"});
        QVERIFY2(login.ok, qPrintable(login.text));
    }

private slots:
    void init()
    {
        clearAnswers();
        m_office = std::make_unique<ServerOffice>();
        QVERIFY2(m_office->failure().isEmpty(), qPrintable(m_office->failure()));
        m_dm = std::make_unique<db::FleetModule>();
        m_dm->Database.setDatabasePath(m_office->fleet());
        m_dm->Database.connect();
        m_other = std::make_unique<WorkstationProcess>();
        logInOther();
    }

    void cleanup()
    {
        verifyAnswersUsed();
        m_other.reset();
        m_dm.reset();
        m_office.reset();
    }

    // The same tyre moved from both: the second fails at once with the server's message,
    // its form stays open and works once the first workstation has let go of the tyre, and
    // nothing of the failed attempt is stored.
    void theSecondMoveOfOneTyreFailsAndItsFormStaysUsable()
    {
        tyres::loadInventory(*m_dm, tyres::Location::Warehouse);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
        tyres::StockTransitionForm form(*m_dm, 3, nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const auto held = m_other->ask({"hold", "1", "2"}); // to warranty, posted, not committed
        QVERIFY2(held.ok, qPrintable(held.text));

        Messages::setNextAnswer(Messages::Answer::Ok);
        button(form, "Tamam")->click();
        QCOMPARE(Messages::answeredMessages().size(), 1);
        const Messages::Shown shown = Messages::answeredMessages().first();
        QCOMPARE(shown.icon, Messages::Icon::Critical);
        QVERIFY2(shown.text.contains("update conflicts with concurrent update"), qPrintable(shown.text));
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(m_office->rows("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), QStringList{"0"});
        QCOMPARE(m_office->rows("SELECT COUNT(*) FROM LASTIK_HAREKET"), QStringList{"0"});
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 3);
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.fieldByName("ID").asInteger(), 1);

        QVERIFY(m_other->ask({"rollback"}).ok);
        Messages::resetTestAnswers();
        button(form, "Tamam")->click();
        QVERIFY(Messages::answeredMessages().isEmpty());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QCOMPARE(m_office->rows("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), QStringList{"4"});
        QCOMPARE(m_office->rows("SELECT LASTIK_ID, HAREKET_ACIKLAMA FROM LASTIK_HAREKET"),
                 QStringList{"1|DEPODAN HURDAYA GÖNDERME"});
        // The other workstation's own rows were never touched by the conflict.
        QCOMPARE(m_other->ask({"rows", "SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"}).text, "4");
    }

    // The same conflict, but the first workstation commits its move: the retry must not
    // write over it. It is refused with its own message, the list is read again, the form
    // closes, and the tyre stays where the first workstation put it, free for it to move on.
    void aRetryAfterTheOthersCommitIsRefusedAndTheFormCloses()
    {
        tyres::loadInventory(*m_dm, tyres::Location::Warehouse);
        QVERIFY(m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
        tyres::StockTransitionForm form(*m_dm, 3, nullptr);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(m_other->ask({"hold", "1", "2"}).ok); // to retreading, posted, not committed

        Messages::setNextAnswer(Messages::Answer::Ok);
        button(form, "Tamam")->click();
        QVERIFY2(Messages::answeredMessages().value(0).text.contains("update conflicts with concurrent update"),
                 qPrintable(Messages::answeredMessages().value(0).text));
        QVERIFY(form.isVisible());

        QVERIFY(m_other->ask({"commit"}).ok);
        Messages::resetTestAnswers();
        Messages::setNextAnswer(Messages::Answer::Ok);
        button(form, "Tamam")->click();
        const Messages::Shown refused = Messages::answeredMessages().value(0);
        QCOMPARE(refused.icon, Messages::Icon::Warning);
        QVERIFY2(refused.text.startsWith("S-1 seri numaralı lastik, bu işlem başlatıldıktan sonra başka bir "
                                         "kullanıcı tarafından değiştirilmiş; işlem yapılmadı."),
                 qPrintable(refused.text));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        m_dm->Transaction.commitRetaining(); // a later save stores nothing of the refused move
        QCOMPARE(m_office->rows("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), QStringList{"2"});
        QCOMPARE(m_office->rows("SELECT COUNT(*) FROM LASTIK_HAREKET"), QStringList{"0"});
        QCOMPARE(m_dm->Tbl_Lastik_Envanter.recordCount(), 2); // read again: tyre 1 has left
        QVERIFY(!m_dm->Tbl_Lastik_Envanter.locate("ID", 1));
        QVERIFY(m_other->ask({"hold", "1", "0"}).ok); // not locked by the refused move
        QVERIFY(m_other->ask({"commit"}).ok);
        QCOMPARE(m_office->rows("SELECT STOK_DURUM FROM LASTIK WHERE ID = 1"), QStringList{"0"});
    }

    // Two workstations mount a tyre each at the same free position of one vehicle: both find
    // it free (neither sees the other's posted tyre), the first "Son" stores its tyre there,
    // and the second "Son" is refused and stores nothing; its wizard is back on the tyre
    // list, where the user can step back and pick another position.
    void twoMountsAtOneFreePositionStoreOnlyTheFirst()
    {
        WorkstationProcess second;
        QVERIFY(second.ask({"login", m_office->serverFolder(), "DEMO", "demo", "gizli"}).ok);
        const auto firstMount = m_other->ask({"mount", "1", "SOL ÖN", "1"});
        QVERIFY2(firstMount.ok, qPrintable(firstMount.text));
        const auto secondMount = second.ask({"mount", "1", "SOL ÖN", "2"});
        QVERIFY2(secondMount.ok, qPrintable(secondMount.text));

        QVERIFY(m_other->ask({"son"}).ok);
        const auto refused = second.ask({"son"});
        QVERIFY(!refused.ok);
        QCOMPARE(refused.text, "Lastik pozisyonu kullanımda !");

        QVERIFY(second.ask({"commit"}).ok); // nothing of the refused run is left to store
        QCOMPARE(m_office->rows("SELECT ID, STOK_DURUM, ARAC_ID, POZISYON FROM LASTIK ORDER BY ID"),
                 QStringList({"1|1|1|SOL ÖN", "2|0|<null>|<null>", "3|0|<null>|<null>"}));
        QCOMPARE(m_office->rows("SELECT LASTIK_ID, POZISYON FROM LASTIK_HAREKET"), QStringList{"1|SOL ÖN"});
    }

    // Committed work of one workstation is seen by the other when it re-reads, and not
    // before it is committed.
    void committedWorkIsSeenByTheOtherOnReRead()
    {
        m_dm->Tbl_Arac_Liste.open();
        QCOMPARE(m_dm->Tbl_Arac_Liste.recordCount(), 1);

        const auto added = m_other->ask({"vehicle", "06 XYZ 06"});
        QVERIFY2(added.ok, qPrintable(added.text));
        m_dm->Tbl_Arac_Liste.fullRefresh();
        QCOMPARE(m_dm->Tbl_Arac_Liste.recordCount(), 1); // posted there, not committed

        QVERIFY(m_other->ask({"commit"}).ok);
        QCOMPARE(m_dm->Tbl_Arac_Liste.recordCount(), 1); // the rows held are those read
        m_dm->Tbl_Arac_Liste.fullRefresh();
        QCOMPARE(m_dm->Tbl_Arac_Liste.recordCount(), 2);
        QVERIFY(m_dm->Tbl_Arac_Liste.locate("PLAKA", "06 XYZ 06"));

        // And the other way round.
        m_dm->Tbl_Arac_Liste.edit();
        m_dm->Tbl_Arac_Liste.fieldByName("MARKA").setAsString("FORD");
        m_dm->Tbl_Arac_Liste.post();
        const QStringList read = {"rows", "SELECT MARKA FROM ARAC WHERE PLAKA = '06 XYZ 06'"};
        QCOMPARE(m_other->ask(read).text, "<null>");
        m_dm->Transaction.commitRetaining();
        QCOMPARE(m_other->ask(read).text, "FORD");
    }
};

QTEST_MAIN(TestServerConcurrency)
#include "tst_server_concurrency.moc"
