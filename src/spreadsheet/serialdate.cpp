#include "spreadsheet/serialdate.h"

#include <QDate>
#include <cmath>

namespace {

// 31 December 9999, the last day a spreadsheet shows.
constexpr double lastSerial = 2958465;

} // namespace

QString serialDateText(double serial, DateSystem system)
{
    if (!std::isfinite(serial) || serial < 0 || serial > lastSerial)
        return {};
    const auto day = qint64(std::floor(serial));
    if (system == DateSystem::From1904)
        return QDate(1904, 1, 1).addDays(day).toString(Qt::ISODate);
    if (day < 1)
        return {};
    // Kept as written, so that the check of dates refuses it as a day that does not exist.
    if (day == 60)
        return QStringLiteral("1900-02-29");
    return QDate(1899, 12, day < 60 ? 31 : 30).addDays(day).toString(Qt::ISODate);
}

bool isDateFormat(int numFmtId, const QString& formatCode)
{
    if ((numFmtId >= 14 && numFmtId <= 17) || numFmtId == 22 || (numFmtId >= 27 && numFmtId <= 36)
        || (numFmtId >= 50 && numFmtId <= 58))
        return true;
    // Quoted text, escaped characters and bracketed sections ([Red], [$-42B]) show no date.
    bool quoted = false;
    bool bracketed = false;
    for (qsizetype i = 0; i < formatCode.size(); ++i) {
        const QChar c = formatCode[i].toLower();
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('['))
            bracketed = true;
        else if (c == QLatin1Char(']'))
            bracketed = false;
        else if (!bracketed && (c == QLatin1Char('d') || c == QLatin1Char('y')))
            return true;
    }
    return false;
}
