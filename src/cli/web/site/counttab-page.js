"use strict";

// The page around the program: the screen it draws on, the keyboard it reads,
// and what a run leaves (its ending, P1, its report and the crystal table).
(() => {
  const WIDTH = 80;
  const HEIGHT = 25;
  const STORED_LISTING = "counttab.P1";
  const SVG = "http://www.w3.org/2000/svg";

  const screenElement = document.getElementById("console");
  const cursorElement = document.getElementById("cursor");
  const rowElements = Array.from({ length: HEIGHT }, () => {
    const row = document.createElement("div");
    row.className = "row";
    screenElement.insertBefore(row, cursorElement);
    return row;
  });
  const statusElement = document.getElementById("status");
  const noticeElement = document.getElementById("notice");
  const downloadElement = document.getElementById("p1-download");
  const valuesElement = document.getElementById("values");
  const reportElement = document.getElementById("report");
  const reportTextElement = document.getElementById("report-text");
  const chartElement = document.getElementById("report-chart");
  const crystalsBox = document.getElementById("crystals-box");
  const crystalsElement = document.getElementById("crystals");

  // ---- The screen: 25 rows of 80 cells, each row one element's text. ----

  let cells = [];
  let changedRows = new Set();

  function clearScreen() {
    cells = Array.from({ length: HEIGHT }, () => Array(WIDTH).fill(" "));
    rowElements.forEach((row, index) => {
      row.textContent = cells[index].join("");
    });
    changedRows.clear();
    cursorElement.hidden = true;
  }

  function showChangedRows() {
    for (const index of changedRows) rowElements[index].textContent = cells[index].join("");
    changedRows.clear();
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
      }),
      cursor: live((line, column) => {
        showChangedRows();
        cursorElement.style.setProperty("--line", line - 1);
        cursorElement.style.setProperty("--column", column - 1);
        cursorElement.hidden = false;
      }),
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
    Tab: pcKey(9, 15),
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
  const MODIFIERS = new Set(["Shift", "Control", "Alt", "AltGraph", "Meta", "CapsLock", "NumLock",
                             "ScrollLock", "OS", "Dead", "Unidentified", "Process"]);

  // The PC key for a browser key event, and whether the browser's own action
  // gives way to it; null for keys that give the PC no key (modifiers alone).
  function keyOf(event) {
    if (MODIFIERS.has(event.key)) return null;
    if (event.ctrlKey && !event.altKey && !event.metaKey) {
      // Ctrl+letter is the letter's control code (Ctrl+C 3, Ctrl+H 8, Ctrl+M 13), Ctrl+[ is Esc.
      const name = event.key.length === 1 ? event.key.toLowerCase() : "";
      if (name >= "a" && name <= "z") {
        const code = name.charCodeAt(0) - 96;
        return { key: pcKey(code, name === "c" ? 46 : 0), owned: true };
      }
      if (name === "[") return { key: NAMED_KEYS.Escape, owned: true };
      return { key: IGNORED, owned: false };
    }
    if (event.altKey || event.metaKey) return { key: IGNORED, owned: false };
    if (event.key in NAMED_KEYS) return { key: NAMED_KEYS[event.key], owned: true };
    if (event.key in NAVIGATION_KEYS) return { key: NAVIGATION_KEYS[event.key], owned: true };
    if (event.key.length === 1) {
      const code = event.key.charCodeAt(0);
      // Beyond ASCII (Cyrillic letters among them) the program ignores the key.
      return { key: code >= 32 && code <= 126 ? pcKey(code, 0) : IGNORED, owned: true };
    }
    return { key: IGNORED, owned: false };
  }

  function keyboardFor(run) {
    return () => {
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

  screenElement.addEventListener("keydown", (event) => {
    const pressed = keyOf(event);
    if (!pressed) return;
    if (pressed.owned) event.preventDefault();
    press(pressed.key);
  });
  screenElement.addEventListener("mousedown", () => screenElement.focus());

  // ---- P1: the last listing, kept over a reload until the next run ends. ----

  let listingAddress = null;

  function offerListing(bytes) {
    if (listingAddress) URL.revokeObjectURL(listingAddress);
    listingAddress = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    downloadElement.href = listingAddress;
  }

  function keepListing(bytes) {
    try {
      localStorage.setItem(STORED_LISTING, String.fromCharCode(...bytes));
    } catch {
      // A page without storage offers the listing until it is left.
    }
  }

  function restoreListing() {
    let stored = null;
    try {
      stored = localStorage.getItem(STORED_LISTING);
    } catch {
      return;
    }
    if (stored !== null) offerListing(Uint8Array.from(stored, (c) => c.charCodeAt(0)));
  }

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

  // One bar per count, left of the axis below zero, right above it.
  function drawChart(rows) {
    const rowHeight = 18;
    const labelWidth = 90;
    const valueWidth = 110;
    const plotWidth = 400;
    const width = labelWidth + plotWidth + valueWidth;
    const height = rows.length * rowHeight + 10;
    const measured = rows.filter((row) => Number.isFinite(row.ppm));
    const largest = Math.max(1, ...measured.map((row) => Math.abs(row.ppm)));
    const axis = labelWidth + plotWidth / 2;
    chartElement.replaceChildren();
    chartElement.setAttribute("viewBox", `0 0 ${width} ${height}`);
    rows.forEach((row, index) => {
      const y = 5 + index * rowHeight;
      chartElement.append(svg("text", { x: 0, y: y + 13 }, `line ${row.label}`));
      if (!Number.isFinite(row.ppm)) {
        chartElement.append(svg("text", { x: axis + 4, y: y + 13 }, "none"));
        return;
      }
      const length = (Math.abs(row.ppm) / largest) * (plotWidth / 2);
      chartElement.append(svg("rect", {
        class: row.ppm < 0 ? "bar negative" : "bar",
        x: row.ppm < 0 ? axis - length : axis,
        y: y + 3,
        width: Math.max(length, 0.5),
        height: rowHeight - 6,
      }));
      chartElement.append(svg("text", { x: labelWidth + plotWidth + 6, y: y + 13 },
                              `${row.shown} ppm`));
    });
    chartElement.append(svg("line", { class: "axis", x1: axis, y1: 0, x2: axis, y2: height }));
  }

  function showReport(text) {
    reportTextElement.textContent = text;
    drawChart(reportRows(text));
    reportElement.hidden = false;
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

  function ended(run, result) {
    if (run !== currentRun) return;
    run.ended = true;
    showChangedRows();
    cursorElement.hidden = true;
    statusElement.textContent = `ended ${result.status}`;
    noticeElement.textContent = result.notice;
    noticeElement.hidden = result.notice === "";
    // A run that ended before creating P1 leaves the last one as it was.
    if (result.listing) {
      offerListing(result.listing);
      keepListing(result.listing);
    }
    if (result.status === 0 && result.report) showReport(result.report);
    if (result.status === 0 && result.crystals) showCrystals(result.crystals, result.typedLine);
  }

  // `values`: null to read the keyboard, else the text read as standard input.
  async function startRun(values) {
    const run = { keys: [], waiting: null, ended: false };
    currentRun = run;
    clearScreen();
    reportElement.hidden = true;
    crystalsBox.hidden = true;
    noticeElement.hidden = true;
    statusElement.textContent = "loading";
    const module = await createCounttab({
      page: { ...screenFor(run), nextKey: keyboardFor(run), ended: (result) => ended(run, result) },
    });
    if (run !== currentRun) return;
    statusElement.textContent = "running";
    const query = window.location.search.replace(/^\?/, "");
    await module.ccall("counttab_run", "number", ["string", "string"], [query, values],
                       { async: true });
  }

  document.getElementById("restart").addEventListener("click", () => {
    startRun(null);
    screenElement.focus();
  });
  document.getElementById("run-values").addEventListener("click", () => {
    startRun(valuesElement.value);
  });

  restoreListing();
  clearScreen();
  screenElement.focus();
  startRun(null);
})();
