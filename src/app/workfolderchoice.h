#pragma once

#include <QString>

// The folder that holds the working folder: the user's home folder, or the system's temporary
// folder when the home folder does not exist. School files are created here.
QString workFolderParent();

// The working folder's path: ".pelorin" in the home folder, else ".pelorin-<uid>" in the
// temporary folder.
QString workFolderPath();

// Creates the working folder when needed, private to the user (mode 0700). False when it
// cannot be used: not creatable, not a folder of ours.
bool prepareWorkFolder(const QString& path);
