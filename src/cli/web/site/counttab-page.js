"use strict";

// The page around the program: the screen it draws on, the keyboard it reads
// (a PC keyboard's keys or the text a phone's keyboard commits), what a screen
// reader is told of the dialogue, and what a run leaves (its ending, P1, its
// report and the crystal table).
(() => {
  const { text, chooseLanguage, loadProgram, runProgram, WAITING_FOR_KEYS, bytesText,
          offerDownload, chartFor, showCrystals } = window.counttab;
  const WIDTH = 80;
  const HEIGHT = 25;
  // Kept per tab: another tab's run never replaces the P1 this one offers.
  const STORED_LISTING = "counttab.P1";
  const STORED_VALUES = "counttab.P1.values";

  const byId = (id) => document.getElementById(id);
  const screenElement = byId("console");
  const cursorElement = byId("cursor");
  const rowElements = Array.from({ length: HEIGHT }, () => {
    const row = document.createElement("div");
    row.className = "row";
    row.lang = window.counttab.dialogueLanguage;
    row.contentEditable = "false";
    screenElement.insertBefore(row, cursorElement);
    return row;
  });
  const statusElement = byId("status");
  const statusTextElement = byId("status-text");
  const noticeElement = byId("notice");
  const dialogueElement = byId("dialogue");
  dialogueElement.lang = window.counttab.dialogueLanguage;
  const downloadElement = byId("p1-download");
  const copyElement = byId("p1-copy");
  const listingFromElement = byId("p1-from");
  const listingTextElement = byId("p1-text");
  const listingBox = byId("p1-box");
  const keyboardModeElement = byId("keyboard-mode");
  const valuesElement = byId("values");
  const reportElement = byId("report");
  const reportTextElement = byId("report-text");
  const chartElement = byId("report-chart");
  const crystalsBox = byId("crystals-box");
  const crystalsElement = byId("crystals");
  const showChart = chartFor(chartElement);

  for (const button of document.querySelectorAll("[data-language]")) {
    button.setAttribute("aria-pressed", String(button.dataset.language === window.counttab.chosen));
    button.addEventListener("click", () => chooseLanguage(button.dataset.language));
  }

  // ---- The screen: 25 rows of 80 cells, each row one element's text. ----

  let cells = [];
  let changedRows = new Set();

  function clearScreen() {
    cells = Array.from({ length: HEIGHT }, () => Array(WIDTH).fill(" "));
    changedRows = new Set(cells.keys());
    showChangedRows();
    cursorElement.hidden = true;
  }

  // A row's text node is kept and its text changed, so that a caret in it stays.
  function showChangedRows() {
    for (const index of changedRows) {
      const row = rowElements[index];
      const shown = cells[index].join("");
      if (row.firstChild && row.firstChild.nodeType === Node.TEXT_NODE) row.firstChild.data = shown;
      else row.textContent = shown;
    }
    changedRows.clear();
  }

  // An input method commits text only where there is a caret, and focus
  // alone leaves none: the caret goes to the start of the first row.
  function placeCaret() {
    const selection = window.getSelection();
    if (selection.rangeCount > 0 && screenElement.contains(selection.anchorNode)) return;
    const text = rowElements[0].firstChild;
    if (text) selection.collapse(text, 0);
  }

  // The screen is an editable element (so that a phone shows its keyboard);
  // whatever an input method left in it goes, and the rows show the cells again.
  function repairScreen() {
    for (const node of Array.from(screenElement.childNodes)) {
      if (node !== cursorElement && !rowElements.includes(node)) node.remove();
    }
    changedRows = new Set(cells.keys());
    showChangedRows();
  }

  // A run on the keyboard is played again from its start with each new key
  // (it is a function of its keys): the screen takes only the changes past
  // those it has, counted, and none once the keys are used up.
  function screenFor(run) {
    const live = (action) => (...args) => {
      if (run !== currentRun || run.usedUp || run.changes++ < run.shownChanges) return;
      action(...args);
    };
    return {
      put: live((line, column, character) => {
        cells[line - 1][column - 1] = String.fromCharCode(character);
        changedRows.add(line - 1);
      }),
      scroll: live((top, bottom) => {
        const scrolled = cells.splice(top - 1, 1)[0];
        scrolled.fill(" ");
        cells.splice(bottom - 1, 0, scrolled);
        for (let line = top; line <= bottom; ++line) changedRows.add(line - 1);
        run.dialogue.scrolled(top - 1);
      }),
      cursor: live((line, column) => {
        showChangedRows();
        cursorElement.style.setProperty("--line", line - 1);
        cursorElement.style.setProperty("--column", column - 1);
        cursorElement.hidden = false;
        run.cursor = { line: line - 1, column: column - 1 };
      }),
    };
  }

  // ---- The dialogue told to a screen reader, a line at a time. ----

  const PROMPT_END = "? ";

  // Tells, in the live region, each prompt as it is asked, what was typed once
  // the line is done, band labels and a failure message; never the keys
  // echoed on the line being typed (a screen reader speaks those itself).
  function dialogueFor(run) {
    let told = { line: 0, column: 0 };
    const say = (text) => {
      const trimmed = text.trim();
      if (trimmed === "") return;
      const paragraph = document.createElement("p");
      paragraph.textContent = trimmed;
      dialogueElement.append(paragraph);
    };
    // Tells the part of one row from `start` to `end` (columns, end excluded).
    const tellRow = (row, start, end, done) => {
      const text = cells[row].join("");
      const promptEnd = text.indexOf(PROMPT_END);
      if (promptEnd < 0) {
        say(text.slice(start, end));
        return;
      }
      const answerStart = promptEnd + PROMPT_END.length;
      if (start < answerStart) say(text.slice(start, promptEnd + 1));
      if (done) {
        const typed = text.slice(Math.max(start, answerStart), end).trim();
        run.typed.push(typed);
        say(typed);
      }
    };
    return {
      // Everything up to the cursor's line, and that line's prompt.
      tellUpToCursor() {
        if (run !== currentRun) return;
        showChangedRows();
        for (let row = told.line; row < run.cursor.line; ++row) {
          tellRow(row, row === told.line ? told.column : 0, WIDTH, true);
        }
        if (run.cursor.line > told.line) told = { line: run.cursor.line, column: 0 };
        const text = cells[told.line].join("");
        const promptEnd = text.indexOf(PROMPT_END);
        if (promptEnd >= 0 && told.column < promptEnd + PROMPT_END.length) {
          tellRow(told.line, told.column, promptEnd + PROMPT_END.length, false);
          told.column = promptEnd + PROMPT_END.length;
        }
      },
      // At the end of a run: the rest of the screen, a failure message among it.
      tellRest() {
        for (let row = told.line; row < HEIGHT; ++row) {
          tellRow(row, row === told.line ? told.column : 0, WIDTH, true);
        }
        told = { line: HEIGHT, column: 0 };
      },
      scrolled(top) {
        if (told.line > top) told.line -= 1;
        else if (told.line === top) told = { line: top, column: 0 };
        if (run.cursor.line > top) run.cursor.line -= 1;
      },
    };
  }

  // ---- The keyboard: keys as the PC keyboard gives them, queued per run. ----

  // Character code in the low byte, key (scan) code above it.
  const pcKey = (character, scan) => character | (scan << 8);
  const IGNORED = pcKey(0, 0);
  const NAMED_KEYS = {
    Enter: pcKey(13, 28),
    Backspace: pcKey(8, 14),
    Escape: pcKey(27, 1),
    ArrowLeft: pcKey(0, 75),
  };
  // Keys the program ignores, with their PC codes; the browser would scroll.
  const NAVIGATION_KEYS = {
    ArrowRight: pcKey(0, 77),
    ArrowUp: pcKey(0, 72),
    ArrowDown: pcKey(0, 80),
    Home: pcKey(0, 71),
    End: pcKey(0, 79),
    PageUp: pcKey(0, 73),
    PageDown: pcKey(0, 81),
    Insert: pcKey(0, 82),
    Delete: pcKey(0, 83),
  };
  // Keys that give the program nothing, or are the page's: modifiers alone,
  // keys an input method is composing with, and Tab, which leaves the screen.
  const NOT_THE_PROGRAMS = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock",
                                    "NumLock", "ScrollLock", "OS", "Dead", "Unidentified",
                                    "Process", "Tab"]);
  // Ctrl with these is a key the program reads (Ctrl+C, backspace, Enter,
  // Esc); any other Ctrl or Alt key keeps the browser's action.
  const CONTROL_KEYS = { c: pcKey(3, 46), h: NAMED_KEYS.Backspace, m: NAMED_KEYS.Enter,
                         "[": NAMED_KEYS.Escape };

  // A printable character's PC key: beyond ASCII (Cyrillic letters among
  // them) the program ignores the key.
  function characterKey(character) {
    const code = character.charCodeAt(0);
    return code >= 32 && code <= 126 ? pcKey(code, 0) : IGNORED;
  }

  // The PC key for a browser key event, or null where the browser keeps its action.
  function keyOf(event) {
    if (event.isComposing || NOT_THE_PROGRAMS.has(event.key)) return null;
    if (event.ctrlKey || event.altKey || event.metaKey) {
      const name = event.key.toLowerCase();
      const plainCtrl = event.ctrlKey && !event.altKey && !event.metaKey;
      return plainCtrl && Object.hasOwn(CONTROL_KEYS, name) ? CONTROL_KEYS[name] : null;
    }
    if (event.key in NAMED_KEYS) return NAMED_KEYS[event.key];
    if (event.key in NAVIGATION_KEYS) return NAVIGATION_KEYS[event.key];
    if (event.key.length === 1) return characterKey(event.key);
    return null;
  }

  // Text committed by a phone's keyboard, an input method or a paste: its
  // characters as keys, each line end as Enter.
  function pressText(text) {
    for (const character of text.replace(/\r\n?/g, "\n")) {
      press(character === "\n" ? NAMED_KEYS.Enter : characterKey(character));
    }
  }

  // The keys typed so far, in order, to a run played again; -1 once they are
  // used up. The dialogue is told up to each key asked for the first time.
  function keyboardFor(run) {
    return () => {
      const asked = run.given++;
      if (asked >= run.askedKeys) {
        run.dialogue.tellUpToCursor();
        run.askedKeys = asked + 1;
      }
      if (asked < run.keys.length) return run.keys[asked];
      run.usedUp = true;
      return WAITING_FOR_KEYS;
    };
  }

  // Plays the run again with every key typed so far.
  function play(run) {
    run.playing = false;
    if (run !== currentRun || run.ended || !run.module) return;
    run.given = 0;
    run.changes = 0;
    run.usedUp = false;
    let status;
    try {
      status = runProgram(run.module, null);
    } catch (error) {
      failed(run, "run-failed", error);
      return;
    }
    if (status === WAITING_FOR_KEYS) run.shownChanges = run.changes;
  }

  // Keys that come together (a paste, text from a phone's keyboard) are
  // played in one go, before the page is drawn again.
  function press(key) {
    const run = currentRun;
    if (!run || run.ended) return;
    run.keys.push(key);
    if (run.playing) return;
    run.playing = true;
    queueMicrotask(() => play(run));
  }

  screenElement.addEventListener("focus", placeCaret);
  screenElement.addEventListener("keydown", (event) => {
    const key = keyOf(event);
    if (key === null) return;
    event.preventDefault();
    press(key);
  });
  // What reaches the editable screen without a key the page took: a soft
  // keyboard's text, Enter and Backspace, a paste. Nothing is left in it.
  screenElement.addEventListener("beforeinput", (event) => {
    if (event.inputType === "insertCompositionText") return;
    event.preventDefault();
    switch (event.inputType) {
      case "insertText":
      case "insertReplacementText":
      case "insertFromPaste":
      case "insertFromDrop":
        pressText(event.data ?? event.dataTransfer?.getData("text/plain") ?? "");
        break;
      case "insertLineBreak":
      case "insertParagraph":
        press(NAMED_KEYS.Enter);
        break;
      case "deleteContentBackward":
        press(NAMED_KEYS.Backspace);
        break;
      default:
        break;
    }
  });
  screenElement.addEventListener("compositionend", (event) => {
    pressText(event.data ?? "");
    repairScreen();
  });
  screenElement.addEventListener("input", (event) => {
    if (!event.isComposing) repairScreen();
  });

  // A phone's keyboard with digits first; letters (&H, E, D) a tap away.
  keyboardModeElement.addEventListener("click", () => {
    const letters = keyboardModeElement.getAttribute("aria-pressed") !== "true";
    keyboardModeElement.setAttribute("aria-pressed", String(letters));
    screenElement.inputMode = letters ? "text" : "decimal";
    screenElement.focus();
  });

  // ---- P1: the last listing of this tab, kept over a reload until the next run ends. ----

  let takeBackListing = () => {};
  let listingText = "";

  function offerListing(bytes, values) {
    takeBackListing();
    takeBackListing = offerDownload(downloadElement, bytes);
    listingText = bytesText(bytes);
    listingTextElement.textContent = listingText.replace(/\r\n/g, "\n");
    const shown = values.map((value) => (value === "" ? text("empty") : value));
    listingFromElement.textContent =
      shown.length > 0 ? text("p1-from", shown.join(", ")) : text("p1-from-none");
    copyElement.disabled = false;
    copyElement.textContent = text("copy");
  }

  function keepListing(bytes, values) {
    try {
      sessionStorage.setItem(STORED_LISTING, bytesText(bytes));
      sessionStorage.setItem(STORED_VALUES, JSON.stringify(values));
    } catch {
      // A page without storage offers the listing until it is left.
    }
  }

  function restoreListing() {
    try {
      const stored = sessionStorage.getItem(STORED_LISTING);
      const values = JSON.parse(sessionStorage.getItem(STORED_VALUES) ?? "[]");
      if (stored !== null) offerListing(Uint8Array.from(stored, (c) => c.charCodeAt(0)), values);
    } catch {
      // Nothing kept, or nothing readable: no P1 yet.
    }
  }

  copyElement.addEventListener("click", async () => {
    try {
      await navigator.clipboard.writeText(listingText);
    } catch {
      // Where the clipboard interface is refused, the selection is copied.
      const selection = window.getSelection();
      selection.selectAllChildren(listingTextElement);
      document.execCommand("copy");
    }
    copyElement.textContent = text("copied");
  });

  // ---- Runs. ----

  let currentRun = null;

  function showStatus(status, words) {
    statusElement.textContent = status;
    statusTextElement.textContent = words;
  }

  // The ending in words a person reads, the failure message among them.
  function endingWords(result, listing) {
    if (result.status === 0) return text(listing ? "complete" : "complete-no-p1");
    if (result.fault) return text("ended-fault", result.fault.message.trim().replace(/ +/g, " "));
    if (result.notice !== "") return text("ended-notice", result.notice);
    return text("ended-status", result.status);
  }

  function ended(run, result, listing) {
    if (run !== currentRun) return;
    run.ended = true;
    showChangedRows();
    cursorElement.hidden = true;
    run.dialogue.tellRest();
    showStatus(`ended ${result.status}`, endingWords(result, listing));
    noticeElement.textContent = result.notice;
    noticeElement.hidden = result.notice === "";
    // A run that ended before creating P1 leaves the last one as it was.
    if (listing) {
      offerListing(listing, run.typed);
      keepListing(listing, run.typed);
    }
    if (result.run) {
      reportTextElement.textContent = result.report_text;
      reportElement.hidden = false;
      showChart(result.run.report);
      showCrystals(crystalsElement, result.crystals_text, result.typed_line);
      crystalsBox.hidden = false;
    }
    // The result in view; the focus stays where the user left it.
    if (listing) listingBox.scrollIntoView({ block: "nearest" });
  }

  // A program that did not load or a run that broke off: said, not left running.
  function failed(run, key, error) {
    if (run !== currentRun) return;
    run.ended = true;
    showStatus("failed", text(key, error instanceof Error ? error.message : String(error)));
  }

  // `values`: null to read the keyboard, else the text read as standard input.
  async function startRun(values) {
    const run = { keys: [], given: 0, askedKeys: 0, changes: 0, shownChanges: 0, usedUp: false,
                  playing: false, module: null, ended: false, typed: [],
                  cursor: { line: 0, column: 0 } };
    run.dialogue = dialogueFor(run);
    currentRun = run;
    clearScreen();
    dialogueElement.replaceChildren();
    reportElement.hidden = true;
    crystalsBox.hidden = true;
    noticeElement.hidden = true;
    showStatus("loading", text("loading"));
    try {
      run.module = await loadProgram({
        ...screenFor(run),
        nextKey: keyboardFor(run),
        ended: (result, listing) => ended(run, result, listing),
      });
    } catch (error) {
      failed(run, "load-failed", error);
      return;
    }
    if (run !== currentRun) return;
    showStatus("running", text(values === null ? "running" : "running-values"));
    if (values === null) {
      play(run);
      return;
    }
    try {
      runProgram(run.module, values);
    } catch (error) {
      failed(run, "run-failed", error);
    }
  }

  byId("restart").addEventListener("click", () => {
    startRun(null);
    screenElement.focus();
  });
  byId("run-values").addEventListener("click", () => {
    startRun(valuesElement.value);
  });

  restoreListing();
  clearScreen();
  screenElement.focus();
  startRun(null);
})();
