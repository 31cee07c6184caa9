#pragma once

#include <functional>

// Told after each change that the program's recordset stored in a database, so that the
// school file can follow it. One listener at a time; an empty one stops the telling.
using StoredChangeListener = std::function<void()>;
void setStoredChangeListener(StoredChangeListener listener);

void reportStoredChange();
