// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching views "Romberg-Schema…", "Newton-Schritte…" and
// "Rechenweg…" of the "Extras" menu: each a view of the page with its
// table, filled from the model's texts after every run (a Romberg
// "Integrieren", an "Iterieren") as the desktop's windows are, the worked
// solution for the fields as they are when it opens; each table also as
// the model's CSV text to download and its tab-separated text to copy.
import { ModelWorker } from './kurvilo-model.mjs';
import { showMessage, showMessages } from './kurvilo-dialog.mjs';

const $ = (id) => document.getElementById(id);

function element(tag, attributes = {}, ...children) {
  const e = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) e.setAttribute(name, value);
  e.append(...children);
  return e;
}

// A view in the page's style: the caption, a bar with the download and
// "Schließen", then the parts in order. Escape and "Schließen" close it.
function newView(id, parts, views) {
  const caption = element('h2', { id: `${id}Caption` });
  const download = element('button', { id: `${id}Download`, type: 'button', disabled: '' },
                           'Tabelle herunterladen');
  const copy = element('button', { id: `${id}Copy`, type: 'button', disabled: '' }, 'Tabelle kopieren');
  const close = element('button', { type: 'button', class: 'close' }, 'Schließen');
  const section = element('section', { id, class: 'view teaching', hidden: '', 'aria-labelledby': caption.id,
                                       tabindex: '-1' },
                          caption, element('div', { class: 'viewbar' }, download, copy, close), ...parts);
  close.addEventListener('click', () => views.close());
  section.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !event.target.closest('dialog')) views.close();
  });
  $('Content').append(section);
  return { section, caption, download, copy };
}

// A table in a scrollable, named region, so that a wide one scrolls in
// its box on a phone instead of widening the page.
function newTable(id) {
  const name = element('caption', { id: `${id}Caption` });
  const table = element('table', { id, class: 'teachingtable', 'aria-describedby': `${id}Description` }, name);
  const description = element('p', { id: `${id}Description`, class: 'visually-hidden' });
  const scroll = element('div', { id: `${id}Scroll`, class: 'teachingscroll', tabindex: '0', role: 'region',
                                  'aria-labelledby': name.id }, table);
  return { table, name, description, scroll };
}

function headRow(columns, tips = []) {
  return element('tr', {}, element('td'), ...columns.map((text, j) => {
    const th = element('th', { scope: 'col' }, text);
    if (tips[j]) th.title = tips[j];
    return th;
  }));
}

function fillTable(table, head, rows) {
  table.tBodies[0]?.remove();
  table.tHead?.remove();
  table.append(element('thead', {}, head), element('tbody', {}, ...rows));
}

// A download of the model's CSV text as the desktop names the file, and
// its tab-separated text for the clipboard.
function offer(view, table, file) {
  const { csv, tsv } = table ?? {};
  const button = view.download;
  view.copy.disabled = tsv === undefined;
  view.copy.onclick = () => navigator.clipboard?.writeText(tsv);
  button.disabled = csv === undefined;
  button.onclick = () => {
    const url = URL.createObjectURL(new Blob([csv], { type: 'text/csv;charset=utf-8' }));
    const link = element('a', { href: url, download: file });
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 1000);
  };
}

// A cell of x_k or f(x_k) with its marks: the leading digits that agree
// with x* in bold, the digits of rounding noise in grey.
function newtonCell(cell) {
  const td = element('td');
  const { text } = cell;
  if (cell.bold) td.append(element('b', {}, text.slice(0, cell.bold)), text.slice(cell.bold));
  else if (cell.greyFrom !== undefined)
    td.append(text.slice(0, cell.greyFrom), element('span', { class: 'grey' }, text.slice(cell.greyFrom, cell.greyTo)),
              text.slice(cell.greyTo));
  else td.append(text);
  if (cell.tip) td.title = cell.tip;
  return td;
}

// The worked solution's rows: a left-out stretch across every column, a
// closing step across those before the sum, the result in bold. The
// columns of exact fractions stay out, as in the window without them.
const workedColumns = 6;
// A row without a number (a closing step) is headed by its own text.
function workedRow(row, last, resultTip) {
  const spanning = (span) => element(row.number ? 'td' : 'th', row.number ? { colspan: String(span) }
    : { colspan: String(span), scope: 'row' }, row.cells[0]);
  const cells = row.kind === 'omitted' ? [spanning(workedColumns)]
    : row.kind === 'step' ? [spanning(workedColumns - 1), element('td', {}, row.cells[workedColumns - 1])]
    : row.cells.slice(0, workedColumns).map((text) => element('td', {}, text));
  const tr = element('tr', { class: [row.kind ?? '', last ? 'result' : ''].join(' ').trim() },
                     row.number ? element('th', { scope: 'row' }, row.number) : element('td'), ...cells);
  if (last && resultTip) tr.title = resultTip;
  return tr;
}

const fieldValue = (id) => $(id).value;

export function setUpTeaching(views) {
  const romberg = newTable('RombergTable');
  const rombergNote = element('p', { id: 'RombergInfoLabel', class: 'note', role: 'note' });
  const rombergView = newView('RombergForm', [rombergNote, romberg.description, romberg.scroll], views);

  const newton = newTable('NewtonTable');
  const stop = element('p', { id: 'NewtonStopLabel', class: 'note', role: 'note' });
  const notes = element('p', { id: 'NewtonNotesLabel', class: 'note', role: 'note', hidden: '' });
  const newtonView = newView('NewtonForm', [newton.description, newton.scroll, stop, notes], views);

  const worked = newTable('RechenwegTable');
  const head = element('p', { id: 'RechenwegHeadLabel', class: 'note', role: 'note', 'aria-live': 'polite' });
  const formula = element('p', { id: 'RechenwegFormulaLabel', class: 'note formula', role: 'note', hidden: '' });
  const workedView = newView('RechenwegForm', [head, formula, worked.description, worked.scroll], views);
  let workedWorker = null;
  let computing = false;

  let texts = null;
  let rombergFile = 'Romberg-Schema.csv';
  let newtonFile = 'Newton-Schritte.csv';

  const showRomberg = (scheme) => {
    rombergNote.textContent = scheme.note;
    const rows = scheme.rows.map((heading, i) => element('tr', { class: i === 0 ? 'best' : '' },
      element('th', { scope: 'row' }, heading),
      ...scheme.cells[i].map((text, j) => {
        const td = element('td', {}, text);
        if (i === 0 && scheme.tips[j]) td.title = scheme.tips[j];
        return td;
      })));
    fillTable(romberg.table, headRow(scheme.columns), rows);
    offer(rombergView, scheme, rombergFile);
    $('RombergSchema1').removeAttribute('aria-disabled');
  };

  // A run answered before the fixed texts: shown again once they are there.
  let lastSteps = null;
  const showNewton = (steps) => {
    lastSteps = steps;
    stop.textContent = steps.stop;
    notes.textContent = steps.notes;
    notes.hidden = !steps.notes;
    const rows = steps.rows.map((row) => element('tr', {}, element('th', { scope: 'row' }, row.heading),
                                                 ...row.cells.map(newtonCell)));
    fillTable(newton.table, headRow(texts?.newton.columns ?? [], texts?.newton.tips), rows);
    // A new run is read from its first step.
    newton.scroll.scrollTo(0, 0);
    offer(newtonView, steps, newtonFile);
    $('NewtonSchritte1').removeAttribute('aria-disabled');
  };

  const clearWorked = () => {
    fillTable(worked.table, headRow(texts?.rechenweg.columns.slice(0, workedColumns) ?? []), []);
    formula.hidden = true;
    formula.textContent = '';
    offer(workedView, undefined);
  };
  const showWorked = (solution) => {
    head.textContent = solution.head;
    if (solution.rows === undefined) return;
    formula.textContent = solution.formula;
    formula.hidden = false;
    const rows = solution.rows.map((row, i) => workedRow(row, i === solution.rows.length - 1, texts?.rechenweg.resultTip));
    fillTable(worked.table, headRow(texts?.rechenweg.columns.slice(0, workedColumns) ?? []), rows);
    worked.scroll.scrollTo(0, 0);
    offer(workedView, solution, texts?.rechenweg.file ?? 'Rechenweg.csv');
  };
  // Opened: the solution for the fields as "Integrieren" reads them, from
  // a million subintervals on in a worker of its own, the head line saying
  // so meanwhile; closing the view ends that worker.
  const openWorked = async (model) => {
    const rule = Number(document.querySelector('#RadioGroup input:checked')?.value ?? -1);
    const count = fieldValue('IntervalSpinEdit');
    views.open('RechenwegForm', $('Extras1'));
    if (computing) workedWorker.restart();
    clearWorked();
    const long = await model.call('KurviloRechenwegComputing', rule, count);
    if (long?.head) head.textContent = long.head;
    workedWorker ??= new ModelWorker();
    computing = true;
    const answer = await workedWorker.call('KurviloRechenweg', fieldValue('FunktionEdit'), fieldValue('IntervalEdit1'),
                                           fieldValue('IntervalEdit2'), rule, count);
    if (answer === null) return;  // ended by closing the view
    computing = false;
    if (answer.rechenweg) showWorked(answer.rechenweg);
    await showMessages(answer.messages ?? []);
    if (answer.error !== undefined) await showMessage(answer.error);
  };
  const stopWorked = () => {
    if (!computing) return;
    workedWorker.restart();
    computing = false;
    head.textContent = texts?.rechenweg.none ?? '';
  };

  // The fixed texts, from the model.
  const fill = async (model) => {
    texts = await model.call('KurviloTeachingTexts');
    if (!texts) return;
    const { romberg: r, newton: n } = texts;
    rombergView.caption.textContent = r.title;
    romberg.name.textContent = r.name;
    romberg.description.textContent = r.description;
    rombergNote.setAttribute('aria-label', r.noteName);
    if (!rombergNote.textContent) rombergNote.textContent = r.none;
    rombergFile = r.file;
    newtonView.caption.textContent = n.title;
    newton.name.textContent = n.name;
    newton.description.textContent = n.description;
    stop.setAttribute('aria-label', n.stopName);
    notes.setAttribute('aria-label', n.notesName);
    if (!stop.textContent) stop.textContent = n.none;
    fillTable(newton.table, headRow(n.columns, n.tips), []);
    newtonFile = n.file;
    const w = texts.rechenweg;
    workedView.caption.textContent = w.title;
    worked.name.textContent = w.name;
    worked.description.textContent = w.description;
    head.setAttribute('aria-label', w.headName);
    formula.setAttribute('aria-label', w.formulaName);
    if (!head.textContent) head.textContent = w.none;
    if (!worked.table.tHead) clearWorked();
    if (lastSteps) showNewton(lastSteps);
    $('Rechenweg1').removeAttribute('aria-disabled');
    actions.Rechenweg1 = () => openWorked(model);
  };

  const opens = (id, entry) => () => {
    if ($(entry).getAttribute('aria-disabled') === 'true') return;
    views.open(id, $('Extras1'));
  };
  const actions = {
    RombergSchema1: opens('RombergForm', 'RombergSchema1'),
    NewtonSchritte1: opens('NewtonForm', 'NewtonSchritte1'),
    Rechenweg1: () => {},
  };
  // Closing the view ends a computation of the worked solution.
  for (const button of workedView.section.querySelectorAll('.close')) button.addEventListener('click', stopWorked);
  workedView.section.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' && !event.target.closest('dialog')) stopWorked();
  });
  return {
    fill,
    // A command's answer: its run's view, where it started one.
    answered(answer) {
      if (answer?.romberg) showRomberg(answer.romberg);
      if (answer?.newton) showNewton(answer.newton);
    },
    // Looked up at each pick, so that an entry the texts enable works.
    actions: Object.fromEntries(Object.keys(actions).map((id) => [id, (...args) => actions[id](...args)])),
  };
}
