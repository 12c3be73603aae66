"use strict";

// The calculator: thirteen fields in the dialogue's order, worked out again by
// the program itself on every change, as a run on those thirteen lines typed.
(() => {
  const { text, valueLabels, bandNames, loadProgram, runProgram, bytesText,
          offerDownload, chartFor, showCrystals } = window.counttab;
  const VALUE_COUNT = 13;
  const FRAGMENT = "#v=";
  // The console's entry keeps at most this many characters of a line.
  const ENTRY_LENGTH = 255;
  const EXAMPLE = ["12000000", "1000", "2000", "3000", "4000", "500", "1000",
                   "100", "150", "200", "300", "50", "100"];

  const byId = (id) => document.getElementById(id);
  const formElement = byId("form");
  const linkElement = byId("form-link");
  const listingElement = byId("form-p1");
  const statusElement = byId("form-status");
  const downloadElement = byId("form-download");
  const reportElement = byId("form-report");
  const crystalsElement = byId("form-crystals");
  const showChart = chartFor(byId("form-chart"));

  // ---- The fields, built in the dialogue's order. ----

  function field(index, label) {
    const wrapper = document.createElement("div");
    wrapper.className = "field";
    const labelElement = document.createElement("label");
    labelElement.htmlFor = `form-value-${index}`;
    labelElement.textContent = label;
    const input = document.createElement("input");
    input.id = `form-value-${index}`;
    input.name = `v${index}`;
    input.type = "text";
    input.autocomplete = "off";
    input.spellcheck = false;
    input.setAttribute("autocapitalize", "off");
    input.maxLength = ENTRY_LENGTH;
    const note = document.createElement("span");
    note.className = "field-note";
    note.id = `form-note-${index}`;
    input.setAttribute("aria-describedby", note.id);
    wrapper.append(labelElement, input, note);
    return { wrapper, input, note, label: labelElement };
  }

  function fieldset(legend, fields) {
    const element = document.createElement("fieldset");
    const legendElement = document.createElement("legend");
    legendElement.textContent = legend;
    element.append(legendElement, ...fields.map((f) => f.wrapper));
    return element;
  }

  // The dialogue's own words for each value: the crystal, then each band's six.
  const fields = Array.from({ length: VALUE_COUNT }, (_, index) =>
    field(index, valueLabels[index === 0 ? 0 : 1 + ((index - 1) % 6)]));
  formElement.append(
    fieldset(text("crystal"), fields.slice(0, 1)),
    fieldset(text("band", 1, bandNames[0]), fields.slice(1, 7)),
    fieldset(text("band", 2, bandNames[1]), fields.slice(7)));
  formElement.addEventListener("submit", (event) => event.preventDefault());

  // ---- The values, the address's fragment and the lines the program reads. ----

  const values = () => fields.map((f) => f.input.value);

  function fragmentValues() {
    if (!window.location.hash.startsWith(FRAGMENT)) return null;
    const parts = window.location.hash.slice(FRAGMENT.length).split(",");
    return Array.from({ length: VALUE_COUNT }, (_, index) => {
      try {
        return decodeURIComponent(parts[index] ?? "");
      } catch {
        return "";
      }
    });
  }

  const fragmentOf = (shown) => FRAGMENT + shown.map(encodeURIComponent).join(",");

  // A field's text as the console's keyboard would enter it: keys beyond
  // ASCII give nothing, and the line keeps its first 255 characters.
  const typedLine = (value) =>
    Array.from(value).filter((c) => c >= " " && c <= "~").join("").slice(0, ENTRY_LENGTH);

  // ---- The result. ----

  let takeBackDownload = () => {};

  function showNotes(result) {
    const faultValue = result.fault ? result.fault.value : null;
    fields.forEach(({ input, note }, index) => {
      const entry = result.entries[index];
      let words;
      if (!entry) words = text(index === faultValue ? "fault-here" : "not-reached");
      else if (!entry.number) words = `${text("not-a-number")}; ${text("stored", entry.stored)}`;
      else words = text("stored", entry.stored);
      if (entry && index === faultValue) words = `${text("fault-here")}: ${words}`;
      note.textContent = words;
      if (index === faultValue) input.setAttribute("aria-invalid", "true");
      else input.removeAttribute("aria-invalid");
      input.closest(".field").classList.toggle("fault", index === faultValue);
    });
  }

  // What a screen reader is told after a change: a few words, and only when
  // they change, not P1 again on every key.
  function tell(words) {
    if (statusElement.textContent !== words) statusElement.textContent = words;
  }

  function outcomeWords(result) {
    if (result.fault) {
      const message = result.fault.message.trim().replace(/ +/g, " ");
      const value = result.fault.value;
      return value === null ? text("form-fault", message)
        : text("form-fault-from", message, fields[value].label.textContent);
    }
    return result.status === 0 ? text("form-ready") : text("form-fault", result.notice);
  }

  function show(result, listing) {
    showNotes(result);
    tell(outcomeWords(result));
    takeBackDownload();
    takeBackDownload = () => {};
    if (listing) {
      takeBackDownload = offerDownload(downloadElement, listing);
    } else {
      downloadElement.removeAttribute("href");
      downloadElement.setAttribute("aria-disabled", "true");
    }
    if (result.fault) {
      listingElement.textContent = result.fault.message;
      listingElement.classList.add("fault");
    } else if (result.status !== 0) {
      listingElement.textContent = result.notice;
      listingElement.classList.add("fault");
    } else {
      listingElement.textContent = bytesText(listing ?? []).replace(/\r\n/g, "\n");
      listingElement.classList.remove("fault");
    }
    const complete = result.run !== null;
    reportElement.textContent = complete ? result.report_text : "";
    showChart(complete ? result.run.report : []);
    if (complete) showCrystals(crystalsElement, result.crystals_text, result.typed_line);
    else crystalsElement.replaceChildren();
  }

  // ---- Working it out: one instance of the program for every change. ----

  let program = null;
  let latest = null;

  function compute() {
    const shown = values();
    linkElement.href = fragmentOf(shown);
    if (!program) return;
    latest = null;
    const lines = shown.map((value) => `${typedLine(value)}\n`).join("");
    try {
      runProgram(program, lines);
    } catch (error) {
      listingElement.textContent = text("run-failed", error.message);
      tell(listingElement.textContent);
      return;
    }
    if (latest) show(latest.result, latest.listing);
  }

  function fill(shown) {
    fields.forEach(({ input }, index) => {
      input.value = shown[index];
    });
    compute();
  }

  // The address carries the values, so that it can be kept or passed on. It
  // follows once typing pauses or a field is left: a browser ignores an
  // address changed on every key of a held one.
  const ADDRESS_PAUSE_MS = 300;
  let addressTimer = 0;
  function updateAddress() {
    clearTimeout(addressTimer);
    window.history.replaceState(null, "", fragmentOf(values()));
  }
  formElement.addEventListener("input", () => {
    compute();
    clearTimeout(addressTimer);
    addressTimer = setTimeout(updateAddress, ADDRESS_PAUSE_MS);
  });
  formElement.addEventListener("change", updateAddress);
  window.addEventListener("hashchange", () => {
    const shown = fragmentValues();
    if (shown) fill(shown);
  });

  fill(fragmentValues() ?? EXAMPLE);
  if (fragmentValues()) byId("form-box").scrollIntoView();
  loadProgram({
    put() {},
    scroll() {},
    cursor() {},
    nextKey: () => {
      throw new Error("the form's runs read no keys");
    },
    ended: (result, listing) => {
      latest = { result, listing };
    },
  }).then((module) => {
    program = module;
    compute();
  }, (error) => {
    listingElement.textContent = text("load-failed", error.message);
    tell(listingElement.textContent);
  });
})();
