#include "reports/reporttable.h"

QString cellText(const QVariant& cell)
{
    if (!cell.isValid())
        return {};
    if (cell.typeId() == QMetaType::QDate)
        return cell.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return cell.toString();
}
