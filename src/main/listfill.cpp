#include "main/listfill.h"

#include "db/conversion.h"
#include "db/sharedrecordset.h"
#include "ui/dropdownlist.h"

void fillListFromQuery(DropDownList* list, const QString& sql, const QString& textColumn, const QString& idColumn)
{
    Recordset& recordset = SharedRecordset();
    recordset.Open(sql, g_szConnection);
    recordset.MoveFirst();
    while (!recordset.IsEOF()) {
        const int index = list->addEntry(VariantToText(recordset.Field(textColumn)));
        list->setEntryData(index, TextToInt(VariantToText(recordset.Field(idColumn))));
        recordset.MoveNext();
    }
    recordset.Close();
}
