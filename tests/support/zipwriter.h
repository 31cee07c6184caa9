/*
 * Builds a ZIP archive in a temporary folder with minizip and reads the file back into memory. The
 * folder goes when the function returns, so only the bytes outlive the call; a failure at any step
 * gives an empty array.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <minizip/zip.h>

// A small ZIP package made by a test, entry by entry, deflated; returned as its bytes.
inline QByteArray zipPackage(const QList<QPair<QString, QByteArray>>& entries)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("package.zip"));
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zip)
        return {};
    for (const auto& [name, bytes] : entries) {
        const zip_fileinfo info {};
        // Open, write and close run in this order for each entry, and the first failure skips the
        // rest.
        if (zipOpenNewFileInZip64(zip, name.toUtf8().constData(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION, 1)
                != ZIP_OK
            || zipWriteInFileInZip(zip, bytes.constData(), unsigned(bytes.size())) != ZIP_OK
            || zipCloseFileInZip(zip) != ZIP_OK) {
            zipClose(zip, nullptr);
            return {};
        }
    }
    // Closing writes the archive's central directory, so it has to come before the file is read.
    zipClose(zip, nullptr);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
