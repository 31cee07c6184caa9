#include "assessment/cgnahatum.h"
#include "classes/cclasses.h"
#include "res/assessmentdialogids.h"
#include "res/maindialogids.h"
#include "support/listhelpers.h"
#include "support/mainwindowfixture.h"
#include "ui/dialogbuilder.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTimer>

// The class, student and results editors as windows: the title names what they are about, they
// open at the same place every time, and their drop-down lists open at their combo boxes.
namespace {

// Class 7Բ (Class_ID 1) of school 37 with two students, listed as Աբրահամյան, Բաբայան.
struct School
{
    School()
    {
        MainWindowFixture::execute(QStringLiteral(
            "INSERT INTO Classes (School_ID, SubClass_ID, ClassName_ID, ClassType_ID) VALUES (37, 7, 2, 1);"
            "INSERT INTO Students (Class_ID, School_ID, LastName, Name, ThirdName, Day, Month, Year, Sex) VALUES "
            "(1, 37, 'Բաբայան', 'Նարե', 'Գագիկի', 17, 11, 2005, 0), "
            "(1, 37, 'Աբրահամյան', 'Անի', 'Սուրենի', 1, 12, 2004, 0);"));
    }

    MainWindowFixture main;
};

enum class Editor { NewClass, ChangedClass, NewStudent, ChangedStudent, Results };

// The main window with class 7Բ and, for the student commands, student Բաբայան highlighted.
void withWindow(const std::function<void(CPelorinDlg*)>& action)
{
    MainWindowFixture::withWindow([&](CPelorinDlg* window) {
        window->session().schoolId = 37;
        for (const int id : {IDC_ADD_CLASS, IDC_DELETE_CLASS, IDC_EDIT_CLASS})
            window->GetDlgItem(id)->setEnabled(true);
        window->classes()->FillClassList();
        classList(window)->setFocus();
        clickRow(classList(window), 0);
        studentList(window)->setFocus();
        clickRow(studentList(window), 1);
        action(window);
    });
}

// Acts on the next editor shown over the main window within a few seconds, as whenModal does.
void whenEditor(const std::function<void(TemplateDialog*)>& action, int triesLeft = 500)
{
    QTimer::singleShot(10, [action, triesLeft] {
        auto* const shown = qobject_cast<TemplateDialog*>(QApplication::activeModalWidget());
        if (shown && !qobject_cast<CPelorinDlg*>(shown))
            actOnModal(shown, action);
        else if (triesLeft > 0)
            whenEditor(action, triesLeft - 1);
    });
}

// Opens the editor as the user does, runs action on it while it is shown, then closes it.
void openEditor(CPelorinDlg* window, Editor editor, const std::function<void(TemplateDialog*)>& action)
{
    whenEditor(action);
    switch (editor) {
    case Editor::NewClass:
        QTest::mouseClick(window->item<QPushButton>(IDC_ADD_CLASS), Qt::LeftButton);
        break;
    case Editor::ChangedClass:
        QTest::mouseClick(window->item<QPushButton>(IDC_EDIT_CLASS), Qt::LeftButton);
        break;
    case Editor::NewStudent:
        QTest::mouseClick(window->item<QPushButton>(IDC_ADD_STUDENT), Qt::LeftButton);
        break;
    case Editor::ChangedStudent:
        QTest::mouseClick(window->item<QPushButton>(IDC_EDIT_STUDENT), Qt::LeftButton);
        break;
    case Editor::Results:
        // The results command's button is hidden; the list's menu and key reach the same handler.
        window->item<QPushButton>(IDC_ASSESSMENT)->click();
        break;
    }
}

// The window's rectangle on the screen, its frame included.
QRect onScreen(const QWidget* window)
{
    return window->frameGeometry();
}

// Each drop-down list opens its list at itself: left-aligned with it, just below or just above.
void checkListsOpenAtTheirBoxes(TemplateDialog* editor)
{
    const auto lists = editor->findChildren<DropDownList*>();
    QVERIFY(!lists.isEmpty());
    for (DropDownList* const list : lists) {
        list->showPopup();
        QWidget* const popup = list->view()->window();
        QTRY_VERIFY(popup->isVisible());
        const QRect opened = popup->geometry();
        const QRect box(list->mapToGlobal(QPoint(0, 0)), list->size());
        const QString where = QStringLiteral("list %1 opened at %2,%3 %4x%5, its box is at %6,%7 %8x%9")
                                  .arg(controlId(list))
                                  .arg(opened.x())
                                  .arg(opened.y())
                                  .arg(opened.width())
                                  .arg(opened.height())
                                  .arg(box.x())
                                  .arg(box.y())
                                  .arg(box.width())
                                  .arg(box.height());
        QVERIFY2(opened.left() == box.left(), qPrintable(where));
        // Just below the box; just above it where the screen has no room below.
        const int screenBottom = list->screen()->availableGeometry().bottom();
        if (box.bottom() + opened.height() <= screenBottom)
            QVERIFY2(opened.top() == box.bottom() + 1, qPrintable(where));
        else
            QVERIFY2(opened.bottom() == box.top() - 1, qPrintable(where));
        list->hidePopup();
        QTRY_VERIFY(!popup->isVisible());
    }
}

} // namespace

Q_DECLARE_METATYPE(Editor)

class TestEditorWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void titleSaysWhatTheEditorIsAbout_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::addColumn<QString>("title");
        QTest::newRow("new class") << Editor::NewClass << "Նոր դասարան";
        QTest::newRow("changed class") << Editor::ChangedClass << "Դասարան 7Բ";
        QTest::newRow("new student") << Editor::NewStudent << "Նոր աշակերտ (7Բ)";
        QTest::newRow("changed student") << Editor::ChangedStudent << "Նարե Բաբայան (7Բ)";
        QTest::newRow("results") << Editor::Results << "Նարե Բաբայան (7Բ) — գնահատականներ";
    }
    void titleSaysWhatTheEditorIsAbout()
    {
        QFETCH(Editor, editor);
        QFETCH(QString, title);
        School school;
        bool seen = false;
        withWindow([&](CPelorinDlg* window) {
            openEditor(window, editor, [&](TemplateDialog* shown) {
                seen = true;
                QCOMPARE(shown->windowTitle(), title);
                // A title bar shows it.
                QVERIFY(shown->windowFlags() & Qt::WindowTitleHint);
                QVERIFY(!(shown->windowFlags() & Qt::FramelessWindowHint));
                if (editor == Editor::Results) {
                    auto* const subjects = shown->item<DropDownList>(IDC_SUBJECT_LIST);
                    MainWindowFixture::choose(subjects, 1);
                    QCOMPARE(shown->windowTitle(), QStringLiteral("Նարե Բաբայան (7Բ) — ") + subjects->itemText(1));
                }
            });
        });
        QVERIFY(seen);
        QCOMPARE(school.main.messages, std::deque<QString>());
    }

    // Every opening puts the editor at the same place: the class editor at its place over the main
    // window's top-left corner, the student and results editors centred on the main window.
    void editorOpensAtTheSamePlaceWithItsListsAtTheirBoxes_data()
    {
        QTest::addColumn<Editor>("editor");
        QTest::newRow("new class") << Editor::NewClass;
        QTest::newRow("changed class") << Editor::ChangedClass;
        QTest::newRow("new student") << Editor::NewStudent;
        QTest::newRow("changed student") << Editor::ChangedStudent;
        QTest::newRow("results") << Editor::Results;
    }
    void editorOpensAtTheSamePlaceWithItsListsAtTheirBoxes()
    {
        QFETCH(Editor, editor);
        School school;
        QList<QRect> places;
        withWindow([&](CPelorinDlg* window) {
            window->move(120, 90);
            QTRY_COMPARE(window->pos(), QPoint(120, 90));
            for (int opening = 0; opening < 4; ++opening) {
                openEditor(window, editor, [&](TemplateDialog* shown) {
                    places << onScreen(shown);
                    checkListsOpenAtTheirBoxes(shown);
                });
            }
            const QRect main = onScreen(window);
            for (const QRect& place : std::as_const(places)) {
                // The window manager's frame may be known only from the second opening on.
                QCOMPARE(place.topLeft(), places.first().topLeft());
                if (editor == Editor::NewClass || editor == Editor::ChangedClass) {
                    // 170,20 dialog units right of and below the main window's client area's corner.
                    const DialogBaseUnits units
                        = DialogBaseUnits::of(templateFont(dialogTemplate(ResourceId::ClassDialog)));
                    QCOMPARE(place.topLeft(),
                             window->mapToGlobal(QPoint(0, 0)) + QPoint(units.toPixelsX(170), units.toPixelsY(20)));
                } else {
                    // Within a title bar, which the window manager tells a new main window late.
                    const QPoint off = place.center() - main.center();
                    QVERIFY2(qAbs(off.x()) <= 4 && qAbs(off.y()) <= 32,
                             qPrintable(QStringLiteral("centred at %1,%2, the main window at %3,%4")
                                            .arg(place.center().x())
                                            .arg(place.center().y())
                                            .arg(main.center().x())
                                            .arg(main.center().y())));
                }
            }
        });
        QCOMPARE(places.size(), 4);
    }
};

QTEST_MAIN(TestEditorWindows)
#include "tst_editorwindows.moc"
