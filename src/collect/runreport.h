#pragma once

#include "collect/collectrun.h"

#include <QString>

// The progress line: files done of total, files per second, time left.
QString progressLine(const RunProgress& progress);

// The end of a run: how many schools were collected, unchanged, replaced and refused, each
// refusal with its file and reason.
QString runSummary(const std::vector<FileReport>& reports);

inline constexpr int kNothingRefusedExitCode = 0;
inline constexpr int kSomethingRefusedExitCode = 1;
inline constexpr int kUnusableExitCode = 2;

// Superseded files count as refused: the office should know that one of them was not taken.
int exitCodeOf(const std::vector<FileReport>& reports);
