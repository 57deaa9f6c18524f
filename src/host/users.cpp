#include "host/users.hpp"

#include "platform/failure.hpp"
#include "textio/text.hpp"

namespace zr {

namespace f = users14;

std::string yymmdd_to_mmddyy(const std::string& d) {
  return d.substr(2, 2) + "/" + d.substr(4, 2) + "/" + d.substr(0, 2);
}

void fill_from_users(const Record& r, CallerRecord& c) {
  c.city = trim_right(r.raw(f::city));
  c.security_level = number_text(r.byte(f::security_level));
  if (c.security_level == "0") c.security_level = "255";
  c.times_on = number_text(r.int16(f::times_on));
  c.page_length = number_text(r.byte(f::page_length));
  c.data_phone = r.raw(f::data_phone);
  c.home_phone = r.raw(f::home_phone);
  c.last_call_date = yymmdd_to_mmddyy(r.raw(f::last_call_date));
  c.last_call_time = r.raw(f::last_call_time);
  c.upload_count = r.int16(f::uploads);
  c.download_count = r.int16(f::downloads);
}

void read_users(FileSystem& files, const std::string& directory, CallerRecord& caller) {
  if (caller.record_number < 1) {
    throw Failure(err::bad_record_number)
        .explained("PCBOARD.SYS gives the caller record number " + std::to_string(caller.record_number) +
                   "; records of USERS count from 1");
  }
  const auto offset = static_cast<std::uint64_t>(caller.record_number - 1) * f::kLength;
  fill_from_users(Record(files.read_at(directory + "USERS", offset, f::kLength)), caller);
}

}  // namespace zr
