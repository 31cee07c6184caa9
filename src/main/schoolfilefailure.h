#pragma once

#include "storage/schoolfile.h"

#include <QString>

// Why a school file operation failed, for the user: a short Armenian phrase for the kind of
// failure, and beneath it the system's own words where it gave any.
QString schoolFileFailureText(const SchoolFileResult& failure);
