#pragma once

#include "xlsx/xlsxlibrary.h"

#include <QString>

// A workbook written beside its target as "<target>.part" and put in the target's place only
// when complete; one left unfinished is closed and removed.
class PartialWorkbook
{
public:
    // Loads the library on first use.
    explicit PartialWorkbook(const QString& path);
    ~PartialWorkbook();
    PartialWorkbook(const PartialWorkbook&) = delete;
    PartialWorkbook& operator=(const PartialWorkbook&) = delete;

    // Why there is no workbook to write; empty when there is one.
    QString failure() const;
    const XlsxLibrary& lxw() const { return *m_library.functions; }
    lxw_workbook* get() const { return m_workbook; }
    // Closes the workbook and puts it in the target's place; the reason where that fails.
    QString finish();

private:
    const LoadedXlsxLibrary& m_library;
    const QString m_path;
    const QString m_partial;
    lxw_workbook* m_workbook;
};
