/*
 * Keeps the source and its answer in function-local statics, which are set up on first use.
 */
#include "reports/reportwindows.h"

#include <optional>

namespace {

ReportWindowsSource& source()
{
    static ReportWindowsSource current = nullptr;
    return current;
}

std::optional<LoadedReportWindows>& loaded()
{
    static std::optional<LoadedReportWindows> windows;
    return windows;
}

} // namespace

void setReportWindowsSource(ReportWindowsSource newSource)
{
    source() = newSource;
    // The next reportWindows() asks the new source; references returned earlier no longer hold.
    loaded().reset();
}

const LoadedReportWindows& reportWindows()
{
    if (!loaded()) {
        if (source())
            loaded() = source()();
        else
            loaded() = LoadedReportWindows {nullptr, QStringLiteral("no source of the report windows is set")};
    }
    return *loaded();
}
