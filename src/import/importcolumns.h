#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a column of an imported sheet holds.
enum class ImportField {
    Unassigned, // a header not recognised, for the user to assign
    Ignored, // a column known to hold nothing to import ("№")
    LastName,
    Name,
    Patronymic,
    BirthDate,
    BirthDay,
    BirthMonth,
    BirthYear,
    Sex,
    Class,
};

// As the column assignment offers it: "Ազգանուն".
QString importFieldLabel(ImportField field);
// Every field a column can be assigned, in the order the assignment lists them.
QList<ImportField> assignableFields();

// The headers our own export writes and their usual variants, in either case, with or without
// the definite article: "Ազգանուն", "Ծննդյան ամսաթիվ", or "Օր", "Ամիս", "Տարի" for the date
// in three columns.
ImportField fieldOfHeader(const QString& header);
QList<ImportField> fieldsOfHeaders(const QStringList& headers);

// What the columns lack for a student to be read, as the user is told; empty when nothing.
// hasClass: the rows may go into a chosen class where no column names one.
QString missingColumns(const QList<ImportField>& columns, bool classChosen);
