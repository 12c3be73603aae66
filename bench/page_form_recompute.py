#!/usr/bin/python3
"""The page's answer to typing, in headless Chromium over a local static server
(a frame is 16 ms):
- the form: from a change of one field to P1, the report and the crystal
  table shown again (the change's event handler, which runs the program, and
  the style and layout it causes);
- the console: from a key to the screen drawn again, for each key of the
  example's dialogue typed (a run on the keyboard is played again from its
  start with each key, so the last keys cost the most).

Usage: bench/page_form_recompute.py [SITE_DIR] [CHANGES]   (default build/web/site, 200)
Run with Debian's /usr/bin/python3, which has Selenium.
"""
import pathlib
import statistics
import sys

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "e2e" / "web"))
from browser import chromium, served  # noqa: E402

# Types one more digit into the crystal field, or takes it away, `changes`
# times; each time from the input event to a layout of the page.
FORM_CHANGES = """
const changes = arguments[0];
const input = document.getElementById('form-value-0');
const times = [];
for (let i = 0; i < changes; ++i) {
  input.value = i % 2 ? '12000000' : '1200000' + (i % 10);
  const start = performance.now();
  input.dispatchEvent(new Event('input', {bubbles: true}));
  document.body.getBoundingClientRect();
  times.push(performance.now() - start);
}
return times;
"""

# Types the example's thirteen lines on the console, a key at a time; each
# time from the key to the screen's rows laid out again (the run is played in
# a microtask queued by the key, before the awaited one below).
CONSOLE_KEYS = """
const done = arguments[arguments.length - 1];
(async () => {
  const screen = document.getElementById('console');
  const keys = [];
  for (const line of arguments[0]) keys.push(...line.split(''), 'Enter');
  const times = [];
  for (const key of keys) {
    const start = performance.now();
    screen.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true, cancelable: true}));
    await Promise.resolve();
    screen.getBoundingClientRect();
    times.push(performance.now() - start);
  }
  done(times);
})();
"""

EXAMPLE = ["12000000", "1000", "2000", "3000", "4000", "500", "1000",
           "100", "150", "200", "300", "50", "100"]


def summary(name, times):
    return (f"{name}: median {statistics.median(times):.2f} ms, "
            f"best {min(times):.2f} ms, worst {max(times):.2f} ms")


def main():
    site = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/site").resolve()
    changes = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    with served(site) as url:
        driver = chromium()
        try:
            driver.set_script_timeout(120)
            driver.get(url)
            WebDriverWait(driver, 60).until(lambda d: d.execute_script(
                "return document.getElementById('form-p1').textContent.includes('db')"
                " && document.getElementById('status').textContent === 'running'"))
            driver.execute_script(FORM_CHANGES, 20)  # the engine's optimizing tiers warm up
            form = driver.execute_script(FORM_CHANGES, changes)
            keys = driver.execute_async_script(CONSOLE_KEYS, EXAMPLE)
            ended = driver.execute_script("return document.getElementById('status').textContent")
        finally:
            driver.quit()
    if ended != "ended 0":
        sys.exit(f"the console's run did not complete: {ended}")
    print(summary(f"form recompute, {changes} changes", form))
    print(summary(f"console key, {len(keys)} keys of the example", keys))
    print(summary("console key, the example's last line", keys[-4:]))


if __name__ == "__main__":
    main()
