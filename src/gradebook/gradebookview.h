#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>

// A table typed like a spreadsheet: a digit replaces the cell, Enter commits and moves down
// (after Tabs: to the next row's cell under the first of them), Tab right, the arrows move
// (committing an open edit), Delete and Backspace blank the chosen cells, and Ctrl+V pastes a
// block of tab- and line-separated values from the current cell.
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
    // Moves the current cell as Tab, Shift+Tab, Enter or an arrow does; Tab stops at the row's ends.
    void moveByKey(int key);
    // An edit ended by a key that moves: committed, then the current cell moves that way.
    void leaveEditor(QWidget* editor, int key);

    // The row and the first cell of the Tabs typed last.
    struct TabRun
    {
        int row;
        int column;
    };
    std::optional<TabRun> m_tabRun;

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
