/*
 * Offers the report commands in a toolbar menu and in the menus of the two lists, and leads them
 * to the report windows. The three print slots pass their kind to openReport, which reads the
 * chosen ids from the controllers and refuses when the one it needs is missing; OnClassOverview
 * makes its own check. Both then take the table of functions from availableWindows and call
 * through it with the session's connection string. The session and controllers are held by
 * reference and must outlive this object, which the window owns as its parent.
 */
#include "reports/reportscommand.h"

#include "classes/classlistcontroller.h"
#include "reports/reportwindows.h"
#include "session/session.h"
#include "students/studentlistcontroller.h"
#include "ui/contextcommands.h"
#include "ui/handlerconnection.h"
#include "ui/listview.h"
#include "ui/templatedialog.h"
#include "ui/usermessages.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

ReportsCommand::ReportsCommand(Session& session, TemplateDialog& window, QToolBar* toolbar,
                               ClassListController& classes, StudentListController& students)
    : QObject(&window)
    , m_session(session)
    , m_window(window)
    , m_classes(classes)
    , m_students(students)
{
    // A fourth button after New, Open and Help, which keep their places.
    auto* button = new QToolButton(toolbar);
    button->setObjectName(QStringLiteral("reports"));
    button->setText(QStringLiteral("Տպել/Արտահանել"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button has no action of its own, so a press opens the menu at once.
    button->setPopupMode(QToolButton::InstantPopup);
    // setMenu() does not take ownership, so the button is made the menu's parent.
    auto* menu = new QMenu(button);
    QAction* const classList = menu->addAction(QStringLiteral("Դասարանի ցուցակը..."));
    connectHandler(classList, &QAction::triggered, this, &ReportsCommand::OnPrintClassList, &window);
    QAction* const classResults = menu->addAction(QStringLiteral("Դասարանի գնահատականները..."));
    connectHandler(classResults, &QAction::triggered, this, &ReportsCommand::OnPrintClassResults, &window);
    QAction* const studentResults = menu->addAction(QStringLiteral("Աշակերտի գնահատականները..."));
    connectHandler(studentResults, &QAction::triggered, this, &ReportsCommand::OnPrintStudentResults, &window);
    button->setMenu(menu);
    toolbar->addWidget(button);

    // The lists get actions of their own, with other texts and with keys, that end in the same
    // slots as the toolbar menu's.
    QAction* const listClassList
        = addContextCommand(classes.list(), QStringLiteral("Տպել/արտահանել ցուցակը"), QKeySequence::Print);
    connectHandler(listClassList, &QAction::triggered, this, &ReportsCommand::OnPrintClassList, &window);
    QAction* const listClassResults = addContextCommand(classes.list(), QStringLiteral("Տպել/արտահանել գնահատականները"),
                                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connectHandler(listClassResults, &QAction::triggered, this, &ReportsCommand::OnPrintClassResults, &window);
    QAction* const listStudentResults
        = addContextCommand(students.list(), QStringLiteral("Տպել/արտահանել գնահատականները"), QKeySequence::Print);
    connectHandler(listStudentResults, &QAction::triggered, this, &ReportsCommand::OnPrintStudentResults, &window);
    QAction* const overview = addContextCommand(classes.list(), QStringLiteral("Արդյունքները մեկ հայացքով"),
                                                QKeySequence(Qt::CTRL | Qt::Key_R));
    connectHandler(overview, &QAction::triggered, this, &ReportsCommand::OnClassOverview, &window);
    // Each action goes to the controller whose choice its slot reads: the class for these five,
    // the student for the two below.
    for (QAction* const action : {classList, classResults, listClassList, listClassResults, overview})
        classes.addClassCommand(action);
    for (QAction* const action : {studentResults, listStudentResults})
        students.addStudentCommand(action);
}

void ReportsCommand::openReport(ReportKind kind)
{
    // A negative id means nothing is chosen. Both checks come before availableWindows(), so a
    // missing choice does not load the module.
    const int classId = m_classes.chosenClassId();
    const int studentId = m_students.chosenStudentId();
    if (kind == ReportKind::StudentResults && studentId < 0) {
        showMessage(QStringLiteral("Ընտրեք աշակերտին"));
        return;
    }
    if (kind != ReportKind::StudentResults && classId < 0) {
        showMessage(QStringLiteral("Ընտրեք դասարանը"));
        return;
    }
    // The id that the kind does not need goes along unchecked: a class list may be opened with a
    // negative studentId.
    if (const ReportWindows* const windows = availableWindows())
        windows->openReport(&m_window, m_session.connectionString(), kind, classId, studentId);
}

void ReportsCommand::OnClassOverview()
{
    const int classId = m_classes.chosenClassId();
    // Without a class this ends silently, where openReport shows a message.
    if (classId < 0)
        return;
    if (const ReportWindows* const windows = availableWindows())
        windows->openClassOverview(&m_window, m_session.connectionString(), classId);
}

const ReportWindows* ReportsCommand::availableWindows()
{
    const LoadedReportWindows& loaded = reportWindows();
    // reportWindows() keeps a failure, so the same reason is shown again at each further attempt.
    if (!loaded.windows)
        showFailure(reportWindowsMissing + loaded.failure);
    return loaded.windows;
}

void ReportsCommand::OnPrintClassList()
{
    openReport(ReportKind::ClassList);
}

void ReportsCommand::OnPrintClassResults()
{
    openReport(ReportKind::ClassResults);
}

void ReportsCommand::OnPrintStudentResults()
{
    openReport(ReportKind::StudentResults);
}
