#pragma once

#include "spreadsheet/sheetdata.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

// The entries of an XLSX or ODS package held in memory, each read whole up to the limits' size
// for an entry, never beyond.
class ZipPackage
{
public:
    ZipPackage(QByteArrayView bytes, const SpreadsheetLimits& limits);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // Empty when the package can be read; otherwise why not.
    const QString& refusal() const { return m_refusal; }

    struct Entry
    {
        bool found = false;
        QByteArray bytes;
        QString refusal; // when found but not readable
    };
    Entry entry(const QString& name) const;

private:
    struct Closer
    {
        void operator()(void* archive) const;
    };
    std::unique_ptr<void, Closer> m_archive;
    SpreadsheetLimits m_limits;
    QString m_refusal;
};
