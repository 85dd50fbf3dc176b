// The bundle the game screens need: a text for every key in English and Japanese, every
// picture in both resolutions (the double one exactly twice the size), a playable click,
// and the settings description with its three switches in order.
#include <QFile>
#include <QImage>
#include <QTest>
#include <filesystem>

#include "platform/asset_bundle.h"
#include "platform/localized_string.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"
#include "tests/platform/qt_test_main.h"

namespace lumisk {

namespace {

// The resources are read from the source tree named at build time, so the working directory of the
// test run does not matter.
const std::filesystem::path kBundle = std::filesystem::path(LUMISK_SOURCE_DIR) / "resources";

}  // namespace

class BundleResourcesTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the other slots; localizedString() is given no path and relies
    // on the bundle set here.
    void initTestCase() {
        setAssetBundle(kBundle);
        // Cleared after the bundle is set, so no text remembered from before can answer for this
        // one.
        clearLocalizedStringCache();
    }
    void cleanupTestCase() { setAssetBundle({}); }

    void everyKeyHasATextInBothLanguages_data() {
        QTest::addColumn<QString>("key");
        for (const char* key :
             {"BoardCheckCompleteTitle", "BoardCheckCompleteMessage", "BoardCheckCompleteReturn",
              "BoardRestartTitle", "BoardRestartMessage", "BoardRestartYesButton",
              "BoardRestartNoButton", "BoardQuitMessage", "BoardQuitNoButton",
              "BoardQuitYesSaveButton", "BoardQuitYesDismissButton", "BoardAuthorNameMessageFormat",
              "BoardAuthorNameClose", "Level1", "Level2", "Level3", "Level4", "Level5"}) {
            QTest::newRow(key) << QString(key);
        }
    }
    void everyKeyHasATextInBothLanguages() {
        QFETCH(QString, key);
        for (const char* language : {"en", "ja"}) {
            const std::string text = localizedString(key.toStdString(), language);
            // A missing text comes back as its own key, so being non-empty proves nothing alone.
            // The language is the failure message.
            QVERIFY2(!text.empty() && text != key.toStdString(), language);
            // A translation that lost its "%@" placeholder would still pass the check above.
            if (key == "BoardAuthorNameMessageFormat") {
                QVERIFY2(text.find("%@") != std::string::npos, language);
            }
        }
        // Catches one language's text copied into the other; a key worded alike in both cannot
        // join the list.
        QVERIFY(localizedString(key.toStdString(), "en") !=
                localizedString(key.toStdString(), "ja"));
    }

    void aMissingTextShowsItsKey() {
        QCOMPARE(localizedString("NoSuchKey", "en"), std::string("NoSuchKey"));
        // "Level1" has an English text, so getting the key back shows that an unknown language
        // does not fall back to English.
        QCOMPARE(localizedString("Level1", "fr"), std::string("Level1"));
    }

    void picturesComeInBothResolutions_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("points");
        for (const char* tool : {"retry", "undo", "check", "quit"}) {
            QTest::newRow(tool) << QString(tool) << QSize(70, 70);
        }
        QTest::newRow("author") << QString("author") << QSize(36, 36);
        // Level 3, for example, gives "level3" at 40 x 40 and "level3_black" at 36 x 36, whose
        // doubles must be 80 x 80 and 72 x 72.
        for (int level = 1; level <= 5; ++level) {
            const QString coloured = QStringLiteral("level%1").arg(level);
            const QString dark = QStringLiteral("level%1_black").arg(level);
            QTest::newRow(qPrintable(coloured)) << coloured << QSize(40, 40);
            QTest::newRow(qPrintable(dark)) << dark << QSize(36, 36);
        }
    }
    void picturesComeInBothResolutions() {
        QFETCH(QString, name);
        QFETCH(QSize, points);
        const QImage normal(
            QString::fromStdString((kBundle / (name.toStdString() + ".png")).string()));
        const QImage doubled(
            QString::fromStdString((kBundle / (name.toStdString() + "@2x.png")).string()));
        // A file that is absent or unreadable loads as a null image of size 0 x 0, so it fails
        // here too.
        QCOMPARE(normal.size(), points);
        QCOMPARE(doubled.size(), points * 2);
        // Not blank: the middle of every picture holds something opaque.
        int opaque = 0;
        for (int y = 0; y < normal.height(); ++y) {
            for (int x = 0; x < normal.width(); ++x) {
                opaque += qAlpha(normal.pixel(x, y)) == 255 ? 1 : 0;
            }
        }
        // For a 70 x 70 picture 4900 / 3 is 1633, so at least 1634 fully opaque pixels are needed.
        QVERIFY(opaque > normal.width() * normal.height() / 3);
    }

    void theClickIsAShortWave() {
        QFile file(QString::fromStdString((kBundle / "click.wav").string()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("RIFF"));
        // Bytes 4 to 7 hold the RIFF chunk size, which varies with the file's length, so the
        // comparison resumes at byte 8.
        QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
        // 16-bit mono at 44.1 kHz, under a tenth of a second.
        QVERIFY(bytes.size() > 44 && bytes.size() < 44 + 44100 * 2 / 10);
    }

    void theSettingsDescriptionHasTheThreeSwitchesInOrder() {
        const ResourceUtility shipped(StoreDirectories{.bundle = kBundle, .documents = {}});
        // Comparing whole vectors also fails on an extra switch. The parentheses keep the list's
        // commas from splitting the macro's arguments.
        QCOMPARE(shipped.standardUserDefaultsKeys(),
                 (std::vector<std::string>{"touch_sound", "rotate_board", "shift_board"}));
    }
};

}  // namespace lumisk

// The class is defined in a .cpp file, so its moc output is included after it.
LUMISK_QTEST_MAIN(lumisk::BundleResourcesTest)
#include "bundle_resources_test.moc"
