#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A row as a spreadsheet program numbers it (the first row is 1), with the text of each cell
// from the first column on. Rows without any text are left out.
struct SheetRow
{
    qint64 number = 0;
    QStringList cells;
};

struct Sheet
{
    QString name;
    QList<SheetRow> rows;
};

// Dates are given as yyyy-MM-dd, numbers as the file holds them.
struct Spreadsheet
{
    QList<Sheet> sheets;
    // Why the file was not read, for the user; empty when it was.
    QString refusal;

    bool ok() const { return refusal.isEmpty(); }
};

// What a reader takes at most; past a bound the file is refused as a whole.
struct SpreadsheetLimits
{
    qint64 fileBytes = 64 * 1024 * 1024;
    // Each entry of an XLSX or ODS package, unpacked.
    qint64 entryBytes = 64 * 1024 * 1024;
    int archiveEntries = 10000;
    int sheets = 256;
    // Rows that hold text, in all sheets.
    qint64 rows = 100000;
    // The largest row and column number a cell with text may have.
    qint64 rowNumber = 1048576;
    qint64 columns = 1024;
    // Cells held in all rows, empty ones before the last text of a row included.
    qint64 cells = 1000000;
    // As many as a spreadsheet program lets a cell hold.
    qint64 cellCharacters = 32767;
};
