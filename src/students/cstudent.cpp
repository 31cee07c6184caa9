#include "students/cstudent.h"

#include "app/appglobals.h"
#include "db/conversion.h"
#include "db/sharedrecordset.h"
#include "res/resourceids.h"
#include "res/studentdialogids.h"
#include "students/studentmessages.h"
#include "students/studentqueries.h"
#include "ui/databaseerrorreport.h"
#include "ui/dropdownlist.h"
#include "ui/handlerconnection.h"
#include "ui/keyboardfilter.h"
#include "ui/updown.h"
#include "ui/usermessages.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The controls written to the columns at fixed positions of Students; the first three are
// the names, which are also read back by position.
struct PositionalColumn
{
    int id;
    int position;
};
constexpr PositionalColumn positionalColumns[] = {
    {IDC_STUDENT_LAST_NAME, 3}, {IDC_STUDENT_NAME, 4},  {IDC_STUDENT_PATRONYMIC, 5},
    {IDC_STUDENT_DAY, 6},       {IDC_STUDENT_MONTH, 7}, {IDC_STUDENT_YEAR, 8},
};
constexpr int nameFieldCount = 3;

constexpr int february = 1;

CStudent::Clock& yearGuessClock()
{
    static CStudent::Clock current = &QDate::currentDate;
    return current;
}

QString twoDigitText(int number)
{
    return QString::asprintf("%d%d", number / 10, number % 10);
}

int daysInMonth(int monthIndex, int year)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The calendar's rule: 2000 has 29 February, 1900 and 2100 have not.
    if (monthIndex == february && QDate::isLeapYear(year))
        return 29;
    return days[monthIndex];
}

bool isArmenianCapital(QChar letter)
{
    return letter >= QChar(0x0531) && letter <= QChar(0x0556);
}

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

CStudent::CStudent()
    : TemplateDialog(ResourceId::StudentDialog)
{
    g_strStudentId = QStringLiteral("-1");
}

void CStudent::setClock(Clock clock)
{
    yearGuessClock() = clock ? std::move(clock) : Clock(&QDate::currentDate);
}

void CStudent::DoDataExchange()
{
    m_editYear = item<QLineEdit>(IDC_STUDENT_YEAR);
    m_cbMonth = item<DropDownList>(IDC_STUDENT_MONTH);
    m_cbDay = item<DropDownList>(IDC_STUDENT_DAY);
}

bool CStudent::OnInitDialog()
{
    TemplateDialog::OnInitDialog();
    DoDataExchange();
    m_allowed = AllowedSets::StudentLastName;
    onFocusIn(GetDlgItem(IDC_STUDENT_LAST_NAME), this, &CStudent::OnSetFocusLastName);
    onFocusIn(GetDlgItem(IDC_STUDENT_NAME), this, &CStudent::OnSetFocusName);
    onFocusIn(GetDlgItem(IDC_STUDENT_PATRONYMIC), this, &CStudent::OnSetFocusName);
    m_nThisYear = yearGuessClock()().year();
    m_nYear = m_nThisYear - TextToInt(g_strClassNumber) - 6;
    showYear();
    fillDateLists();
    setRunTimeTexts();
    connectHandlers();
    if (m_bEdit) {
        setControlText(GetDlgItem(IDOK), QStringLiteral("Փոփոխել"));
        // A student that cannot be loaded is not offered for changing.
        if (!runHandler(this, [this] { LoadStudent(); }))
            EndDialog(IDCANCEL);
    }
    return true;
}

void CStudent::fillDateLists()
{
    for (int number = 1; number <= 31; ++number) {
        m_cbDay->addEntry(twoDigitText(number));
        if (number <= 12)
            m_cbMonth->addEntry(twoDigitText(number));
    }
}

void CStudent::setRunTimeTexts()
{
    setControlTexts({
        {IDC_STUDENT_HEADING, QStringLiteral("Լրացնել  Armenian Unicode -ով")},
        {IDC_STUDENT_BIRTH_LABEL, QStringLiteral("ծննդյան  (օր/ամիս/տարի)")},
        {IDC_STUDENT_LAST_NAME_LABEL, QStringLiteral("Ազգանուն")},
        {IDC_STUDENT_NAME_LABEL, QStringLiteral("Անուն")},
        {IDC_STUDENT_PATRONYMIC_LABEL, QStringLiteral("Հայրանուն")},
        {IDC_STUDENT_SEX_LABEL, QStringLiteral("Սեռը")},
        {IDC_STUDENT_MALE, QStringLiteral("արական")},
        {IDC_STUDENT_FEMALE, QStringLiteral("իգական")},
        {IDOK, QStringLiteral("Ավելացնել")},
        {IDCANCEL, QStringLiteral("Փակել")},
    });
}

void CStudent::connectHandlers()
{
    connectHandler(item<QPushButton>(IDOK), &QPushButton::clicked, this, &CStudent::OnSave);
    connect(m_cbMonth, &QComboBox::activated, this, &CStudent::OnMonthChanged);
    connect(item<UpDown>(IDC_STUDENT_YEAR_SPIN), &UpDown::stepRequested, this, &CStudent::OnYearSpin);
    // The year is only ever stepped; text pasted or dropped into it is taken back at once.
    connect(m_editYear, &QLineEdit::textEdited, this, &CStudent::showYear);
}

void CStudent::LoadStudent()
{
    Recordset& recordset = SharedRecordset();
    recordset.Open(studentSql(TextToInt(g_strStudentId)), g_szConnection);
    recordset.MoveFirst();
    const auto number
        = [&recordset](const char* column) { return TextToInt(VariantToText(recordset.Field(QLatin1String(column)))); };
    m_cbDay->setCurrentIndex(number("Day") - 1);
    m_cbMonth->setCurrentIndex(number("Month") - 1);
    m_nYear = number("Year");
    showYear();
    for (int field = 0; field < nameFieldCount; ++field) {
        const PositionalColumn& name = positionalColumns[field];
        item<QLineEdit>(name.id)->setText(VariantToText(recordset.Field(name.position)));
    }
    const bool male = VariantToBool(recordset.Field(QStringLiteral("Sex")));
    item<QRadioButton>(male ? IDC_STUDENT_MALE : IDC_STUDENT_FEMALE)->setChecked(true);
    recordset.Close();
    // The days follow the stored month at once, so that no day outside it can be chosen.
    OnMonthChanged();
}

void CStudent::showYear()
{
    m_editYear->setText(QString::asprintf("%d", m_nYear));
}

void CStudent::fitDayList(int days)
{
    const int chosen = m_cbDay->currentIndex();
    while (m_cbDay->count() > days)
        m_cbDay->removeItem(m_cbDay->count() - 1);
    for (int number = m_cbDay->count() + 1; number <= days; ++number)
        m_cbDay->addEntry(twoDigitText(number));
    // A day that went is no longer chosen; the list must not slip onto a neighbour.
    m_cbDay->setCurrentIndex(chosen < days ? chosen : -1);
}

void CStudent::OnMonthChanged()
{
    const int month = m_cbMonth->currentIndex();
    if (month < 0)
        return;
    fitDayList(daysInMonth(month, m_nYear));
}

void CStudent::FitFebruary()
{
    if (m_cbMonth->currentIndex() == february)
        fitDayList(daysInMonth(february, m_nYear));
}

void CStudent::OnYearSpin(int step)
{
    m_nYear -= step;
    showYear();
    FitFebruary();
}

bool CStudent::PreTranslateMessage(QObject* target, QKeyEvent* event)
{
    if (target == m_editYear)
        return PreTranslateYearKey(event);
    if (PreTranslateEnter(target, event))
        return true;
    return filterKeyboardInput(this, target, event, m_allowed);
}

bool CStudent::PreTranslateYearKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        ++m_nYear;
        showYear();
        m_editYear->setCursorPosition(0);
        FitFebruary();
        return false;
    case Qt::Key_Down:
        --m_nYear;
        showYear();
        m_editYear->setSelection(0, 4);
        FitFebruary();
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveFocusAsTab(event);
        return true;
    default:
        // Nothing else reaches the year, Esc included: the dialog stays open.
        return true;
    }
}

// Enter moves on like Tab and never presses a button. A dropped-down list keeps its Enter,
// which picks the item under the cursor.
bool CStudent::PreTranslateEnter(QObject* target, QKeyEvent* event)
{
    const auto* const widget = qobject_cast<const QWidget*>(target);
    if (!isEnter(event) || !widget || widget->window() != this)
        return false;
    moveFocusAsTab(event);
    return true;
}

void CStudent::moveFocusAsTab(const QKeyEvent* event)
{
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
}

void CStudent::OnSave()
{
    RenewRecordset();
    if (!entriesComplete())
        return;
    WriteStudent();
    EndDialog(IDOK);
}

bool CStudent::entriesComplete()
{
    for (int field = 0; field < nameFieldCount; ++field) {
        const int id = positionalColumns[field].id;
        const QString text = item<QLineEdit>(id)->text();
        if (text.isEmpty() || !isArmenianCapital(text.front())) {
            showMessage(text.isEmpty() ? StudentMessage::fillEmptyFields : StudentMessage::firstLetterCapital);
            GetDlgItem(id)->setFocus();
            return false;
        }
    }
    for (DropDownList* const list : {m_cbDay.get(), m_cbMonth.get()}) {
        if (list->currentText().isEmpty()) {
            showMessage(StudentMessage::fillEmptyFields);
            list->setFocus();
            return false;
        }
    }
    if (!item<QRadioButton>(IDC_STUDENT_MALE)->isChecked() && !item<QRadioButton>(IDC_STUDENT_FEMALE)->isChecked()) {
        showMessage(StudentMessage::sexNotGiven);
        return false;
    }
    return true;
}

void CStudent::WriteStudent()
{
    Recordset& recordset = SharedRecordset();
    recordset.Open(studentSql(TextToInt(g_strStudentId)), g_szConnection);
    if (recordset.RecordCount() != 0) {
        recordset.MoveFirst();
    } else {
        recordset.AddNew();
        recordset.SetField(QStringLiteral("Class_ID"), g_strClassId);
        recordset.SetField(QStringLiteral("School_ID"), g_strSchoolId);
    }
    for (const PositionalColumn& column : positionalColumns)
        recordset.SetField(column.position, controlText(GetDlgItem(column.id)));
    recordset.SetField(QStringLiteral("Sex"), item<QRadioButton>(IDC_STUDENT_MALE)->isChecked());
    recordset.Update();
    recordset.Close();
}

void CStudent::OnSetFocusLastName()
{
    m_allowed = AllowedSets::StudentLastName;
}

void CStudent::OnSetFocusName()
{
    m_allowed = AllowedSets::StudentName;
}
