#!/usr/bin/python3
"""The page end to end in headless Chromium, beside the native program.

Each case is typed into #console and, as the same keys in a byte stream, given
to the native program in a fresh directory in the same run: P1, the status and
the failure message must agree, in both arithmetic models (?87=F on the page,
87=F in the native environment). So must the report and the crystal table the
page shows after a complete run and those of `counttab --report`/`--crystals`.

Usage: page_test.py SITE_DIR NATIVE_PROGRAM [unittest options]
Run with Debian's /usr/bin/python3, which has Selenium.
"""
import functools
import http.server
import os
import pathlib
import re
import subprocess
import sys
import tempfile
import threading
import unittest
from dataclasses import dataclass

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SITE = pathlib.Path()
NATIVE = pathlib.Path()
# A cold browser or a busy machine can take many seconds: waits are for a condition.
WAIT_SECONDS = 90
MESSAGE = re.compile(r"Error \d+ +at pgm-ctr: \d+ ")
CRYSTALS_HEADING = "counttab crystals: "


@dataclass(frozen=True)
class Key:
    """A key as typed on the page, and the bytes the native program reads for it."""

    page: object  # text for send_keys, or a function of the ActionChains
    native: bytes


def text(typed):
    return Key(typed, typed.encode())


def ctrl(letter):
    def press(actions):
        return actions.key_down(Keys.CONTROL).send_keys(letter).key_up(Keys.CONTROL)

    return Key(press, bytes([ord(letter) - 96]))


ENTER = Key(Keys.ENTER, b"\n")
BACKSPACE = Key(Keys.BACKSPACE, b"\b")
ESC = Key(Keys.ESCAPE, b"\x1b")
# Tab leaves the page's screen, Shift+Tab comes back: the program never reads it.
TAB = Key(lambda actions: actions.send_keys(Keys.TAB).key_down(Keys.SHIFT).send_keys(Keys.TAB)
          .key_up(Keys.SHIFT), b"\t")
CTRL_C = ctrl("c")
# A byte stream has no Left arrow: the line editor makes it Backspace.
LEFT = Key(Keys.LEFT, b"\b")
# Keys the line editor ignores, which have no byte in a stream at all.
IGNORED_KEYS = [Key(k, b"") for k in (Keys.F1, Keys.UP, Keys.RIGHT, Keys.HOME, Keys.DELETE)]

EXAMPLE = ["12000000", "1000", "2000", "3000", "4000", "500", "1000",
           "100", "150", "200", "300", "50", "100"]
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


@dataclass
class Outcome:
    status: int
    message: str
    p1: bytes  # None where no P1 was created


def native_environment(software):
    """This process's environment with the arithmetic model chosen, as ?87=F does on the page."""
    env = {k: v for k, v in os.environ.items() if k != "87"}
    if software:
        env["87"] = "F"
    return env


def native_run(keys, software):
    with tempfile.TemporaryDirectory() as directory:
        done = subprocess.run([str(NATIVE)], input=b"".join(k.native for k in keys), cwd=directory,
                              env=native_environment(software), capture_output=True,
                              timeout=WAIT_SECONDS, check=False)
        listing = pathlib.Path(directory, "P1")
        found = MESSAGE.search(done.stdout.decode("utf-8", "replace"))
        return Outcome(done.returncode, found.group(0) if found else "",
                       listing.read_bytes() if listing.exists() else None)


def native_crystal_table(values, software):
    """The table `counttab --crystals` prints after the dialogue for these values."""
    with tempfile.TemporaryDirectory() as directory:
        out = subprocess.run([str(NATIVE), "--crystals"], input="\n".join(values).encode(),
                             cwd=directory, env=native_environment(software), capture_output=True,
                             timeout=WAIT_SECONDS, check=True).stdout.decode()
    return out[out.index(CRYSTALS_HEADING):]


def typed_entries(values):
    return [key for value in values for key in (text(value), ENTER)]


# name -> (the thirteen values typed, the typed crystal as the table prints it).
CRYSTAL_RUNS = {
    "a typed crystal beside the standard ones": (["7000000"] + EXAMPLE[1:], "7000000"),
    # 1E-33 Hz: a count beyond the singles with a crystal above 4.08 MHz.
    "listed crystals whose counts fault": (["1E6", "1E-33"] + EXAMPLE[2:], "1000000"),
}


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class PageTest(unittest.TestCase):
    """One browser and one static server for every test."""

    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=str(SITE))
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.base = f"http://127.0.0.1:{cls.server.server_address[1]}/index.html"
        options = webdriver.ChromeOptions()
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--window-size=1280,1000"):
            options.add_argument(argument)
        cls.driver = webdriver.Chrome(options=options)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.server.shutdown()
        cls.server.server_close()

    def setUp(self):
        # Every test starts without a P1 kept from an earlier one.
        self.driver.get(self.base)
        self.driver.execute_script("sessionStorage.clear()")

    # ---- Helpers ----

    def wait_for(self, condition, what):
        return WebDriverWait(self.driver, WAIT_SECONDS).until(lambda d: condition(), message=what)

    def element(self, element_id):
        return self.driver.find_element(By.ID, element_id)

    def status(self):
        return self.element("status").get_attribute("textContent")

    def open_page(self, query=""):
        self.driver.get(self.base + query)
        self.wait_for(lambda: self.status() == "running", "the run to start")

    def type_keys(self, keys):
        console = self.element("console")
        actions = ActionChains(self.driver)
        actions.click(console)
        for key in keys:
            actions = key.page(actions) if callable(key.page) else actions.send_keys(key.page)
        actions.perform()

    def wait_for_end(self):
        self.wait_for(lambda: self.status().startswith("ended "), "the run to end")
        return int(self.status().removeprefix("ended "))

    def rows(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#console .row'), r => r.textContent)")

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

    # ---- Tests ----

    def test_the_screen_is_25_rows_of_80_cells_and_has_focus(self):
        self.open_page()
        rows = self.rows()
        self.assertEqual(len(rows), 25)
        self.assertTrue(all(row == " " * 80 for row in rows[1:]), rows)
        self.assertTrue(rows[0].startswith("Частота кварца(гц) - ? "), rows[0])
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "console")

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
                    expected = native_run(keys, software)
                    self.driver.execute_script("sessionStorage.clear()")
                    self.open_page("?87=F" if software else "")
                    self.type_keys(keys)
                    self.assertEqual(self.page_outcome(), expected)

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
        self.type_keys(CASES["zero step frequency in the second band"])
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

    def test_the_report_shows_the_native_text_and_a_bar_per_count(self):
        values = ["11059200", "440", "300", "1000", "2000", "300", "440",
                  "100", "150", "200", "300", "50", "100"]
        with tempfile.TemporaryDirectory() as directory:
            native = subprocess.run([str(NATIVE), "--report"], input="\n".join(values).encode(),
                                    cwd=directory, capture_output=True, timeout=WAIT_SECONDS,
                                    check=True).stdout.decode()
        self.open_page()
        self.type_keys(typed_entries(values))
        self.assertEqual(self.wait_for_end(), 0)
        report = self.element("report-text").get_attribute("textContent")
        self.assertIn(report, native)
        self.assertRegex(report, r"\n +1 +low lo +440 +440 .* 439\.9045346 +-217\.0\n")
        self.assertTrue(self.element("report").is_displayed())
        bars = self.driver.find_elements(By.CSS_SELECTOR, "#report-chart rect")
        self.assertEqual(len(bars), 12)
        negative = self.driver.find_elements(By.CSS_SELECTOR, "#report-chart rect.negative")
        self.assertEqual(len(negative), 3)

    def test_the_crystal_table_is_the_native_programs_with_the_typed_row_marked(self):
        for software in (False, True):
            for name, (values, crystal) in CRYSTAL_RUNS.items():
                with self.subTest(name, software=software):
                    expected = native_crystal_table(values, software)
                    self.open_page("?87=F" if software else "")
                    self.type_keys(typed_entries(values))
                    self.assertEqual(self.wait_for_end(), 0)
                    shown = self.element("crystals").get_attribute("textContent")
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
        rows = self.element("crystals").get_attribute("textContent").splitlines()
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
        self.type_keys(CASES["zero step frequency in the second band"])
        self.assertEqual(self.wait_for_end(), 11)
        self.assertFalse(self.element("report").is_displayed())
        self.assertFalse(self.element("crystals-box").is_displayed())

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
        with tempfile.TemporaryDirectory() as directory:
            native = subprocess.run([str(NATIVE)], input=b"12000000\n1000\n", cwd=directory,
                                    capture_output=True, timeout=WAIT_SECONDS, check=False)
        self.open_page()
        self.element("values-box").click()
        self.element("values").send_keys("12000000\n1000")
        self.element("run-values").click()
        self.assertEqual(self.wait_for_end(), native.returncode)
        self.assertEqual(self.element("notice").get_attribute("textContent"),
                         native.stderr.decode().strip())

    def test_p1_survives_a_reload_until_the_next_run_ends(self):
        self.open_page()
        self.run_example_and_wait()
        self.open_page()
        self.assertEqual(bytes(self.download()), EXAMPLE_P1)
        self.type_keys(CASES["zero band value in the first band"])
        self.assertEqual(self.wait_for_end(), 11)
        self.assertEqual(bytes(self.download()), b"".join(EXAMPLE_LINES[:2]))

    def test_restart_begins_a_new_run_on_a_clear_screen(self):
        self.open_page()
        self.type_keys([text("999")])
        self.element("restart").click()
        self.wait_for(lambda: self.status() == "running", "the new run")
        self.assertEqual(self.rows()[0].rstrip(), "Частота кварца(гц) - ?")
        self.run_example_and_wait()
        self.assertEqual(bytes(self.download()), EXAMPLE_P1)

    def test_the_page_works_opened_from_disk(self):
        self.driver.get((SITE / "index.html").resolve().as_uri())
        self.wait_for(lambda: self.status() == "running", "the run to start")
        self.run_example_and_wait()
        self.assertEqual(bytes(self.download()), EXAMPLE_P1)

    def test_the_screen_font_is_the_pages_own_with_cyrillic(self):
        self.open_page()
        loaded = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            document.fonts.ready.then(() => done(document.fonts.check('16px "counttab mono"', 'Жж')));""")
        self.assertTrue(loaded)

    def test_the_footer_names_the_native_programs_version(self):
        self.open_page()
        version = subprocess.run([str(NATIVE), "--version"], capture_output=True, check=True,
                                 timeout=WAIT_SECONDS).stdout.decode().strip()
        self.assertEqual(self.element("version").get_attribute("textContent"), version)


if __name__ == "__main__":
    SITE = pathlib.Path(sys.argv[1]).resolve()
    NATIVE = pathlib.Path(sys.argv[2]).resolve()
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
