#include "ui/dropdownlist.h"

#include <QAbstractItemView>
#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace {
constexpr int minimumDroppedRows = 15;
} // namespace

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

void DropDownList::showPopup()
{
    QComboBox::showPopup();
    QWidget* const popup = view()->window();
    if (popup == window() || count() == 0)
        return;
    // Up to 15 rows, and never fewer than the template's height holds.
    const int rowHeight = std::max(1, view()->sizeHintForRow(0));
    const int rows = std::max(minimumDroppedRows, m_droppedHeight / rowHeight);
    const int limit = rows * rowHeight + popup->height() - view()->viewport()->height();
    if (popup->height() <= limit)
        return;
    const QRect shown = popup->geometry();
    const bool aboveTheList = shown.top() < mapToGlobal(QPoint(0, 0)).y();
    QRect limited = shown;
    limited.setHeight(limit);
    if (aboveTheList)
        limited.moveBottom(shown.bottom());
    popup->setGeometry(limited);
    // The scroll arrows that a shortened list gets take room from the rows: give it back.
    limited.setHeight(limit + std::max(0, rows * rowHeight - view()->viewport()->height()));
    if (aboveTheList)
        limited.moveBottom(shown.bottom());
    popup->setGeometry(limited);
    view()->scrollTo(view()->currentIndex());
}
