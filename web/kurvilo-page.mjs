// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: reads the fields, hands each command to the model and
// shows what it returns (labels, the plot, the value table, messages in a
// modal box). Everything but the integration runs in one worker that
// always answers at once; the integration has a worker of its own.
import { Integration } from './kurvilo-integration.mjs';
import { ModelWorker } from './kurvilo-model.mjs';
import { setUpDialog, showMessage, showMessages } from './kurvilo-dialog.mjs';
import { setUpMenus } from './kurvilo-menus.mjs';
import { setUpHints } from './kurvilo-hints.mjs';
import { SpinFields } from './kurvilo-spin.mjs';
import { Picture } from './kurvilo-picture.mjs';
import { setUpCartesian } from './kurvilo-cartesian.mjs';
import { setUpViews } from './kurvilo-views.mjs';
import { setUpTeaching } from './kurvilo-teaching.mjs';

const $ = (id) => document.getElementById(id);

// kurvilo-load.js finds out why (a file missing or served wrongly) and
// says so in the page.
function loadFailed(reason) {
  if (globalThis.kurviloLoadFailed) globalThis.kurviloLoadFailed(reason);
  else showMessage(`Kurvilo konnte nicht geladen werden: ${reason}`);
}

const model = new ModelWorker(loadFailed);
const integration = new Integration(loadFailed);
const spin = new SpinFields(model);
const mainPicture = new Picture($('Image'));
const paintPicture = new Picture($('PaintImage'));
const running = { paint: false, iterate: false };

async function functionFields() {
  await spin.settled();
  return {
    function: $('FunktionEdit').value, a: $('IntervalEdit1').value, b: $('IntervalEdit2').value,
    count: $('StutzSpinEdit').value,
  };
}

// An error leaves the button disabled until "Alle Buttons aktivieren", as
// on the desktop; the command has ended once its answer is there. Then its
// messages, each in its box, and the error box.
function finish(answer, button) {
  if (answer.error === undefined) button.disabled = false;
}

async function report(answer) {
  await showMessages(answer.messages ?? []);
  if (answer.error !== undefined) await showMessage(answer.error);
}

function showTable(table) {
  const body = $('Memo').tBodies[0];
  // The table's role keeps its semantics under the rows' own layout; an
  // empty table has none to keep.
  if (table?.length) $('Memo').setAttribute('role', 'table');
  else $('Memo').removeAttribute('role');
  if (!table) {
    body.replaceChildren();
    return;
  }
  const cells = (line, tag, role) => line.map((field) => `<${tag} role="${role}">${escapeText(field)}</${tag}>`).join('');
  const [head, ...rows] = table;
  body.innerHTML = (head ? `<tr class="head" role="row">${cells(head, 'th', 'columnheader')}</tr>` : '') +
    rows.map((line) => `<tr role="row">${cells(line, 'td', 'cell')}</tr>`).join('');
}

function escapeText(text) {
  return text.replace(/[&<>]/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;' })[c]);
}

function showPlot(answer) {
  if (answer.picture) mainPicture.show(answer.picture);
  if (answer.description !== undefined) $('ImageDescription').textContent = answer.description;
  if (answer.table !== undefined) showTable(answer.table);
}

// A mark once the picture is on the screen, for the speed benchmark.
const markShown = (name, start) => requestAnimationFrame(() => {
  performance.mark(name);
  if (start) performance.measure(name, start, name);
});

async function paint() {
  if (running.paint) return;
  running.paint = true;
  const button = $('PaintButton');
  button.disabled = true;
  performance.mark('kurvilo:paint-start');
  let answer;
  try {
    const f = await functionFields();
    answer = await model.call('KurviloPaint', f.function, f.a, f.b, f.count);
    showPlot(answer);
    markShown('kurvilo:paint', 'kurvilo:paint-start');
    finish(answer, button);
  } finally {
    running.paint = false;
  }
  await report(answer);
}

async function iterate() {
  if (running.iterate) return;
  running.iterate = true;
  const button = $('IterationButton');
  button.disabled = true;
  let answer;
  try {
    const f = await functionFields();
    answer = await model.call('KurviloIterate', f.function, f.a, f.b, $('StartEdit').value,
                                    $('PrecisionSpinEdit').value);
    if (answer.label !== undefined) $('IterationLabel').textContent = answer.label;
    if (answer.result !== undefined) $('IterationResultLabel').textContent = answer.result;
    teaching.answered(answer);
    finish(answer, button);
  } finally {
    running.iterate = false;
  }
  await report(answer);
}

async function integrate() {
  if (integration.running) return;
  const button = $('IntegrationButton');
  button.disabled = true;
  const f = await functionFields();
  const rule = Number(document.querySelector('#RadioGroup input:checked')?.value ?? -1);
  const answer = await integration.run(f, rule, $('IntervalSpinEdit').value);
  if (answer === null) return;  // "Abbrechen" has answered
  if (answer.result !== undefined) $('IntegrationResultLabel').textContent = answer.result;
  teaching.answered(answer);
  finish(answer, button);
  await report(answer);
}

async function cancel() {
  if (!integration.cancel()) return;
  const answer = await model.call('KurviloCancelledText');
  $('IntegrationResultLabel').textContent = answer.result;
  $('IntegrationButton').disabled = false;
}

// Enter in a field runs its group's command on the key's release, once
// per press, and only when the press reached the same field; it runs even
// while the button is disabled, as the desktop's shortcut does.
function enterRuns(ids, command) {
  let pressedIn = null;
  for (const id of ids) {
    const field = $(id);
    field.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && !event.repeat) pressedIn = field;
    });
    field.addEventListener('keyup', (event) => {
      if (event.key !== 'Enter' || pressedIn !== field) return;
      pressedIn = null;
      command();
    });
    field.addEventListener('blur', () => {
      if (pressedIn === field) pressedIn = null;
    });
  }
}

function selectRule(index) {
  const radio = document.querySelector(`#RadioGroup input[value="${index}"]`);
  if (radio) radio.checked = true;
}

setUpDialog();
setUpHints();
$('PaintButton').addEventListener('click', paint);
$('IterationButton').addEventListener('click', iterate);
$('IntegrationButton').addEventListener('click', integrate);
$('CancelButton').addEventListener('click', cancel);
enterRuns(['FunktionEdit', 'IntervalEdit1', 'IntervalEdit2', 'StutzSpinEdit'], paint);
enterRuns(['StartEdit'], iterate);
enterRuns(['IntervalSpinEdit'], integrate);

const views = setUpViews(model);
const teaching = setUpTeaching(views);
const cartesian = setUpCartesian({
  model, picture: paintPicture, fields: functionFields, report,
});
$('Button1').addEventListener('click', () => views.open('PaintForm', $('Button1')));
const ruleActions = Object.fromEntries([...document.querySelectorAll('#OptionenMenu [data-rule]')]
  .map((entry) => [entry.id, () => selectRule(entry.dataset.rule)]));
setUpMenus({
  ...ruleActions,
  ...teaching.actions,
  EnableAll: () => { for (const id of ['PaintButton', 'IterationButton', 'IntegrationButton']) $(id).disabled = false; },
  Drucken1: () => print(),
  Hilfe1: () => views.open('HelpForm', $('N1')),
  Info1: () => views.open('InfoBox', $('N1')),
  LinkKopieren1: () => document.dispatchEvent(new CustomEvent('kurvilo:copy-link')),
});

// The start: the bare axes, as the desktop's main window draws them; then
// what the page needs next. A part the model does not offer is left out.
const startUp = async (step) => {
  try {
    await step();
  } catch (error) {
    console.warn(error.message);
  }
};
await startUp(async () => {
  showPlot(await model.call('KurviloBareAxes'));
  markShown('kurvilo:first-plot');
});
integration.warmUp();
await startUp(() => spin.setUp());
document.documentElement.dataset.ready = 'true';
await startUp(() => cartesian.refresh());
await startUp(() => views.fill());
await startUp(() => teaching.fill(model));
