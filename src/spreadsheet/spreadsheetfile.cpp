/*
 * Picks a reader by the file name's suffix, loads the file into memory and hands the bytes over.
 * Each failure on the way comes back as a refusal in the book, with no encoding set.
 */
#include "spreadsheet/spreadsheetfile.h"

#include "spreadsheet/csvreader.h"
#include "spreadsheet/odsreader.h"
#include "spreadsheet/sheetmessages.h"
#include "spreadsheet/xlsxreader.h"

#include <QFile>
#include <QFileInfo>

bool isCsvFile(const QString& path)
{
    return QFileInfo(path).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0;
}

SpreadsheetFile readSpreadsheetFile(const QString& path, std::optional<TextEncoding> forcedEncoding,
                                    const SpreadsheetLimits& limits)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The kind is settled by name alone, before the file is opened.
    if (suffix != u"xlsx" && suffix != u"ods" && suffix != u"csv")
        return {{{}, SheetMessage::unknownKind}, std::nullopt};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{{}, SheetMessage::unreadable(file.errorString())}, std::nullopt};
    if (file.size() > limits.fileBytes)
        return {{{}, SheetMessage::tooLarge(file.size(), limits.fileBytes)}, std::nullopt};
    // One byte past the limit is asked for, so a file that grew after the size check still shows
    // as too large to the XLSX and ODS readers.
    const QByteArray bytes = file.read(limits.fileBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return {{{}, SheetMessage::unreadable(file.errorString())}, std::nullopt};
    if (suffix == u"xlsx")
        return {readXlsx(bytes, limits), std::nullopt};
    if (suffix == u"ods")
        return {readOds(bytes, limits), std::nullopt};
    // The sheet takes the file's name without its last suffix: list.2024.csv gives list.2024.
    CsvReading csv = readCsv(bytes, QFileInfo(path).completeBaseName(), forcedEncoding, limits);
    return {std::move(csv.book), csv.encoding};
}
