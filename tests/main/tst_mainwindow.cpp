#include "app/appglobals.h"
#include "db/schoolschema.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "main/maintoolbar.h"
#include "res/resourceids.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "support/modal.h"
#include "support/testhome.h"
#include "ui/databaseerrorreport.h"
#include "ui/dropdownlist.h"
#include "ui/listview.h"
#include "ui/statictext.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <sqlite3.h>

namespace {

struct StateRow
{
    int id;
    QString name;
};

// The states as the database holds them, without 202, ordered by name.
QList<StateRow> statesOfWorkingDatabase()
{
    QList<StateRow> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(workingDatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT State_ID, StateName FROM States WHERE State_ID <> 202 ORDER BY StateName", -1,
                       &statement, nullptr);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.append({sqlite3_column_int(statement, 0),
                     QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)))});
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

void runSql(const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(sqlite3_open(workingDatabasePath().toUtf8().constData(), &db), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_home = std::make_unique<TestHome>();
        QVERIFY(QDir().mkdir(m_home->workFolder()));
        g_szWorkDir = m_home->workFolder();
        QVERIFY(OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema).ok());
        m_reports.clear();
        setPlainMessageHook([this](const QString& text, const QString& caption) { m_reports << caption << text; });
    }
    void cleanup()
    {
        setPlainMessageHook({});
        ReleaseRecordset();
        m_home.reset();
    }

    void initialState()
    {
        CPelorinDlg window;
        QCOMPARE(window.m_nSchoolState, 0);
        whenModal<CPelorinDlg>([](CPelorinDlg* shown) {
            QCOMPARE(shown->windowTitle(), QStringLiteral("Varkemo - Աշակերտների մուտքագրման համակարգ"));
            QVERIFY(!shown->windowIcon().isNull());

            auto* confirm = shown->item<QPushButton>(IDOK);
            QCOMPARE(confirm->text(), QStringLiteral("Հաստատել"));
            QVERIFY(!confirm->isEnabled());
            QVERIFY(shown->GetDlgItem(1021)->isHidden());

            for (int id = 1006; id <= 1019; ++id)
                QCOMPARE(shown->GetDlgItem(id)->isEnabled(), id == 1013);
            QVERIFY(shown->GetDlgItem(1085)->isEnabled());
            QVERIFY(shown->GetDlgItem(1020)->isEnabled());
            QCOMPARE(shown->item<ListView>(1085)->itemCount(), 0);
            QCOMPARE(shown->item<ListView>(1020)->itemCount(), 0);
            QCOMPARE(g_szConnection, "Data Source=" + workingDatabasePath() + ";");
            shown->done(IDCANCEL);
        });
        QCOMPARE(window.DoModal(), IDCANCEL);
    }

    void runTimeTexts_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("text");
        QTest::newRow("1000") << 1000 << QStringLiteral("Մարզ");
        QTest::newRow("1001") << 1001 << QStringLiteral("Տարածաշրջանը");
        QTest::newRow("1002") << 1002 << QStringLiteral("Դպրոցը");
        QTest::newRow("1003") << 1003 << QStringLiteral("Տնօրենի   ազգանունը");
        QTest::newRow("1004") << 1004 << QStringLiteral("Դպրոցի էլ.հասցեն (e-mail)");
        QTest::newRow("1005") << 1005 << QStringLiteral("Հեռախոսահամար");
        QTest::newRow("1013") << 1013 << QStringLiteral("Տնօրենի   անունը");
        QTest::newRow("1014") << 1014 << QStringLiteral("Ստեղծել");
        QTest::newRow("1015") << 1015 << QStringLiteral("Հեռացնել");
        QTest::newRow("1016") << 1016 << QStringLiteral("Փոփոխել");
        QTest::newRow("1017") << 1017 << QStringLiteral("Ավելացնել  աշակերտ");
        QTest::newRow("1018") << 1018 << QStringLiteral("Խմբագրել աշակերտի տվյալները");
        QTest::newRow("1019") << 1019 << QStringLiteral("Հեռացնել  աշակերտին");
        QTest::newRow("1021") << 1021 << QStringLiteral("Button1");
        QTest::newRow("1064") << 1064 << QStringLiteral("Ուսումնական հաստատության տվյալները");
    }
    void runTimeTexts()
    {
        QFETCH(int, id);
        QFETCH(QString, text);
        CPelorinDlg window;
        QString seen;
        whenModal<CPelorinDlg>([&](CPelorinDlg* shown) {
            seen = controlText(shown->GetDlgItem(id));
            shown->done(IDCANCEL);
        });
        window.DoModal();
        QCOMPARE(seen, text);
    }

    void inputControlsCarryTheirLabels()
    {
        CPelorinDlg window;
        QStringList names;
        whenModal<CPelorinDlg>([&](CPelorinDlg* shown) {
            for (int id : {1006, 1007, 1008, 1009, 1010, 1011, 1012, 1085, 1020})
                names << shown->GetDlgItem(id)->accessibleName();
            shown->done(IDCANCEL);
        });
        window.DoModal();
        QCOMPARE(names,
                 (QStringList {"Մարզ", "Տարածաշրջանը", "Դպրոցը", "Տնօրենի   ազգանունը", "Տնօրենի   անունը",
                               "Դպրոցի էլ.հասցեն (e-mail)", "Հեռախոսահամար", "Դասարան", "Աշակերտներ"}));
    }

    // Every text of the window shows whole: labels, buttons, group titles, column headers.
    void nothingIsCutOff()
    {
        CPelorinDlg window;
        whenModal<CPelorinDlg>([](CPelorinDlg* shown) {
            for (const StaticText* label : shown->findChildren<StaticText*>()) {
                const QRect needed = QFontMetrics(label->fittedFont())
                                         .boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text());
                QVERIFY2(needed.width() <= label->contentsRect().width()
                             && needed.height() <= label->contentsRect().height(),
                         qPrintable(label->text()));
            }
            for (const QPushButton* button : shown->findChildren<QPushButton*>()) {
                if (button->isVisible())
                    QVERIFY2(button->sizeHint().width() <= button->width() + 8, qPrintable(button->text()));
            }
            for (const ListView* list : shown->findChildren<ListView*>()) {
                for (int column = 0; column < list->columnCount(); ++column) {
                    const QString header = list->horizontalHeaderItem(column)->text();
                    QVERIFY2(list->horizontalHeader()->fontMetrics().horizontalAdvance(header)
                                 < list->columnWidth(column),
                             qPrintable(header));
                }
            }
        });
        window.DoModal();
    }

    void stateListFromDatabase()
    {
        const QList<StateRow> states = statesOfWorkingDatabase();
        QVERIFY(states.size() >= 11);
        CPelorinDlg window;
        whenModal<CPelorinDlg>([&](CPelorinDlg* shown) {
            auto* list = shown->item<DropDownList>(1006);
            QCOMPARE(list->count(), states.size() + 1);
            QCOMPARE(list->itemText(0), QString());
            QCOMPARE(list->entryData(0), 0);
            QCOMPARE(list->currentIndex(), -1);
            for (int n = 0; n < states.size(); ++n) {
                QCOMPARE(list->itemText(n + 1), states[n].name);
                QCOMPARE(list->entryData(n + 1), states[n].id);
                QVERIFY(list->entryData(n + 1) != 202);
            }
            shown->done(IDCANCEL);
        });
        window.DoModal();
        QVERIFY(m_reports.isEmpty());
    }

    void toolbarAndListColumns()
    {
        CPelorinDlg window;
        whenModal<CPelorinDlg>([](CPelorinDlg* shown) {
            auto* toolbar = shown->findChild<QToolBar*>();
            QVERIFY(toolbar);
            QCOMPARE(toolbar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
            QCOMPARE(toolbarCommand(toolbar, ResourceId::CommandNew)->text(), QStringLiteral(" Նոր"));
            QCOMPARE(toolbarCommand(toolbar, ResourceId::CommandOpen)->text(), QStringLiteral("Բացել"));
            QCOMPARE(toolbarCommand(toolbar, ResourceId::CommandHelp)->text(), QStringLiteral("Օգնություն"));
            QVERIFY(toolbar->isEnabled());
            QCOMPARE(toolbar->geometry().top(), 0);
            // The toolbar sits above the controls, which keep their places.
            QVERIFY(toolbar->geometry().bottom() < shown->GetDlgItem(1064)->geometry().top() + 4);

            auto* classes = shown->item<ListView>(1085);
            QCOMPARE(classes->columnCount(), 3);
            QCOMPARE(classes->horizontalHeaderItem(0)->text(), QStringLiteral("Դաս."));
            QCOMPARE(classes->horizontalHeaderItem(1)->text(), QStringLiteral("Անուն"));
            QCOMPARE(classes->horizontalHeaderItem(2)->text(), QStringLiteral("Տիպը"));
            QCOMPARE(classes->columnWidth(0), 45);
            QCOMPARE(classes->columnWidth(2), 120);

            auto* students = shown->item<ListView>(1020);
            const QStringList headers {"№", "Ազգանուն", "Անուն", "Հայրանուն", "Սեռ", "Օր/Ամիս/Տարի"};
            const QList<int> widths {48, 140, 130, 130, 50, 110};
            QCOMPARE(students->columnCount(), headers.size());
            for (int column = 0; column < headers.size(); ++column) {
                QCOMPARE(students->horizontalHeaderItem(column)->text(), headers[column]);
                QCOMPARE(students->columnWidth(column), widths[column]);
            }
            QCOMPARE(students->selectionMark(), -1);
            shown->done(IDCANCEL);
        });
        window.DoModal();
    }

    void failingStateQueryIsReported()
    {
        runSql("DROP TABLE States");
        CPelorinDlg window;
        int stateItems = -1;
        whenModal<CPelorinDlg>([&](CPelorinDlg* shown) {
            stateItems = shown->item<DropDownList>(1006)->count();
            shown->done(IDCANCEL);
        });
        window.DoModal();
        QCOMPARE(m_reports.size(), 2);
        QCOMPARE(m_reports[0], QCoreApplication::applicationName());
        QVERIFY2(m_reports[1].contains("States"), qPrintable(m_reports[1]));
        QCOMPARE(stateItems, 1);
    }

private:
    std::unique_ptr<TestHome> m_home;
    QStringList m_reports;
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
