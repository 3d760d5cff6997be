// The file dialog's list of files with its sizes, dates and folder type in
// the program's language: Qt's file system model formats sizes and dates
// with the system's locale, which is usually C.
#pragma once

#include <QIdentityProxyModel>

namespace tembrel {

// Over a QFileSystemModel: the display texts of the size, type and date
// columns formatted with the default QLocale; every other role, the order
// and the sorting (done by the source model, by value) are the source's.
class FileDetailsProxy : public QIdentityProxyModel {
    Q_OBJECT

public:
    enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // What the type column shows for a folder.
    static QString FolderType();
};

}  // namespace tembrel
