#pragma once

#include "reports/reportwindows.h"

// The report windows of this library, for a program or test that links it.
LoadedReportWindows linkedReportWindows();
