#pragma once

#include <QString>
#include <memory>
#include <xlsxwriter.h>

// The functions of libxlsxwriter that the export uses. The library is loaded when the first
// workbook is written, not linked: linked, it and OpenSSL's libcrypto behind it cost every
// start-up a few milliseconds for a command that most sessions never use.
struct XlsxLibrary
{
    decltype(&::workbook_new) workbook_new = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_bottom) format_set_bottom = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::worksheet_set_header) worksheet_set_header = nullptr;
    decltype(&::worksheet_repeat_rows) worksheet_repeat_rows = nullptr;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
};

// A library loaded from its file, or the reason it could not be; a loaded one stays loaded.
struct LoadedXlsxLibrary
{
    std::unique_ptr<const XlsxLibrary> functions;
    QString failure;
};

LoadedXlsxLibrary loadXlsxLibrary(const char* fileName);

// The system's libxlsxwriter, loaded on the first call.
const LoadedXlsxLibrary& xlsxLibrary();
