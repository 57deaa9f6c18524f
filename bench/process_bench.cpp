// Whole-process speed and scale of zr, measured side by side in one run:
//   - a conversion of the sample BBS against one cp process copying the same
//     output files;
//   - a USERS file of 100,000 records against one of a single record;
//   - an ACTIVITY.QVX of 30,000 records against one of a single record (-A);
//   - the peak resident memory of a run (through zr_rss_launcher, which
//     keeps the bench's own size out of the figure).
// Every scenario runs once per round, rounds interleaved (the order rotates),
// so that a slow moment of the machine falls on all of them alike; the report
// quotes medians and ratios of medians, as Markdown.
//
//   zr_process_bench --zr build/src/zr --sample examples/bbs [--door PCB14]
//                    [--rounds 300] [--warmup 30] [--launcher PATH] [--keep]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/pcboard_sys.hpp"
#include "host/users.hpp"
#include "textio/record.hpp"

extern char** environ;

namespace fs = std::filesystem;
using namespace zr;

namespace {

[[noreturn]] void die(const std::string& why) {
  std::fprintf(stderr, "zr_process_bench: %s\n", why.c_str());
  std::exit(2);
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void save(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) die("cannot write " + p.string());
}

struct Outcome {
  double ms = 0;
  long rss_kb = 0;
  int exit_code = -1;
};

// One process, stdout and stderr into `console` (the null device for a timed
// run): wall time from spawn to reaped. (Its ru_maxrss would count the
// bench's own image, which the child had until exec: see zr_rss_launcher.)
Outcome spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
              const std::string& console = "/dev/null") {
  std::vector<char*> a, e;
  for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  for (const auto& s : env) e.push_back(const_cast<char*>(s.c_str()));
  e.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, console.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&fa, STDOUT_FILENO, STDERR_FILENO);

  Outcome o;
  pid_t pid = 0;
  const auto start = std::chrono::steady_clock::now();
  if (posix_spawn(&pid, a[0], &fa, nullptr, a.data(), e.data()) != 0) die("cannot start " + argv[0]);
  int status = 0;
  rusage use{};
  if (wait4(pid, &status, 0, &use) < 0) die("wait4");
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&fa);
  o.ms = std::chrono::duration<double, std::milli>(end - start).count();
  o.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}

std::string find_program(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string d; std::getline(dirs, d, ':');) {
    fs::path p = fs::path(d) / name;
    if (::access(p.c_str(), X_OK) == 0) return p.string();
  }
  die("no " + name + " on PATH");
}

// A host made from the sample BBS: drive C is `root/c`, drive D `root/d`.
struct Host {
  fs::path root;
  fs::path c() const { return root / "c"; }
  fs::path d() const { return root / "d"; }
  fs::path pcb() const { return c() / "PCB"; }
  std::vector<std::string> env() const {
    return {"QVXDRIVES=C=" + c().string() + ";D=" + d().string(), "QVXIN=C:\\PCB", "QVXOUT=D:\\",
            "QVXERR=D:\\", "LANG=C.UTF-8", "QVXCONF="};
  }
};

Host make_host(const fs::path& sample, const fs::path& root) {
  Host h{root};
  fs::create_directories(h.root);
  fs::copy(sample, h.c(), fs::copy_options::recursive);
  fs::create_directories(h.d());
  return h;
}

// The caller's record number in the host's PCBOARD.SYS.
void set_record_number(const Host& h, std::int16_t n) {
  Record r(slurp(h.pcb() / "PCBOARD.SYS"));
  r.put_int16(pcboard_sys14::record_number, n);
  save(h.pcb() / "PCBOARD.SYS", r.bytes());
}

// A USERS file of `count` records, the caller's record (from the sample) at
// `caller_at` and copies of the sample's other callers everywhere else.
void write_users(const Host& h, const std::string& sample_users, std::size_t count, std::size_t caller_at,
                 std::size_t caller_in_sample) {
  const std::size_t len = users14::kLength;
  const std::size_t sample_count = sample_users.size() / len;
  std::string file;
  file.reserve(count * len);
  for (std::size_t k = 1; k <= count; ++k) {
    std::size_t from = k == caller_at ? caller_in_sample : 1 + (k % sample_count);
    if (from == caller_in_sample && k != caller_at) from = 1;
    file.append(sample_users, (from - 1) * len, len);
  }
  save(h.pcb() / "MAIN" / "USERS", file);
}

// An activity log of `count` whole records.
std::uintmax_t write_activity(const Host& h, std::size_t count) {
  std::string rec = left("SOME CALLER", 30) + left("SOME DOOR", 20) + "12/21/26" + "19:42" + "2400 " + "Y";
  std::string file;
  file.reserve(count * rec.size());
  for (std::size_t k = 0; k < count; ++k) file += rec;
  save(h.pcb() / "ACTIVITY.QVX", file);
  return file.size();
}

using Args = std::vector<std::string>;

struct Scenario {
  Scenario(std::string n, std::vector<std::string> a, std::vector<std::string> e,
           std::function<void()> b = {}, bool zr = true)
      : name(std::move(n)), argv(std::move(a)), env(std::move(e)), before(std::move(b)), is_zr(zr) {}
  std::string name;
  std::vector<std::string> argv;
  std::vector<std::string> env;
  std::function<void()> before;  // not timed
  bool is_zr;
  int exit_code = 0;  // what the run must end with
  bool hostile = false;  // an input made to cost time or memory
  std::vector<double> ms;
  std::vector<long> rss_kb;
};

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const double pos = q * static_cast<double>(v.size() - 1);
  const auto lo = static_cast<std::size_t>(pos);
  const std::size_t hi = std::min(lo + 1, v.size() - 1);
  return v[lo] + (v[hi] - v[lo]) * (pos - static_cast<double>(lo));
}
double median(const std::vector<double>& v) { return quantile(v, 0.5); }

// The median of the round-by-round ratios a[i] / b[i].
double paired_ratio(const Scenario& a, const Scenario& b) {
  std::vector<double> r;
  for (std::size_t i = 0; i < a.ms.size(); ++i) r.push_back(a.ms[i] / b.ms[i]);
  return median(r);
}

std::string fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

std::string verdict(double value, double target) {
  if (value <= target) return "meets";
  return "misses by " + fixed((value / target - 1) * 100, 0) + " %";
}

}  // namespace

int main(int argc, char** argv) {
  std::string zr_path, sample, door = "PCB14";
  std::string launcher = (fs::absolute(argv[0]).parent_path() / "zr_rss_launcher").string();
  int rounds = 300, warmup = 30;
  bool keep = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) die(a + " needs a value");
      return argv[++i];
    };
    if (a == "--zr") zr_path = fs::absolute(value()).string();
    else if (a == "--sample") sample = fs::absolute(value()).string();
    else if (a == "--door") door = value();
    else if (a == "--rounds") rounds = std::atoi(value().c_str());
    else if (a == "--warmup") warmup = std::atoi(value().c_str());
    else if (a == "--launcher") launcher = fs::absolute(value()).string();
    else if (a == "--keep") keep = true;
    else die("unknown argument " + a);
  }
  if (zr_path.empty() || sample.empty()) die("usage: zr_process_bench --zr ZR --sample DIR [--door D]");
  if (rounds < 5) die("at least 5 rounds");

  char tmpl[] = "/tmp/zr-bench-XXXXXX";
  if (::mkdtemp(tmpl) == nullptr) die("mkdtemp");
  const fs::path work = tmpl;
  std::vector<std::string> notes;

  // ---- the conversion of the sample BBS, and the door type it can use
  Host sample_host = make_host(sample, work / "sample");
  const std::string requested = door;
  for (;;) {
    fs::remove_all(sample_host.d());
    fs::create_directories(sample_host.d());
    const fs::path console = work / "probe.txt";
    Outcome o = spawn(Args{zr_path, door}, sample_host.env(), console.string());
    if (o.exit_code == 0) break;
    const std::string text = slurp(console);
    if (door != "FORCE" && text.find("Unrecognized File Format") != std::string::npos) {
      notes.push_back("Door type " + door + " ends in \"Unrecognized File Format\" on this build (its writers "
                      "are not in the writer table yet): the conversion is measured with FORCE instead. "
                      "Run `make bench DOOR=" + requested + "` again once they are.");
      door = "FORCE";
      continue;
    }
    die("the conversion " + door + " failed:\n" + text);
  }
  std::vector<std::string> outputs;
  for (const auto& e : fs::directory_iterator(sample_host.d())) {
    if (e.is_regular_file() && e.path().filename() != "ERRORS.QVX") outputs.push_back(e.path().string());
  }
  std::sort(outputs.begin(), outputs.end());
  if (outputs.empty()) die("the conversion wrote no file");
  std::string output_names;
  for (const auto& o : outputs) output_names += (output_names.empty() ? "" : ", ") + fs::path(o).filename().string();
  const fs::path copies = work / "copies";
  fs::create_directories(copies);
  std::vector<std::string> cp_argv{find_program("cp")};
  cp_argv.insert(cp_argv.end(), outputs.begin(), outputs.end());
  cp_argv.push_back(copies.string() + "/");

  // ---- USERS: one record against 100,000. PCBOARD.SYS holds the record
  // number in 16 signed bits, so the farthest record a caller can have is
  // 32,767: the caller sits there, 13 MB into a 40 MB file.
  const std::string sample_users = slurp(sample_host.pcb() / "MAIN" / "USERS");
  const std::size_t caller_in_sample =
      static_cast<std::size_t>(Record(slurp(sample_host.pcb() / "PCBOARD.SYS")).int16(pcboard_sys14::record_number));
  Host users_1 = make_host(sample, work / "users-1");
  write_users(users_1, sample_users, 1, 1, caller_in_sample);
  set_record_number(users_1, 1);
  Host users_100k = make_host(sample, work / "users-100000");
  write_users(users_100k, sample_users, 100000, 32767, caller_in_sample);
  set_record_number(users_100k, 32767);

  // ---- ACTIVITY.QVX: one record against 30,000, with -A; each run's new
  // record is cut off again before the next run (not timed).
  Host act_1 = make_host(sample, work / "activity-1");
  Host act_30k = make_host(sample, work / "activity-30000");
  const auto act_1_size = write_activity(act_1, 1);
  const auto act_30k_size = write_activity(act_30k, 30000);
  spawn(Args{zr_path, door, "-ABENCH"}, act_1.env());
  const bool activity_written = fs::file_size(act_1.pcb() / "ACTIVITY.QVX") == act_1_size + 69;
  if (!activity_written) {
    notes.push_back("This build does not write the activity log (\"-A\" leaves ACTIVITY.QVX as it was): "
                    "the 30,000-record comparison is not measured. Run the bench again once it does.");
  }

  // ---- inputs that once cost a run seconds and gigabytes: ZR.DAT and
  // PCBOARD.DAT followed by 2 GB of hole (read only as far as their lines),
  // and a pipe where PCBOARD.DAT should be (refused at once, exit code 1).
  Host holes = make_host(sample, work / "holes");
  for (const char* name : {"ZR.DAT", "PCBOARD.DAT"}) fs::resize_file(holes.pcb() / name, std::uintmax_t{2} << 30);
  Host pipe = make_host(sample, work / "pipe");
  fs::remove(pipe.pcb() / "PCBOARD.DAT");
  if (::mkfifo((pipe.pcb() / "PCBOARD.DAT").c_str(), 0666) != 0) die("mkfifo");

  // ---- dense lines: a million short lines after a DOOR.SYS and before a
  // DOOR32.SYS read with -F, and explained, and an ERRORS.QVX of a MiB of
  // LF explained (each read only as far as the lines its format has; a
  // log's last 1,000 records shown, the rest counted and never kept).
  Host dense = make_host(sample, work / "dense");
  if (spawn(Args{zr_path, "FORCE"}, dense.env()).exit_code != 0) die("FORCE failed on the sample BBS");
  std::string million_x;
  for (int k = 0; k < 1000000; ++k) million_x += "x\r\n";
  save(dense.pcb() / "DOOR.SYS", slurp(dense.d() / "DOOR.SYS") + million_x);
  save(dense.pcb() / "DOOR32.SYS",
       std::string(1000000, '\n') + "2\r\n5\r\n38400\r\nB\r\n1\r\nJ\r\nJ\r\n10\r\n30\r\n1\r\n1\r\n");
  save(dense.pcb() / "ERRORS.QVX", std::string(std::size_t{1} << 20, '\n'));

  std::vector<Scenario> s;
  s.emplace_back("zr " + door + " (sample BBS)", Args{zr_path, door}, sample_host.env());
  s.emplace_back("cp of the same " + std::to_string(outputs.size()) + " file(s)", cp_argv,
               Args{"PATH=/usr/bin:/bin", "LANG=C.UTF-8"}, nullptr, false);
  s.emplace_back("zr " + door + ", USERS of 1 record", Args{zr_path, door}, users_1.env());
  s.emplace_back("zr " + door + ", USERS of 100,000 records", Args{zr_path, door}, users_100k.env());
  if (activity_written) {
    const fs::path log1 = act_1.pcb() / "ACTIVITY.QVX", log30k = act_30k.pcb() / "ACTIVITY.QVX";
    s.emplace_back("zr " + door + " -A, ACTIVITY.QVX of 1 record", Args{zr_path, door, "-ABENCH"}, act_1.env(),
                 [=] { fs::resize_file(log1, act_1_size); });
    s.emplace_back("zr " + door + " -A, ACTIVITY.QVX of 30,000 records", Args{zr_path, door, "-ABENCH"},
                 act_30k.env(), [=] { fs::resize_file(log30k, act_30k_size); });
  }

  const std::size_t hole_at = s.size();
  s.emplace_back("zr " + door + ", ZR.DAT and PCBOARD.DAT each followed by 2 GB of hole", Args{zr_path, door},
                 holes.env());
  s.back().hostile = true;
  s.emplace_back("zr " + door + ", a pipe at PCBOARD.DAT (fails at once)", Args{zr_path, door}, pipe.env());
  s.back().exit_code = 1;
  s.back().hostile = true;
  const std::size_t dense_at = s.size();
  struct Dense {
    const char* name;
    Args args;
    int exit_code;
  } dense_runs[] = {
      {"zr FORCE -FDOOR.SYS, a DOOR.SYS followed by 10^6 lines \"x\"", {"FORCE", "-FDOOR.SYS"}, 0},
      {"zr FORCE -FDOOR32.SYS, 10^6 empty lines before the DOOR32.SYS (fails)", {"FORCE", "-FDOOR32.SYS"}, 1},
      {"zr --explain, the DOOR.SYS followed by 10^6 lines", {"--explain", "C:\\PCB\\DOOR.SYS"}, 1},
      {"zr --explain, the DOOR32.SYS after 10^6 empty lines", {"--explain", "C:\\PCB\\DOOR32.SYS"}, 1},
      {"zr --explain, an ERRORS.QVX of 1 MiB of LF", {"--explain", "C:\\PCB\\ERRORS.QVX"}, 1},
  };
  for (const Dense& r : dense_runs) {
    Args argv_d{zr_path};
    argv_d.insert(argv_d.end(), r.args.begin(), r.args.end());
    s.emplace_back(r.name, argv_d, dense.env());
    s.back().exit_code = r.exit_code;
    s.back().hostile = true;
  }

  for (int round = 0; round < warmup + rounds; ++round) {
    for (std::size_t k = 0; k < s.size(); ++k) {
      Scenario& sc = s[(k + static_cast<std::size_t>(round)) % s.size()];
      if (sc.before) sc.before();
      Outcome o = spawn(sc.argv, sc.env);
      if (o.exit_code != sc.exit_code) die(sc.name + " ended with exit code " + std::to_string(o.exit_code));
      if (round < warmup) continue;
      sc.ms.push_back(o.ms);
    }
  }

  // Peak memory: fewer rounds, each run through the launcher; `true` shows
  // the smallest dynamically linked program for scale.
  const fs::path report = work / "rss.txt";
  s.emplace_back("true (the smallest program, for scale)", Args{find_program("true")}, Args{}, nullptr, false);
  const int rss_rounds = std::max(5, rounds / 10);
  for (int round = 0; round < rss_rounds; ++round) {
    for (Scenario& sc : s) {
      if (sc.before) sc.before();
      Args argv_l{launcher, report.string()};
      argv_l.insert(argv_l.end(), sc.argv.begin(), sc.argv.end());
      if (spawn(argv_l, sc.env).exit_code != 0) die("the launcher " + launcher + " failed on " + sc.name);
      long kb = 0;
      int code = -1;
      std::istringstream(slurp(report)) >> kb >> code;
      if (code != sc.exit_code) die(sc.name + " ended with exit code " + std::to_string(code) + " under the launcher");
      sc.rss_kb.push_back(kb);
    }
  }

  // ---- report
  std::printf("## Whole process: %d rounds, interleaved (after %d warm-up rounds)\n\n", rounds, warmup);
  std::printf("Door type: %s, writing %s.\n\n", door.c_str(), output_names.c_str());
  for (const auto& n : notes) std::printf("> **Note.** %s\n\n", n.c_str());
  std::printf("| Run | median ms | p10 ms | p90 ms | peak RSS median KB | peak RSS max KB |\n");
  std::printf("|---|---:|---:|---:|---:|---:|\n");
  long zr_rss_max = 0, hostile_rss_max = 0;
  double hostile_ms_max = 0;
  for (const auto& sc : s) {
    std::vector<double> rss(sc.rss_kb.begin(), sc.rss_kb.end());
    long mx = *std::max_element(sc.rss_kb.begin(), sc.rss_kb.end());
    if (sc.is_zr && !sc.hostile) zr_rss_max = std::max(zr_rss_max, mx);
    if (sc.hostile) {
      hostile_rss_max = std::max(hostile_rss_max, mx);
      hostile_ms_max = std::max(hostile_ms_max, *std::max_element(sc.ms.begin(), sc.ms.end()));
    }
    if (sc.ms.empty()) {
      std::printf("| %s | | | | %s | %ld |\n", sc.name.c_str(), fixed(median(rss), 0).c_str(), mx);
      continue;
    }
    std::printf("| %s | %s | %s | %s | %s | %ld |\n", sc.name.c_str(), fixed(median(sc.ms), 3).c_str(),
                fixed(quantile(sc.ms, 0.1), 3).c_str(), fixed(quantile(sc.ms, 0.9), 3).c_str(),
                fixed(median(rss), 0).c_str(), mx);
  }
  std::printf("\nPeak RSS from %d further rounds, each run started by zr_rss_launcher.\n", rss_rounds);

  struct Row {
    std::string what;
    const Scenario* a;
    const Scenario* b;
    double target;
  };
  std::vector<Row> rows{{"conversion against cp of its output", &s[0], &s[1], 1.5},
                        {"USERS 100,000 records against 1", &s[3], &s[2], 1.1}};
  if (activity_written) rows.push_back({"ACTIVITY.QVX 30,000 records against 1", &s[5], &s[4], 1.1});
  rows.push_back({"host files followed by 2 GB of hole against the sample", &s[hole_at], &s[0], 1.5});
  rows.push_back({"a DOOR.SYS followed by 10^6 lines against the sample", &s[dense_at], &s[0], 3.0});
  std::printf("\n| Ratio | of medians | median of paired rounds | target | |\n|---|---:|---:|---:|---|\n");
  for (const auto& r : rows) {
    const double ratio = median(r.a->ms) / median(r.b->ms);
    std::printf("| %s | %s | %s | at most %s | %s |\n", r.what.c_str(), fixed(ratio, 3).c_str(),
                fixed(paired_ratio(*r.a, *r.b), 3).c_str(), fixed(r.target, 1).c_str(),
                verdict(ratio, r.target).c_str());
  }
  if (!activity_written) {
    std::printf("| ACTIVITY.QVX 30,000 records against 1 | not measured | | at most 1.1 | see the note |\n");
  }
  std::printf("| peak resident memory of zr, the largest of every ordinary run | %ld KB | | at most 4096 KB | %s |\n",
              zr_rss_max, verdict(static_cast<double>(zr_rss_max), 4096).c_str());
  std::printf("| the slowest run on a hostile input | %s ms | | at most 2000 ms | %s |\n",
              fixed(hostile_ms_max, 3).c_str(), verdict(hostile_ms_max, 2000).c_str());
  std::printf("| peak resident memory of zr on a hostile input | %ld KB | | at most 16384 KB | %s |\n",
              hostile_rss_max, verdict(static_cast<double>(hostile_rss_max), 16384).c_str());

  if (keep) {
    std::printf("\n(work folder kept: %s)\n", work.c_str());
  } else {
    fs::remove_all(work);
  }
  return 0;
}
