// Numbers stored as text.
#include "platform/base/Files.h"

#include "platform/base/FileFaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <fcntl.h>
#include <ftw.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {
// ---- Numbers stored as text ------------------------------------------------------------------

QString numberToText(long long value) { return QString::number(value); }

// Skips leading spaces and tabs, reads an optional sign, then reads digits up to the first
// non-digit; text with no digits gives 0. Values beyond the range saturate at LLONG_MAX or
// LLONG_MIN instead of overflowing.
long long textToNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t'))) ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    unsigned long long magnitude = 0;
    // For a negative number the limit is 2^63, taken in unsigned arithmetic because negating
    // LLONG_MIN overflows a long long.
    const unsigned long long limit = negative ? 0ULL - static_cast<unsigned long long>(LLONG_MIN)
                                              : static_cast<unsigned long long>(LLONG_MAX);
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9') break;
        const unsigned digit = unsigned(c - u'0');
        // Clamps before multiplying: for "9223372036854775808", magnitude 922337203685477580
        // exceeds (LLONG_MAX-8)/10 = 922337203685477579, so the value becomes the limit and stays
        // there.
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    // A magnitude of 2^63 has no positive long long, so it returns LLONG_MIN directly.
    if (negative) return magnitude == limit ? LLONG_MIN : -static_cast<long long>(magnitude);
    return static_cast<long long>(magnitude);
}

}  // namespace platform
