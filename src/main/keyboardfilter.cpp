#include "ui/keyboardfilter.h"

#include "main/cpelorindlg.h"
#include "res/maindialogids.h"

void CPelorinDlg::connectKeyboardFilter()
{
    onFocusIn(GetDlgItem(IDC_DIRECTOR_LAST_NAME), this, &CPelorinDlg::OnSetFocusDirector);
    onFocusIn(GetDlgItem(IDC_DIRECTOR_FIRST_NAME), this, &CPelorinDlg::OnSetFocusDirector);
    onFocusIn(GetDlgItem(IDC_EMAIL), this, &CPelorinDlg::OnSetFocusEmail);
    onFocusIn(GetDlgItem(IDC_PHONE), this, &CPelorinDlg::OnSetFocusPhone);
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
