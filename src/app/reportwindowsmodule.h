#pragma once

#include "reports/reportwindows.h"

#include <QStringList>

// Where the module with the report windows may lie, first found first: beside the program (the
// build folder), then where it is installed.
QStringList reportWindowsModulePlaces(const QString& programFolder);

// Loads the module from the first of the places that holds it; the windows stay loaded.
LoadedReportWindows loadReportWindowsModule(const QStringList& places);

// The module beside the running program or where it is installed.
LoadedReportWindows loadInstalledReportWindows();
