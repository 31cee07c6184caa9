#pragma once

#include <cstring>
#include <link.h>

// Whether the process has loaded a shared object whose path holds the given text.
inline bool sharedObjectLoaded(const char* pathPart)
{
    struct Search
    {
        const char* pathPart;
        bool found;
    } search {pathPart, false};
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            auto* const search = static_cast<Search*>(data);
            if (info->dlpi_name && std::strstr(info->dlpi_name, search->pathPart))
                search->found = true;
            return 0;
        },
        &search);
    return search.found;
}
