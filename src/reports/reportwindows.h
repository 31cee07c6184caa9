#pragma once

#include <QString>

class QWidget;

enum class ReportKind {
    ClassList,
    ClassResults,
    StudentResults,
};

// The report dialog and the class's results at a glance need Qt's printing and charts, whose
// loading would cost every start-up some milliseconds: the program takes these windows from a
// module loaded when one of them is first asked for. Where they come from is set once.
struct ReportWindows
{
    void (*openReport)(QWidget* parent, const QString& connection, ReportKind kind, int classId, int studentId);
    void (*openClassOverview)(QWidget* parent, const QString& connection, int classId);
};

// The windows, or why there are none.
struct LoadedReportWindows
{
    const ReportWindows* windows = nullptr;
    QString failure;
};

// The name under which the module gives its windows to the program that loads it.
inline constexpr char reportWindowsEntryName[] = "pelorin_report_windows";

using ReportWindowsSource = LoadedReportWindows (*)();

void setReportWindowsSource(ReportWindowsSource source);
// Asks the source on the first call and keeps its answer, a failure included.
const LoadedReportWindows& reportWindows();
