/* The floor a whole run is measured against: read the thirteen values as
   lines from standard input, then write the fourteen lines of the listing to
   P1 with one write per item and per line end (66 in all), as counttab does,
   but with nothing else: no dialogue, no arithmetic model, no number text. */
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

static const char* const items[] = {
    " 3 ",  ",", " 232 ", " 1 ",  ",", " 244 ", " 1 ",   ",", " 77 ",  " 0 ",  ",", " 250 ",
    " 59 ", ",", " 28 ",  "-1 ",  ",", " 1 ",   " 39 ",  ",", " 16 ",  " 26 ", ",", " 11 ",
    " 19 ", ",", " 136 ", " 13 ", ",", " 5 ",   " 622 ", ",", " 309 ", "-1 ",  ",", " 3 ",
};

static int write_item(int fd, const char* text) {
  size_t size = strlen(text);
  return write(fd, text, size) == (ssize_t)size ? 0 : -1;
}

int main(void) {
  char buffer[4096];
  int lines = 0;
  while (lines < 13) {
    ssize_t got = read(0, buffer, sizeof buffer);
    if (got <= 0) return 1;
    for (ssize_t i = 0; i < got; ++i) lines += buffer[i] == '\n';
  }
  int fd = open("P1", O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return 1;
  const char* prefix = "         db     ";
  int item = 0;
  for (int band = 0; band < 2; ++band) {
    for (int line = 0; line < 6; ++line) {
      if (write_item(fd, prefix) != 0) return 1;
      for (int k = 0; k < 3; ++k) {
        if (write_item(fd, items[item++]) != 0) return 1;
      }
      if (write_item(fd, "\r\n") != 0) return 1;
    }
    if (write_item(fd, prefix) != 0 || write_item(fd, "0,0,0,0") != 0 ||
        write_item(fd, "\r\n") != 0) {
      return 1;
    }
  }
  return close(fd) == 0 ? 0 : 1;
}
