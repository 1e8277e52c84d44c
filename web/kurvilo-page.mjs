// SPDX-License-Identifier: GPL-3.0-or-later
// The page: reads the fields, hands each command to the worker and shows
// its answer in the labels; messages and errors appear in the page.
// "Abbrechen" ends the worker and starts a fresh one.

const $ = (id) => document.getElementById(id);
let worker;
const pending = new Map();
let nextId = 0;
let integrating = false;

function startWorker() {
  worker = new Worker('kurvilo-worker.js');
  worker.onmessage = (event) => {
    const resolve = pending.get(event.data.id);
    pending.delete(event.data.id);
    resolve(event.data.answer);
  };
}

function ask(request) {
  return new Promise((resolve) => {
    const id = nextId++;
    pending.set(id, resolve);
    worker.postMessage({ id, ...request });
  });
}

function functionFields() {
  return { function: $('FunktionEdit').value, a: $('IntervalEdit1').value, b: $('IntervalEdit2').value };
}

// The answer's lines: "kind<TAB>text"; labels not named stay as they are.
function show(answer, labels) {
  const messages = [];
  for (const line of answer.split('\n')) {
    if (!line) continue;
    const tab = line.indexOf('\t');
    const kind = line.slice(0, tab);
    const text = line.slice(tab + 1);
    if (kind === 'message' || kind === 'error') messages.push(text);
    else $(labels[kind]).textContent = text;
  }
  $('MessageText').textContent = messages.join(' ');
}

async function iterate() {
  const button = $('IterationButton');
  button.disabled = true;
  $('MessageText').textContent = '';
  const answer = await ask({
    command: 'iterate', ...functionFields(), start: $('StartEdit').value, precision: $('PrecisionSpinEdit').value,
  });
  if (answer !== null) show(answer, { label: 'IterationLabel', result: 'IterationResultLabel' });
  button.disabled = false;
}

async function integrate() {
  if (integrating) return;
  integrating = true;
  $('IntegrationButton').disabled = true;
  $('MessageText').textContent = '';
  const rule = Number(document.querySelector('#RadioGroup input:checked')?.value ?? -1);
  const answer = await ask({ command: 'integrate', ...functionFields(), rule, count: $('IntervalSpinEdit').value });
  if (answer === null) return;  // cancelled
  show(answer, { result: 'IntegrationResultLabel' });
  integrating = false;
  $('IntegrationButton').disabled = false;
}

async function cancel() {
  if (!integrating) return;
  worker.terminate();
  for (const resolve of pending.values()) resolve(null);
  pending.clear();
  startWorker();
  $('IntegrationResultLabel').textContent = await ask({ command: 'cancelled' });
  integrating = false;
  $('IntegrationButton').disabled = false;
}

// A count field is held to its range when it loses the focus, if its text
// is a plain whole number.
function holdToRange(event) {
  const field = event.target;
  if (!/^\s*[+-]?\d+$/.test(field.value)) return;
  const value = Math.min(Math.max(Number(field.value), Number(field.dataset.min)), Number(field.dataset.max));
  field.value = String(value);
}

// Enter in a field of a group does what the group's button does.
function enterRuns(ids, command) {
  for (const id of ids)
    $(id).addEventListener('keydown', (event) => {
      if (event.key === 'Enter') command();
    });
}

startWorker();
$('IterationButton').addEventListener('click', iterate);
$('IntegrationButton').addEventListener('click', integrate);
$('CancelButton').addEventListener('click', cancel);
for (const id of ['PrecisionSpinEdit', 'IntervalSpinEdit']) $(id).addEventListener('blur', holdToRange);
enterRuns(['StartEdit'], iterate);
enterRuns(['IntervalSpinEdit'], integrate);
