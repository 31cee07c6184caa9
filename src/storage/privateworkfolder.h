#pragma once

#include "storage/workfolder.h"

// Sets the working folder for a command's own unpacking and puts the former one back, so that
// the working folder of a running program stays untouched.
class PrivateWorkFolder
{
public:
    explicit PrivateWorkFolder(const QString& path)
        : m_previous(g_szWorkDir)
    {
        g_szWorkDir = path;
    }
    ~PrivateWorkFolder() { g_szWorkDir = m_previous; }
    PrivateWorkFolder(const PrivateWorkFolder&) = delete;
    PrivateWorkFolder& operator=(const PrivateWorkFolder&) = delete;

private:
    QString m_previous;
};
