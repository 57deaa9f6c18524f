#pragma once
// Support for the call-service tests: a console that records colours and
// columns, a serial port that records what it is asked, and a run of the
// sample BBS in process with the serial port of the test's choice.
#include <string>
#include <vector>

#include "host/pcboard_sys.hpp"
#include "platform/console.hpp"
#include "platform/dos_path.hpp"
#include "platform/posix_files.hpp"
#include "run/run.hpp"
#include "support/harness.hpp"
#include "textio/lines.hpp"
#include "textio/record.hpp"

namespace zr::test {

// Console calls written out: "{7}" a colour, "@18" a column, "\n" a line end.
class TraceConsole final : public Console {
 public:
  std::string trace;
  void clear() override { trace += "{clear}"; }
  void color(int fg) override { trace += "{" + std::to_string(fg) + "}"; }
  void color(int fg, int bg) override { trace += "{" + std::to_string(fg) + "/" + std::to_string(bg) + "}"; }
  void column(int n) override { trace += "@" + std::to_string(n); }
  void locate(int row, int col) override { trace += "@" + std::to_string(row) + "," + std::to_string(col); }
  void print(std::string_view text) override { trace += text; }
  void line_end() override { trace += "\n"; }
  void finish() override {}
};

// Every call made on the port, in order.
class RecordingSerialPort final : public SerialPort {
 public:
  std::vector<std::string> calls;  // "open 2", "send ...", "close"
  void open(int port) override { calls.push_back("open " + std::to_string(port)); }
  void send(std::string_view bytes) override { calls.push_back("send " + std::string(bytes)); }
  void close() override { calls.push_back("close"); }
};

// The sample BBS on drive C, an empty drive D for the output, QVXIN C:\PCB.
struct SampleBbs {
  TempDir c;
  TempDir d;
  MapEnvironment env;
  FixedClock clock{kNow};
  std::string screen;
  int exit_code = -1;

  SampleBbs() {
    make_sample_bbs(c.path());
    env.set("QVXDRIVES", "C=" + c.path().string() + ";D=" + d.path().string());
    env.set("QVXIN", "C:\\PCB");
    env.set("QVXOUT", "D:\\");
    env.set("QVXERR", "D:\\");
  }

  fs::path host_file(const std::string& name) const { return c / "PCB" / name; }

  // One field of the caller's PCBOARD.SYS replaced.
  void set_pcboard_sys(const Field& field, const std::string& text) {
    Record r(read_file(host_file("PCBOARD.SYS")));
    r.put_text(field, text);
    write_file(host_file("PCBOARD.SYS"), r.bytes());
  }
  void set_pcboard_sys_int(const Field& field, std::int16_t value) {
    Record r(read_file(host_file("PCBOARD.SYS")));
    r.put_int16(field, value);
    write_file(host_file("PCBOARD.SYS"), r.bytes());
  }
  // ZR.DAT line n (from 1) replaced.
  void set_zr_dat_line(std::size_t n, const std::string& text) {
    std::vector<std::string> lines = crlf_lines(read_file(host_file("ZR.DAT")));
    lines.at(n - 1) = text;
    TextLines f;
    for (const auto& l : lines) f.add(l);
    write_file(host_file("ZR.DAT"), f.bytes());
  }

  int run(const std::string& tail, SerialPort& serial) {
    screen.clear();
    TextConsole console(ConsoleMode{}, [this](std::string_view b) { screen.append(b); });
    PosixFileSystem files(parse_drives(env.value("QVXDRIVES")));
    Platform os{console, clock, env, files, serial};
    exit_code = zr::run(os, tail);
    return exit_code;
  }
  int run(const std::string& tail) {
    NullSerialPort none;
    return run(tail, none);
  }

  std::vector<std::string> door_sys() const { return crlf_lines(read_file(d / "DOOR.SYS")); }
};

}  // namespace zr::test
