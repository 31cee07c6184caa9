#pragma once

#include "collect/schoolfilemaker.h"
#include "collect/targetconnection.h"
#include "support/postgrescluster.h"

#include <QTemporaryDir>
#include <QTest>
#include <memory>

// Fresh targets of both kinds for one test executable, SQLite files in a temporary folder and
// databases on a server of the tests' own, and a folder for the school files the test makes.
class CollectTargets
{
public:
    // Starts the server; a reason when it could not.
    QString start()
    {
        m_cluster = std::make_unique<PostgresCluster>();
        return m_cluster->isRunning() ? QString() : QStringLiteral("PostgreSQL did not start: ") + m_cluster->failure();
    }

    // A new, empty target of the kind ("sqlite" or "postgres").
    QString fresh(const QString& kind)
    {
        const QString name = QStringLiteral("collected%1").arg(++m_count);
        if (kind == QLatin1String("sqlite"))
            return m_folder.filePath(name + QStringLiteral(".sqlite"));
        if (!m_cluster || !m_cluster->psql(QStringLiteral("CREATE DATABASE ") + name))
            return {};
        return m_cluster->uri(name);
    }

    // As fresh(), or the test ends with the reason.
    QString freshOrFail(const QString& kind)
    {
        const QString target = fresh(kind);
        if (target.isEmpty())
            qFatal("no fresh %s target: %s", qPrintable(kind), qPrintable(m_cluster->failure()));
        return target;
    }

    QString filePath(const QString& name) const { return m_files.filePath(name); }

    // The school file of the sample under name, or the test ends with the reason.
    QString makeFile(const QString& name, const schoolfiles::Sample& sample) const
    {
        const QString path = filePath(name);
        if (const QString failure = schoolfiles::make(path, sample); !failure.isEmpty())
            qFatal("%s: %s", qPrintable(name), qPrintable(failure));
        return path;
    }

    PostgresCluster& cluster() { return *m_cluster; }

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_files;
    std::unique_ptr<PostgresCluster> m_cluster;
    int m_count = 0;
};

// Every row of the query on the target, its values joined by '|'.
inline QStringList targetRows(const QString& target, const QString& sql)
{
    try {
        const std::unique_ptr<TargetConnection> connection = openTarget(target);
        QStringList rows;
        for (const QVariantList& row : connection->query(sql)) {
            QStringList values;
            for (const QVariant& value : row)
                values.append(value.isNull() ? QStringLiteral("NULL") : value.toString());
            rows.append(values.join(QLatin1Char('|')));
        }
        return rows;
    } catch (const TargetError& error) {
        qWarning("query failed: %s", qPrintable(error.text));
        return {QStringLiteral("query failed")};
    }
}

inline QString targetValue(const QString& target, const QString& sql)
{
    const QStringList rows = targetRows(target, sql);
    return rows.size() == 1 ? rows.first() : QStringLiteral("%1 rows").arg(rows.size());
}

// Both kinds of target as rows of a test's table.
inline void addTargetKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("sqlite") << QStringLiteral("sqlite");
    QTest::newRow("postgres") << QStringLiteral("postgres");
}
