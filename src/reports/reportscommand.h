#pragma once

#include <QObject>
#include <QString>

class ClassListController;
class QToolBar;
class Session;
class StudentListController;
class TemplateDialog;
enum class ReportKind;
struct ReportWindows;

// Followed by the reason.
inline const QString reportWindowsMissing = QStringLiteral("Տպելու և արտահանելու պատուհանները չեն բացվում՝ ");

// Print and export of the chosen class or student: a toolbar menu, and the lists' own menus
// and keys; and the chosen class's results at a glance (Ctrl+R).
class ReportsCommand : public QObject
{
    Q_OBJECT

public:
    ReportsCommand(Session& session, TemplateDialog& window, QToolBar* toolbar, ClassListController& classes,
                   StudentListController& students);

    void OnPrintClassList();
    void OnPrintClassResults();
    void OnPrintStudentResults();
    void OnClassOverview();

private:
    void openReport(ReportKind kind);
    // The windows, or none after the reason is shown.
    static const ReportWindows* availableWindows();

    Session& m_session;
    TemplateDialog& m_window;
    const ClassListController& m_classes;
    const StudentListController& m_students;
};
