#pragma once

#include "storage/schoolfileversions.h"

#include <optional>

// What a version holds, read from it the way a school file is opened: its classes and students,
// or nothing when it cannot be read as a school file.
struct VersionSummary
{
    SchoolFileVersions::Version version;
    std::optional<int> classes;
    std::optional<int> students;

    bool readable() const { return classes.has_value(); }
};

// Reads the version in a working folder of its own, so that the program's work stays untouched.
VersionSummary summarizeVersion(const SchoolFileVersions::Version& version);
