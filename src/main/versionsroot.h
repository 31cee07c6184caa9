#pragma once

#include <QString>

// The folder of the school files' versions in the user's data folder, under the program's id.
QString userVersionsRoot();
