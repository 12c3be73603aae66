#!/usr/bin/python3
"""The page's calculator end to end in headless Chromium, beside the native program.

The form's thirteen fields are the dialogue's thirteen lines. Each case fills
the form (typed into it, or opened from an address that carries the values)
and the native program reads the same lines in a fresh directory: P1 as text,
the download's bytes, a fault's message in P1's place, the report, the crystal
table and each field's note must agree with that run, and the field marked for
a fault must be one that, given the example's value back, takes the fault away.
Besides: a run edited key by key, the link that carries the values to a fresh
load, an address changed under an open page, and the page in either language.

Usage: form_test.py SITE_DIR NATIVE_PROGRAM [unittest options]
Run with Debian's /usr/bin/python3, which has Selenium.
"""
import contextlib
import json
import pathlib
import re
import sys
import unittest
import urllib.parse
from dataclasses import dataclass

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import PageHelpers, chromium, served
from native import EXAMPLE, NativeProgram, shown_p1

SITE = pathlib.Path()
NATIVE = NativeProgram(pathlib.Path())
VALUE_COUNT = 13
# The console's line editor keeps this many characters of a line.
LINE_LENGTH = 255
FAULT_LINE = re.compile(r"Error \d+ +at pgm-ctr: \d+ *")
REPORT_HEADING = "counttab report: "
# Ctrl+A, the modifier let go before the next key.
SELECT_ALL = Keys.CONTROL + "a" + Keys.NULL
# Where a value is asked, in either language: the prompt ends there.
PROMPT_END = "? "

# The notes of the page in English, its language until one is chosen.
NO_NUMBER_NOTE = "no number: reads as 0; stored 0"
STORED_NOTE = re.compile(r"stored (\S+)")
FAULT_NOTE = "the fault comes from this value"
NOT_REACHED_NOTE = "the run did not get here"

# Texts that hold no number at all, which the program reads as 0.
NO_NUMBER = {"abc", "", "1e", "--5", "&HG", "."}
# A field beyond the line's length: blanks before the number are skipped,
# so the digits cut off would make another number.
BLANKS_BEFORE = " " * (LINE_LENGTH - 4)
LONG_FIELD = BLANKS_BEFORE + "4000" + "99999"


def example_with(*replaced):
    """The example's thirteen values with (index, text) pairs replacing some."""
    values = list(EXAMPLE)
    for index, value in replaced:
        values[index] = value
    return values


# name -> the thirteen fields' texts.
CASES = {
    "the example": example_with(),
    # The radix forms and the exponents.
    "hexadecimal in either case": example_with((1, "&H3E8"), (2, "&h7d0")),
    "octal as &O and &Q, and binary": example_with((3, "&O5670"), (4, "&Q7640"),
                                                   (8, "&B10010110")),
    "a radix value above 32767 is negative": example_with((0, "&HFFFF"), (9, "&HFF38")),
    "exponents with E and D": example_with((0, "1.2E7"), (5, "5D2"), (6, "1e+03"), (10, "3d+2")),
    "a subnormal crystal": example_with((0, "1E-45")),
    # Text around the number.
    "text after the number is dropped": example_with((0, "12000000abc"), (6, "1000 Hz"),
                                                     (8, "150,5")),
    "blanks before the number are skipped": example_with((5, "   500")),
    "letters beyond ASCII are left out": example_with((0, "12000000 Гц"), (2, "2ж000")),
    "a field beyond 255 characters keeps its first 255": example_with((4, LONG_FIELD)),
    # Text with no number reads as 0, which only the crystal takes.
    "a crystal with no number": example_with((0, "abc")),
    "an empty crystal": example_with((0, "")),
    "a crystal of an exponent letter without digits": example_with((0, "1e")),
    # Faults.
    "letters for a band limit": example_with((2, "abc")),
    "an empty band limit": example_with((4, "")),
    "two signs before a frequency": example_with((6, "--5")),
    "a malformed radix in the second band": example_with((11, "&HG")),
    "an exponent letter without digits in the second band": example_with((9, "1e")),
    "a lone point for the last value": example_with((12, ".")),
    "a zero band limit divides by zero": example_with((1, "0")),
    "a zero step frequency in the second band": example_with((12, "0")),
    "a crystal beyond the single range": example_with((0, "1E39")),
    "a band value beyond the single range": example_with((9, "1E39")),
    "the smallest subnormal band value": example_with((1, "1E-45")),
    "a huge crystal over a tiny band limit": example_with((0, "1E30"), (1, "1E-10")),
    "two faulty values: the first asked faults": example_with((1, "0"), (7, "0")),
}


@dataclass(frozen=True)
class Edit:
    """Keys typed into one field, and the text they leave in it."""

    field: int
    keys: list
    leaves: str


# A run edited a field at a time from the example, faults made and mended.
EDITS = [
    Edit(0, [Keys.BACKSPACE], "1200000"),
    Edit(1, [Keys.BACKSPACE] * 4, ""),
    Edit(1, ["0"], "0"),
    # A later field changed while the fault stands.
    Edit(7, [Keys.BACKSPACE] * 2, "1"),
    Edit(7, ["E2"], "1E2"),
    Edit(1, [Keys.BACKSPACE, "&H3E8"], "&H3E8"),
    Edit(12, [Keys.BACKSPACE] * 3, ""),
    Edit(12, ["1D2"], "1D2"),
    Edit(0, [Keys.HOME, "9"], "91200000"),
    Edit(5, [Keys.END, " Hz"], "500 Hz"),
    Edit(0, [Keys.END] + [Keys.BACKSPACE] * 8 + ["1E39"], "1E39"),
    Edit(0, [Keys.BACKSPACE, Keys.BACKSPACE, "7"], "1E7"),
    Edit(10, [Keys.HOME, Keys.DELETE, "&H1"], "&H100"),
]

# Values a link has to carry as typed: the list's own comma, blanks, an
# ampersand, percent signs and the fragment's mark, letters beyond ASCII.
LINK_VALUES = ["1.2E7 Гц", "&H3E8", "2000, 2001", "3000%20", "4000#4", "5E2 + 1", "&O1750",
               "100;=?&/", "ж150", "  200  ", "3E2'\"<>`", "50€", "1D2"]

# name -> (a fragment set on an open page, the fields it gives).
FRAGMENTS = {
    "fewer than thirteen values leave the rest empty":
        ("#v=1E7,1000,2000", ["1E7", "1000", "2000"] + [""] * 10),
    "a value that does not decode is empty":
        ("#v=" + ",".join(["12000000", "%E0%A4%A"] + EXAMPLE[2:]), example_with((1, ""))),
    "values beyond the thirteenth are left out":
        ("#v=" + ",".join(example_with((12, "&H64")) + ["999", "0"]), example_with((12, "&H64"))),
}


def fragment_of(values):
    """The address's fragment for VALUES: each as encodeURIComponent writes it."""
    return "#v=" + ",".join(urllib.parse.quote(value, safe="-_.!~*'()") for value in values)


def address_values(address):
    """The values an address's fragment carries."""
    return [urllib.parse.unquote(value) for value in address.split("#v=", 1)[1].split(",")]


def without_fragment(address):
    return address.split("#", 1)[0]


def standard_input(values):
    """The thirteen lines the form's fields give the program: the native program
    itself leaves out the bytes beyond ASCII, and the console keeps a line's
    first 255 characters."""
    return "".join(value[:LINE_LENGTH] + "\n" for value in values).encode()


@dataclass(frozen=True)
class NativeOutcome:
    message: str  # the fault's line as printed, "" for a complete run
    p1: bytes  # None where the run created none
    values_read: int  # the prompts answered
    stored: list  # each value as stored, for a complete run
    report: str  # for a complete run
    crystals: str  # for a complete run


def native_outcome(values, software=False):
    data = standard_input(values)
    done, listing = NATIVE.run([], data, software)
    lines = done.stdout.decode().splitlines()
    faults = [line for line in lines if FAULT_LINE.fullmatch(line)]
    values_read = sum(PROMPT_END in line for line in lines)
    if done.returncode != 0:
        if len(faults) != 1:
            raise AssertionError(f"no fault's message in the native run: {done}")
        return NativeOutcome(faults[0], listing, values_read, None, None, None)
    document = NATIVE.run(["--json"], data, software, check=True)[0].stdout.decode()
    stored = [value["stored"] for value in json.loads(document[document.index("\n{"):])["values"]]
    report = NATIVE.run(["--report"], data, software, check=True)[0].stdout.decode()
    return NativeOutcome("", listing, values_read, stored, report[report.index(REPORT_HEADING):],
                         NATIVE.crystal_table([value[:LINE_LENGTH] for value in values], software))


def dialogue_prompts(language):
    """The native dialogue's thirteen prompts and its two band lines, in LANGUAGE."""
    done, _ = NATIVE.run([f"--lang={language}"], "\n".join(EXAMPLE).encode(), check=True)
    lines = done.stdout.decode().splitlines()
    prompts = [line[:line.index(PROMPT_END)] for line in lines if PROMPT_END in line]
    return prompts, [line for line in lines if PROMPT_END not in line and line.strip()]


def blanks_out(text):
    return "".join(text.split())


# The form as a person meets it, read at once.
FORM_STATE = """
const indices = Array.from({length: arguments[0]}, (_, i) => i);
const field = (i) => document.getElementById('form-value-' + i);
const listing = document.getElementById('form-p1');
const download = document.getElementById('form-download');
return {
  values: indices.map((i) => field(i).value),
  notes: indices.map((i) => document.getElementById('form-note-' + i).textContent),
  invalid: indices.filter((i) => field(i).hasAttribute('aria-invalid')),
  fault_class: indices.filter((i) => field(i).closest('.field').classList.contains('fault')),
  p1: listing.textContent,
  p1_fault: listing.classList.contains('fault'),
  download_disabled: download.getAttribute('aria-disabled'),
  link: document.getElementById('form-link').href,
  address: location.href,
  report: document.getElementById('form-report').textContent,
  crystals: document.getElementById('form-crystals').textContent,
  status: document.getElementById('form-status').textContent,
  labels: indices.map((i) => document.querySelector(`label[for="form-value-${i}"]`).textContent),
};"""


class FormTest(PageHelpers, unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.resources = contextlib.ExitStack()
        cls.base = cls.resources.enter_context(served(SITE))
        cls.disk = (SITE / "index.html").resolve().as_uri()
        cls.driver = chromium()
        cls.resources.callback(cls.driver.quit)

    @classmethod
    def tearDownClass(cls):
        cls.resources.close()

    def setUp(self):
        # Each test in a tab of its own: the browser limits how often a tab may
        # change its address, and a test that types much must not use up another's.
        first_tab = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.addCleanup(self.driver.switch_to.window, first_tab)
        self.addCleanup(self.driver.close)
        # Every test starts with no language chosen.
        self.driver.get(self.base)
        self.driver.execute_script("localStorage.clear()")

    # ---- Helpers ----

    def field(self, index):
        return self.element(f"form-value-{index}")

    def state(self):
        return self.driver.execute_script(FORM_STATE, VALUE_COUNT)

    def open_form(self, address):
        """ADDRESS in a fresh load, once the form has worked out its values."""
        self.driver.get("about:blank")
        self.driver.get(address)
        self.wait_for(lambda: self.text_of("form-p1") != "", "the form's first result")

    def form_address(self, values, query=""):
        return self.base + query + fragment_of(values)

    def download(self):
        """The bytes behind #form-download, None while it offers nothing."""
        listing = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const link = document.getElementById('form-download');
            if (!link.getAttribute('href')) { done(null); return; }
            fetch(link.href).then((r) => r.arrayBuffer())
                            .then((b) => done(Array.from(new Uint8Array(b))), () => done('failed'));""")
        return bytes(listing) if isinstance(listing, list) else listing

    def type_into(self, index, keys):
        self.field(index).send_keys(*keys)

    def type_values(self, values):
        """Each field that holds another text emptied and typed anew."""
        for index, value in enumerate(values):
            if self.field(index).get_attribute("value") != value:
                self.type_into(index, [SELECT_ALL, Keys.BACKSPACE])
                if value:
                    self.type_into(index, [value])

    def accessible_invalid(self, element_id):
        """Whether the accessibility tree tells the element as invalid."""
        found = self.driver.execute_cdp_cmd(
            "Runtime.evaluate", {"expression": f"document.getElementById('{element_id}')"})
        tree = self.driver.execute_cdp_cmd("Accessibility.getPartialAXTree", {
            "objectId": found["result"]["objectId"], "fetchRelatives": False})
        properties = {p["name"]: p["value"].get("value") for p in tree["nodes"][0]["properties"]}
        return properties.get("invalid", "false") != "false"

    def console_rows(self):
        return self.driver.execute_script(
            "return Array.from(document.querySelectorAll('#console .row'), r => r.textContent)")

    def open_console(self, address):
        self.driver.get(address)
        self.wait_for(lambda: self.text_of("status") == "running", "the console's run to start")

    # ---- What the form shows against the native program ----

    def check_against_native(self, state, software=False):
        """The form's result for the values it holds, checked against the native run's."""
        values = state["values"]
        expected = native_outcome(values, software)
        self.assertEqual(self.download(), expected.p1)
        self.assertEqual(state["download_disabled"], "true" if expected.p1 is None else None)
        self.assertEqual(state["link"], without_fragment(state["address"]) + fragment_of(values))
        if expected.message:
            self.assertEqual(state["p1"], expected.message)
            self.assertTrue(state["p1_fault"])
            self.assertEqual((state["report"], state["crystals"]), ("", ""))
            self.check_fault_mark(state, expected, software)
        else:
            self.assertEqual(state["p1"], shown_p1(expected.p1))
            self.assertFalse(state["p1_fault"])
            self.assertEqual((state["invalid"], state["fault_class"]), ([], []))
            self.assertEqual(state["report"], expected.report)
            self.assertEqual(state["crystals"], expected.crystals)
            self.assertEqual(state["status"], "P1 is ready")
        self.check_notes(state, expected)

    def check_fault_mark(self, state, expected, software):
        self.assertEqual(len(state["invalid"]), 1, state["invalid"])
        marked = state["invalid"][0]
        self.assertEqual(state["fault_class"], [marked])
        self.assertLess(marked, expected.values_read)
        # The marked value is one the fault comes from: the example's value in
        # its place takes this fault away.
        # Said in words: the message with its blanks made one, and the value's label.
        message = " ".join(expected.message.split())
        self.assertEqual(state["status"],
                         f'The run ends with {message}, from the value "{state["labels"][marked]}"')
        mended = list(state["values"])
        mended[marked] = EXAMPLE[marked]
        after = native_outcome(mended, software)
        self.assertNotEqual((after.message, after.p1), (expected.message, expected.p1),
                            f"the fault stays with field {marked} mended")

    def check_notes(self, state, expected):
        for index, (value, note) in enumerate(zip(state["values"], state["notes"])):
            with self.subTest(field=index, value=value[:20]):
                if index in state["invalid"]:
                    self.assertTrue(note.startswith(FAULT_NOTE), note)
                elif index >= expected.values_read:
                    self.assertEqual(note, NOT_REACHED_NOTE)
                elif value[:LINE_LENGTH].strip() in NO_NUMBER:
                    self.assertEqual(note, NO_NUMBER_NOTE)
                else:
                    stored = STORED_NOTE.fullmatch(note)
                    self.assertIsNotNone(stored, note)
                    if expected.stored is not None:
                        self.assertEqual(float(stored.group(1)), expected.stored[index])

    # ---- The cases ----

    def test_cases_opened_from_the_address_give_the_native_programs_results_in_both_models(self):
        for software in (False, True):
            for name, values in CASES.items():
                with self.subTest(name, software=software):
                    self.open_form(self.form_address(values, "?87=F" if software else ""))
                    state = self.state()
                    self.assertEqual(state["values"], values)
                    self.check_against_native(state, software)

    def test_cases_typed_one_after_another_give_the_native_programs_results(self):
        self.open_form(self.base)
        for name, values in CASES.items():
            with self.subTest(name):
                self.type_values(values)
                state = self.state()
                # A field takes no more than a line holds.
                self.assertEqual(state["values"], [value[:LINE_LENGTH] for value in values])
                self.check_against_native(state)

    def test_the_address_keeps_up_with_a_field_typed_in_full(self):
        self.open_form(self.base)
        self.type_into(4, [SELECT_ALL, LONG_FIELD])
        state = self.state()
        self.assertEqual(state["values"], example_with((4, LONG_FIELD[:LINE_LENGTH])))
        # The address is brought up to date once typing pauses.
        self.assertEqual(address_values(state["link"]), state["values"])
        self.wait_for(lambda: self.state()["address"] == state["link"],
                      "the address to carry the whole field")

    def test_a_run_edited_key_by_key_follows_the_native_program(self):
        self.open_form(self.base)
        history = self.driver.execute_script("return history.length")
        values = list(EXAMPLE)
        for step, edit in enumerate(EDITS):
            with self.subTest(step=step, field=edit.field, leaves=edit.leaves):
                self.type_into(edit.field, edit.keys)
                values[edit.field] = edit.leaves
                state = self.state()
                self.assertEqual(state["values"], values)
                # The address follows each change once typing pauses, in
                # place of the last.
                self.wait_for(lambda: self.state()["address"] == state["link"],
                              "the address to follow the change")
                self.check_against_native(state)
        self.assertEqual(self.driver.execute_script("return history.length"), history)

    def test_the_status_is_rewritten_only_when_the_outcome_changes(self):
        self.open_form(self.base)
        self.driver.execute_script("""
            window.statusChanges = 0;
            new MutationObserver((changes) => { window.statusChanges += changes.length; })
                .observe(document.getElementById('form-status'),
                         {childList: true, characterData: true, subtree: true});""")
        changes = lambda: self.driver.execute_script("return window.statusChanges")
        # Other values, the same outcome: nothing new to tell.
        self.type_into(0, [Keys.END, Keys.BACKSPACE, "1"])
        self.type_into(5, [Keys.END, "1"])
        self.assertEqual(changes(), 0)
        self.assertEqual(self.state()["status"], "P1 is ready")
        # A fault, a second key in the same faulting field, then mended.
        self.type_into(1, [SELECT_ALL, "0"])
        told = changes()
        self.assertGreater(told, 0)
        self.assertTrue(self.state()["status"].startswith("The run ends with Error 11"))
        self.type_into(1, ["0"])
        self.assertEqual(changes(), told)
        self.type_into(1, [SELECT_ALL, "1000"])
        self.assertEqual(self.state()["status"], "P1 is ready")

    def test_the_marked_field_is_told_invalid_to_assistive_technology(self):
        for name in ("a crystal beyond the single range", "a zero step frequency in the second band",
                     "the example"):
            with self.subTest(name):
                self.open_form(self.form_address(CASES[name]))
                marked = self.state()["invalid"]
                told = [index for index in range(VALUE_COUNT)
                        if self.accessible_invalid(f"form-value-{index}")]
                self.assertEqual(told, marked)

    # ---- The link and the address ----

    def test_the_link_carries_the_values_as_typed_to_a_fresh_load(self):
        for name, address in (("served", self.base), ("opened from disk", self.disk)):
            with self.subTest(name):
                self.open_form(address)
                self.type_values(LINK_VALUES)
                typed = self.state()
                self.assertEqual(typed["values"], LINK_VALUES)
                self.check_against_native(typed)
                link = typed["link"]
                self.assertEqual(link, address + fragment_of(LINK_VALUES))
                self.open_form(link)
                opened = self.state()
                self.assertEqual(opened["values"], LINK_VALUES)
                for shown in ("p1", "p1_fault", "notes", "report", "crystals", "link"):
                    self.assertEqual(opened[shown], typed[shown], shown)
                self.check_against_native(opened)
                # Opened from a link, the form is what the reader sees.
                self.assertTrue(self.driver.execute_script("""
                    const box = document.getElementById('form-box').getBoundingClientRect();
                    return box.top >= -1 && box.top < document.documentElement.clientHeight;"""))

    def test_a_fragment_set_on_an_open_page_fills_the_form_again(self):
        self.open_form(self.base)
        for name, (fragment, values) in FRAGMENTS.items():
            with self.subTest(name):
                self.driver.execute_script("location.hash = arguments[0]", fragment)
                self.wait_for(lambda: self.state()["values"] == values, "the fields refilled")
                self.check_against_native(self.state())

    # ---- Languages ----

    def test_the_english_dialogue_is_the_native_programs_with_the_same_p1(self):
        english, english_p1 = NATIVE.run(["--lang=en"], "\n".join(EXAMPLE).encode(), check=True)
        russian_p1 = NATIVE.run([], "\n".join(EXAMPLE).encode(), check=True)[1]
        self.open_console(self.base + "?lang=en")
        self.assertEqual(self.element("dialogue").get_attribute("lang"), "en")
        actions = ActionChains(self.driver).click(self.element("console"))
        for value in EXAMPLE:
            actions.send_keys(value, Keys.ENTER)
        actions.perform()
        self.wait_for(lambda: self.text_of("status").startswith("ended "), "the run to end")
        self.assertEqual(self.text_of("status"), "ended 0")
        screen = english.stdout.decode().splitlines()
        rows = [row.rstrip() for row in self.console_rows()]
        self.assertEqual(rows[:len(screen)], [line.rstrip() for line in screen])
        self.assertEqual(rows[len(screen):], [""] * (len(rows) - len(screen)))
        listing = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            fetch(document.getElementById('p1-download').href).then((r) => r.arrayBuffer())
                .then((b) => done(Array.from(new Uint8Array(b))));""")
        # The language is the dialogue's alone: P1 is the same in either.
        self.assertEqual(bytes(listing), english_p1)
        self.assertEqual(english_p1, russian_p1)

    def test_the_form_asks_each_value_in_the_dialogues_words_and_order(self):
        for language in ("ru", "en"):
            with self.subTest(language):
                prompts, band_lines = dialogue_prompts(language)
                self.assertEqual(len(prompts), VALUE_COUNT)
                self.open_form(self.base + f"?lang={language}")
                labels = [self.driver.execute_script(
                    "return arguments[0].labels[0].textContent", self.field(index))
                    for index in range(VALUE_COUNT)]
                for label, prompt in zip(labels, prompts):
                    self.assertTrue(blanks_out(prompt).startswith(blanks_out(label)), (label, prompt))
                legends = [legend.get_attribute("textContent")
                           for legend in self.driver.find_elements(By.CSS_SELECTOR, "#form legend")]
                self.assertEqual(len(legends), 1 + len(band_lines))
                for legend, band_line in zip(legends[1:], band_lines):
                    self.assertIn(band_line.strip(), legend)

    def test_the_language_buttons_switch_and_the_choice_is_kept(self):
        first_prompt = {language: dialogue_prompts(language)[0][0] for language in ("ru", "en")}
        values = CASES["exponents with E and D"]

        def check_language(language, pressed):
            self.wait_for(lambda: self.console_rows()[0].startswith(first_prompt[language]),
                          f"the {language} dialogue's first prompt")
            self.assertEqual(self.driver.execute_script("return document.documentElement.lang"),
                             "en" if pressed is None else language)
            buttons = {button.get_attribute("data-language"): button.get_attribute("aria-pressed")
                       for button in self.driver.find_elements(By.CSS_SELECTOR, "[data-language]")}
            self.assertEqual(buttons, {code: str(code == pressed).lower() for code in ("ru", "en")})

        def choose(language):
            self.driver.find_element(By.CSS_SELECTOR, f"[data-language={language}]").click()
            self.wait_for(lambda: f"lang={language}" in self.driver.current_url, "the new address")
            self.wait_for(lambda: self.text_of("status") == "running", "the console's run")

        self.open_console(self.form_address(values))
        check_language("ru", None)
        for language in ("en", "ru"):
            with self.subTest(chosen=language):
                choose(language)
                check_language(language, language)
                # The form keeps its values over the switch.
                self.assertEqual(self.state()["values"], values)
                self.open_console(self.form_address(values))
                check_language(language, language)
        with self.subTest("the address's language before the kept one"):
            self.open_console(self.base + "?lang=en")
            check_language("en", "en")


if __name__ == "__main__":
    SITE = pathlib.Path(sys.argv[1]).resolve()
    NATIVE = NativeProgram(pathlib.Path(sys.argv[2]).resolve())
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:])
