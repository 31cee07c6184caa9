/*
 * Runs the dialog that adds a student to the session's class or, with m_bEdit set, changes a
 * stored one. OnInitDialog fills the controls, loads the student when changing, and ends by
 * keeping the entries as m_opened, against which later changes are measured. Day and month live in
 * the lists, the year in m_nYear; a change to one of them refits the day list where its length may
 * differ and renews the note about impossible dates. Keys pass through PreTranslateMessage before
 * the controls see them. OnSave checks the entries, asks about unusual ones and then writes the
 * row.
 */
#include "students/cstudent.h"

#include "db/conversion.h"
#include "db/rowloop.h"
#include "res/resourceids.h"
#include "res/studentdialogids.h"
#include "session/session.h"
#include "students/studentchecks.h"
#include "students/studentmessages.h"
#include "students/studentqueries.h"
#include "ui/databaseerrorreport.h"
#include "ui/dialogbuilder.h"
#include "ui/dropdownlist.h"
#include "ui/fieldcharacters.h"
#include "ui/fieldlimits.h"
#include "ui/handlerconnection.h"
#include "ui/keyboardfilter.h"
#include "ui/updown.h"
#include "ui/usermessages.h"
#include "ui/windowplacement.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <algorithm>

namespace {

// The controls written to the columns at fixed positions of Students; the first three are
// the names, which are also read back by position.
struct PositionalColumn
{
    int id;
    // Index of the column in the result of studentSql, so the order of that query's columns must
    // agree with this table.
    int position;
};
constexpr PositionalColumn positionalColumns[] = {
    {IDC_STUDENT_LAST_NAME, 3}, {IDC_STUDENT_NAME, 4},  {IDC_STUDENT_PATRONYMIC, 5},
    {IDC_STUDENT_DAY, 6},       {IDC_STUDENT_MONTH, 7}, {IDC_STUDENT_YEAR, 8},
};
constexpr int nameFieldCount = 3;

// The name fields with the check of each, which also gives the characters it takes by key,
// paste or drop, and the label that names it to the user.
struct NameField
{
    int id;
    int labelId;
    StudentChecks::NameField field;
};
constexpr NameField nameFields[nameFieldCount] = {
    {IDC_STUDENT_LAST_NAME, IDC_STUDENT_LAST_NAME_LABEL, StudentChecks::NameField::LastName},
    {IDC_STUDENT_NAME, IDC_STUDENT_NAME_LABEL, StudentChecks::NameField::Name},
    {IDC_STUDENT_PATRONYMIC, IDC_STUDENT_PATRONYMIC_LABEL, StudentChecks::NameField::Patronymic},
};

// Index in the month list, which counts from 0; StudentChecks counts months from 1.
constexpr int february = 1;

// Returned by reference so that setClock can replace it; the one clock serves all dialogs of this
// class.
CStudent::Clock& yearGuessClock()
{
    static CStudent::Clock current = &QDate::currentDate;
    return current;
}

// Gives "07" for 7 and "31" for 31; meant for numbers from 0 to 99.
QString twoDigitText(int number)
{
    return QString::asprintf("%d%d", number / 10, number % 10);
}

int daysInMonth(int monthIndex, int year)
{
    return StudentChecks::daysInMonth(monthIndex + 1, year);
}

// QChar::isDigit would also take the digits of other scripts, which the year's validator refuses.
bool isAsciiDigit(QChar character)
{
    return character >= QLatin1Char('0') && character <= QLatin1Char('9');
}

bool isEnter(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

CStudent::CStudent(Session& session, QWidget* owner)
    : TemplateDialog(ResourceId::StudentDialog, owner)
    , m_session(session)
{
}

// A new student has the id -1. The queries are given it like a stored id, and WriteStudent adds a
// row when its query finds none.
int CStudent::studentId() const
{
    return m_bEdit ? m_session.studentId : -1;
}

// An empty clock brings back the system's date. Dialogs already open keep the day they read in
// OnInitDialog.
void CStudent::setClock(Clock clock)
{
    yearGuessClock() = clock ? std::move(clock) : Clock(&QDate::currentDate);
}

QDate CStudent::today()
{
    return yearGuessClock()();
}

// Needs the controls that TemplateDialog::OnInitDialog makes, and has to run before anything that
// uses the year field or the two lists.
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
    // Holds until a name field receives the focus and its handler sets the characters for that
    // field.
    m_allowed = StudentChecks::allowedCharacters(StudentChecks::NameField::LastName);
    onFocusIn(GetDlgItem(IDC_STUDENT_LAST_NAME), this, &CStudent::OnSetFocusLastName);
    onFocusIn(GetDlgItem(IDC_STUDENT_NAME), this, &CStudent::OnSetFocusName);
    onFocusIn(GetDlgItem(IDC_STUDENT_PATRONYMIC), this, &CStudent::OnSetFocusName);
    // Coming back to a list starts a new number.
    onFocusIn(GetDlgItem(IDC_STUDENT_DAY), [this] { m_nTypedTens = -1; });
    onFocusIn(GetDlgItem(IDC_STUDENT_MONTH), [this] { m_nTypedTens = -1; });
    // Read once, so that the guess, the birth date check and the grade check of one dialog agree
    // even when it stays open past midnight.
    m_today = yearGuessClock()();
    m_nThisYear = m_today.year();
    m_nGrade = m_session.classNumber;
    // A first guess from the class number: class 5 in 2024 gives 2024 - 5 - 6 = 2013. LoadStudent
    // replaces it with the stored year.
    m_nYear = m_nThisYear - m_nGrade - 6;
    showYear();
    fillDateLists();
    setRunTimeTexts();
    createDateNote();
    // The label texts are read here to name the fields, so setRunTimeTexts has to come first.
    for (const NameField& field : nameFields)
        guardFieldText(item<QLineEdit>(field.id), StudentChecks::allowedCharacters(field.field),
                       controlText(GetDlgItem(field.labelId)), StudentChecks::maxLength(field.field));
    connectHandlers();
    setWindowTitle(StudentMessage::newStudentTitle(m_strClass));
    if (m_bEdit) {
        setControlText(GetDlgItem(IDOK), QStringLiteral("Փոփոխել"));
        // A student that cannot be loaded is not offered for changing.
        if (!runHandler(this, [this] { LoadStudent(); }))
            EndDialog(IDCANCEL);
        setWindowTitle(StudentMessage::studentLabel(item<QLineEdit>(IDC_STUDENT_NAME)->text(),
                                                    item<QLineEdit>(IDC_STUDENT_LAST_NAME)->text(), m_strClass));
    }
    // Taken after loading, so that the guessed year or the stored values do not count as the
    // user's input.
    m_opened = currentEntries();
    centreOverOwner(this);
    return true;
}

// The entry at index n stands for the number n + 1, and the conversions between index and number
// throughout the dialog depend on it. All 31 days are offered until a month is known.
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

// Both activated and textEdited report what the user does, not what setCurrentIndex or setText
// does. Code that sets a list or the year itself therefore has to call the matching handler
// afterwards.
void CStudent::connectHandlers()
{
    connectHandler(item<QPushButton>(IDOK), &QPushButton::clicked, this, &CStudent::OnSave);
    connect(m_cbMonth, &QComboBox::activated, this, &CStudent::OnMonthChanged);
    connect(m_cbDay, &QComboBox::activated, this, &CStudent::OnDayChanged);
    connect(item<UpDown>(IDC_STUDENT_YEAR_SPIN), &UpDown::stepRequested, this, &CStudent::OnYearSpin);
    // Typed, pasted or dropped: four digits at most (a longer paste is refused, not cut), checked
    // on saving.
    m_editYear->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), m_editYear));
    connect(m_editYear, &QLineEdit::textEdited, this, &CStudent::OnYearEdited);
}

// Uses the session's one recordset for two queries in turn, closing it after each. The year has to
// be set before OnMonthChanged, because the length of February depends on it.
void CStudent::LoadStudent()
{
    Recordset& recordset = m_session.recordset();
    recordset.Open(studentSql(studentId()), m_session.connectionString());
    recordset.MoveFirst();
    const auto number
        = [&recordset](const char* column) { return TextToInt(StoredText(recordset.Field(QLatin1String(column)))); };
    // Numbers become list indexes: day 7 selects index 6, and a 0 would give -1, no choice.
    m_cbDay->setCurrentIndex(number("Day") - 1);
    m_cbMonth->setCurrentIndex(number("Month") - 1);
    m_nYear = number("Year");
    showYear();
    for (int field = 0; field < nameFieldCount; ++field) {
        const PositionalColumn& name = positionalColumns[field];
        item<QLineEdit>(name.id)->setText(StoredText(recordset.Field(name.position)));
    }
    const bool male = StoredBool(recordset.Field(QStringLiteral("Sex")));
    item<QRadioButton>(male ? IDC_STUDENT_MALE : IDC_STUDENT_FEMALE)->setChecked(true);
    recordset.Close();
    // The days follow the stored month at once, so that no day outside it can be chosen.
    OnMonthChanged();

    recordset.Open(gradeOfStudentSql(studentId()), m_session.connectionString());
    // The grade found here replaces the session's class number for the birth year question in
    // unusualEntriesConfirmed; without a row it is 0.
    m_nGrade = recordset.RecordCount() == 0 ? 0 : TextToInt(StoredText(recordset.Field(0)));
    recordset.Close();
}

void CStudent::showYear()
{
    m_editYear->setText(QString::asprintf("%d", m_nYear));
}

// The list offers the days of the month, and keeps the chosen day where the month lacks it:
// day, month and year may be chosen in any order, and the note beside them tells while the
// date does not exist.
void CStudent::fitDayList(int days)
{
    // With day 30 chosen, chosen is 29; for a February of 28 days, count becomes max(28, 30) = 30
    // and the list ends at 30. Choosing 15 afterwards gives max(28, 16) = 28, and the two extra
    // days go. With no choice, chosen is -1 and days alone decides.
    const int chosen = m_cbDay->currentIndex();
    const int count = std::max(days, chosen + 1);
    while (m_cbDay->count() > count)
        m_cbDay->removeItem(m_cbDay->count() - 1);
    for (int number = m_cbDay->count() + 1; number <= count; ++number)
        m_cbDay->addEntry(twoDigitText(number));
    // chosen is below count, so its entry has survived the trimming.
    m_cbDay->setCurrentIndex(chosen);
}

// Without a month the day list keeps its length, but the note is still brought up to date.
void CStudent::OnMonthChanged()
{
    const int month = m_cbMonth->currentIndex();
    if (month >= 0)
        fitDayList(daysInMonth(month, m_nYear));
    showDateNote();
}

// A day the month has lets the list drop the day it kept beyond the month.
void CStudent::OnDayChanged()
{
    OnMonthChanged();
}

// Follows a change of the year, which alters the length of no month but February. With 29 chosen,
// going from 2024 to 2023 keeps the 29 in the list and shows the note; going back hides it.
void CStudent::FitFebruary()
{
    if (m_cbMonth->currentIndex() == february)
        fitDayList(daysInMonth(february, m_nYear));
    showDateNote();
}

// Has to run before LoadStudent, whose call of OnMonthChanged already shows or hides the note.
void CStudent::createDateNote()
{
    // Below the year, right of the buttons.
    const DialogBaseUnits units = DialogBaseUnits::of(font());
    m_dateNote = new QLabel(StudentMessage::noSuchDate, this);
    setControlId(m_dateNote, IDC_STUDENT_DATE_NOTE);
    // Dialog units are turned into pixels by the font, so the note keeps its place beside the
    // other controls when the font size changes.
    m_dateNote->setGeometry(units.toPixels(170, 67, 45, 18));
    m_dateNote->setWordWrap(true);
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.8);
    m_dateNote->setFont(small);
    QPalette red = m_dateNote->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_dateNote->setPalette(red);
    m_dateNote->hide();
}

void CStudent::showDateNote()
{
    m_dateNote->setVisible(!dateExists());
}

// True while no day or no month is chosen: only a date chosen in full can be impossible.
bool CStudent::dateExists() const
{
    // No choice is index -1 and so day 0, while the month stays an index, as the local daysInMonth
    // expects.
    const int day = m_cbDay->currentIndex() + 1;
    const int month = m_cbMonth->currentIndex();
    return day == 0 || month < 0 || day <= daysInMonth(month, m_nYear);
}

// Day and month are taken as the lists show them, for example 30.02.2023.
QString CStudent::chosenDateText() const
{
    return QString::asprintf("%s.%s.%d", qPrintable(m_cbDay->currentText()), qPrintable(m_cbMonth->currentText()),
                             m_nYear);
}

void CStudent::OnYearEdited(const QString& text)
{
    // Follows the text at every keystroke: "20" on the way to "2013" gives 20, and an empty field
    // gives 0. Whether the year is complete is left to yearComplete.
    m_nYear = text.toInt();
    FitFebruary();
}

// Stepping stays within the years the checks take.
void CStudent::stepYear(int step)
{
    // The sum is clamped, not the step, so a typed year outside the range is brought into it by a
    // single step.
    m_nYear = std::clamp(m_nYear + step, FieldLimits::FirstBirthYear, FieldLimits::LastBirthYear);
    showYear();
}

void CStudent::OnYearSpin(int step)
{
    // The sign is turned round: a step of 1 from the spin control takes 2013 to 2012, whereas the
    // Up key takes it to 2014.
    stepYear(-step);
    FitFebruary();
}

// True means that the key is used up, false that it goes on to the control. The year field has
// rules of its own and is settled first; Enter and the digits for the lists come before the
// filter, which judges by m_allowed, the characters of the name fields.
bool CStudent::PreTranslateMessage(QObject* target, QKeyEvent* event)
{
    if (target == m_editYear)
        return PreTranslateYearKey(event);
    if (PreTranslateEnter(target, event))
        return true;
    if (PreTranslateDateDigit(target, event))
        return true;
    return filterKeyboardInput(this, target, event, m_allowed);
}

bool CStudent::PreTranslateYearKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        // stepYear sets the text from code, which sends no textEdited, so FitFebruary has to be
        // called here.
        stepYear(1);
        m_editYear->setCursorPosition(0);
        FitFebruary();
        return false;
    case Qt::Key_Down:
        stepYear(-1);
        m_editYear->setSelection(0, 4);
        FitFebruary();
        return false;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // PreTranslateMessage does not reach PreTranslateEnter for this field, so Enter is handled
        // here in the same way.
        moveFocusAsTab(event);
        return true;
    case Qt::Key_Escape:
        // The dialog stays open: Esc is not taken for undoing the year.
        return true;
    default:
        break;
    }
    // Digits are typed; editing and moving keys (Backspace, Delete, arrows) and shortcuts such as
    // Ctrl+V go on to the edit, whose validator takes digits only; other characters are dropped.
    const QString text = event->text();
    if (text.isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QChar typed = text.front();
    // Backspace arrives as a control character and passes, as does "7"; "a" is used up here.
    return !(text.size() == 1 && (typed.category() == QChar::Other_Control || isAsciiDigit(typed)));
}

// Chooses a day or month by typed digits, joining two where they make a valid number. In the day
// list, 2 selects 02 and waits as tens, and a following 5 selects 25. After 3, a 5 would make 35,
// so it starts over and selects 05. In the month list, 2 does not wait, since 20 is beyond 12.
bool CStudent::PreTranslateDateDigit(QObject* target, QKeyEvent* event)
{
    DropDownList* const list = target == m_cbDay ? m_cbDay.get() : target == m_cbMonth ? m_cbMonth.get() : nullptr;
    const QString text = event->text();
    // Digits from the keypad carry a modifier of their own and are taken too; with Ctrl, Alt or
    // Shift the key is left to the list.
    if (!list || text.size() != 1 || !isAsciiDigit(text.front())
        || (event->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)))
        return false;
    const int digit = text.front().digitValue();
    const int largest = list == m_cbDay ? 31 : 12;
    int number = digit;
    // Tens typed into the other list do not count. The lower bound of 1 keeps 0 followed by 0 from
    // being taken as a number.
    if (m_typedInto == list && m_nTypedTens >= 0 && m_nTypedTens * 10 + digit >= 1
        && m_nTypedTens * 10 + digit <= largest) {
        number = m_nTypedTens * 10 + digit;
        m_nTypedTens = -1;
    } else {
        // A 0 waits as well, so that 0 and then 7 select 07.
        m_nTypedTens = digit * 10 <= largest ? digit : -1;
    }
    m_typedInto = list;
    // A lone 0 is used up but leaves the selection as it was.
    if (number < 1)
        return true;
    // A day beyond the chosen month is kept, as when the month is chosen after the day.
    for (int entry = list->count() + 1; entry <= number; ++entry)
        list->addEntry(twoDigitText(entry));
    list->setCurrentIndex(number - 1);
    // setCurrentIndex does not send activated, so the handler is called here; it also trims a day
    // list that was lengthened above.
    if (list == m_cbMonth)
        OnMonthChanged();
    else
        OnDayChanged();
    return true;
}

// Enter moves on like Tab and never presses a button. A dropped-down list keeps its Enter,
// which picks the item under the cursor.
bool CStudent::PreTranslateEnter(QObject* target, QKeyEvent* event)
{
    const auto* const widget = qobject_cast<const QWidget*>(target);
    // An open drop-down list is a window of its own, so its Enter fails the window test and passes
    // on.
    if (!isEnter(event) || !widget || widget->window() != this)
        return false;
    moveFocusAsTab(event);
    return true;
}

void CStudent::moveFocusAsTab(const QKeyEvent* event)
{
    // Shift reverses the direction, as it does with Tab.
    focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
}

// Day and month count from 1 here, with 0 for no choice. The values are listed in the order of the
// fields of Entries, which must be kept when either changes.
CStudent::Entries CStudent::currentEntries() const
{
    const auto text = [this](int id) { return item<QLineEdit>(id)->text(); };
    // 0 for not given, 1 for male, 2 for female.
    int sex = 0;
    if (item<QRadioButton>(IDC_STUDENT_MALE)->isChecked())
        sex = 1;
    else if (item<QRadioButton>(IDC_STUDENT_FEMALE)->isChecked())
        sex = 2;
    return {text(IDC_STUDENT_LAST_NAME),
            text(IDC_STUDENT_NAME),
            text(IDC_STUDENT_PATRONYMIC),
            m_cbDay->currentIndex() + 1,
            m_cbMonth->currentIndex() + 1,
            m_nYear,
            sex};
}

bool CStudent::HasUnstoredInput() const
{
    // Compares values, so an entry changed and then put back does not count as input.
    return currentEntries() != m_opened;
}

// The connection is needed before the checks end, because the search for the same student reads
// the database. EndDialog comes last: if the write throws, the dialog stays open with its entries.
void CStudent::OnSave()
{
    m_session.connect();
    if (!entriesComplete() || !unusualEntriesConfirmed())
        return;
    WriteStudent();
    EndDialog(IDOK);
}

// Stops at the first problem, so the user sees one message at a time, in the order names, day and
// month, year, date, sex.
bool CStudent::entriesComplete()
{
    if (!namesAcceptable())
        return false;
    for (DropDownList* const list : {m_cbDay.get(), m_cbMonth.get()}) {
        if (list->currentText().isEmpty()) {
            showMessage(StudentMessage::fillEmptyFields);
            list->setFocus();
            return false;
        }
    }
    if (!yearComplete() || !birthDateAcceptable())
        return false;
    if (!item<QRadioButton>(IDC_STUDENT_MALE)->isChecked() && !item<QRadioButton>(IDC_STUDENT_FEMALE)->isChecked()) {
        showMessage(StudentMessage::sexNotGiven);
        return false;
    }
    return true;
}

// Each name is checked whole: what a paste brought is judged as what was typed.
bool CStudent::namesAcceptable()
{
    for (const NameField& field : nameFields) {
        QLineEdit* const edit = item<QLineEdit>(field.id);
        const StudentChecks::Finding finding = StudentChecks::checkName(field.field, edit->text());
        if (finding.ok())
            continue;
        // Two problems have fixed messages here; the others bring their own text in the finding.
        switch (finding.problem) {
        case StudentChecks::Problem::Empty:
            showMessage(StudentMessage::fillEmptyFields);
            break;
        case StudentChecks::Problem::NotCapital:
            showMessage(StudentMessage::firstLetterCapital);
            break;
        default:
            showMessage(finding.reason);
            break;
        }
        edit->setFocus();
        if (finding.position >= 0) {
            const bool tooLong = finding.problem == StudentChecks::Problem::TooLong;
            // With 35 characters and a position of 30, a name that is too long has its last 5
            // selected, ready to be deleted; other problems select the one character at fault. A
            // negative position selects nothing.
            edit->setSelection(int(finding.position), tooLong ? int(edit->text().size() - finding.position) : 1);
        }
        return false;
    }
    return true;
}

// Counts characters only, which the validator has limited to digits. "0000" passes here and is
// left to birthDateAcceptable.
bool CStudent::yearComplete()
{
    const QString year = m_editYear->text();
    if (year.size() == 4)
        return true;
    showMessage(year.isEmpty() ? StudentMessage::fillEmptyFields : StudentMessage::yearNotFourDigits);
    m_editYear->setFocus();
    return false;
}

bool CStudent::birthDateAcceptable()
{
    // Relies on entriesComplete having found a day, a month and four year digits first.
    const StudentChecks::Finding finding
        = StudentChecks::checkBirthDate(m_cbDay->currentIndex() + 1, m_cbMonth->currentIndex() + 1, m_nYear, m_today);
    if (finding.problem == StudentChecks::Problem::NoSuchDate) {
        showMessage(StudentMessage::dateDoesNotExist(chosenDateText()));
        // Year 0 is no year at all: there the year is what is wrong, not the day.
        if (m_nYear < 1)
            m_editYear->setFocus();
        else
            m_cbDay->setFocus();
        return false;
    }
    if (!finding.ok()) {
        showMessage(finding.reason);
        m_editYear->setFocus();
        return false;
    }
    return true;
}

// Asks only about what has changed since opening, so correcting a patronymic does not question a
// birth year stored earlier. A refusal stops the save and leaves the dialog open.
bool CStudent::unusualEntriesConfirmed()
{
    const Entries entries = currentEntries();
    const bool dateChanged
        = entries.day != m_opened.day || entries.month != m_opened.month || entries.year != m_opened.year;
    if (dateChanged && !StudentChecks::birthYearFitsGrade(m_nYear, m_nGrade, m_nThisYear)) {
        if (!askYesNo(StudentMessage::unusualBirthYear(m_nYear, m_nGrade))) {
            m_editYear->setFocus();
            return false;
        }
    }
    // A change of sex alone does not start the search, since the search goes by names and birth
    // date.
    const bool personChanged = dateChanged || entries.lastName != m_opened.lastName || entries.name != m_opened.name
        || entries.patronymic != m_opened.patronymic;
    if (personChanged) {
        const QString classes = classesOfSameStudent();
        if (!classes.isEmpty() && !askYesNo(StudentMessage::sameStudentInSchool(classes)))
            return false;
    }
    return true;
}

// The classes ("5Ա, 7Բ") of the school's other students with the same names and birth date.
QString CStudent::classesOfSameStudent() const
{
    const Entries entries = currentEntries();
    QStringList classes;
    // The three names are handed over apart from the SQL text, and their order has to match what
    // the query expects.
    forEachRow(m_session.recordset(),
               sameStudentClassesSql(m_session.schoolId, studentId(), entries.day, entries.month, entries.year),
               m_session.connectionString(),
               [&classes](const Recordset& row) {
                   // Grade and class letter are joined without a space, "5" and "Ա" giving "5Ա".
                   classes << StoredText(row.Field(QStringLiteral("SubClass_ID")))
                           + StoredText(row.Field(QStringLiteral("ClassName")));
               },
               {entries.lastName, entries.name, entries.patronymic});
    return classes.join(QStringLiteral(", "));
}

// Finds the row by the same query as LoadStudent and adds one when there is none. Class and school
// are set for an added row only, so changing a student leaves both as they were.
void CStudent::WriteStudent()
{
    Recordset& recordset = m_session.recordset();
    recordset.Open(studentSql(studentId()), m_session.connectionString());
    if (recordset.RecordCount() != 0) {
        recordset.MoveFirst();
    } else {
        recordset.AddNew();
        recordset.SetField(QStringLiteral("Class_ID"), QString::number(m_session.classId));
        recordset.SetField(QStringLiteral("School_ID"), QString::number(m_session.schoolId));
    }
    // Stores the texts as shown, so day 7 is written as "07"; LoadStudent turns them back into
    // numbers.
    for (const PositionalColumn& column : positionalColumns)
        recordset.SetField(column.position, controlText(GetDlgItem(column.id)));
    // True stands for male, as LoadStudent reads it; entriesComplete has made sure that one of the
    // two buttons is checked.
    recordset.SetField(QStringLiteral("Sex"), item<QRadioButton>(IDC_STUDENT_MALE)->isChecked());
    recordset.Update();
    recordset.Close();
}

void CStudent::OnSetFocusLastName()
{
    m_allowed = StudentChecks::allowedCharacters(StudentChecks::NameField::LastName);
}

// Serves the patronymic field too, which OnInitDialog connects to this handler.
void CStudent::OnSetFocusName()
{
    m_allowed = StudentChecks::allowedCharacters(StudentChecks::NameField::Name);
}
