#include "ui/keyboardfilter.h"

#include "main/cpelorindlg.h"
#include "main/schooldetails.h"
#include "res/maindialogids.h"
#include "students/studentfindfield.h"
#include "ui/dialogbuilder.h"
#include "ui/fieldcharacters.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace {

// Choosing a state or region drops the next list down, and choosing the school sends the focus
// to the details: there Enter only takes the entry, or the focus would move on a second time.
bool isEnterInDroppedList(const QObject* target, const QKeyEvent* event)
{
    const auto* const widget = qobject_cast<const QWidget*>(target);
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && widget
        && widget->window()->windowType() == Qt::Popup;
}

} // namespace

void CPelorinDlg::connectKeyboardFilter()
{
    onFocusIn(GetDlgItem(IDC_DIRECTOR_LAST_NAME), this, &CPelorinDlg::OnSetFocusDirector);
    onFocusIn(GetDlgItem(IDC_DIRECTOR_FIRST_NAME), this, &CPelorinDlg::OnSetFocusDirector);
    onFocusIn(GetDlgItem(IDC_EMAIL), this, &CPelorinDlg::OnSetFocusEmail);
    onFocusIn(GetDlgItem(IDC_PHONE), this, &CPelorinDlg::OnSetFocusPhone);

    // What is pasted or dropped takes the characters that typing takes; nothing goes past the limit.
    for (const SchoolDetailField& field : kSchoolDetailFields)
        guardFieldText(item<QLineEdit>(field.id), field.allowed, controlText(GetDlgItem(field.labelId)),
                       field.maxLength);
}

bool CPelorinDlg::PreTranslateMessage(QObject* target, QKeyEvent* event)
{
    if (isEnterInDroppedList(target, event))
        return false;
    // The search field takes any letter, a date's digits and dots, and keeps Enter for itself.
    if (m_find && m_find->ownsKeyTarget(target))
        return false;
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
