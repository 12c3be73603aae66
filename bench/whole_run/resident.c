/* Runs a program and prints its resident memory in KiB at the moment it
   exits, read from the kernel's page tables (/proc/PID/smaps_rollup) while
   the program is held at its exit by ptrace. The peak that getrusage gives is
   taken from counters the kernel keeps per processor and sums lazily, which
   on a small machine is off by up to a hundred KiB or more either way; a run
   of counttab maps nothing it gives back before its end, so its resident set
   at exit is its peak, counted exactly.

     resident [-m FILE] PROGRAM [ARGUMENT...]   (standard streams passed on)

   With -m, also writes to FILE a line for each mapping of the program's own
   file: its offset in the file and its resident KiB. */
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

/* Each mapping of the program's file, from /proc/PID/smaps: "OFFSET KIB". */
static int write_file_mappings(pid_t pid, const char* to) {
  char path[64], exe[4096];
  snprintf(path, sizeof path, "/proc/%d/exe", (int)pid);
  const ssize_t length = readlink(path, exe, sizeof exe - 1);
  if (length < 0) return -1;
  exe[length] = '\0';
  snprintf(path, sizeof path, "/proc/%d/smaps", (int)pid);
  FILE* smaps = fopen(path, "r");
  FILE* out = fopen(to, "w");
  if (smaps == NULL || out == NULL) return -1;
  char line[4352], permissions[8], name[4096];
  unsigned long start, end, offset = 0;
  int ours = 0, fields;
  long kib;
  while (fgets(line, sizeof line, smaps) != NULL) {
    name[0] = '\0';
    fields =
        sscanf(line, "%lx-%lx %7s %lx %*s %*d %4095s", &start, &end, permissions, &offset, name);
    if (fields >= 4) {
      ours = strcmp(name, exe) == 0;  // a mapping's first line
    } else if (ours && sscanf(line, "Rss: %ld kB", &kib) == 1) {
      fprintf(out, "%lu %ld\n", offset, kib);
    }
  }
  fclose(smaps);
  return fclose(out) == 0 ? 0 : -1;
}

int main(int argc, char** argv) {
  const char* mappings = NULL;
  if (argc > 2 && strcmp(argv[1], "-m") == 0) {
    mappings = argv[2];
    argv += 2;
    argc -= 2;
  }
  if (argc < 2) {
    fputs("usage: resident [-m FILE] PROGRAM [ARGUMENT...]\n", stderr);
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
      if (mappings != NULL && write_file_mappings(child, mappings) != 0) kib = -1;
    } else if (WSTOPSIG(status) != SIGTRAP) {
      deliver = WSTOPSIG(status);  // the program's own signals go on to it
    }
  }
  if (kib < 0) return 2;
  fprintf(stderr, "%ld\n", kib);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
