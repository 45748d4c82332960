// runtimes [--fresh] RUNS INPUT WORKDIR FLOOR PROGRAM...
//
// Runs each program RUNS times in WORKDIR with INPUT as its standard input
// and its output discarded, taking the programs in turn (FLOOR, PROGRAM 1,
// ..., FLOOR, ...) so that a change in the load of the machine falls on all
// of them alike. With --fresh, WORKDIR is emptied before every run (outside
// the timed part), so each run starts as in a new directory. A program may
// be given as LABEL=PATH to be reported under LABEL. Reports, per program, the median and spread of the wall
// time from fork to reaped exit, the CPU time, and the peak resident set
// size that the kernel reports for the child; and each program's median
// wall time as a multiple of FLOOR's.

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Sample {
  double wallMicroseconds;
  double cpuMicroseconds;
  long peakKibibytes;
};

double microseconds(const timespec& t) { return t.tv_sec * 1e6 + t.tv_nsec / 1e3; }
double microseconds(const timeval& t) { return t.tv_sec * 1e6 + static_cast<double>(t.tv_usec); }

[[noreturn]] void fail(const std::string& what) {
  std::perror(what.c_str());
  std::exit(2);
}

Sample runOnce(const char* program, const char* input, const char* workdir) {
  timespec start{};
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t child = fork();
  if (child < 0) fail("fork");
  if (child == 0) {
    const int in = open(input, O_RDONLY);
    const int null = open("/dev/null", O_WRONLY);
    if (in < 0 || null < 0 || chdir(workdir) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) fail("wait4");
  clock_gettime(CLOCK_MONOTONIC, &end);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "runtimes: %s did not end with status 0 (wait status %d)\n", program, status);
    std::exit(1);
  }
  return {microseconds(end) - microseconds(start),
          microseconds(usage.ru_utime) + microseconds(usage.ru_stime), usage.ru_maxrss};
}

void empty(const char* workdir) {
  DIR* dir = opendir(workdir);
  if (dir == nullptr) fail(workdir);
  const int fd = dirfd(dir);
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && unlinkat(fd, entry->d_name, 0) != 0) fail(name);
  }
  closedir(dir);
}

template <class T>
T quantile(std::vector<T> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

}  // namespace

int main(int argc, char** argv) {
  const bool fresh = argc > 1 && std::string(argv[1]) == "--fresh";
  if (fresh) --argc, ++argv;
  if (argc < 6) {
    std::fprintf(stderr, "usage: runtimes [--fresh] RUNS INPUT WORKDIR FLOOR PROGRAM...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  const char* input = argv[2];
  const char* workdir = argv[3];
  if (runs < 1) return 2;
  // The children start in WORKDIR, so relative names are resolved here.
  std::vector<std::string> paths;
  std::vector<std::string> labels;
  for (int a = 4; a < argc; ++a) {
    std::string given = argv[a];
    const std::size_t equals = given.find('=');
    std::string label;
    if (equals != std::string::npos && given.find('/') > equals) {
      label = given.substr(0, equals);
      given = given.substr(equals + 1);
    }
    char* resolved = realpath(given.c_str(), nullptr);
    if (resolved == nullptr) fail(given);
    paths.emplace_back(resolved);
    std::free(resolved);
    labels.push_back(label.empty() ? paths.back().substr(paths.back().find_last_of('/') + 1) : label);
  }
  std::vector<const char*> programs;
  for (const std::string& path : paths) programs.push_back(path.c_str());

  // One unmeasured run each, so that every program starts from a warm
  // page cache.
  for (const char* program : programs) {
    if (fresh) empty(workdir);
    runOnce(program, input, workdir);
  }

  std::vector<std::vector<Sample>> samples(programs.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t p = 0; p < programs.size(); ++p) {
      if (fresh) empty(workdir);
      samples[p].push_back(runOnce(programs[p], input, workdir));
    }
  }

  std::printf("%-14s %10s %10s %10s %10s %11s %11s %8s\n", "program", "median_us", "p10_us", "p90_us",
              "cpu_us", "peak_kib", "max_peak", "ratio");
  double floorMedian = 0.0;
  for (std::size_t p = 0; p < programs.size(); ++p) {
    std::vector<double> wall, cpu;
    std::vector<long> peak;
    for (const Sample& s : samples[p]) {
      wall.push_back(s.wallMicroseconds);
      cpu.push_back(s.cpuMicroseconds);
      peak.push_back(s.peakKibibytes);
    }
    const double median = quantile(wall, 0.5);
    if (p == 0) floorMedian = median;
    const std::string& name = labels[p];
    std::printf("%-14s %10.0f %10.0f %10.0f %10.0f %11ld %11ld %8.2f\n", name.c_str(), median,
                quantile(wall, 0.1), quantile(wall, 0.9), quantile(cpu, 0.5), quantile(peak, 0.5),
                quantile(peak, 1.0), median / floorMedian);
  }
  return 0;
}
