#pragma once

#include <QObject>

class ClassListController;
class Session;
class StudentListController;
class TemplateDialog;

// Students from a spreadsheet into the school: from the student list's menu (and so the menu
// bar's Աշակերտ menu), while a class is chosen. The file is chosen, its rows previewed with
// their statuses, and the ready ones stored together; the list then shows them.
class ImportCommand : public QObject
{
    Q_OBJECT

public:
    ImportCommand(Session& session, TemplateDialog& window, const ClassListController& classes,
                  StudentListController& students);

    void OnImport();

private:
    Session& m_session;
    TemplateDialog& m_window;
    const ClassListController& m_classes;
    StudentListController& m_students;
};
