// The display settings and background colour files: what each setting writes, byte for byte,
// and how every stored form reads back.
#include "frame/model/Settings.h"
#include "tests/support/platform/PlatformFakes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace frame;
using platform::VariantValue;

namespace {

// Checks the settings readers and writers against a temporary program folder. The fixture writes
// and reads raw bytes by file name, so each test either prepares a file byte for byte and reads it
// back, or calls a writer and compares the bytes it left. The display settings file is a run of
// 20-byte records: a length byte, a zero byte and up to 18 text bytes. Record n starts at
// (n-1)*20, so record 35 starts at 680, and the tests find the wallpaper record at byte 20 and the
// guide line at byte 200. The back colour file holds a tagged value at byte 20, and
// backColorFromSetting turns it into a colour.
class SettingsTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return folder_.path() + QLatin1Char('/') + QLatin1String(name); }
    void put(const char* name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray get(const char* name) const {
        QFile f(path(name));
        // A missing file reads as the text '<missing>', so it can never compare equal to an empty
        // file.
        if (!f.open(QIODevice::ReadOnly)) return QByteArray("<missing>");
        return f.readAll();
    }
    // A display settings file holding `text` in record `record`.
    void putDisplayRecord(int record, const QByteArray& text) const {
        // Worked example: record 35 with 'Yes' gives 680 zeros, then 3, 0, 'Y', 'e', 's' and 15
        // zeros, 700 bytes in all. The text must fit in 18 bytes to keep the record at 20.
        QByteArray file((record - 1) * 20, '\0');
        file += char(text.size());
        file += '\0';
        file += text;
        file += QByteArray(18 - text.size(), '\0');
        // The whole file is replaced, so this record is the only non-zero one.
        put(DisplaySettingsFile, file);
    }

    testsupport::TempProgramFolder folder_;
};

// Each int is cut to a char, so values up to 0xFF give exact expected bytes.
QByteArray bytes(std::initializer_list<int> values) {
    QByteArray out;
    for (int v : values) out.append(char(v));
    return out;
}

TEST_F(SettingsTest, AFreshFolderGivesTheDefaultsAndLeavesEmptyFiles) {
    EXPECT_FALSE(readSmallerScreenSetting());
    EXPECT_EQ(readGridWallpaperSetting(), 0);
    EXPECT_EQ(readGuideLineSetting(), 0);
    // Reading leaves an empty file behind rather than none, as '<missing>' would show.
    EXPECT_EQ(get(DisplaySettingsFile), QByteArray());

    const VariantValue stored = readBackColorSetting();
    EXPECT_TRUE(stored.isEmpty());
    // An empty value gives 0xFF0000 whatever default is passed.
    EXPECT_EQ(backColorFromSetting(stored, 0x8000000F), 0xFF0000);
    EXPECT_EQ(get(BackColorFile), QByteArray());
}

TEST_F(SettingsTest, SmallerScreenOnAFreshFolderWritesOnlyRecord35) {
    ASSERT_TRUE(writeDisplayModeSetting(true).done());
    const QByteArray file = get(DisplaySettingsFile);
    // Writing record 35 to a fresh folder zero-fills records 1 to 34 (680 bytes) and adds 20 for
    // the record: 700.
    ASSERT_EQ(file.size(), 700);
    EXPECT_EQ(file.mid(680), bytes({3, 0, 'Y', 'e', 's'}) + QByteArray(15, '\0'));
    EXPECT_EQ(file.left(680), QByteArray(680, '\0'));
    EXPECT_TRUE(readSmallerScreenSetting());

    ASSERT_TRUE(writeDisplayModeSetting(false).done());
    // Writing again rewrites record 35 in place: 'No' with length 2 and 16 zeros.
    EXPECT_EQ(get(DisplaySettingsFile).mid(680), bytes({2, 0, 'N', 'o'}) + QByteArray(16, '\0'));
    EXPECT_FALSE(readSmallerScreenSetting());
}

struct DisplayModeCase {
    const char* stored;
    bool smaller;
};

class StoredDisplayMode : public SettingsTest, public ::testing::WithParamInterface<DisplayModeCase> {};

TEST_P(StoredDisplayMode, OnlyAYesInThatCaseGivesTheSmallerScreen) {
    putDisplayRecord(DisplayModeRecord, GetParam().stored);
    EXPECT_EQ(readSmallerScreenSetting(), GetParam().smaller);
}

// Spaces around the text are ignored and the text only has to start with 'Yes', in that exact
// case. So 'Yesterday' and '  YesNo  ' count, while 'yes', 'YES', 'Ye s', a leading tab and empty
// text do not.
INSTANTIATE_TEST_SUITE_P(Settings, StoredDisplayMode,
                         ::testing::Values(DisplayModeCase{"Yes", true}, DisplayModeCase{"   Yes", true},
                                           DisplayModeCase{"Yes  ", true}, DisplayModeCase{"Yesterday", true},
                                           DisplayModeCase{"  YesNo  ", true}, DisplayModeCase{"yes", false},
                                           DisplayModeCase{"YES", false}, DisplayModeCase{"No", false},
                                           DisplayModeCase{"Ye s", false}, DisplayModeCase{"\tYes", false},
                                           DisplayModeCase{"", false}));

TEST_F(SettingsTest, ADisplayFileEndingBeforeRecord35GivesFullScreen) {
    // The file ends after the wallpaper record, 40 bytes, so record 35 lies past its end.
    putDisplayRecord(GridWallpaperRecord, "3");
    EXPECT_FALSE(readSmallerScreenSetting());
    EXPECT_EQ(readGridWallpaperSetting(), 3);
}

TEST_F(SettingsTest, WallpaperAndGuideLineAreStoredAsDigits) {
    ASSERT_TRUE(writeGridWallpaperSetting(8).done());
    ASSERT_TRUE(writeGuideLineSetting(1).done());
    const QByteArray file = get(DisplaySettingsFile);
    // The file grows only to the end of the later record written, 200+20 = 220 bytes.
    ASSERT_EQ(file.size(), 220);
    EXPECT_EQ(file.mid(20, 20), bytes({1, 0, '8'}) + QByteArray(17, '\0'));
    EXPECT_EQ(file.mid(200, 20), bytes({1, 0, '1'}) + QByteArray(17, '\0'));
    EXPECT_EQ(readGridWallpaperSetting(), 8);
    EXPECT_EQ(readGuideLineSetting(), 1);
    EXPECT_FALSE(readSmallerScreenSetting());  // record 35 still absent
}

struct NumberRecordCase {
    const char* stored;
    int value;
};

class StoredWallpaper : public SettingsTest, public ::testing::WithParamInterface<NumberRecordCase> {};

TEST_P(StoredWallpaper, ReadsTheLeadingNumber) {
    putDisplayRecord(GridWallpaperRecord, GetParam().stored);
    EXPECT_EQ(readGridWallpaperSetting(), GetParam().value);
}

// The number is read from the front, after leading blanks, up to the first non-digit. So '12abc'
// gives 12 and ' 7' gives 7, while empty text or 'x' give 0.
INSTANTIATE_TEST_SUITE_P(Settings, StoredWallpaper,
                         ::testing::Values(NumberRecordCase{"12abc", 12}, NumberRecordCase{" 7", 7},
                                           NumberRecordCase{"", 0}, NumberRecordCase{"x", 0},
                                           NumberRecordCase{"5", 5}));

TEST_F(SettingsTest, DefTakesSevenBytesAtByte20) {
    ASSERT_TRUE(writeBackColorSetting(VariantValue::fromText(QStringLiteral("Def"))).done());
    const QByteArray file = get(BackColorFile);
    ASSERT_EQ(file.size(), 30);
    // Tag 8 in two bytes, then length 3 in two bytes and the three letters: 7 bytes from byte 20,
    // padded to a 30-byte file.
    EXPECT_EQ(file.mid(20), bytes({8, 0, 3, 0, 'D', 'e', 'f', 0, 0, 0}));
    EXPECT_EQ(file.left(20), QByteArray(20, '\0'));
    // 'Def' selects the default that was passed, 0x00C8D0D4 here.
    EXPECT_EQ(backColorFromSetting(readBackColorSetting(), 0x00C8D0D4), 0x00C8D0D4);
}

TEST_F(SettingsTest, AnIntegerColourTakesSixBytesAndIsAppliedUnchanged) {
    ASSERT_TRUE(writeBackColorSetting(VariantValue::fromInt(0x00336699)).done());
    const QByteArray file = get(BackColorFile);
    ASSERT_EQ(file.size(), 30);
    // Tag 3, then the four bytes of the integer, low byte first: 0x00336699 becomes 99 66 33 00.
    EXPECT_EQ(file.mid(20), bytes({3, 0, 0x99, 0x66, 0x33, 0x00, 0, 0, 0, 0}));
    const VariantValue stored = readBackColorSetting();
    EXPECT_EQ(stored, VariantValue::fromInt(0x00336699));
    EXPECT_EQ(backColorFromSetting(stored, 0x00C8D0D4), 0x00336699);
}

struct BackColorCase {
    const char* name;
    VariantValue stored;
    std::int32_t colour;
};

class StoredBackColor : public ::testing::TestWithParam<BackColorCase> {};

TEST_P(StoredBackColor, GivesItsColour) {
    EXPECT_EQ(backColorFromSetting(GetParam().stored, 0x00C8D0D4), GetParam().colour);
}

// Only 'Def', with or without trailing blanks, selects the default. A leading blank, lower case or
// other text fall back to 0xFF0000, as the empty value does. Any integer, zero included, is used
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredBackColor,
    ::testing::Values(BackColorCase{"empty", VariantValue{}, 0xFF0000},
                      BackColorCase{"def", VariantValue::fromText(QStringLiteral("Def")), 0x00C8D0D4},
                      BackColorCase{"defTrailingBlanks", VariantValue::fromText(QStringLiteral("Def   ")), 0x00C8D0D4},
                      BackColorCase{"defLeadingBlank", VariantValue::fromText(QStringLiteral(" Def")), 0xFF0000},
                      BackColorCase{"defLowerCase", VariantValue::fromText(QStringLiteral("def")), 0xFF0000},
                      BackColorCase{"otherText", VariantValue::fromText(QStringLiteral("255")), 0xFF0000},
                      BackColorCase{"zero", VariantValue::fromInt(0), 0},
                      BackColorCase{"white", VariantValue::fromInt(0xFFFFFF), 0xFFFFFF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, AZeroByteBackColorFileGivesBlue) {
    // A file that exists but holds no bytes reads as empty.
    put(BackColorFile, QByteArray());
    EXPECT_EQ(backColorFromSetting(readBackColorSetting(), 0x00C8D0D4), 0xFF0000);
}

TEST_F(SettingsTest, AnUnreachableSettingsFileLeavesTheDefaults) {
    // A folder where the file should be: it cannot be opened, reads give the defaults and
    // writes report failure.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QLatin1String(DisplaySettingsFile)));
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QLatin1String(BackColorFile)));
    EXPECT_FALSE(readSmallerScreenSetting());
    EXPECT_EQ(readGridWallpaperSetting(), 0);
    // A write that cannot open the file reports Failed in outcome.
    EXPECT_EQ(writeDisplayModeSetting(true).outcome, platform::WriteOutcome::Failed);
    EXPECT_EQ(writeBackColorSetting(VariantValue::fromInt(1)).outcome, platform::WriteOutcome::Failed);
    // Even with 0 as the default, the unreadable file gives 0xFF0000, as an empty value does.
    EXPECT_EQ(backColorFromSetting(readBackColorSetting(), 0), 0xFF0000);
}

TEST_F(SettingsTest, AReadOnlySettingsFileStillReads) {
    // Root ignores the read-only bit, so the write below would succeed.
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not apply to root";
    putDisplayRecord(DisplayModeRecord, "Yes");
    ASSERT_TRUE(QFile::setPermissions(path(DisplaySettingsFile), QFile::ReadOwner));
    EXPECT_TRUE(readSmallerScreenSetting());
    EXPECT_EQ(writeDisplayModeSetting(false).outcome, platform::WriteOutcome::Failed);
    // The failed write left the 'Yes' untouched.
    EXPECT_TRUE(readSmallerScreenSetting());
}

}  // namespace
