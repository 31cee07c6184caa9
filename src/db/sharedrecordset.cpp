/*
 * Owns the one recordset that queries share, through a global pointer that is either empty or
 * holds a ready object. The cursor settings go through the checked accessor, so they need a
 * successful creation first.
 */
#include "db/sharedrecordset.h"

#include "db/databaseerror.h"

#include <new>

std::unique_ptr<Recordset> g_pRecordset;
QString g_szConnection;

namespace {
// The status the platform gives when an object cannot be created for lack of memory.
constexpr int outOfMemoryStatus = static_cast<int>(0x8007000EU);
} // namespace

int CreateRecordset()
{
    // The old recordset goes first, so a failed creation leaves the pointer empty.
    ReleaseRecordset();
    try {
        g_pRecordset = std::make_unique<Recordset>();
    } catch (const std::bad_alloc&) {
        return outOfMemoryStatus;
    }
    return 0;
}

void ApplyCursorSettings()
{
    SharedRecordset().SetCursorLocation(Recordset::UseClient);
    SharedRecordset().SetCursorType(Recordset::OpenStatic);
}

void ReleaseRecordset()
{
    g_pRecordset.reset();
}

Recordset& SharedRecordset()
{
    if (!g_pRecordset)
        throw DatabaseError(QStringLiteral("Invalid pointer"));
    return *g_pRecordset;
}

void RenewRecordset()
{
    // The status needs no test here: after a failed creation the next call finds no recordset and
    // throws.
    CreateRecordset();
    ApplyCursorSettings();
}
