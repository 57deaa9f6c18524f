// In-process cost of every writer of the writer table (a writer merged later
// is measured without a change here), building its bytes for the sample
// caller; and of a whole run in process, files included, for scale.
//
//   zr_writer_bench [Google Benchmark options, e.g. --benchmark_repetitions=10]
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "writer/writer.hpp"
#include "doortypes/catalogue.hpp"
#include "host/pcboard_dat.hpp"
#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "host/zr_dat.hpp"
#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/dos_path.hpp"
#include "platform/environment.hpp"
#include "textio/failure.hpp"
#include "platform/platform.hpp"
#include "platform/posix_files.hpp"
#include "platform/serial.hpp"
#include "caller/caller_record.hpp"
#include "run/run.hpp"

namespace fs = std::filesystem;
using namespace zr;

namespace {

constexpr DateTime kNow{2026, 12, 22, 20, 17, 5};

// The sample BBS's caller, read the way a run reads it.
CallerRecord sample_caller() {
  PosixFileSystem files(parse_drives("C=" ZR_SAMPLE_BBS));
  CallerRecord c = default_caller(kNow);
  read_zr_dat(files, "C:\\PCB\\", c);
  c = read_pcboard_sys(files, "C:\\PCB\\", c);
  c = read_users(files, read_user_directory(files, "C:\\PCB\\"), c);
  derive_connection(c);
  detect_sysop(c);
  return c;
}

// One writer: build its output again and again. Writers that change a field
// of the caller record change it to the same value each time.
void build_writer(benchmark::State& state, const FileKind* w, CallerRecord caller) {
  RunSettings settings;
  settings.door_type = std::string(w->kind);
  settings.input_path = "C:\\PCB\\";
  settings.output_path = "D:\\DOORS\\";
  const std::string output_path = settings.output_path;
  std::size_t bytes = 0;
  for (auto _ : state) {
    WriterInput in{caller, settings, output_path, kNow};
    try {
      Output out = build_file(*w, in);
      bytes = out.bytes.size();
      benchmark::DoNotOptimize(out.bytes.data());
    } catch (const Failure& f) {
      state.SkipWithError(("fails on the sample caller: " + std::string(f.what())).c_str());
      return;
    } catch (const UndefinedBaudRate&) {
      state.SkipWithError("Undefined Baud Rate on the sample caller");
      return;
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// A whole run in process: the sample BBS (copied) in, files out, the console
// into nothing. The cost of the work itself, without starting a process.
void whole_run(benchmark::State& state, std::string door_type) {
  const fs::path root = fs::temp_directory_path() / ("zr-writer-bench-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "d");
  fs::copy(ZR_SAMPLE_BBS, root / "c", fs::copy_options::recursive);
  TextConsole console(ConsoleMode{}, [](std::string_view) {});
  FixedClock clock(kNow);
  MapEnvironment env({{"QVXDRIVES", "C=" + (root / "c").string() + ";D=" + (root / "d").string()},
                      {"QVXIN", "C:\\PCB"},
                      {"QVXOUT", "D:\\"},
                      {"QVXERR", "D:\\"}});
  PosixFileSystem files(parse_drives(env.value("QVXDRIVES")));
  NullSerialPort serial;
  Platform os{console, clock, env, files, serial};
  for (auto _ : state) {
    if (run(os, door_type) != 0) {
      state.SkipWithError((door_type + " does not convert on this build").c_str());
      break;
    }
  }
  fs::remove_all(root);
}

}  // namespace

int main(int argc, char** argv) {
  const CallerRecord caller = sample_caller();
  for (const FileKind& w : output_kinds()) {
    benchmark::RegisterBenchmark(("writer/" + std::string(w.kind)).c_str(), build_writer, &w, caller);
  }
  for (const char* door : {"FORCE", "PCB14"}) {
    benchmark::RegisterBenchmark((std::string("run in process/") + door).c_str(), whole_run, std::string(door));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
