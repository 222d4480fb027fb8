/*
 * Defines the shared module's helpers: the busy pointer, the windows' fonts, copying a font into
 * the print-font globals, a polled two-second wait and a message naming characters that cannot be
 * stored. The wait keeps its state in the Wait* globals, so only one wait can run at a time.
 */
#include "frame/HINFO1.h"

#include "frame/ElasticResizer.h"

#include "platform/base/Services.h"
#include "platform/widgets/Dialogs.h"

void HourglassOn() { platform::pointer().setHourglass(true); }

platform::Font ProgramFont(FontFace face, double size, bool bold) {
    platform::Font f;
    // There is no default branch: a value outside the three enumerators leaves f.name as a
    // default-constructed Font has it, while size and bold are still set.
    switch (face) {
    case FontFace::Program: f.name = QStringLiteral("DejaVu Sans"); break;
    case FontFace::Classic: f.name = QStringLiteral("MS Sans Serif"); break;
    case FontFace::Title: f.name = QStringLiteral("DejaVu Serif"); break;
    }
    f.size = size;
    f.bold = bold;
    return f;
}

void UsePrintFont(const platform::Font& f) {
    // PrintFontColor is not touched, so a colour chosen earlier survives a font change.
    PrintFontName = f.name;
    PrintFontSize = f.size;
    PrintFontBold = f.bold;
    PrintFontItalic = f.italic;
    PrintFontUnderline = f.underline;
    PrintFontStrikethru = f.strikethrough;
}

void HourglassOff() { platform::pointer().setHourglass(false); }

void WaitTwoSeconds() {
    WaitReference = QTime::fromString(QStringLiteral("23:59:59"), QStringLiteral("HH:mm:ss"));
    // r is always 59, so secondsLeft gives 60 minus the current second. Started in second 10,
    // WaitStart is 50 and the loop ends when WaitCurrent reaches 48, in second 12.
    const int r = WaitReference.second();
    auto secondsLeft = [r] { return (r - platform::clock().timeOfDay().second()) + 1; };
    WaitCurrent = secondsLeft();
    WaitStart = WaitCurrent;
    // Across a minute boundary the difference runs negative: a wait begun in second 58 or 59
    // ends in second 0 or 1.
    WaitTarget = WaitStart < 3 ? -58 : 2;
    // Started in second 58, WaitStart is 2 and the target -58 is met when WaitCurrent is 60, in
    // second 0. Started in second 0, WaitStart is 60 and the wait ends at 58, in second 2.
    while (WaitStart - WaitCurrent != WaitTarget) {
        // No events are processed here; the pause only keeps the wait from spinning a core.
        platform::clock().pause(20);
        WaitCurrent = secondsLeft();
    }
}

void ReportUnstorableCharacters(const QStringList& refused, const QString& what, const QString& why,
                                const QString& title) {
    // An empty list shows nothing and leaves the hourglass as it was.
    if (refused.isEmpty()) return;
    // Each named as it looks and by its code, so that one that shows as nothing is named too.
    QStringList named;
    for (const QString& c : refused) {
        // A two-unit string is joined from its surrogate pair. Any other string is named by its
        // first unit's code only.
        const char32_t code = c.size() == 2 ? QChar::surrogateToUcs4(c.at(0), c.at(1)) : c.at(0).unicode();
        // The code is padded to at least four hex digits and uppercased, so "é" reads "é"
        // (U+00E9).
        named << QStringLiteral("\"%1\" (U+%2)")
                     .arg(c, QStringLiteral("%1").arg(uint(code), 4, 16, QLatin1Char('0')).toUpper());
    }
    const bool one = named.size() == 1;
    // one is taken before takeLast empties the list. ["a","b","c"] gives "a, b and c", and a
    // single entry stands alone.
    QString list = named.takeLast();
    if (!named.isEmpty()) list = named.join(QStringLiteral(", ")) + QStringLiteral(" and ") + list;
    // The hourglass goes off before the box so that the pointer is not busy while the box waits
    // for OK.
    HourglassOff();
    platform::msgBox((one ? QStringLiteral("The character ") : QStringLiteral("The characters ")) + list +
                         QStringLiteral(" cannot be kept in ") + what + QStringLiteral(": ") + why +
                         QStringLiteral(".") + platform::CR +
                         (one ? QStringLiteral("It has been left out.") : QStringLiteral("They have been left out.")),
                     platform::Msg::OKOnly | platform::Msg::Exclamation, title);
}

// The resizer is on in every display mode except the smaller-screen one.
void ElasticResizer::followDisplayMode() { enabled = DisplayMode != SmallerScreenDisplay; }
