#pragma once

#include "ui/listview.h"

#include <QTest>

// Clicks a list view's row as the user does; row -1 clicks the empty area below the rows.
inline void clickRow(ListView* list, int row, Qt::KeyboardModifiers modifiers = {})
{
    const QPoint point = row >= 0 ? list->visualRect(list->model()->index(row, 0)).center()
                                  : QPoint(5, list->viewport()->height() - 3);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, point);
}
