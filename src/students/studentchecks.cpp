/*
 * Judges the single entries of a student, given as text or plain numbers, and answers with a
 * Finding whose default state means accepted. Each check stops at its first problem, so the order
 * of its tests decides which message the user sees. Nothing is remembered between calls: today's
 * date, the year and the grade come in as arguments, and the limits come from FieldLimits. The
 * name check draws its label, character set and length from the field, and the date check builds
 * on the month lengths here.
 */
#include "students/studentchecks.h"

#include "students/studentmessages.h"
#include "ui/fieldcharacters.h"
#include "ui/fieldlimits.h"

namespace StudentChecks {

namespace {

constexpr int youngestAgeOverGrade = 4;
constexpr int oldestAgeOverGrade = 9;

// The 38 capitals from U+0531 to U+0556. The small letters begin at U+0561 and so fall outside.
bool isArmenianCapital(QChar letter)
{
    return letter >= QChar(0x0531) && letter <= QChar(0x0556);
}

QString quoted(const QString& text)
{
    return QStringLiteral("«") + text + QStringLiteral("»");
}

} // namespace

QString fieldLabel(NameField field)
{
    switch (field) {
    case NameField::LastName:
        return QStringLiteral("Ազգանուն");
    case NameField::Name:
        return QStringLiteral("Անուն");
    case NameField::Patronymic:
        return QStringLiteral("Հայրանուն");
    }
    return {};
}

AllowedChars allowedCharacters(NameField field)
{
    return field == NameField::LastName ? AllowedSets::StudentLastName : AllowedSets::StudentName;
}

int maxLength(NameField field)
{
    switch (field) {
    case NameField::LastName:
        return FieldLimits::StudentLastName;
    case NameField::Name:
        return FieldLimits::StudentName;
    case NameField::Patronymic:
        return FieldLimits::StudentPatronymic;
    }
    return 0;
}

Finding checkName(NameField field, const QString& text)
{
    const QString label = fieldLabel(field);
    // Emptiness is tested first because front(), further down, needs at least one character.
    if (text.isEmpty())
        return {Problem::Empty, quoted(label) + QStringLiteral(" դաշտը դատարկ է:")};
    if (const qsizetype refused = firstRefusedCharacter(text, allowedCharacters(field)); refused >= 0)
        return {Problem::RefusedCharacter, refusedCharacterMessage(label, text, refused), refused};
    // The position counts from 0, so the limit itself is the index of the first character too
    // many: with a limit of 20 that is index 20, the 21st character.
    if (text.size() > maxLength(field))
        return {Problem::TooLong, tooLongMessage(label, maxLength(field)), maxLength(field)};
    if (!isArmenianCapital(text.front()))
        return {Problem::NotCapital, quoted(label) + QStringLiteral(" դաշտի առաջին տառը պետք է լինի մեծատառ:")};
    return {};
}

int daysInMonth(int month, int year)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Keeps the index below inside the table. The 0 also makes dateExists refuse every day of such
    // a month, including month 0.
    if (month < 1 || month > 12)
        return 0;
    // The calendar's rule: 2000 has 29 February, 1900 and 2100 have not.
    if (month == 2 && QDate::isLeapYear(year))
        return 29;
    return days[month - 1];
}

bool dateExists(int day, int month, int year)
{
    return year > 0 && day >= 1 && day <= daysInMonth(month, year);
}

QString dateText(int day, int month, int year)
{
    return QString::asprintf("%02d.%02d.%d", day, month, year);
}

Finding checkBirthDate(int day, int month, int year, const QDate& today)
{
    const QString shown = dateText(day, month, year);
    // Comes before the other tests so that the QDate built below is valid. A date wrong in both
    // ways is reported as not existing, not as a year out of range.
    if (!dateExists(day, month, year))
        return {Problem::NoSuchDate, StudentMessage::noSuchBirthDate(shown)};
    if (year < FieldLimits::FirstBirthYear || year > FieldLimits::LastBirthYear)
        return {Problem::YearOutOfRange,
                StudentMessage::birthYearOutOfRange(year, FieldLimits::FirstBirthYear, FieldLimits::LastBirthYear)};
    // A birth date of today is still accepted.
    if (QDate(year, month, day) > today)
        return {Problem::FutureDate, StudentMessage::birthDateInFuture(shown)};
    return {};
}

bool birthYearFitsGrade(int year, int grade, int thisYear)
{
    // Only calendar years count, not month and day. Grade 5 in 2024 accepts the ages 9 to 14, so
    // the birth years 2010 to 2015.
    const int age = thisYear - year;
    return grade <= 0 || (age >= grade + youngestAgeOverGrade && age <= grade + oldestAgeOverGrade);
}

Finding checkBirthYear(int year, int grade, int thisYear)
{
    if (birthYearFitsGrade(year, grade, thisYear))
        return {};
    return {Problem::UnusualBirthYear, StudentMessage::unusualBirthYearReason(year, grade)};
}

std::optional<Sex> sexFromText(const QString& text)
{
    // The text is lowered before comparing, so the spellings listed below must be in small
    // letters; one with a capital would never match.
    const QString spelled = text.trimmed().toLower();
    for (const char16_t* male : {u"ար", u"արական", u"ա", u"m", u"1"}) {
        if (spelled == QStringView(male))
            return Sex::Male;
    }
    for (const char16_t* female : {u"իգ", u"իգական", u"ի", u"f", u"0"}) {
        if (spelled == QStringView(female))
            return Sex::Female;
    }
    return std::nullopt;
}

Finding checkSex(const QString& text)
{
    if (sexFromText(text))
        return {};
    const QString label = quoted(QStringLiteral("Սեռ"));
    // Blank and unreadable text give the same Problem; only the reason tells them apart.
    if (text.trimmed().isEmpty())
        return {Problem::UnknownSex, label + QStringLiteral(" դաշտը դատարկ է:")};
    return {Problem::UnknownSex,
            label + QStringLiteral(" դաշտում ") + quoted(text.trimmed())
                + QStringLiteral(" արժեքը հասկանալի չէ (գրեք ար կամ իգ):")};
}

} // namespace StudentChecks
