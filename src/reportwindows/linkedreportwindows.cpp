/*
 * Offers the two report windows as a table of functions, reached by a direct call or through an
 * exported C function. Both functions run their window modally and return when it is closed.
 */
#include "reportwindows/linkedreportwindows.h"

#include "reportwindows/classoverviewwindow.h"
#include "reportwindows/reportdialog.h"

namespace {

void openReport(QWidget* parent, const QString& connection, ReportKind kind, int classId, int studentId)
{
    CReportDialog dialog(parent, connection, kind, classId, studentId);
    dialog.exec();
}

void openClassOverview(QWidget* parent, const QString& connection, int classId)
{
    ClassOverviewWindow window(connection, classId, 0, parent);
    // A failed load has already been reported, so the window is not shown.
    if (window.load())
        window.exec();
}

constexpr ReportWindows windows {openReport, openClassOverview};

} // namespace

LoadedReportWindows linkedReportWindows()
{
    return {&windows, {}};
}

extern "C" Q_DECL_EXPORT const ReportWindows* pelorin_report_windows()
{
    return &windows;
}
