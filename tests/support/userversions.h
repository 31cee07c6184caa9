#pragma once

#include "main/versionsroot.h"
#include "storage/schoolfileversions.h"

// Keeps the versions where the program keeps them for the test's home, while it lives.
class UserVersions
{
public:
    UserVersions() { SchoolFileVersions::setRoot(userVersionsRoot()); }
    ~UserVersions() { SchoolFileVersions::setRoot({}); }
    UserVersions(const UserVersions&) = delete;
    UserVersions& operator=(const UserVersions&) = delete;
};
