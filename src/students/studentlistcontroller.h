#pragma once

#include "ui/listview.h"

#include <QList>
#include <QObject>
#include <QPointer>

class ClassListController;
class QAction;
class Session;
class TemplateDialog;

// The main window's student list and its commands: the students of the chosen class, added,
// changed and removed with the student editor, from buttons, the list's menu and keys.
class StudentListController : public QObject
{
    Q_OBJECT

public:
    StudentListController(Session& session, TemplateDialog& window, const ClassListController& classes);

    ListView* list() const { return m_listStudents; }

    // The student the commands act on: the highlighted row under a chosen class, -1 when none.
    int chosenRow() const;
    int chosenStudentId() const;
    // The chosen student as the windows name it, with the class: "Անի Սարգսյան (5Ա)".
    QString chosenStudentLabel() const;

    // Commands of other areas that need a chosen student, enabled with the student's own.
    void addStudentCommand(QAction* action) { m_studentActions << action; }
    // Commands of other areas that need a chosen class, enabled with adding a student.
    void addClassCommand(QAction* action) { m_classActions << action; }
    void enableRowCommands(bool classChosen, bool studentChosen);

    // Selects the student's row of the chosen class, gives the list the focus and scrolls the row
    // into sight.
    void showStudent(int studentId);

    void FillStudents();
    void OnStudentListItemChanged();
    void OnDblClkStudents();

    void OnAddStudent();
    void OnEditStudent();
    void OnDeleteStudent();

Q_SIGNALS:
    // The rows or their highlight changed: the commands that need a chosen row follow.
    void rowsChanged();

private:
    void connectHandlers();

    Session& m_session;
    TemplateDialog& m_window;
    const ClassListController& m_classes;
    QPointer<ListView> m_listStudents;
    QList<QPointer<QAction>> m_classActions; // need a chosen class
    QList<QPointer<QAction>> m_studentActions; // need a chosen student
};
