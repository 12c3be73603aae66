"use strict";

// What the console and the form share: the page's language and its texts,
// the program's results as the page shows them (P1, the report's chart, the
// crystal table) and the loading of the program.
window.counttab = (() => {
  const SVG = "http://www.w3.org/2000/svg";
  const STORED_LANGUAGE = "counttab.lang";

  // ---- Language: the address's ?lang= first, then the one last chosen. ----

  const TEXTS = {
    ru: {
      lead: "Введите частоту кварца и частоты двух диапазонов в герцах, как на консоли ПК; "
        + "значения счёта записываются в файл P1.",
      "values-help": "Программа спрашивает тринадцать значений, по одному: сначала частоту "
        + "кварца; затем для каждого диапазона (--УКВ--, затем --КВ--) нижнюю и верхнюю границы "
        + "нижней частоты, нижнюю и верхнюю границы верхней частоты, нижнюю и верхнюю частоту. "
        + "Каждое значение — в герцах, ввод завершает Enter.",
      "console-help": "Щёлкните или коснитесь экрана, чтобы печатать. Tab и Shift+Tab уводят с "
        + "экрана; вернуться — Tab или щелчок. Esc стирает набираемую строку.",
      "screen-label": "экран counttab",
      restart: "Новый прогон",
      "keyboard-mode": "Буквы на клавиатуре",
      download: "Скачать P1",
      copy: "Копировать P1",
      copied: "Скопировано",
      "no-p1": "P1 ещё нет: он появится здесь, когда прогон закончится.",
      "p1-from": (values) => `Получен из значений ${values}.`,
      "p1-from-none": "Получен без значений.",
      empty: "(пусто)",
      "values-summary": "Значения из текста",
      "values-text": "Тринадцать значений, по одному в строке, читаются так же, как "
        + "counttab < values: частота кварца, затем по шесть для каждого диапазона.",
      "values-label": "Значения, по одному в строке",
      "run-values": "Выполнить эти значения",
      "report-heading": "Отчёт",
      "chart-caption": "Ошибка каждого счёта в миллионных долях (ppm) относительно введённого "
        + "значения, на логарифмической шкале: малая ошибка видна рядом с большой.",
      "chart-label": "ошибка каждого счёта в ppm",
      "crystals-heading": "Кварцы",
      loading: "Программа загружается",
      running: "Идёт прогон: введите значение и нажмите Enter",
      "running-values": "Идёт прогон заданных значений",
      complete: "Прогон завершён: P1 готов",
      "complete-no-p1": "Прогон завершён",
      "ended-fault": (message) => `Прогон окончен: ${message}`,
      "ended-notice": (notice) => `Прогон окончен: ${notice}`,
      "ended-status": (status) => `Прогон окончен с кодом ${status}`,
      "load-failed": (reason) => `Программа не загрузилась: ${reason}`,
      "run-failed": (reason) => `Прогон прерван: ${reason}`,
      "form-heading": "Калькулятор",
      "form-help": "Измените любое значение: P1, отчёт и таблица кварцев пересчитываются сразу, "
        + "той же программой. Значения вводятся как на консоли: десятичные, с порядком E или D, "
        + "&H, &O, &Q, &B; текст, который не число, читается как 0.",
      crystal: "Кварц",
      band: (number, name) => `Диапазон ${number} (${name})`,
      stored: (value) => `хранится ${value}`,
      "not-a-number": "не число: читается как 0",
      "not-reached": "прогон сюда не дошёл",
      "fault-here": "сбой из-за этого значения",
      "form-link": "Ссылка на эти значения",
      "form-ready": "P1 готов",
      "form-fault": (message) => `Прогон заканчивается: ${message}`,
      "form-fault-from": (message, label) => `Прогон заканчивается: ${message}; из-за значения `
        + `«${label}»`,
      "form-p1-heading": "P1",
      "language-label": "Язык",
    },
    en: {
      lead: "Type the crystal frequency and the two bands' frequencies in hertz, as on the PC "
        + "console; the count values go to the file P1.",
      "values-help": "The program asks for thirteen values, one at a time: first the crystal "
        + "frequency (Частота кварца); then, for each band (--УКВ--, VHF, then --КВ--, HF), the "
        + "lower and upper limits of its low frequency, the lower and upper limits of its high "
        + "frequency, and its low and high frequency. Type each in hertz and press Enter.",
      "console-help": "Click or tap the screen to type into it. Tab and Shift+Tab leave the "
        + "screen; come back with Tab or a click. Esc clears the line being typed.",
      "screen-label": "counttab screen",
      restart: "New run",
      "keyboard-mode": "Letters on the keyboard",
      download: "Download P1",
      copy: "Copy P1",
      copied: "Copied",
      "no-p1": "No P1 yet: it shows here when a run ends.",
      "p1-from": (values) => `Made from the values ${values}.`,
      "p1-from-none": "Made from no value.",
      empty: "(empty)",
      "values-summary": "Values from text",
      "values-text": "Thirteen values, one a line, read as counttab < values reads them: the "
        + "crystal frequency, then six for each band.",
      "values-label": "Values, one a line",
      "run-values": "Run these values",
      "report-heading": "Report",
      "chart-caption": "Error of each count in ppm against the value typed, on a scale that "
        + "grows by the logarithm, so that a small error stays visible beside a large one.",
      "chart-label": "error of each count in ppm",
      "crystals-heading": "Crystals",
      loading: "Loading the program",
      running: "Running: type each value and press Enter",
      "running-values": "Running the values given",
      complete: "Run complete: P1 is ready",
      "complete-no-p1": "Run complete",
      "ended-fault": (message) => `Run ended with ${message}`,
      "ended-notice": (notice) => `Run ended: ${notice}`,
      "ended-status": (status) => `Run ended with status ${status}`,
      "load-failed": (reason) => `The program did not load: ${reason}`,
      "run-failed": (reason) => `The run broke off: ${reason}`,
      "form-heading": "Calculator",
      "form-help": "Change any value: P1, the report and the crystal table are worked out again "
        + "at once, by the same program. Values are typed as on the console: decimal, with an "
        + "E or D exponent, &H, &O, &Q, &B; text that is no number reads as 0.",
      crystal: "Crystal",
      band: (number, name) => `Band ${number} (${name})`,
      stored: (value) => `stored ${value}`,
      "not-a-number": "no number: reads as 0",
      "not-reached": "the run did not get here",
      "fault-here": "the fault comes from this value",
      "form-link": "Link to these values",
      "form-ready": "P1 is ready",
      "form-fault": (message) => `The run ends with ${message}`,
      "form-fault-from": (message, label) => `The run ends with ${message}, from the value `
        + `"${label}"`,
      "form-p1-heading": "P1",
      "language-label": "Language",
    },
  };

  // The thirteen values as each language's dialogue asks them.
  const VALUE_LABELS = {
    ru: ["Частота кварца (гц)", "Нижняя граница нижней частоты (гц)",
         "Верхняя граница нижней частоты (гц)", "Нижняя граница верхней частоты (гц)",
         "Верхняя граница верхней частоты (гц)", "Нижняя частота (гц)", "Верхняя частота (гц)"],
    en: ["Crystal frequency (Hz)", "Lower limit of the low frequency (Hz)",
         "Upper limit of the low frequency (Hz)", "Lower limit of the high frequency (Hz)",
         "Upper limit of the high frequency (Hz)", "Low frequency (Hz)", "High frequency (Hz)"],
  };
  const BAND_NAMES = { ru: ["--УКВ--", "--КВ--"], en: ["--VHF--", "--HF--"] };

  // The language chosen by the address's ?lang= first, then the one last
  // chosen here; none at first.
  function chosenLanguage() {
    const asked = new URLSearchParams(window.location.search).get("lang");
    if (asked in TEXTS) return asked;
    try {
      const kept = localStorage.getItem(STORED_LANGUAGE);
      if (kept in TEXTS) return kept;
    } catch {
      // Without storage nothing was chosen.
    }
    return null;
  }

  // Until a language is chosen the dialogue is the program's own, in
  // Russian, and the page around it speaks English; a choice makes both one.
  const chosen = chosenLanguage();
  const dialogueLanguage = chosen ?? "ru";
  const language = chosen ?? "en";
  const text = (key, ...args) => {
    const found = TEXTS[language][key];
    return typeof found === "function" ? found(...args) : found;
  };

  // Every element marked with data-text takes its text in the page's
  // language once, as the parser adds it: before the first paint, so that
  // nothing moves when the language is not the one the page is written in.
  function applyTexts() {
    for (const element of document.querySelectorAll("[data-text]")) {
      element.textContent = text(element.dataset.text);
      element.removeAttribute("data-text");
    }
    for (const element of document.querySelectorAll("[data-label]")) {
      element.setAttribute("aria-label", text(element.dataset.label));
      element.removeAttribute("data-label");
    }
  }
  document.documentElement.lang = language;
  const parsing = new MutationObserver(applyTexts);
  parsing.observe(document.documentElement, { childList: true, subtree: true });
  document.addEventListener("DOMContentLoaded", () => {
    parsing.disconnect();
    applyTexts();
  });

  // Another language: kept for the next visit, the address's own dropped.
  function chooseLanguage(chosen) {
    try {
      localStorage.setItem(STORED_LANGUAGE, chosen);
    } catch {
      // Without storage the choice holds for this address only.
    }
    const address = new URL(window.location.href);
    address.searchParams.set("lang", chosen);
    window.location.assign(address.href);
  }

  // The program's settings from the address: ?87=F and the dialogue's language.
  function programQuery() {
    const query = new URLSearchParams(window.location.search);
    query.set("lang", dialogueLanguage);
    return query.toString();
  }

  // ---- The program. ----

  // A fresh instance of the program for a run; `page` is what it draws on and reads.
  function loadProgram(page) {
    if (typeof createCounttab !== "function") {
      return Promise.reject(new Error("counttab.js is missing"));
    }
    return createCounttab({ page });
  }

  // The values' bytes are handed over with their length: they may hold NULs.
  // `values` null: the run reads the keyboard, and gives WAITING_FOR_KEYS
  // when it has used up the keys typed so far (the page plays it again).
  const WAITING_FOR_KEYS = -1;
  function runProgram(module, values) {
    const call = (address, size) => module.ccall(
      "counttab_run", "number", ["string", "number", "number"], [programQuery(), address, size]);
    if (values === null) return call(0, 0);
    const bytes = new TextEncoder().encode(values);
    const address = module._malloc(Math.max(bytes.length, 1));
    module.HEAPU8.set(bytes, address);
    try {
      return call(address, bytes.length);
    } finally {
      module._free(address);
    }
  }

  // ---- What a run leaves. ----

  const bytesText = (bytes) => Array.from(bytes, (byte) => String.fromCharCode(byte)).join("");

  // A download of `bytes` as P1 on `link`; returns a function that takes it back.
  function offerDownload(link, bytes) {
    const address = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.href = address;
    link.removeAttribute("aria-disabled");
    return () => URL.revokeObjectURL(address);
  }

  function svg(name, attributes, content) {
    const element = document.createElementNS(SVG, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
    if (content !== undefined) element.textContent = content;
    return element;
  }

  // A symmetric logarithmic scale: linear within 1 ppm of zero, logarithmic
  // beyond, so that -50 ppm stays visible next to +8000 ppm.
  const symlog = (ppm) => Math.sign(ppm) * Math.log10(1 + Math.abs(ppm));

  // The error as the report's text writes it: one decimal, signed, 0 bare.
  const ppmText = (ppm) => (ppm === 0 ? "0" : `${ppm > 0 ? "+" : ""}${ppm.toFixed(1)}`);

  // One bar per count of the report's rows, left of the axis below zero,
  // right above it, drawn at the figure's own width so that its text keeps
  // its size on a phone.
  function drawChart(chart, rows) {
    const rowHeight = 20;
    const top = 18;
    const labelWidth = 104;
    const valueWidth = 92;
    const width = Math.max(320, Math.round(chart.parentElement.clientWidth));
    const plotWidth = width - labelWidth - valueWidth;
    const height = top + rows.length * rowHeight + 6;
    const errors = rows.map((row) => row.error_ppm).filter((ppm) => ppm !== null);
    const largest = Math.max(1, ...errors.map((ppm) => symlog(Math.abs(ppm))));
    const axis = labelWidth + plotWidth / 2;
    const scale = (plotWidth / 2 - 4) / largest;
    chart.replaceChildren();
    chart.setAttribute("viewBox", `0 0 ${width} ${height}`);
    chart.setAttribute("width", width);
    chart.setAttribute("height", height);
    // A tick at each power of ten the bars reach, labelled where there is room.
    let labelled = -Infinity;
    for (let decade = 1; symlog(10 ** decade) <= largest; ++decade) {
      for (const side of [-1, 1]) {
        const x = axis + side * symlog(10 ** decade) * scale;
        chart.append(svg("line", { class: "tick", x1: x, y1: top - 4, x2: x, y2: height }));
        if (side > 0 && x - labelled >= 40) {
          chart.append(svg("text", { class: "tick-label", x, y: top - 6 }, `${10 ** decade}`));
          labelled = x;
        }
      }
    }
    rows.forEach((row, index) => {
      const y = top + index * rowHeight;
      chart.append(svg("text", { x: 0, y: y + 14 }, `line ${row.line} ${row.value.replace("_", " ")}`));
      if (row.error_ppm === null) {
        chart.append(svg("text", { x: axis + 4, y: y + 14 }, "none"));
        return;
      }
      const length = Math.abs(symlog(row.error_ppm)) * scale;
      chart.append(svg("rect", {
        class: row.error_ppm < 0 ? "bar negative" : "bar",
        x: row.error_ppm < 0 ? axis - length : axis,
        y: y + 4,
        width: Math.max(length, 0.5),
        height: rowHeight - 8,
      }));
      chart.append(svg("text", { class: "figure", x: width - 2, y: y + 14 },
                       `${ppmText(row.error_ppm)} ppm`));
    });
    chart.append(svg("line", { class: "axis", x1: axis, y1: top - 4, x2: axis, y2: height }));
  }

  // A chart that follows its figure's width.
  function chartFor(chart) {
    let rows = null;
    new ResizeObserver(() => {
      if (rows && chart.isConnected && chart.getClientRects().length > 0) drawChart(chart, rows);
    }).observe(chart.parentElement);
    return (shown) => {
      rows = shown;
      drawChart(chart, rows);
    };
  }

  // The crystal table's text with the typed crystal's line marked.
  function showCrystals(element, tableText, typedLine) {
    element.replaceChildren();
    tableText.split("\n").forEach((line, index) => {
      if (index > 0) element.append("\n");
      if (index === typedLine) {
        const mark = document.createElement("mark");
        mark.className = "typed";
        mark.textContent = line;
        element.append(mark);
      } else {
        element.append(line);
      }
    });
  }

  return {
    chosen, dialogueLanguage, text, chooseLanguage, valueLabels: VALUE_LABELS[dialogueLanguage],
    bandNames: BAND_NAMES[dialogueLanguage],
    loadProgram, runProgram, WAITING_FOR_KEYS, bytesText, offerDownload, chartFor, showCrystals,
  };
})();
