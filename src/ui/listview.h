#pragma once

#include <QMap>
#include <QTableWidget>
#include <functional>

// A report list view with single selection: rows with an integer item data, a selection mark
// and the notifications the program's handlers rely on.
class ListView : public QTableWidget
{
    Q_OBJECT

public:
    enum ItemState { Focused = 0x0001, Selected = 0x0002 };

    explicit ListView(QWidget* parent = nullptr);

    void setGridLines(bool on);
    void insertListColumn(int column, const QString& header, int width);

    int insertItem(int row, const QString& text); // the row's index
    void setItemText(int row, int column, const QString& text);
    QString itemText(int row, int column) const;
    void setItemData(int row, int data);
    int itemData(int row) const;
    int rowWithData(int data) const; // -1 when no row carries it
    int itemCount() const;
    void deleteAllItems(); // also resets the selection mark to -1
    // Runs fill, which inserts and changes rows, and then reports the state changes once.
    void fillRows(const std::function<void()>& fill);

    // The row most recently selected by the user or marked by the program; -1 when none. It
    // always names an existing row: marking a row that does not exist, or the user leaving no
    // row selected (a click below the rows), clears it.
    int selectionMark() const;
    void setSelectionMark(int row);
    // Sets the flags of state under mask on row; raises itemStateChanged when the state changes.
    void setItemState(int row, int state, int mask);
    int itemState(int row) const;

Q_SIGNALS:
    void itemStateChanged(int row, int newState);
    void rowClicked(int row); // -1 when the click hit no row
    void rowDoubleClicked(int row);
    void keyPressed(int key);
    void focusGained();
    void focusLost(QWidget* newFocus);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    // A cell too narrow for its text shows the whole text as its tooltip.
    bool viewportEvent(QEvent* event) override;

private:
    enum class Origin { Program, User };

    // Runs a change of selection or focus and then reports each row whose state changed once.
    template<class Change> void changeStates(Origin origin, Change&& change);
    void reportStateChanges(Origin origin);
    void onSelectionModelChanged();
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void shiftReportedStates(int first, int count);
    int rowAtPosition(const QMouseEvent* event) const;
    void fitRowHeight();

    // The state last reported, for the rows where it is not 0: a report looks at these rows and
    // at the selected and current ones, never at every row.
    QMap<int, int> m_reportedStates;
    int m_selectionMark = -1;
    int m_changeDepth = 0;
};
