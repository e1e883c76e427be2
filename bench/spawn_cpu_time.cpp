// The processor time a program takes to run, start-up and all: spawns it N
// times with stdin and stdout on /dev/null and prints the children's user
// plus system time per run, in microseconds.
//   spawn_cpu_time N PROGRAM [ARGS...]

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: spawn_cpu_time N PROGRAM [ARGS...]\n");
    return 2;
  }
  const long runs = std::strtol(argv[1], nullptr, 10);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  for (long i = 0; i < runs; ++i) {
    pid_t child = 0;
    if (posix_spawn(&child, argv[2], &files, nullptr, argv + 2, environ) != 0) {
      std::perror(argv[2]);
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
