#pragma once

#include <QObject>
#include <QString>

class ClassListController;
class Session;
class StudentListController;
class TemplateDialog;

// The new school year, from the class list's menu: the school file as it stands is kept beside
// it as last year's copy, every class goes one grade up and the twelfth grade leaves, at once.
class NewSchoolYearCommand : public QObject
{
    Q_OBJECT

public:
    static inline const QString commandText = QStringLiteral("&Նոր ուսումնական տարի…");

    NewSchoolYearCommand(Session& session, TemplateDialog& window, ClassListController& classes,
                         StudentListController& students);

    void OnNewSchoolYear();

private:
    Session& m_session;
    ClassListController& m_classes;
    StudentListController& m_students;
};
