/*
 * Offers the results dialog for the chosen student from the student list's menu, the F4 key and
 * the hidden button, all leading to OnAssessment. That method copies the chosen class and student
 * into the session, which the dialog reads, and then runs it.
 */
#include "assessment/resultscommand.h"

#include "assessment/cgnahatum.h"
#include "classes/classlistcontroller.h"
#include "res/maindialogids.h"
#include "session/session.h"
#include "students/studentlistcontroller.h"
#include "ui/contextcommands.h"
#include "ui/handlerconnection.h"
#include "ui/templatedialog.h"

#include <QAction>
#include <QPushButton>

ResultsCommand::ResultsCommand(Session& session, TemplateDialog& window, const ClassListController& classes,
                               StudentListController& students)
    : QObject(&window)
    , m_session(session)
    , m_window(window)
    , m_classes(classes)
    , m_students(students)
{
    // The results button stays hidden; the student list offers the command in its menu and by key.
    window.GetDlgItem(IDC_ASSESSMENT)->hide();
    connectHandler(window.item<QPushButton>(IDC_ASSESSMENT), &QPushButton::clicked, this, &ResultsCommand::OnAssessment,
                   &window);
    QAction* const results = addContextCommand(students.list(), QStringLiteral("Գնահատականներ"), Qt::Key_F4);
    connectHandler(results, &QAction::triggered, this, &ResultsCommand::OnAssessment, &window);
    // Hands the action to the student list as one of its student commands; enableCommand below
    // covers only the button.
    students.addStudentCommand(results);
}

void ResultsCommand::enableCommand(bool studentChosen)
{
    m_window.enableControls({IDC_ASSESSMENT}, studentChosen);
}

void ResultsCommand::OnAssessment()
{
    const int studentId = m_students.chosenStudentId();
    // A negative id means no student is chosen, and the session is left as it was.
    if (studentId < 0)
        return;
    // Set before the dialog runs, because its opening already queries the subjects of this class
    // number.
    m_session.classNumber = m_classes.chosenClassNumber();
    m_session.studentId = studentId;
    CGnahatum dialog(m_session, &m_window);
    // The dialog builds its title while opening, so the label must be there before DoModal.
    dialog.m_strStudent = m_students.chosenStudentLabel();
    dialog.DoModal();
}
