#include "gradebook/gradebookview.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <map>

GradebookView::GradebookView(QWidget* parent)
    : QTableView(parent)
{
    setItemDelegate(new GradebookDelegate(this));
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setTabKeyNavigation(true);
}

void GradebookView::moveBy(int rows, int columns)
{
    const QModelIndex from = currentIndex();
    if (!from.isValid())
        return;
    const int row = std::clamp(from.row() + rows, 0, model()->rowCount() - 1);
    const int column = std::clamp(from.column() + columns, 0, model()->columnCount() - 1);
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
        moveBy(1, 0);
        return;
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

void GradebookView::leaveEditor(QWidget* editor, int rows, int columns)
{
    commitData(editor);
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    moveBy(rows, columns);
}

void GradebookView::commitOpenEdit()
{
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
    m_editor = editor;
    return editor;
}

bool GradebookDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* const editor = qobject_cast<QLineEdit*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto* const key = static_cast<QKeyEvent*>(event);
        static const std::map<int, std::pair<int, int>> moves {
            {Qt::Key_Up, {-1, 0}},    {Qt::Key_Down, {1, 0}},  {Qt::Key_Left, {0, -1}}, {Qt::Key_Right, {0, 1}},
            {Qt::Key_Return, {1, 0}}, {Qt::Key_Enter, {1, 0}}, {Qt::Key_Tab, {0, 1}},   {Qt::Key_Backtab, {0, -1}}};
        const auto move = moves.find(key->key());
        if (move != moves.end() && (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0) {
            m_view->leaveEditor(editor, move->second.first, move->second.second);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
