#!/usr/bin/python3
"""The page's speed and size: the time from navigation start to the first
prompt on the screen, in headless Chromium over a local static server, and the
bytes of the site (as served, and gzipped as a server may send them).

Usage: bench/page_first_prompt.py [SITE_DIR] [LOADS]   (default build/web/site, 20)
Run with Debian's /usr/bin/python3, which has Selenium.
"""
import gzip
import pathlib
import statistics
import sys

from selenium.webdriver.support.ui import WebDriverWait

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "e2e" / "web"))
from browser import chromium, served  # noqa: E402

# Set before the page's own scripts run: notes when the first row shows the
# crystal prompt's "? ", in milliseconds since navigation start.
WATCH_FIRST_PROMPT = """
new MutationObserver((changes, observer) => {
  const row = document.querySelector('#console .row');
  if (row && row.textContent.includes('? ')) {
    window.firstPromptMs = performance.now();
    observer.disconnect();
  }
}).observe(document, {subtree: true, childList: true, characterData: true});
"""


def site_size(site):
    files = [f for f in site.iterdir() if f.is_file()]
    plain = sum(f.stat().st_size for f in files)
    packed = sum(len(gzip.compress(f.read_bytes(), 9)) for f in files)
    return plain, packed


def main():
    site = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "build/web/site").resolve()
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    with served(site) as url:
        driver = chromium()
        try:
            driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                   {"source": WATCH_FIRST_PROMPT})
            times = []
            for _ in range(loads + 1):
                driver.get(url)
                times.append(WebDriverWait(driver, 60).until(
                    lambda d: d.execute_script("return window.firstPromptMs")))
            times = times[1:]  # the first load fills the browser's caches
        finally:
            driver.quit()
    plain, packed = site_size(site)
    print(f"first prompt after navigation start, {loads} loads: "
          f"median {statistics.median(times):.0f} ms, best {min(times):.0f} ms, "
          f"worst {max(times):.0f} ms")
    print(f"site {site}: {plain / 1000:.0f} kB, {packed / 1000:.0f} kB gzipped")


if __name__ == "__main__":
    main()
