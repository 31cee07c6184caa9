#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Who and when a report is about: printed above every page.
struct ReportHeading
{
    QString school;
    QString region;
    QString state;
    QDate date;
};

// One report as plain rows, for printing and for every export format alike. A cell is text
// (QString), a number (qlonglong), a date (QDate), or empty (an invalid QVariant).
struct ReportTable
{
    QString title; // what the report is: "Դասարանի ցուցակ", ...
    QString subject; // whom it is about: the class or the student
    ReportHeading heading;
    QStringList columns;
    QList<QVariantList> rows;
};

// A cell as a reader sees it in a printout or a CSV file.
QString cellText(const QVariant& cell);
