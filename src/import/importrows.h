#pragma once

#include "import/importcolumns.h"
#include "spreadsheet/sheetdata.h"

#include <QDate>
#include <QHash>
#include <optional>

// A class of the school, as its lists show it: "5Ա".
struct SchoolClass
{
    int id = -1;
    int grade = 0;
    QString name;

    QString label() const { return QString::number(grade) + name; }
};

// "5Ա", "10 Բ", "5-ա": the class of the school with that grade and name.
std::optional<SchoolClass> classOfText(const QString& text, const QList<SchoolClass>& classes);

struct ImportedStudent
{
    QString lastName, name, patronymic;
    int day = 0, month = 0, year = 0;
    bool male = false;
    SchoolClass schoolClass;
};

// Same names and birth date: the same person.
QString studentKey(const QString& lastName, const QString& name, const QString& patronymic, int day, int month,
                   int year);

enum class RowStatus {
    Ready,
    Refused,
    InSchool,
};

struct ImportRow
{
    qint64 number = 0; // the sheet's own
    QStringList cells;
    RowStatus status = RowStatus::Refused;
    QString reason; // for a row not ready
    ImportedStudent student; // for a ready row
};

struct ImportContext
{
    QList<SchoolClass> classes;
    // Where the rows go when no column names their class.
    std::optional<SchoolClass> chosenClass;
    // The school's students by studentKey, with the class of each.
    QHash<QString, QString> studentsInSchool;
    QDate today;
};

// Every row after the sheet's first, which holds the headers, checked as the student editor
// checks its entries.
QList<ImportRow> checkImportRows(const Sheet& sheet, const QList<ImportField>& columns, const ImportContext& context);
