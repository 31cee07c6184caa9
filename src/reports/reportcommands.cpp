/*
 * Adds the report commands to the main window and opens the report dialog for the chosen class or
 * student. connectReports offers each report twice, in a toolbar menu and as a context command on
 * the list it belongs to, and both ways lead to the same handler. The three handlers only name the
 * kind of report; openReport finds the chosen rows, checks them and runs the dialog.
 */
#include "main/cpelorindlg.h"
#include "reports/reportdialog.h"
#include "ui/contextcommands.h"
#include "ui/handlerconnection.h"
#include "ui/listview.h"
#include "ui/usermessages.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

void CPelorinDlg::connectReports()
{
    // A fourth button after New, Open and Help, which keep their places.
    auto* button = new QToolButton(m_toolbar);
    button->setObjectName(QStringLiteral("reports"));
    button->setText(QStringLiteral("Տպել/Արտահանել"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A click opens the menu at once, as the button has no action of its own.
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    QAction* const classList = menu->addAction(QStringLiteral("Դասարանի ցուցակը..."));
    connectHandler(classList, &QAction::triggered, this, &CPelorinDlg::OnPrintClassList);
    QAction* const classResults = menu->addAction(QStringLiteral("Դասարանի գնահատականները..."));
    connectHandler(classResults, &QAction::triggered, this, &CPelorinDlg::OnPrintClassResults);
    QAction* const studentResults = menu->addAction(QStringLiteral("Աշակերտի գնահատականները..."));
    connectHandler(studentResults, &QAction::triggered, this, &CPelorinDlg::OnPrintStudentResults);
    button->setMenu(menu);
    m_toolbar->addWidget(button);

    // The print key is given to both lists: on classes it stands for the class list, on students
    // for the student's results. The class results take Ctrl+Shift+P.
    QAction* const listClassList
        = addContextCommand(m_listClasses, QStringLiteral("Տպել/արտահանել ցուցակը"), QKeySequence::Print);
    connectHandler(listClassList, &QAction::triggered, this, &CPelorinDlg::OnPrintClassList);
    QAction* const listClassResults = addContextCommand(m_listClasses, QStringLiteral("Տպել/արտահանել գնահատականները"),
                                                        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    connectHandler(listClassResults, &QAction::triggered, this, &CPelorinDlg::OnPrintClassResults);
    QAction* const listStudentResults
        = addContextCommand(m_listStudents, QStringLiteral("Տպել/արտահանել գնահատականները"), QKeySequence::Print);
    connectHandler(listStudentResults, &QAction::triggered, this, &CPelorinDlg::OnPrintStudentResults);
    // Menu and context actions that need the same kind of row are kept in one group, so a new
    // report's actions belong in the matching one.
    m_classActions << classList << classResults << listClassList << listClassResults;
    m_studentActions << studentResults << listStudentResults;
}

void CPelorinDlg::openReport(ReportKind kind)
{
    const int classRow = chosenClassRow();
    const int studentRow = chosenStudentRow();
    // No chosen row gives the id -1, which the checks below rely on.
    const int classId = classRow >= 0 ? m_listClasses->itemData(classRow) : -1;
    const int studentId = studentRow >= 0 ? m_listStudents->itemData(studentRow) : -1;
    // Only the id that the report is about is required, so the other may reach the dialog as -1.
    if (kind == ReportKind::StudentResults && studentId < 0) {
        showMessage(QStringLiteral("Ընտրեք աշակերտին"));
        return;
    }
    if (kind != ReportKind::StudentResults && classId < 0) {
        showMessage(QStringLiteral("Ընտրեք դասարանը"));
        return;
    }
    CReportDialog dialog(this, kind, classId, studentId);
    // Blocks until the dialog is closed, so the dialog can live on the stack.
    dialog.exec();
}

void CPelorinDlg::OnPrintClassList()
{
    openReport(ReportKind::ClassList);
}

void CPelorinDlg::OnPrintClassResults()
{
    openReport(ReportKind::ClassResults);
}

void CPelorinDlg::OnPrintStudentResults()
{
    openReport(ReportKind::StudentResults);
}
