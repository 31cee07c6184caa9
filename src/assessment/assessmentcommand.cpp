/*
 * Connects the main window's assessment button and a student list command on F4 to one handler.
 * The handler puts the class number and student id into globals and then runs the results dialog.
 */
#include "app/appglobals.h"
#include "assessment/assessmentqueries.h"
#include "assessment/cgnahatum.h"
#include "main/cpelorindlg.h"
#include "res/maindialogids.h"
#include "ui/contextcommands.h"
#include "ui/handlerconnection.h"
#include "ui/listview.h"

#include <QAction>
#include <QPushButton>

void CPelorinDlg::connectAssessment()
{
    // The results button stays hidden; the student list offers the command in its menu and by key.
    connectHandler(item<QPushButton>(IDC_ASSESSMENT), &QPushButton::clicked, this, &CPelorinDlg::OnAssessment);
    QAction* const results = addContextCommand(m_listStudents, QStringLiteral("Գնահատականներ"), Qt::Key_F4);
    connectHandler(results, &QAction::triggered, this, &CPelorinDlg::OnAssessment);
    // Kept with the other student actions in m_studentActions, so that code working on that list
    // reaches this one too.
    m_studentActions << results;
}

void CPelorinDlg::OnAssessment()
{
    const int student = chosenStudentRow();
    // A negative row means no student is chosen; the globals then keep their former values.
    if (student < 0)
        return;
    // Column 0 of the class row is taken as text, and both globals are set before the dialog
    // exists.
    g_strClassNumber = m_listClasses->itemText(chosenClassRow(), 0);
    g_strStudentId = assessmentStudentId(m_listStudents->itemData(student));
    CGnahatum dialog;
    dialog.DoModal();
}
