#pragma once

#include "xlsx/xlsxlibrary.h"

#include <QString>

// A workbook written beside its target as "<target>.part" and put in the target's place only
// when complete; one left unfinished is closed and removed.
class PartialWorkbook
{
public:
    PartialWorkbook(const XlsxLibrary& lxw, const QString& path);
    ~PartialWorkbook();
    PartialWorkbook(const PartialWorkbook&) = delete;
    PartialWorkbook& operator=(const PartialWorkbook&) = delete;

    // Null where the workbook cannot be created.
    lxw_workbook* get() const { return m_workbook; }
    // Closes the workbook and puts it in the target's place; the reason where that fails.
    QString finish();

private:
    const XlsxLibrary& m_lxw;
    const QString m_path;
    const QString m_partial;
    lxw_workbook* m_workbook;
};
