#include "ui/keyboardfilter.h"

#include "main/cpelorindlg.h"
#include "main/schooldetails.h"
#include "res/maindialogids.h"
#include "ui/dialogbuilder.h"
#include "ui/fieldcharacters.h"

#include <QLineEdit>

void CPelorinDlg::connectKeyboardFilter()
{
    onFocusIn(GetDlgItem(IDC_DIRECTOR_LAST_NAME), this, &CPelorinDlg::OnSetFocusDirector);
    onFocusIn(GetDlgItem(IDC_DIRECTOR_FIRST_NAME), this, &CPelorinDlg::OnSetFocusDirector);
    onFocusIn(GetDlgItem(IDC_EMAIL), this, &CPelorinDlg::OnSetFocusEmail);
    onFocusIn(GetDlgItem(IDC_PHONE), this, &CPelorinDlg::OnSetFocusPhone);

    // What is pasted or dropped takes the characters that typing takes.
    for (const SchoolDetailField& field : kSchoolDetailFields)
        refuseForeignCharacters(item<QLineEdit>(field.id), field.allowed, controlText(GetDlgItem(field.labelId)));
}

bool CPelorinDlg::PreTranslateMessage(QObject* target, QKeyEvent* event)
{
    return filterKeyboardInput(this, target, event, m_allowed);
}

void CPelorinDlg::OnSetFocusDirector()
{
    m_allowed = AllowedSets::DirectorName;
}

void CPelorinDlg::OnSetFocusEmail()
{
    m_allowed = AllowedSets::Email;
}

void CPelorinDlg::OnSetFocusPhone()
{
    m_allowed = AllowedSets::Phone;
}
