/*
 * Builds a single-selection, read-only row list on QTableWidget that reports each row's selected
 * and focused state as one value. Changes run inside changeStates, which holds back the selection
 * model's signals and, when the outermost change ends, has reportStateChanges compare the rows
 * with the states last reported. Row insertions and removals renumber those remembered states and
 * the selection mark, so a mere shift is no news. The input handlers pass their origin along,
 * because only the user's selections move the mark by themselves.
 */
#include "ui/listview.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QStyleOptionHeader>
#include <QToolTip>
#include <algorithm>

namespace {

// Qt measures header sections in bold, for headers that highlight the current column. These
// never do, and measuring in bold would load a second set of fonts while the window is built.
// Every inserted column measures all sections again: each text is measured once per font and style.
class ListHeader : public QHeaderView
{
public:
    explicit ListHeader(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent)
    {
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        const QString text = model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
        // The cache is keyed by text alone, so a new font or style empties it. Anything else that
        // made two sections with the same text differ in size would have to join the key.
        if (m_measuredFont != font() || m_measuredStyle != style()) {
            m_measured.clear();
            m_measuredFont = font();
            m_measuredStyle = style();
        }
        if (const auto measured = m_measured.constFind(text); measured != m_measured.cend())
            return *measured;
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        option.text = text;
        const QSize size = style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
        m_measured.insert(text, size);
        return size;
    }

private:
    mutable QHash<QString, QSize> m_measured; // in m_measuredFont and m_measuredStyle
    mutable QFont m_measuredFont;
    mutable const QStyle* m_measuredStyle = nullptr;
};

} // namespace

ListView::ListView(QWidget* parent)
    : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(false);
    // The header is replaced before the settings below, which would otherwise go to the one being
    // discarded.
    setHorizontalHeader(new ListHeader(this));
    verticalHeader()->hide();
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    fitRowHeight();

    // Selection and current row change separately in Qt, and either one alters a row's state, so
    // both signals lead to the same comparison.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &ListView::onSelectionModelChanged);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, &ListView::onSelectionModelChanged);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &ListView::onRowsInserted);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &ListView::onRowsRemoved);
}

void ListView::setGridLines(bool on)
{
    setShowGrid(on);
}

void ListView::insertListColumn(int column, const QString& header, int width)
{
    insertColumn(column);
    setHorizontalHeaderItem(column, new QTableWidgetItem(header));
    setColumnWidth(column, width);
}

int ListView::insertItem(int row, const QString& text)
{
    if (row < 0)
        return -1;
    // A row past the end appends: row 10 in a list of 3 is inserted at 3. The caller must use the
    // returned position.
    const int position = std::min(row, rowCount());
    changeStates(Origin::Program, [&] {
        // Without a column the row would have no cell to hold its text or its data.
        if (columnCount() == 0)
            setColumnCount(1);
        insertRow(position);
        setItemText(position, 0, text);
    });
    return position;
}

void ListView::setItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return;
    if (QTableWidgetItem* const existing = item(row, column)) {
        // The cell is reused, not replaced, so the data setItemData stored in it survives a new
        // text.
        existing->setText(text);
        return;
    }
    auto* const created = new QTableWidgetItem(text);
    created->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    setItem(row, column, created);
}

QString ListView::itemText(int row, int column) const
{
    const QTableWidgetItem* const cell = item(row, column);
    return cell ? cell->text() : QString();
}

// The data lives in the cell of column 0, so it is moved and deleted with its row. A row without
// that cell drops the value, and itemData reads 0 for it.
void ListView::setItemData(int row, int data)
{
    if (QTableWidgetItem* const cell = item(row, 0))
        cell->setData(Qt::UserRole, data);
}

int ListView::itemData(int row) const
{
    const QTableWidgetItem* const cell = item(row, 0);
    return cell ? cell->data(Qt::UserRole).toInt() : 0;
}

// Returns the first match from the top. Searching for 0 also finds a row whose data was never set,
// as itemData gives 0 there.
int ListView::rowWithData(int data) const
{
    for (int row = 0; row < itemCount(); ++row) {
        if (itemData(row) == data)
            return row;
    }
    return -1;
}

int ListView::itemCount() const
{
    return rowCount();
}

void ListView::deleteAllItems()
{
    {
        // Deleting reports no state changes.
        ++m_changeDepth;
        const auto restore = qScopeGuard([this] { --m_changeDepth; });
        setRowCount(0);
    }
    // Cleared after the rows are gone, so that a later report does not announce the loss of states
    // from deleted rows.
    m_reportedStates.clear();
    m_selectionMark = -1;
}

// The insertItem and setItemState calls made by fill are nested changes: they report nothing
// themselves, and one report follows when fill returns.
void ListView::fillRows(const std::function<void()>& fill)
{
    changeStates(Origin::Program, fill);
}

int ListView::selectionMark() const
{
    return m_selectionMark;
}

void ListView::setSelectionMark(int row)
{
    m_selectionMark = row >= 0 && row < rowCount() ? row : -1;
}

// Only the bits named in mask are touched: state 0 with mask Selected deselects the row and leaves
// the focus where it is.
void ListView::setItemState(int row, int state, int mask)
{
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex index = model()->index(row, 0);
    changeStates(Origin::Program, [&] {
        if (mask & Selected) {
            // The selection model does not enforce the view's single selection, so the old
            // selection is cleared here.
            selectionModel()->select(
                index,
                (state & Selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Deselect)
                    | QItemSelectionModel::Rows);
        }
        // NoUpdate moves the current index without selecting anything. Focus is taken away only
        // from the row that has it, so clearing it on another row changes nothing.
        if (mask & Focused) {
            if (state & Focused)
                selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
            else if (currentIndex().row() == row)
                selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    });
}

int ListView::itemState(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    int state = 0;
    if (selectionModel()->isRowSelected(row, QModelIndex()))
        state |= Selected;
    if (currentIndex().isValid() && currentIndex().row() == row)
        state |= Focused;
    return state;
}

// Runs change with reports held back, and may be nested. The guard lowers the depth even when
// change throws; the report is then skipped, and the difference remains for the next one to find.
template<class Change> void ListView::changeStates(Origin origin, Change&& change)
{
    {
        ++m_changeDepth;
        const auto restore = qScopeGuard([this] { --m_changeDepth; });
        change();
    }
    // Only the outermost call reports, under its own origin, whatever origin the nested calls
    // named.
    if (m_changeDepth == 0)
        reportStateChanges(origin);
}

// Works in two passes: the first brings m_reportedStates and the mark up to date for all rows, the
// second emits. A handler that changes the list and so re-enters this method therefore finds
// finished bookkeeping.
void ListView::reportStateChanges(Origin origin)
{
    // Only rows with a reported state, a selection or the focus can differ, so the others are not
    // visited. A row may come from several of these sources, hence the sorting and removal of
    // duplicates.
    QList<int> candidates = m_reportedStates.keys();
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            candidates.append(row);
    }
    if (currentIndex().isValid())
        candidates.append(currentIndex().row());
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    QList<int> losing;
    QList<int> gaining;
    for (const int row : std::as_const(candidates)) {
        const int before = m_reportedStates.value(row, 0);
        const int now = itemState(row);
        // When the user moves from row 2 to row 5, row 2 goes from both bits to 0 and is losing,
        // while row 5 goes from 0 to both and is gaining. A row that gains one bit and loses the
        // other counts as gaining.
        if (now == before)
            continue;
        (now & ~before ? gaining : losing).append(row);
        if (now == 0)
            m_reportedStates.remove(row);
        else
            m_reportedStates.insert(row, now);
        if (origin == Origin::User && (now & Selected) && !(before & Selected))
            m_selectionMark = row;
    }
    // A mark of -1 passes through unharmed, since itemState returns 0 for a row out of range.
    if (origin == Origin::User && !(itemState(m_selectionMark) & Selected))
        m_selectionMark = -1;
    // The row left behind is reported before the row that was moved onto, as the user saw it.
    for (const QList<int>* const rows : {&losing, &gaining}) {
        for (const int row : *rows) {
            // A handler may have changed the list meanwhile; only still current news goes out.
            const int reported = m_reportedStates.value(row, 0);
            if (row < rowCount() && reported == itemState(row))
                Q_EMIT itemStateChanged(row, reported);
        }
    }
}

void ListView::onSelectionModelChanged()
{
    // Reached with depth 0 when the selection model changes outside changeStates; this counts as
    // the program's doing and leaves the mark alone.
    if (m_changeDepth == 0)
        reportStateChanges(Origin::Program);
}

// Moves the reported states of the rows from first on by count rows.
void ListView::shiftReportedStates(int first, int count)
{
    // A new map is built because renumbering in place could overwrite a neighbour not yet moved.
    QMap<int, int> shifted;
    for (auto state = m_reportedStates.cbegin(); state != m_reportedStates.cend(); ++state)
        shifted.insert(state.key() < first ? state.key() : state.key() + count, state.value());
    m_reportedStates = std::move(shifted);
}

void ListView::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int count = last - first + 1;
    // With a row inserted at 0, the state reported for row 2 is kept under 3, where the selection
    // model now has it too.
    shiftReportedStates(first, count);
    if (m_selectionMark >= first)
        m_selectionMark += count;
}

void ListView::onRowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid())
        return;
    const int count = last - first + 1;
    for (int row = first; row <= last; ++row)
        m_reportedStates.remove(row);
    // Removing rows 2 and 3 moves the state and mark of row 5 to 3; a mark on a removed row is
    // lost.
    shiftReportedStates(last + 1, -count);
    if (m_selectionMark > last)
        m_selectionMark -= count;
    else if (m_selectionMark >= first)
        m_selectionMark = -1;
}

int ListView::rowAtPosition(const QMouseEvent* event) const
{
    return indexAt(event->position().toPoint()).row();
}

void ListView::mousePressEvent(QMouseEvent* event)
{
    // Read before the press is handled, because that may scroll the view or run handlers that
    // change the rows.
    const int row = rowAtPosition(event);
    changeStates(Origin::User, [&] { QTableWidget::mousePressEvent(event); });
    // Pressing a row that is already selected changes no state, so the report would not set the
    // mark.
    if (row >= 0 && (itemState(row) & Selected))
        m_selectionMark = row;
}

void ListView::mouseMoveEvent(QMouseEvent* event)
{
    changeStates(Origin::User, [&] { QTableWidget::mouseMoveEvent(event); });
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    changeStates(Origin::User, [&] { QTableWidget::mouseReleaseEvent(event); });
    // The row is the one under the pointer at release, or -1 over empty space.
    if (event->button() == Qt::LeftButton)
        Q_EMIT rowClicked(rowAtPosition(event));
}

void ListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    changeStates(Origin::User, [&] { QTableWidget::mouseDoubleClickEvent(event); });
    if (event->button() == Qt::LeftButton)
        Q_EMIT rowDoubleClicked(rowAtPosition(event));
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    // Emitted before the table acts on the key, so a listener still sees the selection and focus
    // from before it.
    Q_EMIT keyPressed(event->key());
    changeStates(Origin::User, [&] { QTableWidget::keyPressEvent(event); });
}

void ListView::focusInEvent(QFocusEvent* event)
{
    // The base class makes a row current when none is. Undoing that within the same change keeps
    // the passing focus from being reported.
    const bool hadFocusedRow = currentIndex().isValid();
    changeStates(Origin::Program, [&] {
        QTableWidget::focusInEvent(event);
        // Gaining the focus focuses no row by itself.
        if (!hadFocusedRow && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    });
    if (event->reason() != Qt::PopupFocusReason)
        Q_EMIT focusGained();
}

void ListView::focusOutEvent(QFocusEvent* event)
{
    QTableWidget::focusOutEvent(event);
    // Opening a popup such as a context menu does not count as leaving the list, and focusInEvent
    // likewise ignores the return from it.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    QWidget* const newFocus = QApplication::focusWidget();
    Q_EMIT focusLost(newFocus == this ? nullptr : newFocus);
}

void ListView::changeEvent(QEvent* event)
{
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitRowHeight();
}

bool ListView::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTableWidget::viewportEvent(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QRect cell = visualRect(index);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The tip appears only for a cut-off cell: a text needing 180 pixels in a column of 120 shows
    // it, one needing 100 does not.
    if (index.isValid() && itemDelegateForIndex(index)->sizeHint(option, index).width() > cell.width())
        QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), cell);
    else
        QToolTip::hideText();
    return true;
}

void ListView::fitRowHeight()
{
    constexpr int RowPadding = 4;
    const int height = fontMetrics().height() + RowPadding;
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}
