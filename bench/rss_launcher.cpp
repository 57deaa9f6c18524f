// Peak resident memory of one program, free of the measurer's own size.
//
//   zr_rss_launcher REPORT PROGRAM [ARGS...]
//
// A child's ru_maxrss also counts the memory image it had before exec, which
// for a child of the (large) bench is the bench itself. This launcher is
// linked statically and holds next to nothing: its child starts from it, so
// the figure it writes to REPORT ("<peak KB> <exit code>") is the program's.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage use{};
  if (wait4(pid, &status, 0, &use) < 0) return 2;
  FILE* report = std::fopen(argv[1], "w");
  if (report == nullptr) return 2;
  std::fprintf(report, "%ld %d\n", use.ru_maxrss, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
  std::fclose(report);
  return 0;
}
