// The digest that tells whether a file is still the one read or written
// before: taken in pieces as the file is read, it is that of the whole; any
// change of a byte, or of the size, changes it.
#include <QTest>
#include <random>
#include <string>

#include "presets/ContentDigest.h"

using namespace tembrel;

Q_DECLARE_METATYPE(tembrel::DigestBuilder::Way)

namespace {

std::string RandomBytes(std::size_t size) {
    std::mt19937 random(static_cast<unsigned>(size));
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

FileDigest DigestIn(DigestBuilder::Way way, const std::string& bytes) { return DigestBuilder(way).Finish(bytes); }

}  // namespace

class TestContentDigest : public QObject {
    Q_OBJECT

private slots:
    void ways_data() {
        QTest::addColumn<DigestBuilder::Way>("way");
        QTest::newRow("portable") << DigestBuilder::Way::Portable;
        if (DigestBuilder::Fastest() == DigestBuilder::Way::Aes) QTest::newRow("AES") << DigestBuilder::Way::Aes;
    }

    // Pieces of any size, as reads return them, give the digest of the whole.
    void piecesGiveTheDigestOfTheWhole_data() { ways_data(); }
    void piecesGiveTheDigestOfTheWhole() {
        QFETCH(DigestBuilder::Way, way);
        const std::string bytes = RandomBytes(5000);
        for (std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{128}, std::size_t{1000}}) {
            DigestBuilder builder(way);
            for (std::size_t read = piece; read < bytes.size(); read += piece)
                builder.Take(std::string_view(bytes).substr(0, read));
            QCOMPARE(builder.Finish(bytes), DigestIn(way, bytes));
        }
    }

    // Every byte counts, in whole stripes and in the last bytes after them,
    // and so does the size: zeros added at the end are no padding.
    void everyByteAndTheSizeCount_data() { ways_data(); }
    void everyByteAndTheSizeCount() {
        QFETCH(DigestBuilder::Way, way);
        for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{127}, std::size_t{128},
                                 std::size_t{300}}) {
            const std::string bytes = RandomBytes(size);
            const FileDigest digest = DigestIn(way, bytes);
            QCOMPARE(digest.Size, size);
            for (std::size_t at = 0; at < size; ++at) {
                std::string changed = bytes;
                changed[at] = static_cast<char>(changed[at] ^ (1 << (at % 8)));
                QVERIFY2(DigestIn(way, changed) != digest, qPrintable(QString("byte %1 of %2").arg(at).arg(size)));
            }
            QVERIFY(DigestIn(way, bytes + '\0') != digest);
            if (size > 0) QVERIFY(DigestIn(way, bytes.substr(0, size - 1)) != digest);
        }
        // Words swapped between lanes, or moved by a stripe, read differently.
        std::string stripes(256, 'a');
        stripes[3] = 'b';
        std::string moved = stripes;
        std::swap(moved[3], moved[3 + 128]);
        QVERIFY(DigestIn(way, moved) != DigestIn(way, stripes));
        std::swap(moved[3 + 128], moved[3 + 16]);
        QVERIFY(DigestIn(way, moved) != DigestIn(way, stripes));
    }
};

QTEST_APPLESS_MAIN(TestContentDigest)
#include "test_content_digest.moc"
