/*
 * Lists the students of the class whose id is in g_strClassId and keeps the row commands in step
 * with the selection. The rows come one by one through the shared recordset, with g_nListRow as
 * the running row number, and the recordset is closed on both ways out of the fill.
 */
#include "app/appglobals.h"
#include "db/conversion.h"
#include "db/sharedrecordset.h"
#include "main/cpelorindlg.h"
#include "students/studentqueries.h"
#include "ui/listview.h"

void CPelorinDlg::FillStudents()
{
    m_listStudents->deleteAllItems();
    // Called while the list is empty, so that the commands are also brought up to date for a class
    // without students, where the method returns early.
    enableRowCommands();
    Recordset& recordset = SharedRecordset();
    recordset.Open(studentsOfClassSql(TextToInt(g_strClassId)), g_szConnection);
    if (recordset.RecordCount() == 0) {
        recordset.Close();
        return;
    }
    recordset.MoveFirst();
    g_nListRow = 0;
    const auto text
        = [&recordset](const char* column) { return VariantToText(recordset.Field(QLatin1String(column))); };
    while (!recordset.IsEOF()) {
        m_listStudents->insertItem(g_nListRow, QString::number(g_nListRow + 1));
        // The id travels with the row; the commands for changing and removing read it from there.
        m_listStudents->setItemData(g_nListRow, TextToInt(text("Student_ID")));
        m_listStudents->setItemText(g_nListRow, 1, text("LastName"));
        m_listStudents->setItemText(g_nListRow, 2, text("Name"));
        m_listStudents->setItemText(g_nListRow, 3, text("ThirdName"));
        // The parts are joined as they are stored, without padding: 5, 3 and 2015 give 5/3/2015.
        m_listStudents->setItemText(g_nListRow, 5,
                                    text("Day") + QLatin1Char('/') + text("Month") + QLatin1Char('/') + text("Year"));
        const bool male = VariantToBool(recordset.Field(QStringLiteral("Sex")));
        m_listStudents->setItemText(g_nListRow, 4, male ? QStringLiteral("ար") : QStringLiteral("իգ"));
        recordset.MoveNext();
        ++g_nListRow;
    }
    recordset.Close();
}

namespace {

// Keeps the class row marked while the student list is used.
void remarkSelectedClass(ListView* classes)
{
    const int mark = classes->selectionMark();
    classes->setItemState(mark, ListView::Selected, ListView::Selected);
    classes->setSelectionMark(mark);
}

} // namespace

// The commands follow the highlighted rows: the student's, and the class's kept marked.
void CPelorinDlg::OnStudentListItemChanged()
{
    remarkSelectedClass(m_listClasses);
    enableRowCommands();
}
