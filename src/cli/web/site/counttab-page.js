"use strict";

// The page around the program: the screen it draws on, the keyboard it reads
// (a PC keyboard's keys or the text a phone's keyboard commits), what a screen
// reader is told of the dialogue, and what a run leaves (its ending, P1, its
// report and the crystal table).
(() => {
  const WIDTH = 80;
  const HEIGHT = 25;
  // Kept per tab: another tab's run never replaces the P1 this one offers.
  const STORED_LISTING = "counttab.P1";
  const STORED_VALUES = "counttab.P1.values";
  const SVG = "http://www.w3.org/2000/svg";
  const FAULT_MESSAGE = /Error \d+ +at pgm-ctr: \d+/;

  const byId = (id) => document.getElementById(id);
  const screenElement = byId("console");
  const cursorElement = byId("cursor");
  const rowElements = Array.from({ length: HEIGHT }, () => {
    const row = document.createElement("div");
    row.className = "row";
    row.lang = "ru";
    row.contentEditable = "false";
    screenElement.insertBefore(row, cursorElement);
    return row;
  });
  const statusElement = byId("status");
  const statusTextElement = byId("status-text");
  const noticeElement = byId("notice");
  const dialogueElement = byId("dialogue");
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

  function screenFor(run) {
    // A run that a new one replaced draws no more.
    const live = (action) => (...args) => {
      if (run === currentRun) action(...args);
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

  function keyboardFor(run) {
    return () => {
      run.dialogue.tellUpToCursor();
      if (run.keys.length > 0) return Promise.resolve(run.keys.shift());
      return new Promise((resolve) => {
        run.waiting = resolve;
      });
    };
  }

  function press(key) {
    const run = currentRun;
    if (!run || run.ended) return;
    if (run.waiting) {
      const resolve = run.waiting;
      run.waiting = null;
      resolve(key);
    } else {
      run.keys.push(key);
    }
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

  let listingAddress = null;
  let listingText = "";

  const bytesText = (bytes) => Array.from(bytes, (byte) => String.fromCharCode(byte)).join("");
  const shownValue = (value) => (value === "" ? "(empty)" : value);

  function offerListing(bytes, values) {
    if (listingAddress) URL.revokeObjectURL(listingAddress);
    listingAddress = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    downloadElement.href = listingAddress;
    downloadElement.removeAttribute("aria-disabled");
    listingText = bytesText(bytes);
    listingTextElement.textContent = listingText.replace(/\r\n/g, "\n");
    listingFromElement.textContent = values.length > 0
      ? `Made from the values ${values.map(shownValue).join(", ")}.`
      : "Made from no value.";
    copyElement.disabled = false;
    copyElement.textContent = "Copy P1";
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
    copyElement.textContent = "Copied";
  });

  // ---- The report: its text, and a chart of each count's error. ----

  const ROW = /^\s*(\d+)\s+(low lo|low hi|high lo|high hi|low|high)\s.*\s(\S+)$/;

  function reportRows(text) {
    const rows = [];
    for (const line of text.split("\n")) {
      const match = ROW.exec(line);
      if (match) {
        rows.push({ label: `${match[1]} ${match[2]}`, ppm: Number.parseFloat(match[3]),
                    shown: match[3] });
      }
    }
    return rows;
  }

  function svg(name, attributes, text) {
    const element = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
    if (text !== undefined) element.textContent = text;
    return element;
  }

  // A symmetric logarithmic scale: linear within 1 ppm of zero, logarithmic
  // beyond, so that -50 ppm stays visible next to +8000 ppm.
  const symlog = (ppm) => Math.sign(ppm) * Math.log10(1 + Math.abs(ppm));

  let chartRows = [];

  // One bar per count, left of the axis below zero, right above it, drawn at
  // the figure's own width so that its text keeps its size on a phone.
  function drawChart(rows) {
    chartRows = rows;
    const rowHeight = 20;
    const top = 18;
    const labelWidth = 104;
    const valueWidth = 92;
    const width = Math.max(320, Math.round(chartElement.parentElement.clientWidth));
    const plotWidth = width - labelWidth - valueWidth;
    const height = top + rows.length * rowHeight + 6;
    const measured = rows.filter((row) => Number.isFinite(row.ppm));
    const largest = Math.max(1, ...measured.map((row) => symlog(Math.abs(row.ppm))));
    const axis = labelWidth + plotWidth / 2;
    const scale = (plotWidth / 2 - 4) / largest;
    chartElement.replaceChildren();
    chartElement.setAttribute("viewBox", `0 0 ${width} ${height}`);
    chartElement.setAttribute("width", width);
    chartElement.setAttribute("height", height);
    // A tick at each power of ten the bars reach, labelled where there is room.
    let labelled = -Infinity;
    for (let decade = 1; symlog(10 ** decade) <= largest; ++decade) {
      for (const side of [-1, 1]) {
        const x = axis + side * symlog(10 ** decade) * scale;
        chartElement.append(svg("line", { class: "tick", x1: x, y1: top - 4, x2: x, y2: height }));
        if (side > 0 && x - labelled >= 40) {
          chartElement.append(svg("text", { class: "tick-label", x, y: top - 6 },
                                  `${10 ** decade}`));
          labelled = x;
        }
      }
    }
    rows.forEach((row, index) => {
      const y = top + index * rowHeight;
      chartElement.append(svg("text", { x: 0, y: y + 14 }, `line ${row.label}`));
      if (!Number.isFinite(row.ppm)) {
        chartElement.append(svg("text", { x: axis + 4, y: y + 14 }, "none"));
        return;
      }
      const length = Math.abs(symlog(row.ppm)) * scale;
      chartElement.append(svg("rect", {
        class: row.ppm < 0 ? "bar negative" : "bar",
        x: row.ppm < 0 ? axis - length : axis,
        y: y + 4,
        width: Math.max(length, 0.5),
        height: rowHeight - 8,
      }));
      chartElement.append(svg("text", { class: "figure", x: width - 2, y: y + 14 },
                              `${row.shown} ppm`));
    });
    chartElement.append(svg("line", { class: "axis", x1: axis, y1: top - 4, x2: axis,
                                      y2: height }));
  }

  new ResizeObserver(() => {
    if (!reportElement.hidden) drawChart(chartRows);
  }).observe(chartElement.parentElement);

  function showReport(text) {
    reportTextElement.textContent = text;
    reportElement.hidden = false;
    drawChart(reportRows(text));
  }

  // ---- The crystal table: the program's text, the typed crystal's line marked. ----

  function showCrystals(text, typedLine) {
    crystalsElement.replaceChildren();
    text.split("\n").forEach((line, index) => {
      if (index > 0) crystalsElement.append("\n");
      if (index === typedLine) {
        const mark = document.createElement("mark");
        mark.className = "typed";
        mark.textContent = line;
        crystalsElement.append(mark);
      } else {
        crystalsElement.append(line);
      }
    });
    crystalsBox.hidden = false;
  }

  // ---- Runs. ----

  let currentRun = null;

  function showStatus(status, words) {
    statusElement.textContent = status;
    statusTextElement.textContent = words;
  }

  // The ending in words a person reads: the failure message as the screen shows it.
  function endingWords(result) {
    if (result.status === 0) return result.listing ? "Run complete: P1 is ready" : "Run complete";
    const fault = FAULT_MESSAGE.exec(cells.map((row) => row.join("")).join("\n"));
    if (fault) return `Run ended with ${fault[0].replace(/ +/g, " ")}`;
    if (result.notice !== "") return `Run ended: ${result.notice}`;
    return `Run ended with status ${result.status}`;
  }

  function ended(run, result) {
    if (run !== currentRun) return;
    run.ended = true;
    showChangedRows();
    cursorElement.hidden = true;
    run.dialogue.tellRest();
    showStatus(`ended ${result.status}`, endingWords(result));
    noticeElement.textContent = result.notice;
    noticeElement.hidden = result.notice === "";
    // A run that ended before creating P1 leaves the last one as it was.
    if (result.listing) {
      offerListing(result.listing, run.typed);
      keepListing(result.listing, run.typed);
    }
    if (result.status === 0 && result.report) showReport(result.report);
    if (result.status === 0 && result.crystals) showCrystals(result.crystals, result.typedLine);
    // The result in view; the focus stays where the user left it.
    if (result.listing) listingBox.scrollIntoView({ block: "nearest" });
  }

  // Hands the values over with their length: they may hold NULs.
  function callWithValues(module, query, values) {
    if (values === null) {
      return module.ccall("counttab_run", "number", ["string", "number", "number"],
                          [query, 0, 0], { async: true });
    }
    const bytes = new TextEncoder().encode(values);
    const address = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, address);
    return module.ccall("counttab_run", "number", ["string", "number", "number"],
                        [query, address, bytes.length], { async: true })
      .finally(() => module._free(address));
  }

  // `values`: null to read the keyboard, else the text read as standard input.
  async function startRun(values) {
    const run = { keys: [], waiting: null, ended: false, typed: [], cursor: { line: 0, column: 0 } };
    run.dialogue = dialogueFor(run);
    currentRun = run;
    clearScreen();
    dialogueElement.replaceChildren();
    reportElement.hidden = true;
    crystalsBox.hidden = true;
    noticeElement.hidden = true;
    showStatus("loading", "Loading the program");
    const module = await createCounttab({
      page: { ...screenFor(run), nextKey: keyboardFor(run), ended: (result) => ended(run, result) },
    });
    if (run !== currentRun) return;
    showStatus("running", values === null ? "Running: type each value and press Enter"
                                          : "Running the values given");
    const query = window.location.search.replace(/^\?/, "");
    await callWithValues(module, query, values);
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
