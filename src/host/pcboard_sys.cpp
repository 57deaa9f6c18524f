#include "host/pcboard_sys.hpp"

#include "host/missing_file.hpp"
#include "textio/text.hpp"

namespace zr {

namespace f = pcboard_sys14;

void fill_from_pcboard_sys(const Record& r, CallerRecord& c) {
  const std::string graphics = r.raw(f::graphics);
  if (graphics == "Y" || graphics == "N") {
    c.graphics = graphics;
  } else if (graphics == "7") {
    c.parity = "E";
    c.stop_bits = "1";
    c.data_bits = "7";
  }

  const std::string speed = r.raw(f::connect_speed);
  if (speed == "Local") {
    c.baud_rate = "0";
    c.port_digit = "0";
  } else {
    c.baud_rate = speed;  // the derivation drops the padding of "2400 "
    c.port_digit = r.raw(f::port_digit);
  }

  c.record_number = r.int16(f::record_number);
  c.password = trim_right(r.raw(f::password));
  c.time_used = static_cast<std::int16_t>(-static_cast<std::uint16_t>(r.int16(f::time_used)));

  const std::string name = r.raw(f::full_name);
  const auto blank = name.find(' ');
  if (blank == std::string::npos) {
    throw Failure(err::invalid_argument)
        .explained("PCBOARD.SYS holds no caller's name (offset 84 has no blank); run zr while a caller is online");
  }
  c.full_name = trim_right(name);
  c.first_name = name.substr(0, blank);
  c.last_name = trim_right(name.substr(blank + 1));

  c.time_left = add16(add16(r.int16(f::minutes_left), r.int16(f::added_minutes)), r.int16(f::credit_minutes));
  c.comm_port = "COM" + c.port_digit;
  // The node byte holds the node number; a blank means a board without nodes.
  const auto node_byte = static_cast<unsigned char>(r.raw(f::node)[0]);
  c.node = node_byte == ' ' ? std::string("1") : std::to_string(node_byte);

  if (r.raw(f::screen_display) == " 0") c.screen_display = "N";
  if (r.raw(f::printer) == "-1") c.printer = "Y";
  if (r.raw(f::page_bell) == "-1") c.page_bell = "Y";
  if (r.raw(f::caller_alarm) == "-1") c.caller_alarm = "Y";
}

void read_pcboard_sys(FileSystem& files, const std::string& input_path, CallerRecord& caller) {
  const std::string path = input_path + "PCBOARD.SYS";
  try {
    fill_from_pcboard_sys(Record(named_when_missing(kMissingSystemFile, [&] {
                            return files.read_at(path, 0, f::kLength, FileSystem::IfMissing::fail);
                          })),
                          caller);
  } catch (Failure& failure) {
    // What the record holds is explained above; which file it was, here.
    if (failure.dos_path().empty() && !failure.plain().empty()) {
      failure.on_file("read", path).reworded(failure.plain() + ": " + files.both_paths(path));
    }
    throw;
  }
}

}  // namespace zr
