#pragma once

#include "reports/classoverview.h"

#include <QDialog>
#include <QPointer>

class QChartView;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;

// A class's results in one semester at a glance: the average per subject, how often each result
// was given, and the students whose average is below a threshold the user sets. The picture is
// saved as PNG, or as PDF with the report's heading. Every control is reached by Tab.
class ClassOverviewWindow : public QDialog
{
    Q_OBJECT

public:
    ClassOverviewWindow(const QString& connection, int classId, int semester, QWidget* parent = nullptr);

    // Reads the chosen semester's overview; false (after the error report) when it cannot be read.
    bool load();

    const ClassOverview& overview() const { return m_overview; }
    QComboBox* semesterChooser() const;
    QDoubleSpinBox* thresholdBox() const;
    QListWidget* lowAverages() const;
    QChartView* averagesView() const;
    QChartView* histogramView() const;
    // The charts and the list as one picture, as "Save as PNG" stores it.
    QPixmap picture() const;

    void OnSavePng();
    void OnSavePdf();

private:
    void showCharts();
    void showLowAverages();
    QString chooseFile(const QString& extension);

    const QString m_connection;
    const int m_classId;
    ClassOverview m_overview;
    QPointer<QComboBox> m_semester;
    QPointer<QDoubleSpinBox> m_threshold;
    QPointer<QChartView> m_averages;
    QPointer<QChartView> m_histogram;
    QPointer<QLabel> m_lowHeading;
    QPointer<QListWidget> m_low;
    QPointer<QWidget> m_picture;
};
