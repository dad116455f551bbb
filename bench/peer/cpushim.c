// Preloaded (LD_PRELOAD) into each program the peer comparison measures: when the program is
// loaded and when it exits, it appends one line to $CPUSHIM_OUT with the wall clock, the main
// thread's run time (schedstat: not limited to 10 ms ticks), the CPU time of the whole process
// (every thread, those that ended included) and the peak resident memory.
//   load pid=P wall_ns=W main_ns=M proc_ns=C maxrss_kb=R
#define _GNU_SOURCE
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

static long long nanoseconds(clockid_t clock) {
  struct timespec t;
  clock_gettime(clock, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

static long long main_thread_ns(void) {
  char path[80];
  long long run = -1;
  snprintf(path, sizeof path, "/proc/self/task/%ld/schedstat", (long)syscall(SYS_gettid));
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  if (fscanf(f, "%lld", &run) != 1) run = -1;
  fclose(f);
  return run;
}

static void report(const char* when) {
  const char* out = getenv("CPUSHIM_OUT");
  // Only the main thread of the process launched; a child it forks writes its own pid.
  if (!out || getpid() != (pid_t)syscall(SYS_gettid)) return;
  struct rusage usage;
  getrusage(RUSAGE_SELF, &usage);
  FILE* f = fopen(out, "a");
  if (!f) return;
  fprintf(f, "%s pid=%d wall_ns=%lld main_ns=%lld proc_ns=%lld maxrss_kb=%ld\n", when, getpid(),
          nanoseconds(CLOCK_REALTIME), main_thread_ns(), nanoseconds(CLOCK_PROCESS_CPUTIME_ID),
          usage.ru_maxrss);
  fclose(f);
}

__attribute__((constructor)) static void at_load(void) {
  report("load");
}
__attribute__((destructor)) static void at_exit_of_program(void) {
  report("exit");
}
