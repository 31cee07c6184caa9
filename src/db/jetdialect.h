#pragma once

#include <QString>

// Rewrites the two constructs of the Jet dialect that SQLite rejects: "DELETE t.* FROM t ..."
// loses its "t.*", and the assigned columns of an UPDATE's SET list lose their qualifier.
// Every other statement comes back unchanged.
QString translateJetDialect(const QString& sql);
