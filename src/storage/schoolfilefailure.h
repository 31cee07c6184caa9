#pragma once

#include "storage/schoolfile.h"

#include <QString>

// A short Armenian phrase for the kind of failure.
QString schoolFileFailurePhrase(SchoolFileError error);

// Why a school file operation failed, for the user: the phrase, and beneath it the system's own
// words where it gave any.
QString schoolFileFailureText(const SchoolFileResult& failure);
