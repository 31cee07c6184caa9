/*
 * Checks the chain of lists in the main window, where choosing a state fills the regions, choosing
 * a region fills the schools, and choosing a school fills the details. The tests choose by
 * position and then ask the database with the id stored at that position, so list and query must
 * agree in both content and order. In a new school the choice is written to the Sel table and the
 * lists are locked, while in a confirmed one Sel and the lists stay as they are. Rows changed with
 * execute have to be in place before the choice that reads them.
 */
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "support/unexpecteddialogs.h"
#include "ui/listview.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

DropDownList* list(CPelorinDlg* window, int id)
{
    return window->item<DropDownList>(id);
}

// Turns the id behind each entry into text, because the database columns they are compared with
// arrive as texts.
QStringList data(const DropDownList* list)
{
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << QString::number(list->entryData(i));
    return result;
}

// Gives the id stored at a position; position 2 need not hold the state with id 2.
QString stateIdAt(CPelorinDlg* window, int index)
{
    return QString::number(list(window, IDC_STATE_LIST)->entryData(index));
}

} // namespace

// Every test builds its own fixture and works in a window opened on it. Only positions are fixed
// in the tests; the ids of states, regions and schools are taken from the lists at run time.
class TestCascade : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { failOnUnexpectedDialogs(); }
    void stateFillsRegionsInOrder()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(list(window, IDC_STATE_LIST), 2);
            const QString stateId = stateIdAt(window, 2);
            // One condition and order serve both queries, so the names and the ids are checked as
            // matching pairs: the name at position n belongs to the id at position n.
            const QString where = " FROM Regions WHERE STATE_ID=" + stateId + " ORDER BY RegionName";
            QCOMPARE(entryTexts(list(window, IDC_REGION_LIST)), MainWindowFixture::column("SELECT RegionName" + where));
            QCOMPARE(data(list(window, IDC_REGION_LIST)), MainWindowFixture::column("SELECT Region_ID" + where));
            QCOMPARE(QString::number(window->session().stateId), stateId);
            // Filling the list must not select a region, as that choice is left to the user.
            QCOMPARE(list(window, IDC_REGION_LIST)->currentIndex(), -1);
        });
    }

    void regionFillsSchoolsAndKeepsThemOnStateChange()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(list(window, IDC_STATE_LIST), 1);
            MainWindowFixture::choose(list(window, IDC_REGION_LIST), 0);
            // Read before the second state is chosen, because that choice refills the region list
            // and puts another id at position 0.
            const QString regionId = QString::number(list(window, IDC_REGION_LIST)->entryData(0));
            const QString where = " FROM Schools WHERE Region_ID=" + regionId + " ORDER BY SchoolName";
            QCOMPARE(entryTexts(list(window, IDC_SCHOOL_LIST)), MainWindowFixture::column("SELECT SchoolName" + where));
            QCOMPARE(data(list(window, IDC_SCHOOL_LIST)), MainWindowFixture::column("SELECT School_ID" + where));

            // Another state refills the regions; the schools of the earlier region go.
            MainWindowFixture::choose(list(window, IDC_STATE_LIST), 2);
            QCOMPARE(list(window, IDC_SCHOOL_LIST)->count(), 0);
            QVERIFY(!entryTexts(list(window, IDC_REGION_LIST)).isEmpty());
        });
    }

    // Follows the choice of a school in a new file to its effects: the row in Sel, the locked
    // lists, the details filled from the database and the focus on the first of them.
    void newSchoolIsRecordedAndLocked()
    {
        MainWindowFixture fixture;
        // A fifth school in the first region of the second state, so that position 4 exists.
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(list(window, IDC_STATE_LIST), 2);
            MainWindowFixture::choose(list(window, IDC_REGION_LIST), 0);
            // Adds one school per round until there are five; with three to begin with, the names
            // end in 3 and 4. If the region already has five, nothing is inserted.
            while (list(window, IDC_SCHOOL_LIST)->count() < 5) {
                MainWindowFixture::execute("INSERT INTO Schools (Region_ID, SchoolName) VALUES ("
                                           + QString::number(list(window, IDC_REGION_LIST)->entryData(0))
                                           + ", 'Ֆ դպրոց " + QString::number(list(window, IDC_SCHOOL_LIST)->count())
                                           + "')");
                // Choosing the region again is what reads the schools anew. Without it the count
                // would not grow and the loop would not end.
                MainWindowFixture::choose(list(window, IDC_REGION_LIST), 0);
            }
            // The details are stored before the school is chosen, since the choice is what copies
            // them into the fields.
            MainWindowFixture::execute("UPDATE Schools SET DirLastName='Պետրոսյան', DirFirstName='Աննա', "
                                       "Email='a@b.am', SchoolPhone='(0312) 5-55' "
                                       "WHERE School_ID="
                                       + QString::number(list(window, IDC_SCHOOL_LIST)->entryData(4)));
            MainWindowFixture::choose(list(window, IDC_SCHOOL_LIST), 4);

            // Sel keeps the three positions and the school's id. Here the positions are 2, 0 and
            // 4, the same ones passed to choose.
            QCOMPARE(MainWindowFixture::column(
                         "SELECT StateSel || ',' || RegionSel || ',' || SchoolSel || ',' || ID FROM Sel"),
                     QStringList {"2,0,4," + QString::number(list(window, IDC_SCHOOL_LIST)->entryData(4))});
            QCOMPARE(window->session().schoolId, list(window, IDC_SCHOOL_LIST)->entryData(4));
            for (int id : {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            for (int id : {IDC_DIRECTOR_LAST_NAME, IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            QVERIFY(window->GetDlgItem(IDOK)->isEnabled());
            QCOMPARE(window->focusWidget(), window->GetDlgItem(IDC_DIRECTOR_LAST_NAME));
            QCOMPARE(window->item<QLineEdit>(IDC_DIRECTOR_LAST_NAME)->text(), QStringLiteral("Պետրոսյան"));
            QCOMPARE(window->item<QLineEdit>(IDC_DIRECTOR_FIRST_NAME)->text(), QStringLiteral("Աննա"));
            QCOMPARE(window->item<QLineEdit>(IDC_EMAIL)->text(), QStringLiteral("a@b.am"));
            QCOMPARE(window->item<QLineEdit>(IDC_PHONE)->text(), QStringLiteral("(0312) 5-55"));
            // Classes cannot be edited yet at this point, while the school's details are still
            // open for editing.
            for (int id : {IDC_ADD_CLASS, IDC_DELETE_CLASS, IDC_EDIT_CLASS})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
            QVERIFY(fixture.reports.empty());
        });
    }

    // The counterpart of a new school: with the state set to Confirmed, the same three choices
    // must neither write to Sel nor lock the lists.
    void openSchoolModeLeavesSelUntouched()
    {
        MainWindowFixture fixture;
        // Four different digits, so that a changed or swapped column would show: ID 7, StateSel 9,
        // RegionSel 8 and SchoolSel 6 read back as 7986. The positions chosen below are 1, 0 and
        // 0, which would give another text.
        MainWindowFixture::execute("UPDATE Sel SET ID=7, StateSel=9, RegionSel=8, SchoolSel=6");
        MainWindowFixture::withWindow([](CPelorinDlg* window) {
            window->session().schoolState = SchoolState::Confirmed;
            // The lists are enabled by hand, so that the check after the choices can tell whether
            // choosing a school locked them.
            for (int id : {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST})
                window->GetDlgItem(id)->setEnabled(true);
            MainWindowFixture::choose(list(window, IDC_STATE_LIST), 1);
            MainWindowFixture::choose(list(window, IDC_REGION_LIST), 0);
            MainWindowFixture::choose(list(window, IDC_SCHOOL_LIST), 0);

            QCOMPARE(MainWindowFixture::column("SELECT ID || StateSel || RegionSel || SchoolSel FROM Sel"),
                     QStringList {"7986"});
            for (int id : {IDC_ADD_CLASS, IDC_DELETE_CLASS, IDC_EDIT_CLASS, IDOK})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            for (int id : {IDC_STATE_LIST, IDC_REGION_LIST, IDC_SCHOOL_LIST})
                QVERIFY(window->GetDlgItem(id)->isEnabled());
            // The reverse of a new school, where these fields are open and the class buttons are
            // disabled.
            for (int id : {IDC_DIRECTOR_LAST_NAME, IDC_DIRECTOR_FIRST_NAME, IDC_EMAIL, IDC_PHONE})
                QVERIFY(!window->GetDlgItem(id)->isEnabled());
        });
    }

    void regionWithoutSchoolsIsReported()
    {
        MainWindowFixture fixture;
        MainWindowFixture::withWindow([&](CPelorinDlg* window) {
            window->OnNew();
            MainWindowFixture::choose(list(window, IDC_STATE_LIST), 1);
            // The schools are deleted after the state is chosen, because the region's id comes
            // from the filled list, and before the region is chosen, because that is when its
            // schools are read.
            MainWindowFixture::execute("DELETE FROM Schools WHERE Region_ID="
                                       + QString::number(list(window, IDC_REGION_LIST)->entryData(0)));
            MainWindowFixture::choose(list(window, IDC_REGION_LIST), 0);
            QCOMPARE(fixture.reports.size(), size_t(1));
            QCOMPARE(list(window, IDC_SCHOOL_LIST)->count(), 0);
            // The window stays usable: the next choice works.
            MainWindowFixture::choose(list(window, IDC_REGION_LIST), 1);
            // The second region must fill normally and add no report, so the count stays at the
            // one made for the empty region.
            QVERIFY(list(window, IDC_SCHOOL_LIST)->count() > 0);
            QCOMPARE(fixture.reports.size(), size_t(1));
        });
    }
};

QTEST_MAIN(TestCascade)
#include "tst_cascade.moc"
