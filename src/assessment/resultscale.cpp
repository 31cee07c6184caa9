/*
 * Accepts one or two ASCII digits worth at most 10: "07" and "10" pass, while "", "11" and "+5"
 * fail.
 */
#include "assessment/resultscale.h"

#include <algorithm>

bool isResultOnScale(const QString& result)
{
    const bool digits = !result.isEmpty() && result.size() <= 2
        && std::all_of(result.cbegin(), result.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return digits && result.toInt() <= HighestResult;
}
