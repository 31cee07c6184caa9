#pragma once

#include <QString>

// text without the characters that cannot stand in a file name: \\ / : * ? " < > | and the dot.
QString withoutUnsafeFileNameCharacters(const QString& text);
