#!/usr/bin/python3
"""The form's speed: the time from a change of one field to P1, the report and
the crystal table shown again (the change's event handler, which runs the
program, and the style and layout it causes), in headless Chromium over a
local static server. A frame is 16 ms.

Usage: bench/page_form_recompute.py [SITE_DIR] [CHANGES]   (default build/web/site, 200)
Run with Debian's /usr/bin/python3, which has Selenium.
"""
import functools
import http.server
import pathlib
import statistics
import sys
import threading

from selenium import webdriver
from selenium.webdriver.support.ui import WebDriverWait

# Types one more digit into the crystal field, or takes it away, `changes`
# times; each time from the input event to a layout of the page.
MEASURE = """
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


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    site = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/site").resolve()
    changes = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu"):
        options.add_argument(argument)
    driver = webdriver.Chrome(options=options)
    try:
        driver.get(f"http://127.0.0.1:{server.server_address[1]}/index.html")
        WebDriverWait(driver, 60).until(lambda d: d.execute_script(
            "return document.getElementById('form-p1').textContent.includes('db')"))
        driver.execute_script(MEASURE, 20)  # the engine's optimizing tiers warm up
        times = driver.execute_script(MEASURE, changes)
    finally:
        driver.quit()
        server.shutdown()
    print(f"form recompute, {changes} changes: median {statistics.median(times):.2f} ms, "
          f"best {min(times):.2f} ms, worst {max(times):.2f} ms")


if __name__ == "__main__":
    main()
