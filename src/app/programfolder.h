#pragma once

#include <QString>

// The running program's folder, known also before QCoreApplication exists.
QString programFolder();
