// Wall-clock date and time. Values are instants (milliseconds since the Unix epoch, UTC) with the
// UTC offset that was in force where they were taken, so local and UTC views format alike.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DateTime {
  public:
    DateTime() = default;
    static DateTime FromUnixMillis(int64_t ms, int offsetMinutes = 0) { return DateTime(ms, offsetMinutes); }

    int64_t UnixMillis() const { return ms_; }
    int OffsetMinutes() const { return offsetMinutes_; }
    DateTime ToUtc() const { return DateTime(ms_, 0); }

    // Signed seconds from `earlier` to this.
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ms_ - earlier.ms_) / 1000.0;
    }
    DateTime AddSeconds(double s) const {
        return DateTime(ms_ + static_cast<int64_t>(s * 1000.0), offsetMinutes_);
    }

    // Calendar fields in this value's own offset.
    int Year() const;
    int Month() const; // 1..12
    int Day() const;   // 1..31
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    // Pattern letters: yyyy yy MM M dd d HH H mm m ss s fff; anything else is copied; text in
    // single quotes is literal. Example: "yyyy-MM-dd HH:mm:ss".
    std::string Format(std::string_view pattern) const;
    // Reads what Format wrote with the same pattern; nullopt when the text does not fit.
    static std::optional<DateTime> Parse(std::string_view text, std::string_view pattern,
                                         int offsetMinutes = 0);

    bool operator==(const DateTime& o) const { return ms_ == o.ms_; }
    bool operator<(const DateTime& o) const { return ms_ < o.ms_; }

  private:
    DateTime(int64_t ms, int offset) : ms_(ms), offsetMinutes_(offset) {}
    struct Fields {
        int year, month, day, hour, minute, second, ms;
    };
    Fields Split() const;
    int64_t ms_ = 0;
    int offsetMinutes_ = 0;
};

} // namespace eng
