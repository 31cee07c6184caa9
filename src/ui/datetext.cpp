/*
 * Writes a date as text, from a QDate or from three bare numbers.
 */
#include "ui/datetext.h"

#include <QDate>

QString dateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString dateText(int day, int month, int year)
{
    // 5, 3, 2024 give "05.03.2024"; the numbers are not checked, so zeros give "00.00.0000".
    return QStringLiteral("%1.%2.%3")
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(year, 4, 10, QLatin1Char('0'));
}
