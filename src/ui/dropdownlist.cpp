#include "ui/dropdownlist.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QLocale>
#include <QScreen>
#include <algorithm>

DropDownList::DropDownList(bool sorted, QWidget* parent)
    : QComboBox(parent)
    , m_sorted(sorted)
    , m_collator(QLocale(QLocale::Armenian, QLocale::Armenia))
{
    setEditable(false);
    m_collator.setNumericMode(false);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

int DropDownList::sortedPosition(const QString& text) const
{
    // After the items that sort equal, so that equal texts keep the order they were added in.
    int first = 0;
    int last = count();
    while (first < last) {
        const int middle = (first + last) / 2;
        if (m_collator.compare(itemText(middle), text) <= 0)
            first = middle + 1;
        else
            last = middle;
    }
    return first;
}

int DropDownList::addEntry(const QString& text, int data)
{
    const int position = m_sorted ? sortedPosition(text) : count();
    const bool noSelection = currentIndex() < 0;
    insertItem(position, text, data);
    // Adding to an empty list must not select the new item: nothing is chosen until someone chooses.
    if (noSelection)
        setCurrentIndex(-1);
    return position;
}

int DropDownList::entryData(int index) const
{
    return itemData(index).toInt();
}

void DropDownList::setEntryData(int index, int data)
{
    setItemData(index, data);
}

void DropDownList::setDroppedHeight(int pixels)
{
    m_droppedHeight = pixels;
}

// Just below the box, as a list drops down; just above it where the screen has no room below; where
// it has room on neither side, as low as the screen allows.
void DropDownList::placeAtTheBox(QWidget* popup) const
{
    const QRect box(mapToGlobal(QPoint(0, 0)), size());
    const QRect room = screen()->availableGeometry();
    QRect placed(QPoint(box.left(), box.bottom() + 1), popup->size());
    if (placed.bottom() > room.bottom()) {
        if (box.top() - placed.height() >= room.top())
            placed.moveBottom(box.top() - 1);
        else
            placed.moveBottom(room.bottom());
    }
    popup->move(placed.topLeft());
}

void DropDownList::showPopup()
{
    // Up to 15 items show without scrolling; a taller template shows as many rows as it has room for.
    constexpr int fewestRows = 15;
    const int rowHeight = count() > 0 ? view()->sizeHintForRow(0) : 0;
    const int templateRows = rowHeight > 0 ? m_droppedHeight / rowHeight : 0;
    const int rows = std::min(int(count()), std::max(fewestRows, templateRows));
    setMaxVisibleItems(std::max(rows, 1));
    QComboBox::showPopup();

    QWidget* const popup = view()->window();
    if (popup == window())
        return;
    // Some styles drop every item down whatever the limit says.
    const int wanted = popup->height() - view()->viewport()->height() + rows * rowHeight;
    if (rowHeight > 0 && popup->height() > wanted) {
        popup->resize(popup->width(), wanted);
        // A limited list gains scroll arrows that take room from the rows.
        if (const int shortfall = rows * rowHeight - view()->viewport()->height(); shortfall > 0)
            popup->resize(popup->width(), wanted + shortfall);
    }
    placeAtTheBox(popup);
    view()->scrollTo(view()->currentIndex());
}
