/*
 * Maps the frame's settings records to values. Display records are read and written as text
 * through the platform record helpers, numeric ones are converted from that text, and the
 * background colour is kept as a variant value. Writes hand back, in a WriteResult, the outcome
 * that the platform writer reports.
 */
#include "frame/model/Settings.h"

#include <algorithm>
#include <climits>

namespace frame {

namespace {

// Blanks only: a tab or other white space is part of the text, as in the stored files.
QString trimBlanks(const QString& text, bool leading) {
    // With leading true, "  Yes  " gives "Yes". With leading false, "Def  " gives "Def" but " Def"
    // keeps its blank. Text that begins with a tab is never changed at its start.
    qsizetype begin = 0;
    qsizetype end = text.size();
    if (leading) {
        while (begin < end && text.at(begin) == QLatin1Char(' ')) ++begin;
    }
    while (end > begin && text.at(end - 1) == QLatin1Char(' ')) --end;
    return text.mid(begin, end - begin);
}

// Numbers outside int range saturate rather than wrap: 5000000000 becomes 2147483647.
int toInt(long long value) { return int(std::clamp<long long>(value, INT_MIN, INT_MAX)); }

QString readDisplayRecord(int record) {
    return platform::readStringRecord(QString::fromLatin1(DisplaySettingsFile), DisplaySettingsRecordLength, record);
}

platform::WriteResult writeDisplayRecord(int record, const QString& text) {
    platform::WriteResult result;
    // The writer fills result.outcome, which callers such as the start window check before
    // applying a change.
    platform::writeStringRecord(QString::fromLatin1(DisplaySettingsFile), DisplaySettingsRecordLength, record, text,
                                &result.outcome);
    return result;
}

}  // namespace

// The comparison is case sensitive: "  Yesterday" counts as the smaller display, while "yes" or a
// tab before "Yes" counts as full screen.
bool isSmallerScreenText(const QString& stored) { return trimBlanks(stored, true).left(3) == QLatin1String("Yes"); }

bool readSmallerScreenSetting() { return isSmallerScreenText(readDisplayRecord(DisplayModeRecord)); }

platform::WriteResult writeDisplayModeSetting(bool smaller) {
    return writeDisplayRecord(DisplayModeRecord, smaller ? QStringLiteral("Yes") : QStringLiteral("No"));
}

int readGridWallpaperSetting() { return toInt(platform::textToNumber(readDisplayRecord(GridWallpaperRecord))); }

platform::WriteResult writeGridWallpaperSetting(int wallpaper) {
    return writeDisplayRecord(GridWallpaperRecord, platform::numberToText(wallpaper));
}

int readGuideLineSetting() { return toInt(platform::textToNumber(readDisplayRecord(GuideLineRecord))); }

platform::WriteResult writeGuideLineSetting(int option) {
    return writeDisplayRecord(GuideLineRecord, platform::numberToText(option));
}

platform::VariantValue readBackColorSetting() {
    return platform::readVariantRecord(QString::fromLatin1(BackColorFile), BackColorRecordLength, BackColorRecord);
}

platform::WriteResult writeBackColorSetting(const platform::VariantValue& value) {
    platform::WriteResult result;
    platform::writeVariantRecord(QString::fromLatin1(BackColorFile), BackColorRecordLength, BackColorRecord, value,
                                 &result.outcome);
    return result;
}

std::int32_t backColorFromSetting(const platform::VariantValue& stored, std::int32_t systemDefault) {
    switch (stored.type) {
    case platform::VariantValue::Integer: return stored.integer;
    case platform::VariantValue::Text:
        // Only trailing blanks are dropped here, so " Def" is treated as unknown text and gives
        // DefaultBackColor.
        if (trimBlanks(stored.text, false) == QLatin1String(SystemDefaultColorText)) return systemDefault;
        return DefaultBackColor;
    case platform::VariantValue::Empty: break;
    }
    return DefaultBackColor;
}

}  // namespace frame
