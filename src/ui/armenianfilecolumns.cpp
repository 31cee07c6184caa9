/*
 * Replaces the display text of a file system model's size, type and date columns with Armenian
 * text. Other roles, other columns and any other kind of source model pass through unchanged.
 */
#include "ui/armenianfilecolumns.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {

// The column numbers that QFileSystemModel uses; column 0 is the name.
enum Column { SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

const QLocale& armenian()
{
    static const QLocale locale(QLocale::Armenian, QLocale::Armenia);
    return locale;
}

} // namespace

QString ArmenianFileColumns::sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return armenian().toString(bytes) + QStringLiteral(" բայթ");
    const char* const units[] = {"ԿԲ", "ՄԲ", "ԳԲ", "ՏԲ"};
    double value = double(bytes) / 1024;
    // 1536 bytes are 1.5 of the first unit; 1048576 start as 1024, are divided once more and show
    // as 1.0 of the second. The limit of 3 keeps the index inside the four units, so larger sizes
    // stay in the last one.
    int unit = 0;
    for (; value >= 1024 && unit < 3; ++unit)
        value /= 1024;
    return armenian().toString(value, 'f', 1) + QLatin1Char(' ') + QString::fromUtf8(units[unit]);
}

QVariant ArmenianFileColumns::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (!files || role != Qt::DisplayRole || !index.isValid())
        return QIdentityProxyModel::data(index, role);
    // The file model's own functions accept only its own indexes, not this proxy's.
    const QModelIndex source = mapToSource(index);
    switch (index.column()) {
    case SizeColumn:
        return files->isDir(source) ? QString() : sizeText(files->size(source));
    case TypeColumn: {
        // Folders and drives are named by the translated texts; a file's type would be the
        // desktop's English description.
        if (files->isDir(source))
            break;
        // Only the part after the last dot counts: "a.tar.gz" gives "gz".
        const QString suffix = files->fileInfo(source).suffix();
        return suffix.isEmpty() ? QStringLiteral("Ֆայլ") : suffix + QStringLiteral(" ֆայլ");
    }
    case DateColumn:
        return armenian().toString(files->lastModified(source), QLocale::ShortFormat);
    default:
        break;
    }
    return QIdentityProxyModel::data(index, role);
}
