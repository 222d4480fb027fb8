/*
 * Writes and reads short English dates. formatDate walks a picture, copying any other character
 * and turning each run of one of the letters d, m or y, in either case, into a day, month or year
 * field chosen by the run's length. parseDate splits the text into runs of digits and runs of
 * letters, passing over spaces, commas, dots, slashes and hyphens and refusing any other
 * character. It then picks a reading by whether a month name was found and by how many numbers
 * there are. Two-digit years go through expandTwoDigitYear's hundred-year window; the one-argument
 * parseDate takes the current year from clock().
 */
#include "platform/base/Dates.h"

#include "platform/base/Services.h"

#include <vector>

namespace platform {

QString formatDate(const QDate& date, const QString& picture) {
    if (!date.isValid()) return {};
    QString out;
    const qsizetype n = picture.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = picture.at(i).toLower();
        if (c != QLatin1Char('d') && c != QLatin1Char('m') && c != QLatin1Char('y')) {
            out += picture.at(i++);
            continue;
        }
        // A run is the same letter in either case, so "Mmm" is one run of three and gives "Jan",
        // while "dm" is two runs of one.
        qsizetype run = 1;
        while (i + run < n && picture.at(i + run).toLower() == c) ++run;
        i += run;
        if (c == QLatin1Char('d')) {
            // Any run of four or more gives the whole name, so "ddddd" writes "Thursday" as "dddd"
            // does.
            if (run >= 4) out += englishDayName(date.dayOfWeek());
            else if (run == 3)
                out += englishDayName(date.dayOfWeek()).left(3);
            else if (run == 2)
                out += QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
            else
                out += QString::number(date.day());
        } else if (c == QLatin1Char('m')) {
            if (run >= 4) out += englishMonthName(date.month());
            else if (run == 3)
                out += englishMonthName(date.month()).left(3);
            else if (run == 2)
                out += QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
            else
                out += QString::number(date.month());
        } else {
            // A run of one or two gives two digits. The double modulo keeps them in 0..99 even for
            // a negative year: -5 gives (-5 + 100) % 100 = 95.
            if (run >= 3) out += QString::number(date.year());
            else
                out += QStringLiteral("%1").arg(((date.year() % 100) + 100) % 100, 2, 10, QLatin1Char('0'));
        }
    }
    return out;
}

int expandTwoDigitYear(int twoDigitYear, int currentYear) {
    // The window opens 70 years back. For currentYear 2024: first = 1954, rounded down to 1900;
    // digits 5 gives 1905, below 1954, so 2005; digits 60 gives 1960. Years 1954..2053 are
    // reachable.
    const int first = currentYear - 70;
    // Any int is reduced to 0..99 first, so 105 reads as 05 and -5 as 95.
    const int digits = ((twoDigitYear % 100) + 100) % 100;
    int year = first - ((first % 100) + 100) % 100 + digits;
    if (year < first) year += 100;
    return year;
}

namespace {

// number is true for a run of digits and false for a run of letters; text holds the run as
// written.
struct Token {
    bool number = false;
    QString text;
};

// 1..12 for a month name or its first three letters (and "Sept"); 0 otherwise.
int monthOf(const QString& word) {
    const QString w = word.toLower();
    // Two letters never name a month, so "Ma" is not taken for March or May.
    if (w.size() < 3) return 0;
    for (int m = 1; m <= 12; ++m) {
        const QString full = englishMonthName(m).toLower();
        // Only the full name, its first three letters or "sept" match; "Janu" gives 0.
        if (w == full || w == full.left(3) || (m == 9 && w == QLatin1String("sept"))) return m;
    }
    return 0;
}

bool isDayName(const QString& word) {
    const QString w = word.toLower();
    if (w.size() < 3) return false;
    for (int d = 1; d <= 7; ++d) {
        const QString full = englishDayName(d).toLower();
        if (w == full || w == full.left(3)) return true;
    }
    return false;
}

// A year as written: one or two digits follow the window, four are taken as they stand.
std::optional<int> yearOf(const QString& digits, int currentYear) {
    // With currentYear 2024, "05" gives 2005 and "60" gives 1960; three digits or more than four
    // give nothing.
    if (digits.size() <= 2) return expandTwoDigitYear(digits.toInt(), currentYear);
    if (digits.size() == 4) return digits.toInt();
    return std::nullopt;
}

std::optional<QDate> makeDate(int year, int month, int day) {
    const QDate d(year, month, day);
    // QDate refuses month 13, April 31 or February 29 of a common year, so these give nothing
    // rather than a shifted date.
    if (!d.isValid()) return std::nullopt;
    return d;
}

}  // namespace

std::optional<QDate> parseDate(const QString& text, int currentYear) {
    std::vector<Token> tokens;
    // "Thu - Jan 6, 05" becomes the tokens Thu, Jan, 6 and 05; the hyphen, comma and spaces only
    // separate.
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        if (c.isDigit() || c.isLetter()) {
            const bool digit = c.isDigit();
            qsizetype j = i;
            while (j < text.size() && (digit ? text.at(j).isDigit() : text.at(j).isLetter())) ++j;
            tokens.push_back({digit, text.mid(i, j - i)});
            i = j;
        } else if (c.isSpace() || c == QLatin1Char(',') || c == QLatin1Char('.') || c == QLatin1Char('/') ||
                   c == QLatin1Char('-')) {
            ++i;
        } else {
            // Any character outside the separators, such as ':' or '(', means the text is no date.
            return std::nullopt;
        }
    }
    int month = 0;
    std::vector<QString> numbers;
    for (const Token& t : tokens) {
        if (t.number) {
            // Five digits or more can be no day, month or year.
            if (t.text.size() > 4) return std::nullopt;
            numbers.push_back(t.text);
        } else if (const int m = monthOf(t.text); m != 0 && month == 0) {
            month = m;
        } else if (!isDayName(t.text)) {
            return std::nullopt;
        }
    }
    if (month != 0) {
        // A month name with the day and perhaps the year: four digits, or a number that
        // cannot be a day, is the year; otherwise the day comes first.
        if (numbers.empty() || numbers.size() > 2) return std::nullopt;
        if (numbers.size() == 1) {
            if (numbers[0].size() > 2) return std::nullopt;
            // "Jan 6" gives January 6 of the current year; a lone number of three or four digits
            // is refused.
            return makeDate(currentYear, month, numbers[0].toInt());
        }
        QString day = numbers[0], year = numbers[1];
        // "2005 Jan 6" gives day "2005" and year "6" before the swap, and day 6 and year 2005
        // after it. "Jan 40 5" swaps too, because 40 cannot be a day.
        if (day.size() > 2 || day.toInt() > 31) std::swap(day, year);
        // Two numbers both longer than two digits, as in "Jan 2005 2006", leave a long day after
        // the swap and are refused.
        if (day.size() > 2) return std::nullopt;
        const std::optional<int> y = yearOf(year, currentYear);
        if (!y) return std::nullopt;
        return makeDate(*y, month, day.toInt());
    }
    if (numbers.size() == 3) {
        if (numbers[0].size() == 4) {  // year-month-day
            if (numbers[1].size() > 2 || numbers[2].size() > 2) return std::nullopt;
            return makeDate(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt());
        }
        // Otherwise the order is month/day/year: "1/6/05" with current year 2024 gives January 6,
        // 2005.
        if (numbers[0].size() > 2 || numbers[1].size() > 2) return std::nullopt;
        const std::optional<int> y = yearOf(numbers[2], currentYear);
        if (!y) return std::nullopt;
        return makeDate(*y, numbers[0].toInt(), numbers[1].toInt());
    }
    if (numbers.size() == 2) {
        if (numbers[0].size() > 2 || numbers[1].size() > 2) return std::nullopt;
        // Two numbers without a month name are month then day in the current year: "1/6" gives
        // January 6.
        return makeDate(currentYear, numbers[0].toInt(), numbers[1].toInt());
    }
    // No number, one number with no month name, or more than three numbers.
    return std::nullopt;
}

std::optional<QDate> parseDate(const QString& text) { return parseDate(text, clock().today().year()); }

}  // namespace platform
