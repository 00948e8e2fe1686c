/*
 * Converts between instants and calendar fields, and between instants and text. Split adds the
 * offset and breaks the result into fields; the accessors and Format all read from it. Parse goes
 * the other way, collecting fields from the text and subtracting the offset at the end. Format and
 * Parse walk a pattern by the same scheme, quoted text first and then runs of one repeated letter,
 * so a change to a pattern letter must be made in both.
 */
#include "engine/core/DateTime.h"

#include <cctype>
#include <cstdio>

namespace eng {

// Days from civil date and back (Howard Hinnant's algorithms): exact for the proleptic Gregorian
// calendar with no time-zone database.
static int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the very end; January and February
    // belong to the year before.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted to round down: -1 gives era
    // -1 and year 399 within it.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days, and 719468 moves day 0 to the Unix epoch. For
    // 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080: 584388 + 135080 -
    // 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

static void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. The last day of an era, 146096, gives
    // (146096 - 100 + 4 - 1) / 365 = 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month index with March as 0. Day 306 gives mp 10, which is January, and day 306 - 306 + 1 =
    // 1.
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

DateTime::Fields DateTime::Split() const {
    int64_t local = ms_ + static_cast<int64_t>(offsetMinutes_) * 60000;
    // Rounds down for times before 1970, so rest stays within 0 to 86399999: local -1 gives day -1
    // and 23:59:59.999.
    int64_t days = local >= 0 ? local / 86400000 : -((-local + 86399999) / 86400000);
    int64_t rest = local - days * 86400000;
    Fields f{};
    CivilFromDays(days, f.year, f.month, f.day);
    f.hour = static_cast<int>(rest / 3600000);
    f.minute = static_cast<int>(rest / 60000 % 60);
    f.second = static_cast<int>(rest / 1000 % 60);
    f.ms = static_cast<int>(rest % 1000);
    return f;
}

int DateTime::Year() const {
    return Split().year;
}
int DateTime::Month() const {
    return Split().month;
}
int DateTime::Day() const {
    return Split().day;
}
int DateTime::Hour() const {
    return Split().hour;
}
int DateTime::Minute() const {
    return Split().minute;
}
int DateTime::Second() const {
    return Split().second;
}
int DateTime::Millisecond() const {
    return Split().ms;
}

static size_t RunLength(std::string_view p, size_t i) {
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == p[i])
        ++n;
    return n;
}

std::string DateTime::Format(std::string_view p) const {
    Fields f = Split();
    std::string out;
    char buf[16];
    for (size_t i = 0; i < p.size();) {
        char c = p[i];
        if (c == '\'') {
            size_t end = p.find('\'', i + 1);
            // An unclosed quote takes the rest of the pattern as literal text.
            if (end == std::string_view::npos) end = p.size();
            out.append(p.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t n = RunLength(p, i);
        int value = -1, width = static_cast<int>(n);
        switch (c) {
        case 'y':
            value = n == 2 ? f.year % 100 : f.year;
            width = n == 2 ? 2 : 4;
            break;
        case 'M':
            value = f.month;
            break;
        case 'd':
            value = f.day;
            break;
        case 'H':
            value = f.hour;
            break;
        case 'm':
            value = f.minute;
            break;
        case 's':
            value = f.second;
            break;
        case 'f':
            value = f.ms;
            width = 3;
            break;
        default:
            break;
        }
        if (value < 0) {
            out.append(p.substr(i, n));
        } else {
            // The width is a minimum: month 7 prints as "7" for M and "07" for MM, while month 12
            // prints in full for both. Capping it at 4 keeps a long run of letters within buf.
            std::snprintf(buf, sizeof buf, "%0*d", width > 4 ? 4 : width, value);
            out += buf;
        }
        i += n;
    }
    return out;
}

std::optional<DateTime> DateTime::Parse(std::string_view text, std::string_view p, int offsetMinutes) {
    // Fields that the pattern does not name keep these defaults, so a pattern of only "HH:mm"
    // gives a time on 1970-01-01.
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, ms = 0;
    size_t t = 0;
    // Takes digits greedily up to maxDigits and moves t past them; out changes only on success.
    auto readNumber = [&](size_t minDigits, size_t maxDigits, int& out) {
        size_t start = t;
        int v = 0;
        while (t < text.size() && t - start < maxDigits && std::isdigit(static_cast<unsigned char>(text[t])))
            v = v * 10 + (text[t++] - '0');
        if (t - start < minDigits) return false;
        out = v;
        return true;
    };
    for (size_t i = 0; i < p.size();) {
        char c = p[i];
        if (c == '\'') {
            size_t end = p.find('\'', i + 1);
            if (end == std::string_view::npos) end = p.size();
            std::string_view lit = p.substr(i + 1, end - i - 1);
            if (text.substr(t, lit.size()) != lit) return std::nullopt;
            t += lit.size();
            i = end + 1;
            continue;
        }
        size_t n = RunLength(p, i);
        bool ok = true;
        // A single letter accepts one or two digits, so "d/M" reads both "7/3" and "17/12". Longer
        // runs need exactly their own length, which lets "yyyyMMdd" split "20240305" without
        // separators.
        size_t minD = n >= 2 ? n : 1, maxD = n >= 2 ? n : 2;
        switch (c) {
        case 'y':
            ok = n == 2 ? readNumber(2, 2, year) : readNumber(4, 4, year);
            if (n == 2) year += 2000;
            break;
        case 'M':
            ok = readNumber(minD, maxD, month);
            break;
        case 'd':
            ok = readNumber(minD, maxD, day);
            break;
        case 'H':
            ok = readNumber(minD, maxD, hour);
            break;
        case 'm':
            ok = readNumber(minD, maxD, minute);
            break;
        case 's':
            ok = readNumber(minD, maxD, second);
            break;
        case 'f':
            ok = readNumber(3, 3, ms);
            break;
        default:
            if (text.substr(t, n) != p.substr(i, n)) return std::nullopt;
            t += n;
        }
        if (!ok) return std::nullopt;
        i += n;
    }
    // Text left over after the pattern is an error. No lower bound is needed for the time fields,
    // since readNumber accepts no sign.
    if (t != text.size() || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
        second > 60)
        return std::nullopt;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    int64_t local = ((days * 24 + hour) * 60 + minute) * 60000 + second * 1000 + ms;
    // The fields are local time, so the offset comes off: 02:00 with an offset of 120 minutes is
    // stored as 00:00 UTC.
    return DateTime(local - static_cast<int64_t>(offsetMinutes) * 60000, offsetMinutes);
}

} // namespace eng
