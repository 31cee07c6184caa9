/*
 * Takes students from a spreadsheet into the open school. The constructor puts the command on the
 * student list's menu and connects it with the text for a failed import. OnImport then goes in
 * order through the file dialog, the context read from the database, the preview, the store and
 * the refill of the list, and a cancelled dialog or a refused file ends it before the store.
 */
#include "import/importcommand.h"

#include "classes/classlistcontroller.h"
#include "import/importmessages.h"
#include "import/importpreview.h"
#include "import/importstore.h"
#include "res/resourceids.h"
#include "session/session.h"
#include "students/cstudent.h"
#include "students/studentlistcontroller.h"
#include "ui/cmyfiledialog.h"
#include "ui/contextcommands.h"
#include "ui/handlerconnection.h"
#include "ui/templatedialog.h"
#include "ui/usermessages.h"

#include <QAction>
#include <QDir>

ImportCommand::ImportCommand(Session& session, TemplateDialog& window, const ClassListController& classes,
                             StudentListController& students)
    : QObject(&window)
    , m_session(session)
    , m_window(window)
    , m_classes(classes)
    , m_students(students)
{
    QAction* const import = addContextCommand(students.list(), ImportMessage::command, QKeySequence());
    connectHandler(import, &QAction::triggered, this, &ImportCommand::OnImport, &window, ImportMessage::notImported);
    students.addClassCommand(import);
}

void ImportCommand::OnImport()
{
    if (!m_session.hasOpenSchool() || m_classes.chosenClassId() < 0)
        return;
    CMyFileDialog dialog(&m_window, QDir::homePath(), QString(), ImportMessage::fileFilter);
    dialog.m_bOpen = true;
    if (dialog.DoModal() != IDOK)
        return;
    m_session.connect();
    ImportContext context
        = schoolImportContext(m_session.recordset(), m_session.connectionString(), m_session.schoolId);
    context.today = CStudent::today();
    // The chosen class is what lets a sheet without a class column be imported, so the context
    // must have it before the preview checks any row.
    for (const SchoolClass& schoolClass : context.classes) {
        if (schoolClass.id == m_classes.chosenClassId())
            context.chosenClass = schoolClass;
    }
    ImportPreview preview(dialog.GetPathName(), std::move(context), &m_window);
    // The preview reads the file in its constructor, so a refused file is reported without the
    // preview being shown.
    if (!preview.refusal().isEmpty()) {
        showMessage(preview.refusal());
        return;
    }
    if (preview.exec() != QDialog::Accepted)
        return;
    storeImportedStudents(m_session.recordset(), m_session.connectionString(), m_session.schoolId, preview.rows());
    m_students.FillStudents();
}
