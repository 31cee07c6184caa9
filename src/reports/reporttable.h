#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QPainter;
class QRectF;

// Who and when a report is about: printed above every page.
struct ReportHeading
{
    QString school;
    QString region;
    QString state;
    QDate date;
    QString director; // first name and last name; empty where the school details leave it out
};

// One report as plain rows, for printing and for every export format alike. A cell is text
// (QString), a number (qlonglong), a date (QDate), or empty (an invalid QVariant). A semester
// not graded yet is an empty cell, never 0.
struct ReportTable
{
    QString title; // what the report is: "Դասարանի ցուցակ", ...
    QString subject; // whom it is about: the class or the student
    ReportHeading heading;
    QStringList columns;
    QList<QVariantList> rows;
    // Where only the printed heading names the subject, the files name it in a last column of
    // this title, so that a CSV or XLSX file says whose it is without its file name.
    QString subjectColumn;
    // Pages of charts after the table (or alone, without columns), in the printout and the PDF
    // file only; each draws into the rectangle below the heading, in points.
    QList<std::function<void(QPainter&, const QRectF&)>> figurePages;
};

// A cell as a reader sees it in a printout or a CSV file.
QString cellText(const QVariant& cell);

// The table as the CSV and XLSX files hold it: with the subject column where there is one.
ReportTable fileTable(const ReportTable& table);
