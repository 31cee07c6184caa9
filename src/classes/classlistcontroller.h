#pragma once

#include "ui/listview.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class Session;
class TemplateDialog;

// The main window's class list and its commands: add, change and remove a class of the
// session's school. The chosen class goes into the session.
class ClassListController : public QObject
{
    Q_OBJECT

public:
    ClassListController(Session& session, TemplateDialog& window);

    ListView* list() const { return m_listClasses; }

    // The class the commands act on: the highlighted row, -1 when none.
    int chosenRow() const;
    // The chosen class's id, and its number (the grade); -1 and 0 when none is chosen.
    int chosenClassId() const;
    int chosenClassNumber() const;
    // The chosen class as the list shows it, number and name ("5Ա"); empty when none is chosen.
    QString chosenClassLabel() const;

    // Commands of other areas that need a chosen class, enabled with the class's own.
    void addClassCommand(QAction* action) { m_classActions << action; }
    void enableRowCommands(bool classChosen);

    // Selects the class's row as a click on it does, and scrolls it into sight; false when the
    // list holds no such class.
    bool showClass(int classId);

    void FillClassList();
    void OnClassListItemChanged(int row, int newState);
    void OnClassListKillFocus();
    void OnClassListSetFocus();

    void OnAddClass();
    void OnEditClass();
    void OnDeleteClass();

    // The class row the user last selected, marked again when the list loses the focus.
    int m_nClassRow = 0;

Q_SIGNALS:
    // Another class, or none, is chosen: the students shown follow it.
    void chosenClassChanged();
    // The rows or their highlight changed: the commands that need a chosen row follow.
    void rowsChanged();

private:
    void connectHandlers();
    void chooseClass(int row);

    Session& m_session;
    TemplateDialog& m_window;
    QPointer<ListView> m_listClasses;
    QList<QPointer<QAction>> m_classActions;
};
