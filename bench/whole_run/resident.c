/* Runs a program and prints its resident memory in KiB at the moment it
   exits, read from the kernel's page tables (/proc/PID/smaps_rollup) while
   the program is held at its exit by ptrace. The peak that getrusage gives is
   taken from counters the kernel keeps per processor and sums lazily, which
   on a small machine is off by up to a hundred KiB or more either way; a run
   of counttab maps nothing it gives back before its end, so its resident set
   at exit is its peak, counted exactly.

     resident PROGRAM [ARGUMENT...]   (standard streams passed on) */
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

static long resident_kib(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
  FILE* rollup = fopen(path, "r");
  if (rollup == NULL) return -1;
  char line[256];
  long kib = -1;
  while (fgets(line, sizeof line, rollup) != NULL) {
    if (sscanf(line, "Rss: %ld kB", &kib) == 1) break;
  }
  fclose(rollup);
  return kib;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fputs("usage: resident PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  const pid_t child = fork();
  if (child < 0) return 2;
  if (child == 0) {
    ptrace(PTRACE_TRACEME, 0, NULL, NULL);
    raise(SIGSTOP);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) < 0 || !WIFSTOPPED(status)) return 2;
  ptrace(PTRACE_SETOPTIONS, child, NULL, (void*)(long)(PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL));
  long kib = -1;
  int deliver = 0;
  for (;;) {
    if (ptrace(PTRACE_CONT, child, NULL, (void*)(long)deliver) < 0) return 2;
    if (waitpid(child, &status, 0) < 0) return 2;
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    deliver = 0;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      kib = resident_kib(child);
    } else if (WSTOPSIG(status) != SIGTRAP) {
      deliver = WSTOPSIG(status);  // the program's own signals go on to it
    }
  }
  if (kib < 0) return 2;
  fprintf(stderr, "%ld\n", kib);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
