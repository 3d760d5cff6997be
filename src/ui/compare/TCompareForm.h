// The comparison window: every difference between the open profile and
// another one, by name, and the taking over of chosen differences. It only
// reads: the main window does what is taken over and tells the window when
// the open profile changed.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "core/compare/ProfileComparison.h"
#include "core/profile/ProfileLayout.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tembrel {

class PresetTable;

class TCompareForm : public QDialog {
    Q_OBJECT
public:
    explicit TCompareForm(const PresetTable& presets, QWidget* parent = nullptr);

    // The other profile's file: its name is shown in the caption, and its
    // length is remarked on when it is not an image's.
    void SetOtherFile(const QString& fileName, std::uint64_t fileLength = ProfileImageSize);
    // The open profile's file. The columns of values are named after the two
    // files (with "здесь" and "там" when the names are the same).
    void SetOpenFile(const QString& fileName);

    // Lists the differences of `here` from `there`, the other profile, anew,
    // keeping the selection of the rows that are still there (a row is the
    // bytes it covers, not its name).
    void ShowDifferences(const ProfileImage& here, const ProfileImage& there);

signals:
    // The user took over these runs of the other profile.
    void TakeRequested(const std::vector<tembrel::ImageRange>& ranges);

private:
    void TakeSelected();
    // Widens the columns to their texts and the list to the columns.
    void FitColumns();

    // Names the value columns after the two files.
    void NameValueColumns();

    const PresetTable& presets_;
    QString openName_;
    QString otherName_;
    QLabel* lengthRemark_ = nullptr;
    QLabel* summary_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* take_ = nullptr;
};

}  // namespace tembrel
