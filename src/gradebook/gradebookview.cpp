/*
 * Turns key presses and pasted text into cell moves and model writes. Keys come in two ways:
 * through keyPressEvent while no editor is open, and through the delegate's eventFilter while one
 * is, which hands the key to leaveEditor. Both end in moveByKey, which works out the next cell and
 * keeps the run of Tabs that a later Enter returns to. Values go in through the model's setData,
 * which may refuse them.
 */
#include "gradebook/gradebookview.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <set>

GradebookView::GradebookView(QWidget* parent)
    : QTableView(parent)
{
    setItemDelegate(new GradebookDelegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(true);
}

void GradebookView::moveByKey(int key)
{
    const QModelIndex from = currentIndex();
    if (!from.isValid())
        return;
    int row = from.row();
    int column = from.column();
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    // A run starts at the cell the first Tab leaves and lasts while the Tabs stay in its row. With
    // Tab, Tab, Enter from row 4, column 2, the run is {4, 2}, the Tabs reach column 4, and Enter
    // goes to row 5, column 2.
    if (tab && (!m_tabRun || m_tabRun->row != row))
        m_tabRun = TabRun {row, column};
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Right:
        ++column;
        break;
    case Qt::Key_Backtab:
    case Qt::Key_Left:
        --column;
        break;
    case Qt::Key_Up:
        --row;
        break;
    case Qt::Key_Down:
        ++row;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ++row;
        // As in a spreadsheet: a row typed across with Tab goes on at the next row's first cell.
        if (m_tabRun && m_tabRun->row == from.row())
            column = m_tabRun->column;
        break;
    default:
        return;
    }
    // Any other move ends the run, so an Enter after an arrow key stays in its column.
    if (!tab)
        m_tabRun.reset();
    // A valid current cell means at least one row and one column, so the upper bounds are not
    // below 0.
    row = std::clamp(row, 0, model()->rowCount() - 1);
    column = std::clamp(column, 0, model()->columnCount() - 1);
    setCurrentIndex(model()->index(row, column));
}

void GradebookView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteBlock(QApplication::clipboard()->text());
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        moveByKey(event->key());
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // With Shift the arrows choose a block, as the table does.
        if ((event->modifiers() & ~Qt::KeypadModifier) == 0) {
            moveByKey(event->key());
            return;
        }
        break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace: {
        const auto chosen = selectionModel()->selectedIndexes();
        for (const QModelIndex& index : chosen)
            model()->setData(index, QString());
        if (chosen.isEmpty() && currentIndex().isValid())
            model()->setData(currentIndex(), QString());
        return;
    }
    default:
        break;
    }
    QTableView::keyPressEvent(event);
}

void GradebookView::leaveEditor(QWidget* editor, int key)
{
    // The text is committed while the editor still exists. NoHint keeps the base class from
    // choosing a next cell itself, which is left to moveByKey.
    commitData(editor);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    moveByKey(key);
}

void GradebookView::commitOpenEdit()
{
    // The pointer may still be set for a closed editor awaiting deletion, so the view's state is
    // asked too.
    QWidget* const editor = static_cast<GradebookDelegate*>(itemDelegate())->openEditor();
    if (state() != EditingState || !editor)
        return;
    commitData(editor);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
}

int GradebookView::pasteBlock(const QString& text)
{
    const QModelIndex start = currentIndex();
    if (!start.isValid())
        return 0;
    QStringList lines = QString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // A spreadsheet ends the copied block with a line break.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    int refused = 0;
    bool clipped = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringList values = lines[i].split(QLatin1Char('\t'));
        for (qsizetype j = 0; j < values.size(); ++j) {
            const QModelIndex target = model()->index(start.row() + int(i), start.column() + int(j));
            // Values past the table's edge are skipped and not counted as refused; the signal goes
            // out once for the whole paste.
            if (!target.isValid()) {
                clipped = true;
                continue;
            }
            if (!model()->setData(target, values[j]))
                ++refused;
        }
    }
    if (clipped)
        Q_EMIT pasteClipped();
    return refused;
}

GradebookDelegate::GradebookDelegate(GradebookView* view)
    : QStyledItemDelegate(view)
    , m_view(view)
{
}

QWidget* GradebookDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* const editor = new QLineEdit(parent);
    editor->setAlignment(Qt::AlignCenter);
    editor->setFrame(false);
    // Kept for commitOpenEdit; the QPointer turns null once the editor is deleted.
    m_editor = editor;
    return editor;
}

bool GradebookDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* const editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* const key = static_cast<QKeyEvent*>(event);
        static const std::set<int> moves {Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Left, Qt::Key_Right,
                                          Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab,  Qt::Key_Backtab};
        // Shift is allowed because Shift+Tab arrives as Backtab with Shift still set. With Ctrl or
        // Alt the key is left to the editor.
        if (moves.contains(key->key()) && (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
            m_view->leaveEditor(editor, key->key());
            // Keeps the key from the line edit and the base delegate, which has its own handling
            // of Tab and Enter.
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
