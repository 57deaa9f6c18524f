// zr --explain of any bytes as every kind it explains: each output kind,
// ZR.DAT and zr's two logs. The first byte picks the kind (its high bit:
// the kind is not given, so the file's name picks it), the second asks for
// a --record when it is not 0; the rest is the file, in D:\OUT\ under the
// kind's own name. The sample BBS is drive C.
// Whatever the bytes, the explanation ends with exit code 0 or 1, writes no
// file, shows no byte a terminal could act on, and is bounded: at most the
// lines a format has (a log: its last 1,000 records, each with its finding).
#include <string>
#include <vector>

#include "doortypes/catalogue.hpp"
#include "support.hpp"

using namespace zr;

namespace {

struct Explained {
  std::string kind;
  std::string file;
};

const std::vector<Explained>& explained_kinds() {
  static const std::vector<Explained> kinds = [] {
    std::vector<Explained> all;
    CallerRecord caller;
    caller.node = "1";
    for (const FileKind& k : output_kinds()) all.push_back({std::string(k.kind), file_name(k, caller)});
    for (const char* own : {"ZR.DAT", "ACTIVITY.QVX", "ERRORS.QVX"}) all.push_back({own, own});
    return all;
  }();
  return kinds;
}

// An explanation of a file of at most 1 MiB: a log's last 1,000 records with
// a line and a finding each, or a format's lines; room for the headings.
constexpr std::size_t kMostLines = 2 * 1000 + 600;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::vector<Explained>& kinds = explained_kinds();
  const Explained& kind = kinds[(data[0] & 0x7F) % kinds.size()];
  const bool by_name = (data[0] & 0x80) != 0;

  test::MemoryRun run;
  run.files = fuzz::sample_files();
  const std::string path = "D:\\OUT\\" + kind.file;
  run.files.put(path, std::string(reinterpret_cast<const char*>(data + 2), size - 2));
  const std::size_t changes = run.files.changes().size();

  std::vector<std::string> args{"--explain", path};
  if (!by_name) args.push_back(kind.kind);
  if (data[1] != 0) args.insert(args.end(), {"--record", std::to_string(data[1])});
  const int code = run.command(args);

  const std::string label = "--explain " + kind.file + (by_name ? "" : " " + kind.kind);
  fuzz::check(code == 0 || code == 1, label + ": exit code 0 or 1");
  fuzz::check(run.files.changes().size() == changes, label + " wrote a file");
  std::size_t lines = 0;
  for (unsigned char b : run.screen) {
    lines += b == '\n';
    fuzz::check(b == '\n' || (b >= 32 && b != 127 && (b < 128 || b >= 160)),
                label + ": a byte a terminal acts on reached the screen: " + std::to_string(b));
  }
  fuzz::check(lines <= kMostLines, label + ": " + std::to_string(lines) + " lines");
  if (code == 0 && run.errors.empty()) {
    fuzz::check(run.screen.find("\nNo findings: a sound ") != std::string::npos, label + ": a verdict");
  }
  return 0;
}
