/*
 * Keeps one replaceable callback in a function-local static and calls it on each report; without a
 * callback a report does nothing.
 */
#include "db/storedchanges.h"

namespace {

StoredChangeListener& listener()
{
    static StoredChangeListener current;
    return current;
}

} // namespace

void setStoredChangeListener(StoredChangeListener newListener)
{
    listener() = std::move(newListener);
}

void reportStoredChange()
{
    if (const StoredChangeListener& told = listener())
        told();
}
