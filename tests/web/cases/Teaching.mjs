// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching views "Romberg-Schema…" and "Newton-Schritte…": reached from
// "Extras" by the mouse and the keyboard once a run has filled them, their
// cells, headings and notes the model's (the desktop transcript's page
// texts), updated after every run, the first Romberg row's last cell the
// result label's number, the CSV download the model's text.
import assert from 'node:assert/strict';

const ready = (page) => page.waitFor(() => document.documentElement.dataset.ready === 'true', [],
                                     { timeout: 20000, message: 'the page ready' });
const idle = (page, id) => page.waitFor((button) => !document.getElementById(button).disabled, [id],
                                        { timeout: 30000, message: `${id} done` });
const shown = (page, id) => page.waitFor((view) => !document.getElementById(view).hidden, [id],
                                         { message: `${id} shown` });
// The table as text: the heading row, then each row with its heading.
const tableOf = (page, id) => page.evaluate((table) => [...document.getElementById(table).rows]
  .map((row) => [...row.cells].map((cell) => cell.textContent)), id);

async function integrateRomberg(page, count) {
  await page.click('#RadioGroup input[value="6"]');
  await page.fill('#IntervalSpinEdit', count);
  await page.click('#IntegrationButton');
  await idle(page, 'IntegrationButton');
}

async function openEntry(page, entry) {
  if (await page.evaluate(() => getComputedStyle(document.getElementById('MenuToggle')).display !== 'none'))
    await page.click('#MenuToggle');
  await page.click('#Extras1');
  await page.click(`#${entry}`);
}

export default [
  {
    name: 'Romberg-Schema: the model\'s headings, cells and note; the first row\'s last cell is the result',
    async run({ page, url, expected }) {
      await page.goto(url);
      await ready(page);
      assert.equal(await page.evaluate(() => document.getElementById('RombergSchema1').getAttribute('aria-disabled')),
                   'true');
      await integrateRomberg(page, '5');
      const want = expected.romberg;
      assert.equal(await page.text('IntegrationResultLabel'), want.result);
      await openEntry(page, 'RombergSchema1');
      await shown(page, 'RombergForm');
      assert.equal(await page.text('RombergFormCaption'), 'Kurvilo: Romberg-Schema');
      assert.equal(await page.text('RombergInfoLabel'), want.note);
      const table = await tableOf(page, 'RombergTable');
      assert.deepEqual(table[0], ['', ...want.columns]);
      assert.deepEqual(table.slice(1), want.rows.map((heading, i) => [heading, ...want.cells[i]]));
      const best = table[1].slice(1, 1 + want.rows.length).filter((cell) => cell !== '').at(-1);
      assert.equal(`Der Flächeninhalt beträgt ${best}.`, want.result);
      // Row and column headers as such.
      const scopes = await page.evaluate(() => [...document.querySelectorAll('#RombergTable th')]
        .map((th) => th.getAttribute('scope')));
      assert.deepEqual([...new Set(scopes)].sort(), ['col', 'row']);

      // Closed and run again: the view shows the new run.
      await page.pressKey('Escape');
      await page.waitFor(() => document.getElementById('RombergForm').hidden, [], { message: 'closed' });
      await integrateRomberg(page, '2');
      await openEntry(page, 'RombergSchema1');
      await shown(page, 'RombergForm');
      assert.equal((await tableOf(page, 'RombergTable')).length, 3);
      assert.match(await page.text('RombergInfoLabel'), /^Letzter Romberg-Lauf mit 2 Stufen\./);
    },
  },
  {
    name: 'Newton-Schritte: the model\'s stop line, notes and rows, updated after every Iterieren',
    async run({ page, url, expected }) {
      await page.goto(url);
      await ready(page);
      await page.click('#IterationButton');
      await idle(page, 'IterationButton');
      await openEntry(page, 'NewtonSchritte1');
      await shown(page, 'NewtonForm');
      const want = expected.newton;
      assert.equal(await page.text('NewtonStopLabel'), want.stop);
      assert.equal(await page.evaluate(() => document.getElementById('NewtonNotesLabel').hidden), !want.notes);
      const table = await tableOf(page, 'NewtonTable');
      assert.deepEqual(table[0], ['', ...want.columns]);
      assert.deepEqual(table.slice(1), want.rows);
      // The agreeing digits of x_k in bold.
      assert.ok(await page.evaluate(() => document.querySelectorAll('#NewtonTable td b').length > 0));

      await page.click('#NewtonForm .close');
      await page.fill('#StartEdit', '-2');
      await page.click('#IterationButton');
      await idle(page, 'IterationButton');
      await openEntry(page, 'NewtonSchritte1');
      await shown(page, 'NewtonForm');
      assert.equal((await tableOf(page, 'NewtonTable'))[1][1], '-2');
    },
  },
  {
    name: 'The views from the keyboard: Extras, the entry, Enter; the table region in the Tab order; Escape back',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await integrateRomberg(page, '3');
      await page.evaluate(() => document.getElementById('Extras1').focus());
      await page.pressKey('Enter');
      for (;;) {
        const at = await page.evaluate(() => document.activeElement.id);
        if (at === 'RombergSchema1') break;
        assert.ok(at, 'an entry has the focus');
        await page.pressKey('ArrowDown');
      }
      await page.pressKey('Enter');
      await shown(page, 'RombergForm');
      const order = [];
      for (let i = 0; i < 3; ++i) {
        await page.pressKey('Tab');
        order.push(await page.evaluate(() => document.activeElement.id || document.activeElement.textContent));
      }
      assert.deepEqual(order, ['RombergFormDownload', 'Schließen', 'RombergTableScroll']);
      await page.pressKey('Escape');
      await page.waitFor(() => document.getElementById('RombergForm').hidden, [], { message: 'closed' });
    },
  },
  {
    name: 'Tabelle herunterladen: the model\'s CSV text under the desktop\'s file name',
    async run({ page, url, expected }) {
      await page.goto(url);
      await ready(page);
      await integrateRomberg(page, '5');
      await page.click('#IterationButton');
      await idle(page, 'IterationButton');
      // The link the button makes, caught before the browser saves it.
      await page.evaluate(() => {
        window.kurviloDownloads = [];
        HTMLAnchorElement.prototype.click = function () {
          window.kurviloDownloads.push(fetch(this.href).then((r) => r.text())
            .then((text) => ({ file: this.download, text })));
        };
      });
      for (const [entry, view] of [['RombergSchema1', 'RombergForm'], ['NewtonSchritte1', 'NewtonForm']]) {
        await openEntry(page, entry);
        await shown(page, view);
        await page.click(`#${view}Download`);
        await page.click(`#${view} .close`);
      }
      const [romberg, newton] = await page.evaluate(() => Promise.all(window.kurviloDownloads));
      assert.equal(romberg.file, 'Romberg-Schema.csv');
      const lines = romberg.text.split('\n');
      assert.equal(lines[0], `;${expected.romberg.columns.join(';')}`);
      assert.equal(lines.at(-1), '');
      // Exact numbers: the shortest text that reads back to the bits.
      assert.match(lines[1], /^2\^0 Teilintervalle;272;58,66666666666666666\d*;/);
      assert.equal(newton.file, 'Newton-Schritte.csv');
      assert.equal(newton.text.split('\n')[0], `;${expected.newton.columns.join(';')}`);
      assert.match(newton.text.split('\n')[1], /^k = 0;1,5;36,75;97;–;/);
    },
  },
];
