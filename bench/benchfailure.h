#pragma once

#include <QString>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

// Ends a bench run that cannot go on, saying why under the program's name.
[[noreturn]] inline void fail(const QString& what)
{
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, qPrintable(what));
    std::exit(1);
}
