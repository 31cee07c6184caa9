/*
 * Lets libxlsxwriter write to the partial file and renames that over the target in finish(). A
 * caller has to see that failure() is empty before it uses lxw() or finish(), since both go
 * through the loaded functions.
 */
#include "xlsx/partialworkbook.h"

#include <QFile>
#include <cstdio>
#include <utility>

// m_partial is declared before m_workbook, so the name is ready when workbook_new needs it.
PartialWorkbook::PartialWorkbook(const QString& path)
    : m_library(xlsxLibrary())
    , m_path(path)
    , m_partial(path + QStringLiteral(".part"))
    , m_workbook(m_library.functions ? lxw().workbook_new(QFile::encodeName(m_partial).constData()) : nullptr)
{
}

QString PartialWorkbook::failure() const
{
    if (!m_library.functions)
        return m_library.failure;
    return m_workbook ? QString() : QStringLiteral("the workbook cannot be created");
}

PartialWorkbook::~PartialWorkbook()
{
    if (m_workbook) {
        lxw().workbook_close(m_workbook);
        QFile::remove(m_partial);
    }
}

QString PartialWorkbook::finish()
{
    // Emptying m_workbook here keeps the destructor from closing the same workbook a second time.
    const lxw_error closed = lxw().workbook_close(std::exchange(m_workbook, nullptr));
    if (closed != LXW_NO_ERROR) {
        QFile::remove(m_partial);
        return QString::fromUtf8(lxw().lxw_strerror(closed));
    }
    // rename() replaces the target in one step: the old workbook stays until the new one is whole.
    if (std::rename(QFile::encodeName(m_partial).constData(), QFile::encodeName(m_path).constData()) != 0) {
        QFile::remove(m_partial);
        return QStringLiteral("the workbook cannot be moved into place");
    }
    return {};
}
