#pragma once

#include "reports/reporttable.h"
#include "reports/reportwindows.h"

#include <QDialog>

class QComboBox;
class QLabel;

// Shows which report of the current class or student is chosen and prints, previews or saves it
// as PDF, XLSX or CSV. The report is read anew from the working database for each command.
class CReportDialog : public QDialog
{
    Q_OBJECT

public:
    CReportDialog(QWidget* parent, const QString& connection, ReportKind kind, int classId, int studentId);

    ReportTable report() const;
    // The file proposed in the home folder, named after the school and the class or student.
    QString proposedFile(const ReportTable& table, const QString& extension) const;

    void OnPreview();
    void OnPrint();
    void OnSavePdf();
    void OnSaveXlsx();
    void OnSaveCsv();
    // The class's results at a glance, for the chosen semester.
    void OnOverview();

private:
    void save(const QString& extension, const std::function<QString(const ReportTable&, const QString&)>& write);

    ReportKind m_kind;
    const QString m_connection;
    int m_classId;
    int m_studentId;
    QComboBox* m_semester = nullptr;
};
