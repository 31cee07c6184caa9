#pragma once

#include "db/sqlitehandles.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtDebug>
#include <memory>
#include <optional>

// Direct access to an SQLite database file through the engine's C API, so that the checks do
// not depend on the program's own recordset.
class SqliteFile
{
public:
    struct Result
    {
        QStringList columns;
        QList<QVariantList> rows; // values as stored; Null is an invalid QVariant
    };

    explicit SqliteFile(const QString& path, int openFlags = SQLITE_OPEN_READWRITE)
    {
        sqlite3* handle = nullptr;
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, openFlags, nullptr);
        m_db.reset(handle);
        if (rc != SQLITE_OK) {
            m_error = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(rc));
            m_db.reset();
        }
    }

    bool isOpen() const { return m_db != nullptr; }

    // Runs SQL text of one or more statements, foreign keys on; false with the engine's text in error().
    bool execute(const QString& sql)
    {
        if (!m_db)
            return false;
        char* message = nullptr;
        const int rc = sqlite3_exec(m_db.get(), ("PRAGMA foreign_keys = ON;" + sql).toUtf8().constData(), nullptr,
                                    nullptr, &message);
        if (rc != SQLITE_OK)
            m_error = QString::fromUtf8(message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return rc == SQLITE_OK;
    }
    const QString& error() const { return m_error; }

    // Runs one statement; nothing on failure, with the engine's text in error().
    std::optional<Result> query(const QString& sql)
    {
        if (!m_db) {
            return std::nullopt;
        }
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(m_db.get(), sql.toUtf8().constData(), -1, &raw, nullptr) != SQLITE_OK) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db.get()));
            return std::nullopt;
        }
        const SqliteStatementHandle statement(raw);
        Result result;
        const int columnCount = sqlite3_column_count(raw);
        for (int column = 0; column < columnCount; ++column) {
            result.columns.append(QString::fromUtf8(sqlite3_column_name(raw, column)));
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
            QVariantList row;
            for (int column = 0; column < columnCount; ++column) {
                row.append(value(raw, column));
            }
            result.rows.append(row);
        }
        if (rc != SQLITE_DONE) {
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db.get()));
            return std::nullopt;
        }
        return result;
    }

private:
    static QVariant value(sqlite3_stmt* statement, int column)
    {
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return qlonglong(sqlite3_column_int64(statement, column));
        case SQLITE_FLOAT:
            return sqlite3_column_double(statement, column);
        case SQLITE_TEXT:
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
        case SQLITE_BLOB:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                              sqlite3_column_bytes(statement, column));
        default:
            return {};
        }
    }

    SqliteHandle m_db;
    QString m_error;
};

// Runs SQL text on the database file at path; false (with a warning naming the engine's text) on failure.
inline bool sqliteExecute(const QString& path, const QString& sql, int openFlags = SQLITE_OPEN_READWRITE)
{
    SqliteFile db(path, openFlags);
    if (db.execute(sql))
        return true;
    qWarning("SQL failed: %s", qPrintable(db.error()));
    return false;
}

// Every row of a query on the database file at path as its column texts joined by '|', Null as "NULL".
inline QStringList sqliteRows(const QString& path, const QString& sql)
{
    SqliteFile db(path, SQLITE_OPEN_READONLY);
    const std::optional<SqliteFile::Result> result = db.query(sql);
    if (!result) {
        qWarning("query failed: %s", qPrintable(db.error()));
        return {};
    }
    QStringList rows;
    for (const QVariantList& row : result->rows) {
        QStringList values;
        for (const QVariant& value : row)
            values.append(value.isValid() ? value.toString() : QStringLiteral("NULL"));
        rows.append(values.join(u'|'));
    }
    return rows;
}

// Bytes 18 and 19 of the database header are 1 in rollback-journal mode and 2 in WAL mode.
inline bool usesRollbackJournal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray header = file.read(20);
    return header.size() == 20 && header.at(18) == 1 && header.at(19) == 1;
}
