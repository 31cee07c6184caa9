#pragma once

#include <QStringList>
#include <optional>

// The two options a command line may consist of; they are answered before any window exists.
// Every other command line names a school file, as always.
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

// Writes text to standard error; returns 1, the exit code of a failed command.
int printFailure(const QString& text);

QString informationText(InformationOption option, const QString& version);

// Writes text to standard output; the exit code: 0, or 1 when the text could not be written.
int printInformation(const QString& text);
