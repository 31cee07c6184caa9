/*
 * Fills a drop-down list from a query, one entry per row, with the text and id read from two named
 * columns.
 */
#include "ui/listfill.h"

#include "db/conversion.h"
#include "db/databaseerror.h"
#include "db/rowloop.h"
#include "db/schoolconnection.h"
#include "ui/dropdownlist.h"

int addListRowsFromQuery(DropDownList* list, SchoolConnection& connection, const QString& sql,
                         const QString& textColumn, const QString& idColumn)
{
    return int(forEachRow(connection.recordset(), sql, connection.connectionString(), [&](const Recordset& row) {
        // A sorted list may place the entry anywhere, so the id goes to the position addEntry
        // returned, before another entry can shift it.
        const int index = list->addEntry(StoredText(row.Field(textColumn)));
        list->setEntryData(index, TextToInt(StoredText(row.Field(idColumn))));
    }));
}

void fillListFromQuery(DropDownList* list, SchoolConnection& connection, const QString& sql, const QString& textColumn,
                       const QString& idColumn)
{
    if (addListRowsFromQuery(list, connection, sql, textColumn, idColumn) == 0)
        throw NoCurrentRecordError();
}
