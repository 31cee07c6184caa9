#pragma once

#include "app/singleinstance.h"
#include "storage/fileidentity.h"
#include "storage/schoolfile.h"

#include <QStringList>
#include <future>

// What start-up does before the window system is up, so that it runs while Qt sets itself
// up: the working folder taken, its lock held, and the start-up school file being unpacked.
// Whatever needs the user (a folder or lock that fails, work left to recover) is left to
// CPelorinApp::InitInstance, which then does it as if nothing had been started.
// The start-up school file unpacked, and the file as it was when it was read.
struct StartupFileOpening
{
    SchoolFileResult result;
    FileIdentity identity;
};

struct EarlyStartup
{
    QString workFolder; // empty where the folder was not taken
    SingleInstanceMark mark;
    QString startupFile; // the school file being unpacked
    std::future<StartupFileOpening> opening;
};

// arguments: the program's name and its command line as main() receives them. Nothing is
// started when one of them is an option, which Qt may take for itself.
EarlyStartup startBeforeWindows(const QStringList& arguments, const QString& templateFile);

// Unpacks the school file into the working database on another thread: it touches only files
// and the database engine. The file's hash is taken there too, out of the window's way.
std::future<StartupFileOpening> openSchoolFileInBackground(const QString& path);
