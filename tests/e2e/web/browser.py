"""What the page's browser tests and tools/page-pictures share: the site on a
local static server, headless Chromium on a desktop or as a phone, text given
to the page as a soft keyboard gives it, and the tests' ways into the page.

Run with Debian's /usr/bin/python3, which has Selenium.
"""
import contextlib
import functools
import http.server
import threading

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.support.ui import WebDriverWait

# A cold browser or a busy machine can take many seconds: waits are for a condition.
WAIT_SECONDS = 90
DESKTOP_SIZE = (1280, 1000)
# A phone of today in CSS pixels, three device pixels to each, with a touch screen.
PHONE = {"width": 390, "height": 844, "pixelRatio": 3, "touch": True}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextlib.contextmanager
def served(site):
    """Serves the folder SITE on the loopback; gives the address of its index.html."""
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(QuietHandler, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/index.html"
    finally:
        server.shutdown()
        server.server_close()


def chromium(phone=False):
    """Headless Chromium: a desktop window of DESKTOP_SIZE, or the PHONE's screen."""
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu"):
        options.add_argument(argument)
    if phone:
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": PHONE})
    else:
        options.add_argument("--window-size={},{}".format(*DESKTOP_SIZE))
    driver = webdriver.Chrome(options=options)
    driver.set_script_timeout(WAIT_SECONDS)
    return driver


def commit_text(driver, text):
    """TEXT as a soft keyboard or an input method commits it to the focused element:
    an input event, no key events for its characters."""
    driver.execute_cdp_cmd("Input.insertText", {"text": text})


def press_enter(driver):
    for kind in ("keyDown", "keyUp"):
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
            "type": kind, "key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13,
            "nativeVirtualKeyCode": 13, **({"text": "\r"} if kind == "keyDown" else {})})


def commit_lines(driver, values):
    """Each value committed as text, then Enter: a dialogue answered on a phone."""
    for value in values:
        if value:
            commit_text(driver, value)
        press_enter(driver)


def prefer_color_scheme(driver, scheme):
    """Emulates the system's light or dark preference; None gives back the machine's own."""
    features = [{"name": "prefers-color-scheme", "value": scheme}] if scheme else []
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"features": features})


class PageHelpers:
    """The ways into the page of a test class that keeps its browser in `driver`."""

    def wait_for(self, condition, what):
        return WebDriverWait(self.driver, WAIT_SECONDS).until(lambda d: condition(), message=what)

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def text_of(self, element_id):
        return self.element(element_id).get_attribute("textContent")
