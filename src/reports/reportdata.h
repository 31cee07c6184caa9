#pragma once

#include "reports/reporttable.h"

#include <QDate>
#include <QList>
#include <QString>

// The reports read from the database named by connection ("Data Source=<path>;") on a
// recordset of their own, so that the shared one stays as its handlers left it. Database
// failures throw DatabaseError.

struct ReportClass
{
    int id = 0;
    QString label; // number and name, e.g. "7 Ա"
};

// The chosen school, its place and director, and the date, printed above every page.
ReportHeading reportHeading(const QString& connection, const QDate& date);

// The classes in the order of the class list.
QList<ReportClass> reportClasses(const QString& connection);
// The names of the six semesters, in the table's own order.
QStringList reportSemesters(const QString& connection);

ReportTable classListReport(const QString& connection, int classId, const QDate& date);
ReportTable studentResultsReport(const QString& connection, int studentId, const QDate& date);
// semester: 0 to 5, the position of the results among the six.
ReportTable classResultsReport(const QString& connection, int classId, int semester, const QDate& date);
