#pragma once

#include "students/studentsearch.h"

#include <QObject>
#include <QPointer>

class ClassListController;
class QAction;
class QLineEdit;
class QListWidget;
class Session;
class StudentListController;
class TemplateDialog;

// The main window's search field, beside the student buttons and reached by Ctrl+F: as the user
// types, the students found in the whole school are listed with their class below the field, and
// Enter or a click on one shows that class and that student selected in the lists. Up and Down
// move in the found list while the field keeps the focus; Esc closes the list.
class StudentFindField : public QObject
{
    Q_OBJECT

public:
    StudentFindField(Session& session, TemplateDialog& window, ClassListController& classes,
                     StudentListController& students);

    QLineEdit* field() const;
    QListWidget* foundList() const;
    // Ctrl+F, anywhere in the window.
    QAction* findAction() const;
    // The field keeps the keys that the window would otherwise take (Enter, Esc, any letter).
    bool ownsKeyTarget(const QObject* target) const;

    // The students of the school are read again when the field gets the focus.
    void reload();
    // Lists the students that the field's text finds.
    void showFound();
    // Shows the found student of the list's row in the class and student lists.
    void choose(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(int key);
    void moveCurrent(int step);
    void placeFoundList();
    void hideFoundList();

    Session& m_session;
    TemplateDialog& m_window;
    ClassListController& m_classes;
    StudentListController& m_students;
    QPointer<QLineEdit> m_field;
    QPointer<QListWidget> m_found;
    QPointer<QAction> m_findAction;
    StudentSearch m_search;
    QList<FoundStudent> m_shown;
    int m_textWidth = 0; // of the widest line that the list can show
};
