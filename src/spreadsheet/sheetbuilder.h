#pragma once

#include "spreadsheet/sheetdata.h"

// Collects the cells of one book's sheets in the order a reader meets them and keeps every
// bound of the limits: once one is passed, nothing more is taken and refusal() says which.
class SheetBuilder
{
public:
    explicit SheetBuilder(const SpreadsheetLimits& limits);

    bool startSheet(const QString& name);
    // row and column count from 1. An empty text only moves on.
    bool setCell(qint64 row, qint64 column, const QString& text);

    const QString& refusal() const { return m_refusal; }
    Spreadsheet take();

private:
    bool refuse(const QString& reason);
    // Null when a new row would pass the bound.
    SheetRow* rowNumbered(qint64 number);

    SpreadsheetLimits m_limits;
    QList<Sheet> m_sheets;
    qint64 m_rows = 0;
    qint64 m_cells = 0;
    QString m_refusal;
};
