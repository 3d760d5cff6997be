/*
 * Replaces the display texts of three columns of a file list: sizes and dates go through the
 * default QLocale, a folder's type through Qt's translation or a Russian fallback.
 */
#include "FileDetailsProxy.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QLocale>

namespace tembrel {

QString FileDetailsProxy::FolderType() {
    // Qt's Russian catalogue may lack the file icon provider's "Folder".
    static const char* const English = "Folder";
    // translate() returns its source text when it finds no translation, so an unchanged "Folder"
    // means that the catalogue lacks it.
    const QString translated = QCoreApplication::translate("QAbstractFileIconProvider", English, "All other platforms");
    return translated == QLatin1String(English) ? QStringLiteral("Папка") : translated;
}

QVariant FileDetailsProxy::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
    const QModelIndex source = mapToSource(index);
    // A break leaves the source's own text: for the size of a folder, and for the type of a file
    // or a root.
    switch (index.column()) {
        case SizeColumn:
            if (files->isDir(source)) break;
            return QLocale().formattedDataSize(files->size(source));
        case TypeColumn:
            if (files->isDir(source) && !files->fileInfo(source).isRoot()) return FolderType();
            break;
        case DateColumn: return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
}

}  // namespace tembrel
