#pragma once

#include "db/schoolschema.h"
#include "storage/schoolfile.h"
#include "storage/workfolder.h"
#include "support/sqlitefile.h"

#include <QTemporaryDir>
#include <QtGlobal>
#include <memory>

// The template school file unpacked into a private working folder and reached directly through
// the engine. Each query helper runs only while ok holds and clears it on failure, with the
// engine's text as a warning; so a test chains its steps and checks ok where it needs a result.
class TemplateDatabase
{
public:
    // Unpacks the template and connects; why that failed, or an empty text.
    QString open()
    {
        if (!m_workFolder.isValid()) {
            return m_workFolder.errorString();
        }
        g_szWorkDir = m_workFolder.path();
        const SchoolFileResult opened = OpenSchoolFile(QStringLiteral(PELORIN_TEMPLATE_FILE), checkSchoolSchema);
        if (!opened) {
            return QStringLiteral("the template does not open: ") + opened.detail;
        }
        m_db = std::make_unique<SqliteFile>(workingDatabasePath());
        // As the program's own connection does; the cascades need it.
        if (!m_db->isOpen() || !m_db->query(QStringLiteral("PRAGMA foreign_keys = ON"))) {
            return m_db->error();
        }
        return {};
    }

    QString path() const { return workingDatabasePath(); }

    QList<QVariantList> rows(const QString& sql, bool& ok)
    {
        const auto result = run(sql, ok);
        return result ? result->rows : QList<QVariantList> {};
    }

    qlonglong number(const QString& sql, bool& ok)
    {
        const QList<QVariantList> result = rows(sql, ok);
        if (ok && (result.size() != 1 || result.first().size() != 1)) {
            ok = false;
            qWarning("%s: not one value", qPrintable(sql));
        }
        return ok ? result.first().first().toLongLong() : 0;
    }

    // In the order of "SELECT *", which is the order that column positions count in.
    QStringList columns(const QString& table, bool& ok)
    {
        const auto result = run(QStringLiteral("SELECT * FROM ") + table, ok);
        return result ? result->columns : QStringList {};
    }

private:
    std::optional<SqliteFile::Result> run(const QString& sql, bool& ok)
    {
        if (!ok || !m_db) {
            ok = false;
            return std::nullopt;
        }
        auto result = m_db->query(sql);
        if (!result) {
            ok = false;
            qWarning("%s: %s", qPrintable(sql), qPrintable(m_db->error()));
        }
        return result;
    }

    QTemporaryDir m_workFolder;
    std::unique_ptr<SqliteFile> m_db;
};
