#pragma once

#include "ui/allowedchars.h"

#include <QDate>
#include <QString>
#include <optional>

// The checks of a student's entries, the same for the student editor and the import. Each
// finding carries its reason in Armenian, naming the field.
namespace StudentChecks {

enum class NameField { LastName, Name, Patronymic };

// The field as its label names it: "Ազգանուն".
QString fieldLabel(NameField field);
AllowedChars allowedCharacters(NameField field);
int maxLength(NameField field);

enum class Problem {
    None,
    Empty,
    RefusedCharacter,
    TooLong,
    NotCapital,
    NoSuchDate,
    YearOutOfRange,
    FutureDate,
    UnusualBirthYear,
    UnknownSex,
};

struct Finding
{
    Problem problem = Problem::None;
    QString reason;
    qsizetype position = -1; // of a refused character in the field's text, or of the first past its limit

    bool ok() const { return problem == Problem::None; }
};

// The whole text: not empty, every character from the field's set, no longer than the field's
// limit, an Armenian capital first.
Finding checkName(NameField field, const QString& text);

// month from 1 to 12.
int daysInMonth(int month, int year);
bool dateExists(int day, int month, int year);
// The date as the messages show it: "05.03.2015".
QString dateText(int day, int month, int year);
// A date that exists, of a year from FieldLimits::FirstBirthYear to LastBirthYear, and has come by today.
Finding checkBirthDate(int day, int month, int year, const QDate& today);

// A pupil of grade n is usually n + 6 years old in the calendar year the school year starts;
// from n + 4 (an early start, a grade skipped) to n + 9 (a late start, years repeated) is still
// plausible. Any year fits where the grade is not known (0).
bool birthYearFitsGrade(int year, int grade, int thisYear);
Finding checkBirthYear(int year, int grade, int thisYear);

enum class Sex { Male, Female };
// From the usual spellings: ար/իգ, արական/իգական, Ա/Ի, M/F, 1/0, in either case.
std::optional<Sex> sexFromText(const QString& text);
Finding checkSex(const QString& text);

} // namespace StudentChecks
