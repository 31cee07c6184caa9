#include "support/mainwindowfixture.h"
#include "ui/listview.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

DropDownList* list(CPelorinDlg* window, int id)
{
    return window->item<DropDownList>(id);
}

QStringList texts(const DropDownList* list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->itemText(i);
    return result;
}

QStringList data(const DropDownList* list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << QString::number(list->entryData(i));
    return result;
}

QString stateIdAt(CPelorinDlg* window, int index)
{
    return QString::number(list(window, 1006)->entryData(index));
}

} // namespace

class TestCascade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stateFillsRegionsInOrder()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(list(window, 1006), 2);
            const QString stateId = stateIdAt(window, 2);
            const QString where = " FROM Regions WHERE STATE_ID=" + stateId + " ORDER BY RegionName";
            QCOMPARE(texts(list(window, 1007)), MainWindowFixture::column("SELECT RegionName" + where));
            QCOMPARE(data(list(window, 1007)), MainWindowFixture::column("SELECT Region_ID" + where));
            QCOMPARE(g_strStateId, stateId);
            QCOMPARE(list(window, 1007)->currentIndex(), -1);
        });
    }

    void regionFillsSchoolsAndKeepsThemOnStateChange()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(list(window, 1006), 1);
            MainWindowFixture::choose(list(window, 1007), 0);
            const QString regionId = QString::number(list(window, 1007)->entryData(0));
            const QString where = " FROM Schools WHERE Region_ID=" + regionId + " ORDER BY SchoolName";
            QCOMPARE(texts(list(window, 1008)), MainWindowFixture::column("SELECT SchoolName" + where));
            QCOMPARE(data(list(window, 1008)), MainWindowFixture::column("SELECT School_ID" + where));

            // Another state refills the regions; the schools of the earlier region stay.
            const QStringList schools = texts(list(window, 1008));
            MainWindowFixture::choose(list(window, 1006), 2);
            QCOMPARE(texts(list(window, 1008)), schools);
            QVERIFY(!texts(list(window, 1007)).isEmpty());

            // The empty state item empties the region list only.
            MainWindowFixture::choose(list(window, 1006), 0);
            QCOMPARE(list(window, 1007)->count(), 0);
            QCOMPARE(texts(list(window, 1008)), schools);
        });
    }

    void newSchoolIsRecordedAndLocked()
    {
        MainWindowFixture fixture;
        // A fifth school in the first region of the second state, so that position 4 exists.
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(list(window, 1006), 2);
            MainWindowFixture::choose(list(window, 1007), 0);
            while (list(window, 1008)->count() < 5) {
                MainWindowFixture::execute("INSERT INTO Schools (Region_ID, SchoolName) VALUES ("
                                           + QString::number(list(window, 1007)->entryData(0)) + ", 'Ֆ դպրոց "
                                           + QString::number(list(window, 1008)->count()) + "')");
                MainWindowFixture::choose(list(window, 1007), 0);
            }
            MainWindowFixture::execute("UPDATE Schools SET DirLastName='Պետրոսյան', DirFirstName='Աննա', "
                                       "Email='a@b.am', SchoolPhone='(0312) 5-55' "
                                       "WHERE School_ID="
                                       + QString::number(list(window, 1008)->entryData(4)));
            MainWindowFixture::choose(list(window, 1008), 4);

            QCOMPARE(MainWindowFixture::column(
                         "SELECT StateSel || ',' || RegionSel || ',' || SchoolSel || ',' || ID FROM Sel"),
                     QStringList {"2,0,4," + QString::number(list(window, 1008)->entryData(4))});
            QCOMPARE(g_strSchoolId, QString::number(list(window, 1008)->entryData(4)));
            for (int id : {1006, 1007, 1008})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            for (int id : {1009, 1010, 1011, 1012})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            QVERIFY(window->GetDlgItem(IDOK)->isEnabled());
            QCOMPARE(window->focusWidget(), window->GetDlgItem(1009));
            QCOMPARE(window->item<QLineEdit>(1009)->text(), QStringLiteral("Պետրոսյան"));
            QCOMPARE(window->item<QLineEdit>(1010)->text(), QStringLiteral("Աննա"));
            QCOMPARE(window->item<QLineEdit>(1011)->text(), QStringLiteral("a@b.am"));
            QCOMPARE(window->item<QLineEdit>(1012)->text(), QStringLiteral("(0312) 5-55"));
            for (int id : {1014, 1015, 1016})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            QVERIFY(fixture.reports.empty());
        });
    }

    void openSchoolModeLeavesSelUntouched()
    {
        MainWindowFixture fixture;
        MainWindowFixture::execute("UPDATE Sel SET ID=7, StateSel=9, RegionSel=8, SchoolSel=6");
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->m_nSchoolState = 1;
            for (int id : {1006, 1007, 1008})
                window->GetDlgItem(id)->setEnabled(true);
            MainWindowFixture::choose(list(window, 1006), 1);
            MainWindowFixture::choose(list(window, 1007), 0);
            MainWindowFixture::choose(list(window, 1008), 0);

            QCOMPARE(MainWindowFixture::column("SELECT ID || StateSel || RegionSel || SchoolSel FROM Sel"),
                     QStringList {"7986"});
            for (int id : {1014, 1015, 1016, IDOK})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            for (int id : {1006, 1007, 1008})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            for (int id : {1009, 1010, 1011, 1012})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
        });
    }

    void regionWithoutSchoolsIsReported()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(list(window, 1006), 1);
            MainWindowFixture::execute("DELETE FROM Schools WHERE Region_ID="
                                       + QString::number(list(window, 1007)->entryData(0)));
            MainWindowFixture::choose(list(window, 1007), 0);
            QCOMPARE(fixture.reports.size(), size_t(1));
            QCOMPARE(list(window, 1008)->count(), 0);
            // The window stays usable: the next choice works.
            MainWindowFixture::choose(list(window, 1007), 1);
            QVERIFY(list(window, 1008)->count() > 0);
            QCOMPARE(fixture.reports.size(), size_t(1));
        });
    }
};

QTEST_MAIN(TestCascade)
#include "tst_cascade.moc"
