// The dashboard: reads the figures the collector counts in its store (/dashboard/figures.json)
// and draws each with uPlot, with its numbers in a table beneath. The body's data-state says
// when it is drawn ("ready") or why not ("error"), for the browser test.
"use strict";

const width = () => Math.min(720, Math.max(320, document.querySelector("section").clientWidth - 32));
const colours = { a: "#4a6fd8", b: "#e0833a", c: "#b0203a" };

function cell(tag, text, attributes = {}) {
  const element = document.createElement(tag);
  element.textContent = text;
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  return element;
}

// A table of `rows`, each an array of cells; every cell carries its column's key as data-key.
function fillTable(id, headings, keys, rows) {
  const table = document.getElementById(id);
  table.replaceChildren();
  const head = document.createElement("tr");
  for (const heading of headings) head.append(cell("th", heading));
  table.append(head);
  for (const row of rows) {
    const line = document.createElement("tr");
    row.forEach((value, i) => line.append(cell("td", String(value), { "data-key": keys[i] })));
    table.append(line);
  }
}

// Category charts: x is 1..n, labelled with `labels`.
function categoryAxis(labels) {
  return {
    values: (u, splits) => splits.map((x) => (Number.isInteger(x) && labels[x - 1] !== undefined ? labels[x - 1] : "")),
    splits: () => labels.map((_, i) => i + 1),
    gap: 6,
  };
}

// Counts and times start from nothing.
function fromZero(u, min, max) {
  return [0, max > 0 ? max * 1.1 : 1];
}

function bars(align) {
  return uPlot.paths.bars({ size: [0.38, 60], align });
}

function chart(id, options, data) {
  const holder = document.getElementById(id);
  holder.replaceChildren();
  return new uPlot({ width: width(), height: 240, ...options }, data, holder);
}

function drawDays(days) {
  const labels = days.map((d) => d.day);
  chart("days-chart", {
    scales: { x: { time: false, range: [0.4, days.length + 0.6] }, y: { range: fromZero } },
    axes: [categoryAxis(labels), { label: "installs, sessions" }],
    series: [{}, { label: "new installs", fill: colours.a, stroke: colours.a, paths: bars(-1), points: { show: false } },
             { label: "sessions", fill: colours.b, stroke: colours.b, paths: bars(1), points: { show: false } }],
  }, [days.map((_, i) => i + 1), days.map((d) => d.installs), days.map((d) => d.sessions)]);
  fillTable("days", ["day", "new installs", "sessions"], ["day", "installs", "sessions"],
            days.map((d) => [d.day, d.installs, d.sessions]));
}

function lostShare(level) {
  return level.started ? (level.started - level.completed) / level.started : 0;
}

function drawFunnel(levels) {
  const labels = levels.map((l) => "level " + l.level);
  chart("funnel-chart", {
    scales: { x: { time: false, range: [0.4, levels.length + 0.6] }, y: { range: fromZero },
              share: { range: [0, 100] } },
    axes: [categoryAxis(labels), { label: "installs" },
           { scale: "share", side: 1, label: "lost %", grid: { show: false } }],
    series: [{}, { label: "started", fill: colours.a, stroke: colours.a, paths: bars(-1), points: { show: false } },
             { label: "completed", fill: colours.b, stroke: colours.b, paths: bars(1), points: { show: false } },
             { label: "lost %", scale: "share", stroke: colours.c, width: 2, points: { size: 7 } }],
  }, [levels.map((_, i) => i + 1), levels.map((l) => l.started), levels.map((l) => l.completed),
      levels.map((l) => Math.round(lostShare(l) * 1000) / 10)]);
  fillTable("funnel", ["level", "started", "completed", "lost"], ["level", "started", "completed", "lost"],
            levels.map((l) => [l.level, l.started, l.completed, (lostShare(l) * 100).toFixed(1) + " %"]));
}

function drawTimes(levels) {
  const timed = levels.filter((l) => l.timed > 0);
  const labels = timed.map((l) => "level " + l.level);
  chart("times-chart", {
    scales: { x: { time: false, range: [0.4, timed.length + 0.6] }, y: { range: fromZero } },
    axes: [categoryAxis(labels), { label: "seconds" }],
    series: [{}, { label: "median", fill: colours.a, stroke: colours.a, paths: bars(-1), points: { show: false } },
             { label: "90th percentile", fill: colours.b, stroke: colours.b, paths: bars(1), points: { show: false } }],
  }, [timed.map((_, i) => i + 1), timed.map((l) => l.medianSeconds), timed.map((l) => l.p90Seconds)]);
  fillTable("times", ["level", "sessions timed", "median s", "p90 s"], ["level", "timed", "median", "p90"],
            timed.map((l) => [l.level, l.timed, l.medianSeconds.toFixed(2), l.p90Seconds.toFixed(2)]));
}

function drawFirstRun(steps) {
  chart("first-run-chart", {
    scales: { x: { time: false, range: [0.4, steps.length + 0.6] }, y: { range: fromZero } },
    axes: [{ ...categoryAxis(steps.map((_, i) => String(i + 1))) }, { label: "installs" }],
    series: [{}, { label: "reached", fill: colours.a, stroke: colours.a, paths: bars(-1), points: { show: false } },
             { label: "stopped there", fill: colours.c, stroke: colours.c, paths: bars(1), points: { show: false } }],
  }, [steps.map((_, i) => i + 1), steps.map((s) => s.reached), steps.map((s) => s.stopped)]);
  fillTable("first-run", ["step", "reached", "stopped there"], ["step", "reached", "stopped"],
            steps.map((s, i) => [(i + 1) + ". " + s.step, s.reached, s.stopped]));
}

async function draw() {
  try {
    const answer = await fetch("/dashboard/figures.json", { cache: "no-store" });
    if (!answer.ok) throw new Error((await answer.json()).error ?? answer.statusText);
    const figures = await answer.json();
    document.getElementById("totals").textContent =
      `${figures.installs} installs, ${figures.sessions} sessions, ${figures.events} events`;
    drawDays(figures.days);
    drawFunnel(figures.levels);
    drawTimes(figures.levels);
    drawFirstRun(figures.firstRun);
    document.body.dataset.state = "ready";
  } catch (error) {
    const totals = document.getElementById("totals");
    totals.textContent = "The figures cannot be shown: " + error.message;
    totals.className = "error";
    document.body.dataset.state = "error";
  }
}

draw();
