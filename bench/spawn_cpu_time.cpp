// The processor time a program takes to run, start-up and all: spawns it N
// times with stdin (or FILE) and stdout on /dev/null and prints the
// children's user plus system time per run, in microseconds.
//   spawn_cpu_time N [--stdin FILE] PROGRAM [ARGS...]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

int main(int argc, char** argv) {
  const char* input = "/dev/null";
  int program = 2;
  if (argc > 3 && std::strcmp(argv[2], "--stdin") == 0) {
    input = argv[3];
    program = 4;
  }
  if (argc <= program) {
    std::fprintf(stderr, "usage: spawn_cpu_time N [--stdin FILE] PROGRAM [ARGS...]\n");
    return 2;
  }
  const long runs = std::strtol(argv[1], nullptr, 10);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  for (long i = 0; i < runs; ++i) {
    pid_t child = 0;
    if (posix_spawn(&child, argv[program], &files, nullptr, argv + program, environ) != 0) {
      std::perror(argv[program]);
      return 1;
    }
    int status = 0;
    waitpid(child, &status, 0);
  }
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const double us = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
                    static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  std::printf("%.0f\n", us / static_cast<double>(runs));
  return 0;
}
