#pragma once

#include "res/maindialogids.h"
#include "ui/dropdownlist.h"
#include "ui/listview.h"
#include "ui/templatedialog.h"

#include <QTest>

// Reading and clicking the lists as the user sees them.

inline ListView* classList(const TemplateDialog* window)
{
    return window->item<ListView>(IDC_CLASS_LIST);
}

inline ListView* studentList(const TemplateDialog* window)
{
    return window->item<ListView>(IDC_STUDENT_LIST);
}

// Clicks a list view's row as the user does; row -1 clicks the empty area below the rows.
inline void clickRow(ListView* list, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QPoint point = row >= 0 ? list->visualRect(list->model()->index(row, 0)).center()
                                  : QPoint(5, list->viewport()->height() - 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, point);
}

inline QStringList rowTexts(const ListView* list, int row)
{
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts << list->itemText(row, column);
    return texts;
}

// Every row as its column texts joined by separator.
inline QStringList listRows(const ListView* list, QChar separator)
{
    QStringList rows;
    for (int row = 0; row < list->itemCount(); ++row)
        rows << rowTexts(list, row).join(separator);
    return rows;
}

inline QStringList columnTexts(const ListView* list, int column)
{
    QStringList texts;
    for (int row = 0; row < list->itemCount(); ++row)
        texts << list->itemText(row, column);
    return texts;
}

// The first row whose column holds text; -1 when none does.
inline int rowWithText(const ListView* list, int column, const QString& text)
{
    return int(columnTexts(list, column).indexOf(text));
}

// The first row that reads rowText, its column texts joined by separator; -1 when none does.
inline int rowShowing(const ListView* list, const QString& rowText, QChar separator)
{
    return int(listRows(list, separator).indexOf(rowText));
}

// The column's text in the row that the list shows selected and marked; "" when none.
inline QString selectedRowText(const ListView* list, int column)
{
    const int mark = list->selectionMark();
    if (mark < 0 || !(list->itemState(mark) & ListView::Selected))
        return QString();
    return list->itemText(mark, column);
}

inline QStringList entryTexts(const DropDownList* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}
