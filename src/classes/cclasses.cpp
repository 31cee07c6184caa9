/*
 * Edits the number, type and name of a class, either new or already stored. The number decides
 * whether the type buttons are enabled and which names are queried, so a change of number or type
 * refills the name list through FillClassNames. Accepting refills it once more to see whether the
 * name is still free, then leaves the values in m_result for the caller. The fields shown when
 * opening are kept in m_opened to detect unstored input.
 */
#include "classes/cclasses.h"

#include "classes/classmessages.h"
#include "res/classdialogids.h"
#include "res/resourceids.h"
#include "session/session.h"
#include "ui/databaseerrorreport.h"
#include "ui/dropdownlist.h"
#include "ui/listfill.h"
#include "ui/radiogroup.h"
#include "ui/usermessages.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

// From this number up a class has a type of its own; below it shownFields reports the ordinary
// type.
constexpr int FirstUpperClass = 10;
constexpr int LastClass = 12;
constexpr int OrdinaryType = 1;

// One radio button with its type code, its label and the handler its click runs.
struct TypeButton
{
    int id;
    int code;
    QString label;
    void (CClasses::*handler)();
};

// Each row's handler must choose the row's own code: code 3 goes with OnType3, which calls
// chooseType(3). Labels, enabling, checking and connecting all run over this table.
const TypeButton typeButtons[] = {
    {IDC_CLASS_TYPE_ORDINARY, 1, QStringLiteral("Սովորական"), &CClasses::OnType1},
    {IDC_CLASS_TYPE_NATURAL_SCIENCES, 2, QStringLiteral("Բնագիտական"), &CClasses::OnType2},
    {IDC_CLASS_TYPE_HUMANITIES, 3, QStringLiteral("Հումանիտար"), &CClasses::OnType3},
    {IDC_CLASS_TYPE_GENERAL, 4, QStringLiteral("Ընդհանուր"), &CClasses::OnType4},
    {IDC_CLASS_TYPE_ECONOMICS, 5, QStringLiteral("Տնտեսագիտական"), &CClasses::OnType5},
    {IDC_CLASS_TYPE_PHYSICS_MATHEMATICS, 6, QStringLiteral("Ֆիզ.մաթ."), &CClasses::OnType6},
    {IDC_CLASS_TYPE_MILITARY_SCIENCE, 7, QStringLiteral("Ռազմագիտական"), &CClasses::OnType7},
    {IDC_CLASS_TYPE_CRAFTS, 8, QStringLiteral("Արհեստագործական"), &CClasses::OnType8},
};

QString decimal(int value)
{
    return QString::asprintf("%d", value);
}

} // namespace

// Without stored fields the class is new, and classId is ignored in favour of NoClassId.
CClasses::CClasses(Session& session, std::optional<ClassFields> stored, int classId, QWidget* owner)
    : TemplateDialog(ResourceId::ClassDialog, owner)
    , m_session(session)
    , m_stored(stored)
    , m_nClassId(stored ? classId : NoClassId)
{
}

void CClasses::DoDataExchange()
{
    m_cbClassNumber = item<DropDownList>(IDC_CLASS_NUMBER_LIST);
    m_cbClassName = item<DropDownList>(IDC_CLASS_NAME_LIST);
}

bool CClasses::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    DoDataExchange();
    // A class being changed opens with its stored type, so that changing only its name keeps it.
    m_nUpperType = m_stored ? m_stored->classType : OrdinaryType;
    // Sets the accept button to its text for a new class, so it must come before the text for a
    // stored one below.
    setRunTimeTexts();
    // A number outside 1 to 12, from a file written by another tool, is offered as stored, before
    // or after the others, so that the class opens as it is and can be given a usual number.
    const int storedNumber = m_stored ? m_stored->classNumber : 1;
    // A stored 0 gives the list 0, 1 to 12; a stored 13 gives 1 to 12, 13. The entry's data is the
    // number itself, which findData then selects.
    if (storedNumber < 1)
        m_cbClassNumber->addEntry(decimal(storedNumber), storedNumber);
    for (int number = 1; number <= LastClass; ++number)
        m_cbClassNumber->addEntry(decimal(number), number);
    if (storedNumber > LastClass)
        m_cbClassNumber->addEntry(decimal(storedNumber), storedNumber);
    m_cbClassNumber->setCurrentIndex(m_cbClassNumber->findData(storedNumber));
    if (m_stored) {
        setControlText(GetDlgItem(IDOK), QStringLiteral("Փոփոխել"));
        checkTypeButton(m_nUpperType);
    }
    refreshAccessibleNames(this, dialogTemplate());
    connectHandlers();
    // Selecting by code does not emit activated, so the buttons' state and the first name list are
    // set by a direct call.
    OnClassNumberChanged();
    setWindowTitle(ClassMessage::newClassTitle);
    if (m_stored) {
        // Only possible now that the names are filled. When the stored name is not among them, the
        // first one stays chosen and the title shows the number alone.
        const int stored = m_cbClassName->findData(m_stored->classNameId);
        if (stored >= 0)
            m_cbClassName->setCurrentIndex(stored);
        const QString name = stored >= 0 ? m_cbClassName->itemText(stored) : QString();
        setWindowTitle(ClassMessage::classTitle(decimal(m_stored->classNumber) + name));
    }
    // Taken last, so that values set while opening do not count as the user's input.
    m_opened = shownFields();
    return true;
}

int CClasses::chosenNumber() const
{
    return m_cbClassNumber->entryData(m_cbClassNumber->currentIndex());
}

ClassFields CClasses::shownFields() const
{
    const int number = chosenNumber();
    const int name = m_cbClassName->currentIndex();
    // Type 3 chosen for class 10 and then number 9 gives type 1 here, while m_nUpperType keeps 3
    // and applies again if the number goes back to 10.
    return {number, number >= FirstUpperClass ? m_nUpperType : OrdinaryType,
            name < 0 ? -1 : m_cbClassName->entryData(name)};
}

bool CClasses::HasUnstoredInput() const
{
    return shownFields() != m_opened;
}

void CClasses::setRunTimeTexts()
{
    for (const TypeButton& button : typeButtons)
        setControlText(GetDlgItem(button.id), button.label);
    setControlText(GetDlgItem(IDC_CLASS_NUMBER_LABEL), QStringLiteral("Դասարանը"));
    setControlText(GetDlgItem(IDC_CLASS_NAME_LABEL), QStringLiteral("Դաս.անվանումը"));
    setControlText(GetDlgItem(IDOK), QStringLiteral("Ավելացնել"));
    setControlText(GetDlgItem(IDCANCEL), QStringLiteral("Փակել"));
}

void CClasses::connectHandlers()
{
    // Collected from the template, in its order, so the tab stop group covers the dialog's radio
    // buttons.
    QList<QAbstractButton*> types;
    for (const ControlTemplate& control : dialogTemplate().controls) {
        if (control.kind == ControlKind::RadioButton)
            types << item<QRadioButton>(control.id);
    }
    new RadioGroupTabStop(types);
    connect(item<QPushButton>(IDOK), &QPushButton::clicked, this, &CClasses::OnAccept);
    connect(m_cbClassNumber, &QComboBox::activated, this, &CClasses::OnClassNumberChanged);
    for (const TypeButton& button : typeButtons)
        connect(item<QRadioButton>(button.id), &QRadioButton::clicked, this, button.handler);
}

void CClasses::checkTypeButton(int code)
{
    // A code without a button in the table checks nothing.
    for (const TypeButton& button : typeButtons) {
        if (button.code == code)
            item<QRadioButton>(button.id)->setChecked(true);
    }
}

void CClasses::OnClassNumberChanged()
{
    // Disabled buttons keep their check mark, so the chosen type is still visible when they are
    // enabled again.
    const bool upperClass = chosenNumber() >= FirstUpperClass;
    for (const TypeButton& button : typeButtons)
        GetDlgItem(button.id)->setEnabled(upperClass);
    FillClassNames();
}

void CClasses::OnType1()
{
    chooseType(1);
}

void CClasses::OnType2()
{
    chooseType(2);
}

void CClasses::OnType3()
{
    chooseType(3);
}

void CClasses::OnType4()
{
    chooseType(4);
}

void CClasses::OnType5()
{
    chooseType(5);
}

void CClasses::OnType6()
{
    chooseType(6);
}

void CClasses::OnType7()
{
    chooseType(7);
}

void CClasses::OnType8()
{
    chooseType(8);
}

void CClasses::chooseType(int code)
{
    // Stored before the names are refilled, so that shownFields already reports the new type.
    m_nUpperType = code;
    FillClassNames();
}

// Keeps the chosen name while it is still free.
bool CClasses::FillClassNames()
{
    const int number = chosenNumber();
    // Remembered by id, because positions shift when the list is filled anew.
    const int chosen
        = m_cbClassName->currentIndex() >= 0 ? m_cbClassName->entryData(m_cbClassName->currentIndex()) : -1;
    // Emptied first, so that a failed fill never leaves names of another number on offer.
    m_cbClassName->clear();
    int offered = 0;
    const bool read = runHandler(
        this,
        [this, number, &offered] {
            // Passes the class's own id, or NoClassId for a new class, along with school and
            // number.
            const QString sql = classNamesOnOfferSql(m_session.schoolId, number, m_nClassId);
            offered = addListRowsFromQuery(m_cbClassName, m_session.connection(), sql, QStringLiteral("ClassName"),
                                           QStringLiteral("ClassName_ID"));
        },
        ClassMessage::namesNotRead);
    // Said only after a successful read: an empty list after a failed one tells nothing about
    // which names are free.
    if (read && offered == 0)
        showMessage(ClassMessage::noNameLeft);
    // Falls back to the first name when the former one is gone. On an empty list, position 0 does
    // not exist and nothing is selected, which OnAccept relies on.
    const int kept = m_cbClassName->findData(chosen);
    m_cbClassName->setCurrentIndex(kept >= 0 ? kept : 0);
    return read;
}

void CClasses::OnAccept()
{
    const int chosen = m_cbClassName->currentIndex();
    // Without a name the class would be stored but never listed.
    if (chosen < 0) {
        showMessage(ClassMessage::noNameLeft);
        return;
    }
    // Read before the refill, which clears the list and may select another name.
    const int nameId = m_cbClassName->entryData(chosen);
    // What the list offers may be out of date: the database decides whether the name is still free.
    if (!FillClassNames())
        return;
    // If name 4 was chosen and has been taken meanwhile, the refill selects the first free one,
    // say 6. The ids differ, so the user is told instead of the class silently getting another
    // name.
    if (m_cbClassName->currentIndex() < 0 || m_cbClassName->entryData(m_cbClassName->currentIndex()) != nameId) {
        showMessage(ClassMessage::nameTaken);
        return;
    }
    // Filled before OnOK ends the dialog; on the paths that return earlier m_result is not
    // touched.
    m_result = shownFields();
    OnOK();
}
