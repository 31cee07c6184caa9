#pragma once

#include "spreadsheet/sheetdata.h"

#include <QStringList>

// A sheet's rows as "number: cell|cell|...", for comparing with what a test expects.
inline QStringList rowTexts(const Sheet& sheet)
{
    QStringList texts;
    for (const SheetRow& row : sheet.rows)
        texts.append(QString::number(row.number) + QStringLiteral(": ") + row.cells.join(QLatin1Char('|')));
    return texts;
}
