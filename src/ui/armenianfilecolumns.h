#pragma once

#include <QIdentityProxyModel>

// The file dialog's columns Size, Type and Date Modified in Armenian: the file system model
// writes them in the system's language, which no translation reaches.
class ArmenianFileColumns : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QString sizeText(qint64 bytes);
};
