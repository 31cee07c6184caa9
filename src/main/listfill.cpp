/*
 * Fills a drop-down list from a query, one entry per row with its id as data. Both public
 * functions open the shared recordset, let addRows walk it to the end and close it again; they
 * differ in how they treat an empty result.
 */
#include "main/listfill.h"

#include "db/conversion.h"
#include "db/sharedrecordset.h"
#include "ui/dropdownlist.h"

namespace {

void addRows(DropDownList* list, Recordset& recordset, const QString& textColumn, const QString& idColumn)
{
    while (!recordset.IsEOF()) {
        const int index = list->addEntry(VariantToText(recordset.Field(textColumn)));
        // The id is attached at the index that addEntry returned, so text and id stay together
        // also in a list that already has entries.
        list->setEntryData(index, TextToInt(VariantToText(recordset.Field(idColumn))));
        recordset.MoveNext();
    }
}

} // namespace

void fillListFromQuery(DropDownList* list, const QString& sql, const QString& textColumn, const QString& idColumn)
{
    Recordset& recordset = SharedRecordset();
    recordset.Open(sql, g_szConnection);
    recordset.MoveFirst();
    addRows(list, recordset, textColumn, idColumn);
    recordset.Close();
}

int addListRowsFromQuery(DropDownList* list, const QString& sql, const QString& textColumn, const QString& idColumn)
{
    Recordset& recordset = SharedRecordset();
    recordset.Open(sql, g_szConnection);
    const int count = int(recordset.RecordCount());
    // An empty result skips MoveFirst, which fillListFromQuery calls without asking.
    if (count > 0) {
        recordset.MoveFirst();
        addRows(list, recordset, textColumn, idColumn);
    }
    recordset.Close();
    return count;
}
