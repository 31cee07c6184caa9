#pragma once

#include <QObject>

class ClassListController;
class Session;
class StudentListController;
class TemplateDialog;

// The results of the chosen student, entered subject by subject in the results editor: from
// the student list's menu and key, or the main window's button when it is shown.
class ResultsCommand : public QObject
{
    Q_OBJECT

public:
    ResultsCommand(Session& session, TemplateDialog& window, const ClassListController& classes,
                   StudentListController& students);

    void enableCommand(bool studentChosen);
    void OnAssessment();

private:
    Session& m_session;
    TemplateDialog& m_window;
    const ClassListController& m_classes;
    const StudentListController& m_students;
};
