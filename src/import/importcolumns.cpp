/*
 * Maps the header texts of a sheet to the student fields its columns hold, and tells which needed
 * fields no column holds. fieldsOfHeaders passes each header through fieldOfHeader, which
 * normalises it and looks it up in a table built on first use. The resulting list has one entry
 * per column in sheet order, and missingColumns judges such a list, also after the user has
 * changed it in the preview.
 */
#include "import/importcolumns.h"

#include "import/importmessages.h"

#include <QHash>

namespace {

// Lower case, single blanks, no closing colon or full stop.
QString normalised(const QString& header)
{
    // " Last  Name .: " shrinks to "last name .:", loses both marks in turn, and the last trim
    // takes the blank left before them, giving "last name".
    QString text = header.simplified().toLower();
    while (!text.isEmpty() && (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.'))))
        text.chop(1);
    return text.trimmed();
}

const QHash<QString, ImportField>& knownHeaders()
{
    // Spellings must be written as normalised leaves them, in lower case and without a closing
    // mark, or no header can match them. One given to two fields would go to the later field,
    // since insert replaces.
    static const QHash<QString, ImportField> headers = [] {
        const QList<QPair<ImportField, QList<QStringView>>> spellings = {
            {ImportField::Ignored, {u"№", u"#", u"n", u"no", u"հ/հ", u"հհ", u"համար"}},
            {ImportField::LastName, {u"ազգանուն", u"ազգանունը", u"last name", u"surname", u"family name"}},
            {ImportField::Name, {u"անուն", u"անունը", u"first name", u"name"}},
            {ImportField::Patronymic, {u"հայրանուն", u"հայրանունը", u"հոր անուն", u"հոր անունը", u"patronymic"}},
            {ImportField::BirthDate,
             {u"ծննդյան ամսաթիվ", u"ծննդյան ամսաթիվը", u"ծննդյան օր/ամիս/տարի", u"ծննդյան տարեթիվ", u"ծննդյան թվական",
              u"ծնված", u"ամսաթիվ", u"birth date", u"date of birth", u"birthday"}},
            {ImportField::BirthDay, {u"օր", u"ծննդյան օր", u"ծննդյան օրը", u"day"}},
            {ImportField::BirthMonth, {u"ամիս", u"ծննդյան ամիս", u"ծննդյան ամիսը", u"month"}},
            {ImportField::BirthYear, {u"տարի", u"ծննդյան տարի", u"ծննդյան տարին", u"year"}},
            {ImportField::Sex, {u"սեռ", u"սեռը", u"sex", u"gender"}},
            {ImportField::Class, {u"դասարան", u"դասարանը", u"class"}},
        };
        QHash<QString, ImportField> table;
        for (const auto& [field, texts] : spellings) {
            for (const QStringView text : texts)
                table.insert(text.toString(), field);
        }
        return table;
    }();
    return headers;
}

} // namespace

QString importFieldLabel(ImportField field)
{
    // There is no default case, so that a compiler can warn when a new field has no label.
    switch (field) {
    case ImportField::Unassigned:
        return QStringLiteral("—");
    case ImportField::Ignored:
        return QStringLiteral("Չներմուծել");
    case ImportField::LastName:
        return QStringLiteral("Ազգանուն");
    case ImportField::Name:
        return QStringLiteral("Անուն");
    case ImportField::Patronymic:
        return QStringLiteral("Հայրանուն");
    case ImportField::BirthDate:
        return QStringLiteral("Ծննդյան ամսաթիվ");
    case ImportField::BirthDay:
        return QStringLiteral("Ծննդյան օր");
    case ImportField::BirthMonth:
        return QStringLiteral("Ծննդյան ամիս");
    case ImportField::BirthYear:
        return QStringLiteral("Ծննդյան տարի");
    case ImportField::Sex:
        return QStringLiteral("Սեռ");
    case ImportField::Class:
        return QStringLiteral("Դասարան");
    }
    return {};
}

QList<ImportField> assignableFields()
{
    // Unassigned is left out; the preview puts it before these itself.
    return {ImportField::Ignored,   ImportField::LastName, ImportField::Name,       ImportField::Patronymic,
            ImportField::BirthDate, ImportField::BirthDay, ImportField::BirthMonth, ImportField::BirthYear,
            ImportField::Sex,       ImportField::Class};
}

ImportField fieldOfHeader(const QString& header)
{
    return knownHeaders().value(normalised(header), ImportField::Unassigned);
}

QList<ImportField> fieldsOfHeaders(const QStringList& headers)
{
    // Repeated headers give repeated fields, and positions are kept: entry 3 belongs to the
    // sheet's fourth column.
    QList<ImportField> fields;
    for (const QString& header : headers)
        fields.append(fieldOfHeader(header));
    return fields;
}

QString missingColumns(const QList<ImportField>& columns, bool classChosen)
{
    QStringList missing;
    for (const ImportField field :
         {ImportField::LastName, ImportField::Name, ImportField::Patronymic, ImportField::Sex}) {
        if (!columns.contains(field))
            missing.append(importFieldLabel(field));
    }
    // The birth date counts as present as one column or as all three parts. Day and month without
    // a year are reported as the whole date missing.
    const bool wholeDate = columns.contains(ImportField::BirthDate);
    const bool dateParts = columns.contains(ImportField::BirthDay) && columns.contains(ImportField::BirthMonth)
        && columns.contains(ImportField::BirthYear);
    if (!wholeDate && !dateParts)
        missing.append(importFieldLabel(ImportField::BirthDate));
    if (!classChosen && !columns.contains(ImportField::Class))
        missing.append(importFieldLabel(ImportField::Class));
    return missing.isEmpty() ? QString() : ImportMessage::missingColumns(missing);
}
