#include "app/appglobals.h"
#include "db/conversion.h"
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
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    connectHandler(menu->addAction(QStringLiteral("Դասարանի ցուցակը...")), &QAction::triggered, this,
                   &CPelorinDlg::OnPrintClassList);
    connectHandler(menu->addAction(QStringLiteral("Դասարանի գնահատականները...")), &QAction::triggered, this,
                   &CPelorinDlg::OnPrintClassResults);
    connectHandler(menu->addAction(QStringLiteral("Աշակերտի գնահատականները...")), &QAction::triggered, this,
                   &CPelorinDlg::OnPrintStudentResults);
    button->setMenu(menu);
    m_toolbar->addWidget(button);

    connectHandler(addContextCommand(m_listClasses, QStringLiteral("Տպել/արտահանել ցուցակը"), QKeySequence::Print),
                   &QAction::triggered, this, &CPelorinDlg::OnPrintClassList);
    connectHandler(addContextCommand(m_listClasses, QStringLiteral("Տպել/արտահանել գնահատականները"),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)),
                   &QAction::triggered, this, &CPelorinDlg::OnPrintClassResults);
    connectHandler(
        addContextCommand(m_listStudents, QStringLiteral("Տպել/արտահանել գնահատականները"), QKeySequence::Print),
        &QAction::triggered, this, &CPelorinDlg::OnPrintStudentResults);
}

void CPelorinDlg::openReport(ReportKind kind)
{
    const int classId = g_strClassId.isEmpty() ? -1 : TextToInt(g_strClassId);
    const int studentRow = m_listStudents->selectionMark();
    const int studentId = studentRow >= 0 ? m_listStudents->itemData(studentRow) : -1;
    if (kind == ReportKind::StudentResults && studentId < 0) {
        showMessage(QStringLiteral("Ընտրեք աշակերտին"));
        return;
    }
    if (kind != ReportKind::StudentResults && classId < 0) {
        showMessage(QStringLiteral("Ընտրեք դասարանը"));
        return;
    }
    CReportDialog dialog(this, kind, classId, studentId);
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
