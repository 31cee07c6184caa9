/*
 * Adds a gradebook action to the class list and, when it is triggered, runs a gradebook window for
 * the class chosen at that moment.
 */
#include "gradebook/gradebookcommand.h"

#include "classes/classlistcontroller.h"
#include "gradebook/gradebookwindow.h"
#include "session/session.h"
#include "ui/contextcommands.h"
#include "ui/handlerconnection.h"
#include "ui/templatedialog.h"

#include <QAction>

GradebookCommand::GradebookCommand(Session& session, TemplateDialog& window, ClassListController& classes)
    : QObject(&window)
    , m_session(session)
    , m_window(window)
    , m_classes(classes)
{
    QAction* const gradebook
        = addContextCommand(classes.list(), QStringLiteral("Դասամատյան"), QKeySequence(Qt::CTRL | Qt::Key_G));
    connectHandler(gradebook, &QAction::triggered, this, &GradebookCommand::OnGradebook, &window);
    classes.addClassCommand(gradebook);
}

void GradebookCommand::OnGradebook()
{
    const int classId = m_classes.chosenClassId();
    // A negative id means that no class is chosen.
    if (classId < 0)
        return;
    // The session is brought up to date first, as the window receives both the session and the
    // number.
    m_session.classNumber = m_classes.chosenClassNumber();
    GradebookWindow window(m_session, classId, m_session.classNumber, m_classes.chosenClassLabel(), &m_window);
    // The window lives on the stack, so exec() must hold it until it is closed; a failed load
    // shows nothing.
    if (window.load())
        window.exec();
}
