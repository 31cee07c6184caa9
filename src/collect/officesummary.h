#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TargetConnection;

// One sheet of the office's workbook: its leading textColumns are text, the rest numbers.
struct SummarySheet
{
    QString name;
    QStringList columns;
    int textColumns = 0;
    QList<QVariantList> rows;
};

// What the collected tables tell an office: per region and per school the classes and students
// (girls and boys), the average result per subject and semester, and the schools of the
// template that sent no file. Throws TargetError.
QList<SummarySheet> officeSummary(TargetConnection& target);

// Writes the sheets as one workbook; it takes the path's place only when complete. The reason
// on failure, empty on success.
QString writeSummaryWorkbook(const QList<SummarySheet>& sheets, const QString& path);
