/*
 * Keeps the session's chosen class in step with the highlighted row of the class list, and runs
 * the add, change and delete commands on that row. The dialogs only return a ClassFields value;
 * the handlers here write it to the database through the session's recordset. After each write the
 * list is refilled, which drops the choice, and chosenClassChanged is emitted so that listeners
 * follow. m_nClassRow and the session's classId describe the same choice and have to change
 * together.
 */
#include "classes/classlistcontroller.h"

#include "classes/cclasses.h"
#include "classes/classmessages.h"
#include "classes/classqueries.h"
#include "db/conversion.h"
#include "db/rowloop.h"
#include "res/maindialogids.h"
#include "res/resourceids.h"
#include "session/session.h"
#include "ui/contextcommands.h"
#include "ui/handlerconnection.h"
#include "ui/listview.h"
#include "ui/rowchoice.h"
#include "ui/templatedialog.h"
#include "ui/usermessages.h"

#include <QAction>
#include <QPushButton>

namespace {

// The type and name that are stored for a class, for the editor to open with.
ClassFields readStoredClass(Session& session, int classId, int number)
{
    // The number comes from the caller, which reads it from the list row; only type and name id
    // are fetched. The recordset belongs to the session, so it is closed before the dialog or the
    // later update uses it.
    ClassFields stored;
    stored.classNumber = number;
    Recordset& recordset = session.recordset();
    recordset.Open(classByIdSql(classId), session.connectionString());
    recordset.MoveFirst();
    stored.classType = TextToInt(StoredText(recordset.Field(QStringLiteral("ClassType_ID"))));
    stored.classNameId = TextToInt(StoredText(recordset.Field(QStringLiteral("ClassName_ID"))));
    recordset.Close();
    return stored;
}

} // namespace

// The window is the QObject parent and so deletes the controller. Its class list must already
// exist here, since the handlers are connected to it at once.
ClassListController::ClassListController(Session& session, TemplateDialog& window)
    : QObject(&window)
    , m_session(session)
    , m_window(window)
    , m_listClasses(window.item<ListView>(IDC_CLASS_LIST))
{
    connectHandlers();
}

void ClassListController::connectHandlers()
{
    // The window is passed to each connection as owner, apart from this object, which receives the
    // signals.
    QWidget* const owner = &m_window;
    connectHandler(m_listClasses.get(), &ListView::itemStateChanged, this, &ClassListController::OnClassListItemChanged,
                   owner, ClassMessage::studentsNotShown);
    connectHandler(m_listClasses.get(), &ListView::focusLost, this, &ClassListController::OnClassListKillFocus, owner);
    connectHandler(m_listClasses.get(), &ListView::focusGained, this, &ClassListController::OnClassListSetFocus, owner);
    connectHandler(m_window.item<QPushButton>(IDC_ADD_CLASS), &QPushButton::clicked, this,
                   &ClassListController::OnAddClass, owner, ClassMessage::notAdded);
    connectHandler(m_window.item<QPushButton>(IDC_DELETE_CLASS), &QPushButton::clicked, this,
                   &ClassListController::OnDeleteClass, owner, ClassMessage::notRemoved);
    connectHandler(m_window.item<QPushButton>(IDC_EDIT_CLASS), &QPushButton::clicked, this,
                   &ClassListController::OnEditClass, owner, ClassMessage::notChanged);
    // The buttons' commands where a user looks for them: the list's own menu and keys.
    addButtonContextCommand(m_listClasses, m_window.item<QPushButton>(IDC_ADD_CLASS), QStringLiteral("Ստեղծել դասարան"),
                            Qt::Key_Insert);
    addButtonContextCommand(m_listClasses, m_window.item<QPushButton>(IDC_EDIT_CLASS),
                            QStringLiteral("Փոփոխել դասարանը"), Qt::Key_F2);
    addButtonContextCommand(m_listClasses, m_window.item<QPushButton>(IDC_DELETE_CLASS),
                            QStringLiteral("Հեռացնել դասարանը"), Qt::Key_Delete);
}

int ClassListController::chosenRow() const
{
    // Without an open school no row counts as chosen, even if one is highlighted. The change and
    // delete commands, the id, the number and the label all rely on this check.
    return m_session.hasOpenSchool() ? chosenListRow(m_listClasses) : -1;
}

int ClassListController::chosenClassId() const
{
    const int row = chosenRow();
    return row >= 0 ? m_listClasses->itemData(row) : -1;
}

int ClassListController::chosenClassNumber() const
{
    const int row = chosenRow();
    // Column 0 holds the number as text, so "5" gives 5.
    return row >= 0 ? TextToInt(m_listClasses->itemText(row, 0)) : 0;
}

QString ClassListController::chosenClassLabel() const
{
    const int row = chosenRow();
    // Joins the first two columns without a space: "5" and "Ա" give "5Ա". A class whose name is
    // missing shows the mark instead, giving "5?".
    return row >= 0 ? m_listClasses->itemText(row, 0) + m_listClasses->itemText(row, 1) : QString();
}

void ClassListController::enableRowCommands(bool classChosen)
{
    // The buttons and the registered actions get the same state, so a command from another area
    // cannot stay enabled once no class is chosen.
    m_window.enableControls({IDC_EDIT_CLASS, IDC_DELETE_CLASS}, classChosen);
    enableActions(m_classActions, classChosen);
}

void ClassListController::FillClassList()
{
    // The old rows go first, then the choice, and only then are listeners told, so they find
    // neither a stale row nor a stale class id. chosenClassChanged is not emitted here: callers
    // that need the students refreshed emit it after this returns.
    m_listClasses->deleteAllItems();
    // The rows are new: no class is chosen until the user chooses one.
    chooseClass(-1);
    Q_EMIT rowsChanged();
    // Both queries share this counter. If the first yields 3 classes they take rows 0 to 2, and
    // the first class with a missing name or type goes to row 3, below the sorted ones.
    int row = 0;
    const auto addRow = [&](const Recordset& recordset) {
        // A name or type that has no row shows as a mark: the class can still be changed or removed.
        const auto shown = [&recordset](const QString& column) {
            // The test is for Null, which the outer joins of the second query produce; an empty
            // text that is really stored is shown as it is.
            const QVariant value = recordset.Field(column);
            return value.isNull() ? ClassMessage::missingMark : StoredText(value);
        };
        m_listClasses->insertItem(row, StoredText(recordset.Field(QStringLiteral("SubClass_ID"))));
        // The id is stored with the row because the commands, chooseClass and rowWithData find the
        // class by it; the visible texts do not identify it.
        m_listClasses->setItemData(row, TextToInt(StoredText(recordset.Field(QStringLiteral("Class_ID")))));
        m_listClasses->setItemText(row, 1, shown(QStringLiteral("ClassName")));
        m_listClasses->setItemText(row, 2, shown(QStringLiteral("ClassTypeName")));
        ++row;
    };
    m_listClasses->fillRows([&] {
        const QString connection = m_session.connectionString();
        forEachRow(m_session.recordset(), classListSql(), connection, addRow);
        forEachRow(m_session.recordset(), classesMissingNameOrTypeSql(), connection, addRow);
    });
}

bool ClassListController::showClass(int classId)
{
    // Nothing is selected, marked or emitted when the class is not in the list, so the present
    // choice survives a failed call.
    const int row = m_listClasses->rowWithData(classId);
    if (row < 0)
        return false;
    // A row that was not current raises the change that chooses its class.
    m_listClasses->setItemState(row, ListView::Selected | ListView::Focused, ListView::Selected | ListView::Focused);
    m_listClasses->setSelectionMark(row);
    m_listClasses->scrollToItem(m_listClasses->item(row, 0));
    // If the row change above already reached OnClassListItemChanged, the session holds this id
    // and a second signal would be redundant. The branch covers the case where the row was already
    // current but the session named another class.
    if (m_session.classId != classId) {
        chooseClass(row);
        Q_EMIT chosenClassChanged();
    }
    return true;
}

// The session's class follows the list's row; -1 for none.
void ClassListController::chooseClass(int row)
{
    // Both values are set in one place so that the row and the id cannot drift apart. The id is
    // read from the row, so the row's item data must be set before this is called.
    m_nClassRow = row;
    m_session.classId = row >= 0 ? m_listClasses->itemData(row) : -1;
}

void ClassListController::OnClassListItemChanged(int row, int newState)
{
    // Only the exact pair of flags chooses a class. A row that is selected without being focused,
    // as OnClassListKillFocus leaves it, matches neither branch and changes nothing.
    if (newState == (ListView::Selected | ListView::Focused)) {
        chooseClass(row);
        Q_EMIT chosenClassChanged();
    } else if (!(newState & ListView::Selected) && m_listClasses->selectionMark() < 0) {
        // The user left no class selected: none is current, and its students go from view.
        chooseClass(-1);
        Q_EMIT chosenClassChanged();
    }
}

// The commands act on the selection mark: keep the last selected class marked while the
// focus is elsewhere.
void ClassListController::OnClassListKillFocus()
{
    // Uses the remembered row and not the current selection, so m_nClassRow must be valid for the
    // present rows or -1; FillClassList resets it for that reason.
    m_listClasses->setItemState(m_nClassRow, ListView::Selected, ListView::Selected);
    m_listClasses->setSelectionMark(m_nClassRow);
}

void ClassListController::OnClassListSetFocus()
{
    // The highlight is restored before the signal, because listeners that ask chosenRow need to
    // see the row selected again.
    OnClassListKillFocus();
    Q_EMIT rowsChanged();
}

void ClassListController::OnAddClass()
{
    if (!m_session.hasOpenSchool())
        return;
    CClasses dialog(m_session, {}, NoClassId, &m_window);
    // IDOK alone is not enough: the result is optional and is dereferenced just below.
    if (dialog.DoModal() != IDOK || !dialog.result())
        return;
    // Refers to the value inside the dialog, which lives until the end of this method, so no copy
    // is needed.
    const ClassFields& added = *dialog.result();
    Recordset& recordset = m_session.recordset();
    recordset.Open(allClassesSql(), m_session.connectionString());
    recordset.AddNew();
    // The ids are passed as decimal text. SubClass_ID is the column for the class number, despite
    // its name.
    recordset.SetField(QStringLiteral("School_ID"), QString::number(m_session.schoolId));
    recordset.SetField(QStringLiteral("SubClass_ID"), QString::number(added.classNumber));
    recordset.SetField(QStringLiteral("ClassName_ID"), QString::number(added.classNameId));
    recordset.SetField(QStringLiteral("ClassType_ID"), QString::number(added.classType));
    recordset.Update();
    recordset.Close();
    // The new class is not selected: the refill leaves no class chosen, and the signal then tells
    // listeners so.
    FillClassList();
    Q_EMIT chosenClassChanged();
}

void ClassListController::OnDeleteClass()
{
    const int mark = chosenRow();
    if (mark < 0)
        return;
    // The question names the class by its label, so it has to be asked while the row still exists.
    if (!askWarningYesNo(ClassMessage::confirmDelete(chosenClassLabel())))
        return;
    m_session.recordset().Open(deleteClassSql(m_listClasses->itemData(mark)), m_session.connectionString());
    FillClassList();
    Q_EMIT chosenClassChanged();
}

void ClassListController::OnEditClass()
{
    const int mark = chosenRow();
    if (mark < 0)
        return;
    // The id is taken before the dialog and the refill, since afterwards the class may stand on
    // another row. It is the one value that finds it again.
    const int classId = m_listClasses->itemData(mark);
    // readStoredClass finishes, and closes the recordset, before the dialog's constructor runs, so
    // the editor starts with the session's recordset free.
    CClasses dialog(m_session, readStoredClass(m_session, classId, TextToInt(m_listClasses->itemText(mark, 0))),
                    classId, &m_window);
    if (dialog.DoModal() != IDOK || !dialog.result())
        return;
    const ClassFields& changed = *dialog.result();
    m_session.recordset().Open(updateClassSql(changed.classNumber, changed.classNameId, changed.classType, classId),
                               m_session.connectionString());
    FillClassList();

    // The changed class stays the selected one, wherever it sorts now.
    const int row = m_listClasses->rowWithData(classId);
    // Row and id are set directly here, since selecting the row without the focus flag does not go
    // through the choosing branch of OnClassListItemChanged. The row must be set before setFocus,
    // whose handler marks m_nClassRow again.
    m_nClassRow = row;
    m_listClasses->setItemState(row, ListView::Selected, ListView::Selected);
    m_listClasses->setSelectionMark(row);
    m_listClasses->setFocus();
    // rowWithData gives a negative row when the refilled list does not hold the class; the session
    // then has no class, and the signal still goes out.
    m_session.classId = row >= 0 ? classId : -1;
    Q_EMIT chosenClassChanged();
}
