#pragma once

#include "import/schoolfileimport.h"

#include <QStringList>
#include <optional>

// The two options a command line may consist of; they are answered before any window exists.
// A command line that begins with no option names a school file, as always.
enum class InformationOption {
    Version,
    Help,
};

// arguments: the program's name followed by its command line. The option, when the command line
// is exactly one of them.
std::optional<InformationOption> informationOption(const QStringList& arguments);

// pelorin --export DIR school.dprc: the reports of one school file written into DIR, without a window.
struct ExportRequest
{
    QString folder;
    QString schoolFile;
};
std::optional<ExportRequest> exportRequest(const QStringList& arguments);

// pelorin --import SHEET school.dprc, then --class CLASS and --skip-refused in any order, each
// at most once.
std::optional<ImportRequest> importRequest(const QStringList& arguments);

// What makes a command line that begins with an option unusable: an option the program does not
// know, an option with more or fewer arguments than it takes. Empty when the program can follow it;
// the options of the window system are left to it.
QString commandLineMistake(const QStringList& arguments);
inline constexpr int UsageErrorExitCode = 2;
// Writes the mistake and the usage to standard error; returns UsageErrorExitCode.
int printUsageError(const QString& mistake);

// Writes text to standard error; returns 1, the exit code of a failed command.
int printFailure(const QString& text);

QString informationText(InformationOption option, const QString& version);

// Writes text to standard output; the exit code: 0, or 1 when the text could not be written.
int printInformation(const QString& text);
