/*
 * Opens the library with dlopen and fills an XlsxLibrary with the addresses that dlsym finds. The
 * result holds either the full table or a failure text, so a caller tests functions before it
 * calls through it. xlsxLibrary() keeps one such result for the whole run.
 */
#include "xlsx/xlsxlibrary.h"

#include <dlfcn.h>

namespace {

class Loader
{
public:
    explicit Loader(void* handle)
        : m_handle(handle)
    {
    }

    // Keeps the first name not found, so one check after all the calls is enough and the message
    // names one function.
    template<class Function> void resolve(Function& function, const char* name)
    {
        function = reinterpret_cast<Function>(dlsym(m_handle, name));
        if (!function && m_missing.isEmpty())
            m_missing = QString::fromLatin1(name);
    }

    const QString& missing() const { return m_missing; }

private:
    void* m_handle;
    QString m_missing;
};

} // namespace

LoadedXlsxLibrary loadXlsxLibrary(const char* fileName)
{
    // RTLD_NOW makes unresolved functions fail here rather than at a later call; RTLD_LOCAL keeps
    // the library's symbols out of the lookups of libraries loaded later.
    void* const handle = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return {nullptr,
                QStringLiteral("the spreadsheet library cannot be loaded: ") + QString::fromLocal8Bit(dlerror())};
    auto library = std::make_unique<XlsxLibrary>();
    Loader loader(handle);
    loader.resolve(library->workbook_new, "workbook_new");
    loader.resolve(library->workbook_add_worksheet, "workbook_add_worksheet");
    loader.resolve(library->workbook_add_format, "workbook_add_format");
    loader.resolve(library->workbook_close, "workbook_close");
    loader.resolve(library->format_set_bold, "format_set_bold");
    loader.resolve(library->format_set_bottom, "format_set_bottom");
    loader.resolve(library->format_set_num_format, "format_set_num_format");
    loader.resolve(library->worksheet_set_header, "worksheet_set_header");
    loader.resolve(library->worksheet_repeat_rows, "worksheet_repeat_rows");
    loader.resolve(library->worksheet_freeze_panes, "worksheet_freeze_panes");
    loader.resolve(library->worksheet_set_column, "worksheet_set_column");
    loader.resolve(library->worksheet_write_string, "worksheet_write_string");
    loader.resolve(library->worksheet_write_number, "worksheet_write_number");
    loader.resolve(library->worksheet_write_datetime, "worksheet_write_datetime");
    loader.resolve(library->lxw_strerror, "lxw_strerror");
    if (!loader.missing().isEmpty()) {
        dlclose(handle);
        return {nullptr,
                QStringLiteral("the spreadsheet library %1 lacks %2")
                    .arg(QString::fromLocal8Bit(fileName), loader.missing())};
    }
    // The handle is not closed on this path, as the function pointers stay valid only while the
    // library is loaded.
    return {std::move(library), {}};
}

const LoadedXlsxLibrary& xlsxLibrary()
{
    // Initialised once, on the first call; a failure is kept too, and later calls do not try
    // again.
    static const LoadedXlsxLibrary loaded = loadXlsxLibrary(PELORIN_XLSXWRITER_SONAME);
    return loaded;
}
