/*
 * Enables or disables all the school's detail fields together, from the kSchoolDetailFields table.
 */
#include "main/schooldetails.h"

#include "ui/templatedialog.h"

void enableDetailFields(const TemplateDialog& window, bool enable)
{
    for (const SchoolDetailField& field : kSchoolDetailFields)
        window.GetDlgItem(field.id)->setEnabled(enable);
}
