#!/usr/bin/python3
"""The page end to end in headless Chromium, beside the native program.

Each case is typed into #console and, as the same keys in a byte stream, given
to the native program in a fresh directory in the same run: P1, the status and
the failure message must agree, in both arithmetic models (?87=F on the page,
87=F in the native environment). So must the report and the crystal table the
page shows after a complete run and those of `counttab --report`/`--crystals`.

Beside the program's results, what a person meets: text committed by a soft
keyboard, the keys the page leaves to the browser, what a screen reader is
told (the dialogue's live region, the status in words), P1 as text to copy, a
P1 per browser tab, the page on a phone's screen, axe-core's rules at each
stage of a run (node_modules/, installed by tools/install-deps web) and the
layout's shifts while the page loads slowly and a run is typed in.

Usage: page_test.py SITE_DIR NATIVE_PROGRAM [unittest options]
Run with Debian's /usr/bin/python3, which has Selenium.
"""
import contextlib
import pathlib
import re
import shutil
import sys
import tempfile
import unittest
from dataclasses import dataclass

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import (PHONE, PageHelpers, chromium, commit_lines, commit_text, prefer_color_scheme,
                     press_enter, served)
from native import EXAMPLE, NativeProgram, shown_p1

SITE = pathlib.Path()
NATIVE = NativeProgram(pathlib.Path())
AXE = pathlib.Path(__file__).resolve().parents[3] / "node_modules" / "axe-core" / "axe.min.js"
MESSAGE = re.compile(r"Error \d+ +at pgm-ctr: \d+ ")
# A count's row in `counttab --report`, and its error in ppm.
REPORT_ROW = re.compile(r"^ *\d+ +(?:low|high)(?: lo| hi)? .* ([-+]?\d+(?:\.\d+)?)$", re.MULTILINE)


@dataclass(frozen=True)
class Key:
    """A key as typed on the page, and the bytes the native program reads for it."""

    page: object  # text for send_keys, or a function of the ActionChains
    native: bytes


def text(typed):
    return Key(typed, typed.encode())


def with_modifier(modifier, key):
    def press(actions):
        return actions.key_down(modifier).send_keys(key).key_up(modifier)

    return press


def ctrl(key):
    """Ctrl with a letter or "[": the key's control code, as a PC keyboard gives it."""
    return Key(with_modifier(Keys.CONTROL, key), bytes([ord(key.upper()) - 64]))


ENTER = Key(Keys.ENTER, b"\n")
BACKSPACE = Key(Keys.BACKSPACE, b"\b")
ESC = Key(Keys.ESCAPE, b"\x1b")
# Tab leaves the screen for the next control and Shift+Tab comes back: the
# program gets neither, as the native one ignores a tab.
TAB = Key(lambda actions: with_modifier(Keys.SHIFT, Keys.TAB)(actions.send_keys(Keys.TAB)),
          b"\t")
CTRL_C = ctrl("c")
# A byte stream has no Left arrow: the line editor makes it Backspace.
LEFT = Key(Keys.LEFT, b"\b")
# Keys the line editor ignores, which have no byte in a stream at all.
IGNORED_KEYS = [Key(k, b"") for k in (Keys.F1, Keys.UP, Keys.RIGHT, Keys.HOME, Keys.DELETE)]

EXAMPLE_LINES = [
    b"         db     " + items + b"\r\n"
    for items in [b" 3 , 232 ", b" 1 , 244 ", b" 1 , 77 ", b" 0 , 250 ", b" 59 , 28 ", b"-1 , 1 ",
                  b"0,0,0,0", b" 39 , 16 ", b" 26 , 11 ", b" 19 , 136 ", b" 13 , 5 ",
                  b" 622 , 309 ", b"-1 , 3 ", b"0,0,0,0"]]
EXAMPLE_P1 = b"".join(EXAMPLE_LINES)
EXAMPLE_ROWS = [
    "Частота кварца(гц) - ? 12000000",
    "--УКВ--",
    "Нижняя граница нижней частоты (гц)- ? 1000",
    "Верхняя граница нижней частоты (гц)- ? 2000",
    "Нижняя граница верхней частоты (гц)- ? 3000",
    "Верхняя граница верхней частоты (гц)- ? 4000",
    "Нижняя частота (гц)- ? 500",
    "Верхняя частота (гц)- ? 1000",
    "--КВ--",
    "Нижняя граница нижней частоты (гц)- ? 100",
    "Верхняя граница нижней частоты (гц)- ? 150",
    "Нижняя граница верхней частоты (гц)- ? 200",
    "Верхняя граница верхней частоты (гц)- ? 300",
    "Нижняя частота (гц)- ? 50",
    "Верхняя частота (гц)- ? 100",
]
# Another complete run, with other counts and errors than the example's.
OTHER_VALUES = ["11059200", "440", "300", "1000", "2000", "300", "440",
                "100", "150", "200", "300", "50", "100"]


def entries(*replaced):
    """The example's thirteen entries as keys, with (index, keys) pairs replacing some."""
    typed = [[text(value)] for value in EXAMPLE]
    for index, keys in replaced:
        typed[index] = keys
    return [key for entry in typed for key in entry + [ENTER]]


# name -> the keys of a whole run.
CASES = {
    # The line editor.
    "backspace removes the last character": entries((0, [text("120000009"), BACKSPACE])),
    "left arrow removes the last character": entries((1, [text("10007"), LEFT])),
    "esc clears the line": entries((2, [text("99999"), ESC, text("2000")])),
    "erasing an empty line does nothing": entries((3, [BACKSPACE, LEFT, ESC, text("3000")])),
    # Ctrl+H is Backspace, Ctrl+[ is Esc and Ctrl+M is Enter, as on a PC.
    "ctrl+h and ctrl+[ erase": entries((0, [text("120000009"), ctrl("h")]),
                                       (2, [text("99999"), ctrl("["), text("2000")])),
    "ctrl+m ends the line": [text(EXAMPLE[0]), ctrl("m")] + entries()[2:],
    # A standard input line over 255 bytes ends the run (the erase byte counts
    # too), where the console drops the keys beyond 255 characters: the native
    # program reads the line the screen kept.
    "the 256th character is dropped": entries(
        (4, [Key("1" + "0" * 299, b"1" + b"0" * 253), Key(Keys.BACKSPACE, b""), text("7")])),
    "blanks before the number are skipped": entries((5, [text("   500")])),
    "text after the number is dropped": entries((6, [text("1000,5 Hz")])),
    # Keys the line editor ignores.
    "tab and ctrl+c are ignored": entries((0, [text("120"), TAB, CTRL_C, text("00000")])),
    "function and cursor keys are ignored": entries((7, [text("1")] + IGNORED_KEYS + [text("00")])),
    "cyrillic letters are ignored": entries((8, [text("15жЖ0")])),
    # The radix form and the exponent.
    "hexadecimal": entries((1, [text("&H3E8")]), (2, [text("&h7d0")])),
    "octal and binary": entries((3, [text("&O5670")]), (4, [text("&B111110100000")])),
    "a radix value above 32767 is negative": entries((9, [text("&HFF38")])),
    "exponents": entries((0, [text("1.2E7")]), (5, [text("5D2")]), (6, [text("1e+03")])),
    "an exponent letter without digits gives zero": entries((11, [text("1E")])),
    "a malformed radix gives zero": entries((12, [text("&HG")])),
    # Faults.
    "zero band value in the first band": entries((3, [text("0")])),
    "zero step frequency in the second band": entries((12, [text("0")])),
    "crystal beyond the single range": entries((0, [text("1E39")])),
    "band value beyond the single range": entries((2, [text("3.5E38")])),
    "smallest subnormal band value": entries((1, [text("1E-45")])),
    "zero crystal and zero band value": entries((0, [text("0")]), (1, [text("0")])),
}
FAULT = CASES["zero step frequency in the second band"]


def committed(key):
    """Whether a soft keyboard gives KEY too: text as it is typed, or Enter."""
    return key is ENTER or (isinstance(key.page, str) and key.page.encode() == key.native)


# The cases a soft keyboard can type: text committed, then Enter.
SOFT_KEYBOARD_CASES = {name: keys for name, keys in CASES.items() if all(map(committed, keys))}

# name -> the keys of a run, for what the live region says of it.
DIALOGUES = {
    "the example": entries(),
    "lines edited before Enter": entries((0, [text("120000009"), BACKSPACE]),
                                         (2, [text("99999"), ESC, text("2000")])),
    "an empty line": entries((3, [])),
    "a fault at the last value": FAULT,
    "a fault at the first value": CASES["crystal beyond the single range"],
}

# Values whose standard input holds a NUL, one a line.
NUL_VALUES = {
    "a NUL inside the third value": EXAMPLE[:2] + ["20\0" + "00"] + EXAMPLE[3:],
    "a NUL on a line of its own": EXAMPLE[:3] + ["\0"] + EXAMPLE[3:],
}

# Ctrl keys the page takes for the program, and browser shortcuts it leaves alone.
TAKEN_SHORTCUTS = [("Ctrl", key) for key in "chm["]
BROWSER_SHORTCUTS = [("Ctrl", key) for key in "fpsdrul"] + [("Alt", key) for key in "df"]
MODIFIER_KEYS = {"Ctrl": Keys.CONTROL, "Alt": Keys.ALT}

# Set before the page's own scripts run: the layout shifts that no input
# explains, with the elements they moved.
WATCH_LAYOUT_SHIFTS = """
window.layoutShifts = [];
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) {
    if (entry.hadRecentInput) continue;
    window.layoutShifts.push({
      value: entry.value,
      moved: entry.sources.map((source) => source.node
        ? (source.node.id ? '#' + source.node.id : source.node.nodeName) : '?').join(' '),
    });
  }
}).observe({type: 'layout-shift', buffered: true});
"""
# The slow network a page should still load on without its layout jumping.
SLOW_NETWORK = {"offline": False, "latency": 150,
                "downloadThroughput": 400_000 / 8, "uploadThroughput": 400_000 / 8}
# Cumulative layout shift that still counts as good.
GOOD_LAYOUT_SHIFT = 0.1
# WCAG's least target size, in CSS pixels.
LEAST_TARGET = 24
# The least text size of the chart as it is drawn on a phone, in CSS pixels.
LEAST_CHART_TEXT = 11


@dataclass
class Outcome:
    status: int
    message: str
    p1: bytes  # None where no P1 was created


def native_bytes(keys):
    return b"".join(k.native for k in keys)


def native_run(data, software=False):
    done, listing = NATIVE.run([], data, software)
    found = MESSAGE.search(done.stdout.decode("utf-8", "replace"))
    return Outcome(done.returncode, found.group(0) if found else "", listing)


def native_notice(data):
    """What the native program says on standard error, but a fault's message: it
    repeats that there for a run whose output may go nowhere; the page has it on
    its screen."""
    lines = NATIVE.run([], data)[0].stderr.decode().splitlines()
    return "\n".join(line for line in lines if not MESSAGE.match(line + " ")).strip()


def typed_entries(values):
    return [key for value in values for key in (text(value), ENTER)]


def announcements(rows):
    """What the live region says of a screen's rows: each prompt up to its "?",
    then the line typed after it where there is one, and every other line that
    is not blank; each trimmed."""
    said = []
    for row in rows:
        prompt, asked, typed = row.partition("? ")
        if asked:
            said += [(prompt + "?").strip()] + ([typed.strip()] if typed.strip() else [])
        elif row.strip():
            said.append(row.strip())
    return said


def one_blank(message):
    return " ".join(message.split())


def describe_violations(violations):
    lines = []
    for violation in violations:
        lines.append(f"{violation['id']} ({violation['impact']}): {violation['help']}")
        lines += [f"    {node['target']}: {node['summary']}" for node in violation["nodes"]]
    return "\n".join(lines)


# name -> (the thirteen values typed, the typed crystal as the table prints it).
CRYSTAL_RUNS = {
    "a typed crystal beside the standard ones": (["7000000"] + EXAMPLE[1:], "7000000"),
    # 1E-33 Hz: a count beyond the singles with a crystal above 4.08 MHz.
    "listed crystals whose counts fault": (["1E6", "1E-33"] + EXAMPLE[2:], "1000000"),
}


class BrowserTest(PageHelpers, unittest.TestCase):
    """One browser and one static server for every test of a class."""

    ON_PHONE = False

    @classmethod
    def setUpClass(cls):
        cls.resources = contextlib.ExitStack()
        cls.base = cls.resources.enter_context(served(SITE))
        cls.disk = (SITE / "index.html").resolve().as_uri()
        cls.driver = chromium(phone=cls.ON_PHONE)
        cls.resources.callback(cls.driver.quit)

    @classmethod
    def tearDownClass(cls):
        cls.resources.close()

    def setUp(self):
        # Every test starts without a P1 kept from an earlier one.
        self.driver.get(self.base)
        self.forget_p1()

    # ---- Helpers ----

    def forget_p1(self):
        self.driver.execute_script("sessionStorage.clear(); localStorage.clear()")

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def status(self):
        return self.text_of("status")

    def open_page(self, query="", address=None):
        self.driver.get((address or self.base) + query)
        self.wait_for(lambda: self.status() == "running", "the run to start")

    def open_from_disk(self):
        # This tab's storage for pages on disk may hold an earlier test's P1.
        self.driver.get(self.disk)
        self.forget_p1()
        self.open_page(address=self.disk)

    def type_keys(self, keys):
        console = self.element("console")
        actions = ActionChains(self.driver)
        actions.click(console)
        for key in keys:
            actions = key.page(actions) if callable(key.page) else actions.send_keys(key.page)
        actions.perform()

    def tap_console(self):
        """What brings up a phone's keyboard: a tap on the screen."""
        ActionChains(self.driver).click(self.element("console")).perform()

    def commit_keys(self, keys):
        """Keys as a soft keyboard gives them: each text committed, Enter as a key."""
        for key in keys:
            if key is ENTER:
                press_enter(self.driver)
            else:
                commit_text(self.driver, key.page)

    def tap_and_commit_example(self):
        self.tap_console()
        commit_lines(self.driver, EXAMPLE)

    def run_values(self, values):
        """Runs VALUES from the values box, set as a script sets a text area's value."""
        self.driver.execute_script("""
            document.getElementById('values-box').open = true;
            document.getElementById('values').value = arguments[0];""", values)
        self.element("run-values").click()

    def wait_for_end(self):
        self.wait_for(lambda: self.status().startswith("ended "), "the run to end")
        return int(self.status().removeprefix("ended "))

    def rows(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#console .row'), r => r.textContent)")

    def said(self):
        """The live region's announcements, each a <p>."""
        children = self.driver.execute_script(
            "return Array.from(document.getElementById('dialogue').children, "
            "c => [c.tagName, c.textContent])")
        self.assertEqual({tag for tag, _ in children} - {"P"}, set(), children)
        return [said for _, said in children]

    def download(self):
        """The bytes behind #p1-download, None while it offers nothing."""
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const link = document.getElementById('p1-download');
            if (!link.getAttribute('href')) { done(null); return; }
            fetch(link.href).then(r => r.arrayBuffer())
                            .then(b => done(Array.from(new Uint8Array(b))));""")

    def page_outcome(self):
        status = self.wait_for_end()
        found = MESSAGE.search("\n".join(self.rows()))
        listing = self.download()
        return Outcome(status, found.group(0) if found else "",
                       bytes(listing) if listing is not None else None)

    def run_example_and_wait(self):
        self.type_keys(entries())
        self.assertEqual(self.wait_for_end(), 0)

    def focused_id(self):
        return self.driver.execute_script("return document.activeElement.id")

    def within_viewport(self, element_id):
        """Whether the element is shown, and whole within the viewport; to a
        pixel, as a scroll by whole pixels may leave a fraction out."""
        return self.driver.execute_script("""
            const box = document.getElementById(arguments[0]).getBoundingClientRect();
            const view = document.documentElement;
            return box.height > 0 && box.top >= -1 && box.left >= -1
                && box.bottom <= view.clientHeight + 1 && box.right <= view.clientWidth + 1;""",
                                          element_id)

    def wait_for_p1_in_view(self):
        self.wait_for(lambda: self.within_viewport("p1-box"), "P1's box to come into view")
        self.assertEqual(self.focused_id(), "console")

    def layout_shifts(self, address, slow_network, type_run):
        """The layout shifts of a load of ADDRESS and a complete run typed by
        TYPE_RUN, no input explaining them; over SLOW_NETWORK when asked."""
        watch = self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": WATCH_LAYOUT_SHIFTS})
        try:
            with contextlib.ExitStack() as network:
                if slow_network:
                    self.cdp("Network.enable")
                    network.callback(self.cdp, "Network.disable")
                    self.cdp("Network.setCacheDisabled", {"cacheDisabled": True})
                    network.callback(self.cdp, "Network.setCacheDisabled", {"cacheDisabled": False})
                    self.cdp("Network.emulateNetworkConditions", SLOW_NETWORK)
                    network.callback(self.cdp, "Network.emulateNetworkConditions", {
                        "offline": False, "latency": 0, "downloadThroughput": -1,
                        "uploadThroughput": -1})
                self.open_page(address=address)
                type_run()
                self.assertEqual(self.wait_for_end(), 0)
                self.wait_for_p1_in_view()
            return self.driver.execute_script("return window.layoutShifts")
        finally:
            self.cdp("Page.removeScriptToEvaluateOnNewDocument", {"identifier": watch["identifier"]})

    def check_layout_shifts(self, type_run):
        for name, address, slow_network in (("served over a slow network", self.base, True),
                                            ("opened from disk", self.disk, False)):
            with self.subTest(name):
                if address == self.disk:
                    self.open_from_disk()
                shifts = self.layout_shifts(address, slow_network, type_run)
                total = sum(shift["value"] for shift in shifts)
                self.assertLess(total, GOOD_LAYOUT_SHIFT, shifts)


class PageTest(BrowserTest):
    """The page in a desktop window."""

    # ---- The screen and the keyboard ----

    def test_the_screen_is_25_rows_of_80_cells_and_has_focus(self):
        self.open_page()
        rows = self.rows()
        self.assertEqual(len(rows), 25)
        self.assertTrue(all(row == " " * 80 for row in rows[1:]), rows)
        self.assertTrue(rows[0].startswith("Частота кварца(гц) - ? "), rows[0])
        self.assertEqual(self.focused_id(), "console")

    def test_the_example_gives_its_p1_and_the_dialogue_on_the_rows(self):
        self.open_page()
        self.run_example_and_wait()
        rows = [row.rstrip() for row in self.rows()]
        self.assertEqual(rows[:15], EXAMPLE_ROWS)
        self.assertEqual(rows[15:], [""] * 10)
        self.assertEqual(bytes(self.download()), EXAMPLE_P1)
        self.assertEqual(self.element("p1-download").get_attribute("download"), "P1")

    def test_cases_give_the_native_programs_p1_status_and_message_in_both_models(self):
        for software in (False, True):
            for name, keys in CASES.items():
                with self.subTest(name, software=software):
                    expected = native_run(native_bytes(keys), software)
                    self.forget_p1()
                    self.open_page("?87=F" if software else "")
                    self.type_keys(keys)
                    self.assertEqual(self.page_outcome(), expected)

    def test_text_from_a_soft_keyboard_runs_as_the_same_keys_typed(self):
        for name, keys in SOFT_KEYBOARD_CASES.items():
            with self.subTest(name):
                expected = native_run(native_bytes(keys))
                self.forget_p1()
                self.open_page()
                self.tap_console()
                self.commit_keys(keys)
                self.assertEqual(self.page_outcome(), expected)

    def test_text_committed_where_the_page_put_the_focus_goes_to_the_program(self):
        # An input method on a desktop commits to the focused element: the
        # screen, focused at load, with no click on it.
        self.open_page()
        self.assertEqual(self.focused_id(), "console")
        commit_lines(self.driver, EXAMPLE)
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(bytes(self.download()), EXAMPLE_P1)

    def test_the_keyboard_mode_button_switches_the_screens_soft_keyboard(self):
        self.open_page()
        console, button = self.element("console"), self.element("keyboard-mode")
        for pressed, mode in (("false", "decimal"), ("true", "text"), ("false", "decimal")):
            with self.subTest(mode=mode, pressed=pressed):
                self.assertEqual(console.get_attribute("inputmode"), mode)
                self.assertEqual(button.get_attribute("aria-pressed"), pressed)
                button.click()

    def test_tab_and_shift_tab_leave_the_screen_and_esc_stays_with_the_program(self):
        self.open_page()
        shift_tab = with_modifier(Keys.SHIFT, Keys.TAB)
        where = """
            const console = document.getElementById('console');
            const focused = document.activeElement;
            if (focused === console) return 'console';
            if (focused === document.body) return 'body';
            const after = console.compareDocumentPosition(focused) & Node.DOCUMENT_POSITION_FOLLOWING;
            return after ? 'after' : 'before';"""
        ActionChains(self.driver).click(self.element("console")).send_keys("99", Keys.ESCAPE).perform()
        self.assertEqual(self.driver.execute_script(where), "console")
        self.assertEqual(self.rows()[0].rstrip(), "Частота кварца(гц) - ?")
        ActionChains(self.driver).send_keys(Keys.TAB).perform()
        self.assertEqual(self.driver.execute_script(where), "after")
        shift_tab(ActionChains(self.driver)).perform()
        self.assertEqual(self.driver.execute_script(where), "console")
        shift_tab(ActionChains(self.driver)).perform()
        self.assertIn(self.driver.execute_script(where), ("before", "body"))

    def test_the_page_takes_only_the_programs_control_keys(self):
        self.open_page()
        self.driver.execute_script(
            "window.keysSeen = []; window.addEventListener('keydown', (event) => "
            "{ if (event.key.length === 1) window.keysSeen.push(event); }, true);")
        actions = ActionChains(self.driver).click(self.element("console"))
        for modifier, key in TAKEN_SHORTCUTS + BROWSER_SHORTCUTS:
            actions = with_modifier(MODIFIER_KEYS[modifier], key)(actions)
        actions.perform()
        # The events' default actions are settled once their dispatch is over.
        prevented = self.driver.execute_script(
            "return window.keysSeen.map((e) => [e.ctrlKey ? 'Ctrl' : 'Alt', e.key, e.defaultPrevented])")
        self.assertEqual({(modifier, key): taken for modifier, key, taken in prevented},
                         {**{shortcut: True for shortcut in TAKEN_SHORTCUTS},
                          **{shortcut: False for shortcut in BROWSER_SHORTCUTS}})

    def test_models_differ_where_the_native_ones_do(self):
        # 1E-45 is a subnormal single with the coprocessor, zero in software.
        keys = CASES["smallest subnormal band value"]
        messages = {}
        for query in ("", "?87=F"):
            self.open_page(query)
            self.type_keys(keys)
            messages[query] = self.page_outcome().message
        self.assertEqual(messages, {"": "Error 6  at pgm-ctr: 270 ",
                                    "?87=F": "Error 11  at pgm-ctr: 270 "})

    def test_a_fault_shows_its_message_below_the_dialogue_and_keeps_the_lines_written(self):
        self.open_page()
        self.type_keys(FAULT)
        outcome = self.page_outcome()
        self.assertEqual(outcome.status, 11)
        rows = [row.rstrip() for row in self.rows()]
        self.assertEqual(rows[15:17], ["", "Error 11  at pgm-ctr: 1007"])
        self.assertEqual(outcome.p1, b"".join(EXAMPLE_LINES[:11]))

    def test_keys_typed_before_the_program_asks_are_kept(self):
        self.driver.get(self.base)
        # Typed at once, before the program has necessarily started.
        self.type_keys(entries())
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(bytes(self.download()), EXAMPLE_P1)

    # ---- What a screen reader is told ----

    def test_the_live_region_says_each_prompt_and_the_line_typed_after_it(self):
        self.open_page()
        dialogue = self.element("dialogue")
        self.assertEqual({name: dialogue.get_attribute(name) for name in ("role", "aria-live", "lang")},
                         {"role": "log", "aria-live": "polite", "lang": "ru"})
        # Read by a screen reader, never shown.
        self.assertTrue(self.driver.execute_script("""
            const region = arguments[0], style = getComputedStyle(region);
            const box = region.getBoundingClientRect();
            return style.display !== 'none' && style.visibility === 'visible'
                && box.width <= 1 && box.height <= 1;""", dialogue))
        self.wait_for(lambda: self.said() == ["Частота кварца(гц) - ?"], "the first prompt said")
        self.type_keys(typed_entries(EXAMPLE[:1]))
        self.wait_for(lambda: len(self.said()) == 4, "the first entry and the next prompt said")
        self.assertEqual(self.said(), ["Частота кварца(гц) - ?", "12000000", "--УКВ--",
                                       "Нижняя граница нижней частоты (гц)- ?"])
        self.type_keys(typed_entries(EXAMPLE[1:]))
        self.assertEqual(self.wait_for_end(), 0)
        expected = announcements(EXAMPLE_ROWS)
        self.assertEqual(len(expected), 28)
        self.assertEqual(self.said(), expected)

    def test_the_live_region_says_what_the_screen_shows_in_its_order(self):
        for name, keys in DIALOGUES.items():
            with self.subTest(name):
                self.open_page()
                self.type_keys(keys)
                self.wait_for_end()
                said = self.said()
                self.assertEqual(said, announcements(self.rows()))
                self.assertNotIn("", said)
                found = MESSAGE.search("\n".join(self.rows()))
                if found:
                    self.assertEqual(said[-1], found.group(0).strip())

    def test_the_status_is_said_in_words(self):
        self.open_page()
        self.assertEqual(self.element("status-text").get_attribute("role"), "status")
        self.assertTrue(self.text_of("status-text").startswith("Running"),
                        self.text_of("status-text"))
        fault = native_run(native_bytes(FAULT))
        too_few = "12000000\n1000\n"
        for name, start, said in (
                ("a complete run", lambda: self.type_keys(entries()), "Run complete: P1 is ready"),
                ("a fault", lambda: self.type_keys(FAULT),
                 "Run ended with " + one_blank(fault.message)),
                ("a failure with a notice", lambda: self.run_values(too_few),
                 "Run ended: " + native_notice(too_few.encode()))):
            with self.subTest(name):
                self.open_page()
                start()
                self.wait_for_end()
                self.assertEqual(self.text_of("status-text"), said)

    def test_the_values_box_is_labelled(self):
        self.open_page()
        labels = self.driver.execute_script(
            "return Array.from(document.getElementById('values').labels, l => l.textContent.trim())")
        self.assertTrue(labels and all(labels), labels)
        self.assertEqual(self.driver.execute_script(
            "return document.getElementById('values').labels[0].htmlFor"), "values")

    def test_no_axe_rule_is_broken_at_any_stage_of_a_run(self):
        for name, scheme, keys in (("at load", None, []),
                                   ("after a complete run", None, entries()),
                                   ("after a fault", None, FAULT),
                                   ("after a complete run in dark mode", "dark", entries())):
            with self.subTest(name):
                prefer_color_scheme(self.driver, scheme)
                try:
                    self.open_page()
                    if keys:
                        self.type_keys(keys)
                        self.wait_for_end()
                    violations = self.axe_violations()
                finally:
                    prefer_color_scheme(self.driver, None)
                self.assertFalse(violations, "\n" + describe_violations(violations))

    def axe_violations(self):
        if not AXE.is_file():
            self.fail(f"no {AXE}: tools/install-deps web installs it")
        self.driver.execute_script(AXE.read_text())
        return self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            axe.run(document).then(
              (results) => done(results.violations.map((violation) => ({
                id: violation.id, impact: violation.impact, help: violation.help,
                nodes: violation.nodes.map((node) => ({
                  target: node.target.join(' '), summary: node.failureSummary})),
              }))),
              (error) => done([{id: 'axe.run', impact: null, help: String(error), nodes: []}]));""")

    # ---- P1 ----

    def test_a_complete_run_shows_p1_as_text_to_copy_and_the_values_that_made_it(self):
        self.open_page()
        self.assertEqual(self.text_of("p1-text"), "")
        self.run_example_and_wait()
        self.wait_for_p1_in_view()
        self.assertEqual(self.element("p1-text").tag_name, "pre")
        self.assertEqual(self.text_of("p1-text"), shown_p1(EXAMPLE_P1))
        self.assertIn(", ".join(EXAMPLE), self.text_of("p1-from"))
        origin = self.base.rsplit("/", 1)[0]
        self.cdp("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        self.element("p1-copy").click()
        self.wait_for(lambda: self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.clipboard.readText().then(done, () => done(null));""")
                      == EXAMPLE_P1.decode("latin-1"), "P1's bytes on the clipboard")
        self.wait_for(lambda: "Copied" in self.driver.execute_script("""
            return [document.getElementById('p1-copy'),
                    ...document.querySelectorAll('[role=status], [aria-live]')]
                .map((e) => e.textContent).join(' ');"""), "the copy to be told")

    def test_p1_survives_a_reload_until_the_next_run_ends(self):
        self.open_page()
        self.run_example_and_wait()
        self.open_page()
        self.assertEqual(bytes(self.download()), EXAMPLE_P1)
        self.type_keys(CASES["zero band value in the first band"])
        self.assertEqual(self.wait_for_end(), 11)
        self.assertEqual(bytes(self.download()), b"".join(EXAMPLE_LINES[:2]))

    def test_each_tab_keeps_its_own_p1_over_a_reload(self):
        other_p1 = native_run("\n".join(OTHER_VALUES).encode()).p1
        self.assertNotEqual(other_p1, EXAMPLE_P1)
        first_tab = self.driver.current_window_handle
        self.open_page()
        self.run_example_and_wait()
        self.driver.switch_to.new_window("tab")
        second_tab = self.driver.current_window_handle
        try:
            self.open_page()
            self.type_keys(typed_entries(OTHER_VALUES))
            self.assertEqual(self.wait_for_end(), 0)
            for tab, listing, values in ((first_tab, EXAMPLE_P1, EXAMPLE),
                                         (second_tab, other_p1, OTHER_VALUES)):
                with self.subTest(values=values[0]):
                    self.driver.switch_to.window(tab)
                    self.open_page()
                    self.assertEqual(bytes(self.download()), listing)
                    self.assertEqual(self.text_of("p1-text"), shown_p1(listing))
                    self.assertIn(", ".join(values), self.text_of("p1-from"))
        finally:
            self.driver.switch_to.window(second_tab)
            self.driver.close()
            self.driver.switch_to.window(first_tab)

    def test_restart_begins_a_new_run_on_a_clear_screen(self):
        self.open_page()
        self.type_keys([text("999")])
        self.element("restart").click()
        self.wait_for(lambda: self.status() == "running", "the new run")
        self.assertEqual(self.rows()[0].rstrip(), "Частота кварца(гц) - ?")
        self.run_example_and_wait()
        self.assertEqual(bytes(self.download()), EXAMPLE_P1)

    # ---- Values from text ----

    def test_values_pasted_run_as_standard_input_does(self):
        self.open_page()
        values = "12000000\n1000\n2000\n3000\n4000\n500\n1000\n100\n150\n200\n300\n50\n100\n"
        self.element("values-box").click()
        self.element("values").send_keys(values)
        self.element("run-values").click()
        self.assertEqual(self.wait_for_end(), 0)
        self.assertEqual(bytes(self.download()), EXAMPLE_P1)
        self.assertEqual([row.rstrip() for row in self.rows()][:15], EXAMPLE_ROWS)

    def test_too_few_values_end_as_the_native_program_does(self):
        native_end, _ = NATIVE.run([], b"12000000\n1000\n")
        self.open_page()
        self.element("values-box").click()
        self.element("values").send_keys("12000000\n1000")
        self.element("run-values").click()
        self.assertEqual(self.wait_for_end(), native_end.returncode)
        self.assertEqual(self.text_of("notice"), native_end.stderr.decode().strip())

    def test_values_with_a_nul_run_as_the_same_bytes_on_standard_input(self):
        for name, lines in NUL_VALUES.items():
            with self.subTest(name):
                values = "\n".join(lines) + "\n"
                expected = native_run(values.encode())
                self.open_page()
                self.run_values(values)
                self.assertEqual(self.page_outcome(), expected)
                self.assertEqual(self.text_of("notice"), native_notice(values.encode()))

    # ---- The report and the crystal table ----

    def test_the_report_shows_the_native_text_and_a_bar_per_count(self):
        native_report = NATIVE.output("--report", OTHER_VALUES)
        self.open_page()
        self.type_keys(typed_entries(OTHER_VALUES))
        self.assertEqual(self.wait_for_end(), 0)
        report = self.text_of("report-text")
        self.assertIn(report, native_report)
        self.assertRegex(report, r"\n +1 +low lo +440 +440 .* 439\.9045346 +-217\.0\n")
        self.assertTrue(self.element("report").is_displayed())
        bars = self.driver.find_elements(By.CSS_SELECTOR, "#report-chart rect")
        self.assertEqual(len(bars), 12)
        negative = self.driver.find_elements(By.CSS_SELECTOR, "#report-chart rect.negative")
        self.assertEqual(len(negative), 3)

    def test_bars_grow_with_the_error_and_a_small_error_stays_visible(self):
        # The example's errors run from -50 to +8064.5 ppm, with zeros among them.
        errors = [abs(float(ppm)) for ppm in REPORT_ROW.findall(NATIVE.output("--report", EXAMPLE))]
        self.assertIn(50.0, errors)
        self.open_page()
        self.run_example_and_wait()
        widths = self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#report-chart rect'), "
            "(bar) => bar.getBoundingClientRect().width)")
        self.assertEqual(len(widths), len(errors))
        by_error = sorted(zip(errors, widths))
        for (smaller, narrower), (larger, wider) in zip(by_error, by_error[1:]):
            if larger > smaller:
                self.assertGreater(wider, narrower, by_error)
            else:
                self.assertAlmostEqual(wider, narrower, delta=0.5, msg=by_error)
        smallest = min(width for error, width in by_error if error > 0)
        self.assertGreater(smallest, 0.15 * max(widths), by_error)

    def test_the_crystal_table_is_the_native_programs_with_the_typed_row_marked(self):
        for software in (False, True):
            for name, (values, crystal) in CRYSTAL_RUNS.items():
                with self.subTest(name, software=software):
                    expected = NATIVE.crystal_table(values, software)
                    self.open_page("?87=F" if software else "")
                    self.type_keys(typed_entries(values))
                    self.assertEqual(self.wait_for_end(), 0)
                    shown = self.text_of("crystals")
                    self.assertEqual(shown, expected)
                    marked = self.driver.find_elements(By.CSS_SELECTOR, "#crystals .typed")
                    self.assertEqual(len(marked), 1)
                    row = marked[0].get_attribute("textContent")
                    self.assertIn(row + "\n", shown)
                    self.assertEqual(row.split()[0], crystal)
                    self.assertTrue(row.endswith("  typed"), row)

    def test_a_crystal_whose_counts_fault_shows_the_fault_and_ranks_last(self):
        values, _ = CRYSTAL_RUNS["listed crystals whose counts fault"]
        self.open_page()
        self.type_keys(typed_entries(values))
        self.assertEqual(self.wait_for_end(), 0)
        rows = self.text_of("crystals").splitlines()
        faults = [row for row in rows if " fault " in row]
        self.assertGreater(len(faults), 0)
        self.assertEqual(rows[-len(faults):], faults)
        self.assertIn("40000000    fault 6: Error 6  at pgm-ctr: 270", faults)

    def test_the_crystal_table_stands_under_the_report_with_its_typed_row_highlighted(self):
        self.open_page()
        self.run_example_and_wait()
        box = self.element("crystals-box")
        self.assertTrue(box.is_displayed())
        self.assertTrue(self.driver.execute_script(
            "return arguments[0].compareDocumentPosition(arguments[1]) & "
            "Node.DOCUMENT_POSITION_FOLLOWING",
            self.element("report"), box))
        typed = self.driver.find_element(By.CSS_SELECTOR, "#crystals .typed")
        self.assertTrue(typed.get_attribute("textContent").startswith("12000000 "))
        self.assertNotEqual(typed.value_of_css_property("background-color"),
                            self.element("crystals").value_of_css_property("background-color"))

    def test_a_run_that_ends_with_a_fault_has_no_report_nor_crystal_table(self):
        self.open_page()
        self.type_keys(CASES["zero band value in the first band"])
        self.assertEqual(self.wait_for_end(), 11)
        self.assertFalse(self.element("report").is_displayed())
        self.assertFalse(self.element("crystals-box").is_displayed())

    def test_a_new_run_hides_the_last_runs_report_and_crystal_table(self):
        self.open_page()
        self.run_example_and_wait()
        self.assertTrue(self.element("crystals-box").is_displayed())
        self.element("restart").click()
        self.wait_for(lambda: self.status() == "running", "the new run")
        self.assertFalse(self.element("report").is_displayed())
        self.assertFalse(self.element("crystals-box").is_displayed())
        self.type_keys(FAULT)
        self.assertEqual(self.wait_for_end(), 11)
        self.assertFalse(self.element("report").is_displayed())
        self.assertFalse(self.element("crystals-box").is_displayed())

    # ---- The page as a whole ----

    def test_the_page_works_opened_from_disk(self):
        for name, type_example in (("keys", lambda: self.type_keys(entries())),
                                   ("a soft keyboard", self.tap_and_commit_example)):
            with self.subTest(name):
                self.open_from_disk()
                type_example()
                self.assertEqual(self.wait_for_end(), 0)
                self.assertEqual(bytes(self.download()), EXAMPLE_P1)
                self.assertEqual(self.said(), announcements(EXAMPLE_ROWS))
                self.assertEqual(self.text_of("p1-text"), shown_p1(EXAMPLE_P1))

    def test_a_program_that_does_not_load_or_breaks_off_shows_failed(self):
        # The real program cannot be made to fail on demand: a site without
        # it, and one whose program throws from every call.
        broken_program = ("function createCounttab() { return Promise.resolve({"
                          " HEAPU8: new Uint8Array(65536), _malloc: () => 8, _free() {},"
                          " ccall() { throw new Error('broken on purpose'); } }); }")
        for name, program, words in (
                ("missing", None, "The program did not load: counttab.js is missing"),
                ("breaking", broken_program, "The run broke off: broken on purpose")):
            with self.subTest(name), tempfile.TemporaryDirectory() as directory:
                site = pathlib.Path(directory) / "site"
                shutil.copytree(SITE, site)
                (site / "counttab.js").unlink()
                if program is not None:
                    (site / "counttab.js").write_text(program)
                self.driver.get((site / "index.html").as_uri() + "?lang=en")
                self.wait_for(lambda: self.status() == "failed", "the failure to show")
                self.assertEqual(self.text_of("status-text"), words)
                self.assertEqual(self.text_of("form-p1"), words)
                self.type_keys(entries())
                self.assertEqual(self.status(), "failed")

    def test_the_layout_holds_still_while_loading_and_through_a_run(self):
        self.check_layout_shifts(lambda: self.type_keys(entries()))

    def test_the_screen_font_is_the_pages_own_with_cyrillic(self):
        self.open_page()
        loaded = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            document.fonts.ready.then(() => done(document.fonts.check('16px "counttab mono"', 'Жж')));""")
        self.assertTrue(loaded)

    def test_the_footer_names_the_native_programs_version(self):
        self.open_page()
        version = NATIVE.run(["--version"], b"", check=True)[0].stdout.decode().strip()
        self.assertEqual(self.text_of("version"), version)


class PhonePageTest(BrowserTest):
    """The page on a phone's screen, typed on with its soft keyboard."""

    ON_PHONE = True

    def run_example_by_soft_keyboard(self):
        self.tap_and_commit_example()
        self.assertEqual(self.wait_for_end(), 0)

    def test_a_phone_runs_the_example_from_its_soft_keyboard(self):
        self.open_page()
        self.assertEqual(self.focused_id(), "console")
        self.run_example_by_soft_keyboard()
        self.assertEqual(bytes(self.download()), EXAMPLE_P1)
        self.wait_for_p1_in_view()

    def test_the_page_and_its_screen_fit_the_phones_width(self):
        self.open_page()
        for stage in ("at load", "after a complete run"):
            with self.subTest(stage):
                if stage != "at load":
                    self.run_example_by_soft_keyboard()
                # Chromium widens innerWidth to a page wider than the screen.
                widths = self.driver.execute_script("""
                    const screen = document.getElementById('console').getBoundingClientRect();
                    return {inner: window.innerWidth, page: document.documentElement.scrollWidth,
                            screenLeft: screen.left, screenRight: screen.right};""")
                self.assertEqual(widths["inner"], PHONE["width"], widths)
                self.assertLessEqual(widths["page"], widths["inner"], widths)
                self.assertGreaterEqual(widths["screenLeft"], 0, widths)
                self.assertLessEqual(widths["screenRight"], widths["inner"], widths)

    def test_every_button_and_link_is_large_enough_to_tap(self):
        self.open_page()
        self.run_example_by_soft_keyboard()
        targets = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('main button, main a[href], main summary'))
                .filter((target) => target.getClientRects().length > 0)
                .map((target) => {
                    const box = target.getBoundingClientRect();
                    return [target.id || target.textContent.trim(), box.width, box.height];
                });""")
        self.assertGreater(len(targets), 0)
        small = [target for target in targets if min(target[1:]) < LEAST_TARGET]
        self.assertEqual(small, [], targets)

    def test_the_charts_text_stays_readable(self):
        self.open_page()
        self.run_example_by_soft_keyboard()
        # The text's size in the chart's units, times the chart's scale on the page.
        sizes = self.driver.execute_script("""
            return Array.from(document.querySelectorAll('#report-chart text'),
                (label) => parseFloat(getComputedStyle(label).fontSize) * label.getScreenCTM().a);""")
        self.assertGreater(len(sizes), 0)
        self.assertGreaterEqual(min(sizes), LEAST_CHART_TEXT, sizes)

    def test_the_layout_holds_still_on_a_phone(self):
        self.check_layout_shifts(self.tap_and_commit_example)


if __name__ == "__main__":
    SITE = pathlib.Path(sys.argv[1]).resolve()
    NATIVE = NativeProgram(pathlib.Path(sys.argv[2]).resolve())
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
