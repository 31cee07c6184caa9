#pragma once

#include "spreadsheet/sheetdata.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>

// The parts of an XLSX or ODS package held in memory, each read whole up to the limits' size
// for a part, never beyond.
class ZipPackage
{
public:
    ZipPackage(QByteArrayView bytes, const SpreadsheetLimits& limits);
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // Empty when the package can be read; otherwise why not.
    const QString& refusal() const { return m_refusal; }

    struct Part
    {
        bool found = false;
        QByteArray bytes;
        QString refusal; // when found but not readable
    };
    Part part(const QString& name) const;

private:
    struct Closer
    {
        void operator()(void* archive) const;
    };
    std::unique_ptr<void, Closer> m_archive;
    SpreadsheetLimits m_limits;
    QString m_refusal;
};
