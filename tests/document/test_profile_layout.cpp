/*
 * Checks that the layout tables split a profile image without gaps or overlaps, and that a chosen
 * path turns into the right saved and displayed file name. The table tests read only constants,
 * marking the owner of each byte or looking up a block's switch among the parameters. The name
 * tests pass Unix paths through WithProfileExtension and FileNamePart as plain text, so no file is
 * touched. No test depends on another.
 */
#include <QTest>
#include <vector>

#include "document/ProfileLayout.h"
#include "document/ProfilePath.h"

using namespace tembrel;

class TestProfileLayout : public QObject {
    Q_OBJECT
private slots:
    void regionsCoverTheImageExactlyOnce() {
        std::vector<int> owners(ProfileImageSize, 0);
        auto claim = [&](std::size_t offset, std::size_t length) {
            for (std::size_t i = offset; i < offset + length; ++i) {
                // QVERIFY2 returns from the lambda alone, so the test goes on after a failure
                // here. The check must come before the increment, which would otherwise write past
                // the end of owners.
                QVERIFY2(i < ProfileImageSize, qPrintable(QString::number(i)));
                ++owners[i];
            }
        };
        claim(LeadingBytesOffset, LeadingBytesLength);
        for (const ParameterField& field : ParameterFields) claim(field.Offset, 1);
        for (std::size_t offset : ABLCellOffsets) claim(offset, 1);
        for (std::size_t offset : MUXCellOffsets) claim(offset, 1);
        for (const BlockLayout& block : BlockLayouts) {
            claim(block.MainOffset, block.MainLength);
            claim(block.AddOffset, block.AddLength);
        }
        // Exactly one claim is wanted: 0 means a gap between regions, 2 or more an overlap.
        for (std::size_t i = 0; i < ProfileImageSize; ++i)
            QVERIFY2(owners[i] == 1, qPrintable(QStringLiteral("byte %1 claimed %2 times").arg(i).arg(owners[i])));
    }

    void lastByteBelongsToUnknown03() {
        const BlockLayout& last = BlockLayouts[7];
        QCOMPARE(QString::fromLatin1(last.Name), QStringLiteral("UNKNOWN_03"));
        QCOMPARE(last.AddOffset + last.AddLength, ProfileImageSize);
    }

    void switchBytesAreParameters() {
        for (const BlockLayout& block : BlockLayouts) {
            bool found = false;
            // Wrapping the names in QByteArray compares their text; bare pointers could differ for
            // equal names.
            for (const ParameterField& field : ParameterFields)
                if (field.Offset == block.SwitchOffset && QByteArray(field.Name) == QByteArray(block.Name)) found = true;
            QVERIFY2(found, block.Name);
        }
    }

    void profileExtension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("no extension") << "/tmp/voice" << "/tmp/voice.apf";
        QTest::newRow("upper case kept") << "/tmp/voice.APF" << "/tmp/voice.APF";
        QTest::newRow("lower case kept") << "/tmp/voice.apf" << "/tmp/voice.apf";
        QTest::newRow("other extension") << "/tmp/voice.txt" << "/tmp/voice.txt.apf";
        // Only a dot after the last slash can start an extension, so the .apf of the folder does
        // not count.
        QTest::newRow("dot in folder only") << "/tmp/a.apf/voice" << "/tmp/a.apf/voice.apf";
        QTest::newRow("trailing dot") << "/tmp/voice." << "/tmp/voice..apf";
    }
    void profileExtension() {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(QString::fromStdString(WithProfileExtension(chosen.toStdString())), saved);
    }

    // The caption shows the whole name, a backslash being part of it here.
    void nameOfAFileWithABackslash() {
        QCOMPARE(QString::fromStdString(FileNamePart("/tmp/old\\voice.apf")), QStringLiteral("old\\voice.apf"));
        QCOMPARE(QString::fromStdString(FileNamePart("voice.apf")), QStringLiteral("voice.apf"));
    }
};

QTEST_APPLESS_MAIN(TestProfileLayout)
#include "test_profile_layout.moc"
