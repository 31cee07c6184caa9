#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

// A table typed like a spreadsheet: a digit replaces the cell, Enter commits and moves down,
// Tab right, the arrows move (committing an open edit), Delete and Backspace blank the chosen
// cells, and Ctrl+V pastes a block of tab- and line-separated values from the current cell.
class GradebookView : public QTableView
{
    Q_OBJECT

public:
    explicit GradebookView(QWidget* parent = nullptr);

    // Pastes text from the current cell on; returns the number of values that were refused.
    int pasteBlock(const QString& text);
    // Ends an edit in progress, taking its text as typed.
    void commitOpenEdit();

Q_SIGNALS:
    // Part of a pasted block fell outside the table and was left out.
    void pasteClipped();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveBy(int rows, int columns);
    // An edit ended by a key that moves: committed, then the current cell moves that way.
    void leaveEditor(QWidget* editor, int rows, int columns);

    friend class GradebookDelegate;
};

// Line editors whose arrows, Enter and Tab commit the cell and leave it at once.
class GradebookDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit GradebookDelegate(GradebookView* view);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The editor of the cell being edited, if any.
    QWidget* openEditor() const { return m_editor; }

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    GradebookView* m_view;
    mutable QPointer<QWidget> m_editor;
};
