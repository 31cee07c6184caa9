#pragma once

#include <QObject>

class ClassListController;
class Session;
class TemplateDialog;

// The chosen class's gradebook: from the class list's menu (and so the menu bar's) and Ctrl+G.
class GradebookCommand : public QObject
{
    Q_OBJECT

public:
    GradebookCommand(Session& session, TemplateDialog& window, ClassListController& classes);

    void OnGradebook();

private:
    Session& m_session;
    TemplateDialog& m_window;
    const ClassListController& m_classes;
};
