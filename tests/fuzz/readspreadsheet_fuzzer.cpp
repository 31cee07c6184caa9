// Feeds arbitrary bytes to each spreadsheet reader as the whole file: CSV, XLSX and ODS. A
// reader either reads it within its limits or refuses it with a reason.

#include "spreadsheet/csvreader.h"
#include "spreadsheet/odsreader.h"
#include "spreadsheet/xlsxreader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkRead(const Spreadsheet& book, const char* reader)
{
    if (book.ok() == book.refusal.isEmpty() && (book.ok() || book.sheets.isEmpty()))
        return;
    std::fprintf(stderr, "%s: a refusal with sheets, or neither\n", reader);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    checkRead(readCsv(bytes, QStringLiteral("fuzz")).book, "CSV");
    checkRead(readXlsx(bytes), "XLSX");
    checkRead(readOds(bytes), "ODS");
    return 0;
}
