// SPDX-License-Identifier: GPL-3.0-or-later
// "Zeichnen" and the count fields on the page: the desktop's plot, labels
// and value table for the defaults, Enter in the four fields of "Funktion",
// the fields' rules (no letters, held to the range on focus loss only
// where the text converts, read as typed on Enter, steps within the range),
// refused counts refused as on the desktop.
import assert from 'node:assert/strict';

const ready = (page) => page.waitFor(() => document.documentElement.dataset.ready === 'true', [],
                                     { timeout: 20000, message: 'the page ready' });
const idle = (page, id) => page.waitFor((button) => !document.getElementById(button).disabled ||
                                                    document.getElementById('MessageDialog').open, [id],
                                        { timeout: 20000, message: `${id} done` });
const rows = (page) => page.evaluate(() => [...document.querySelectorAll('#Memo tr')]
  .map((row) => [...row.cells].map((cell) => cell.textContent)));
const picture = (page) => page.evaluate(() => document.getElementById('Image').kurviloPicture);
const boxText = async (page) => {
  await page.waitFor(() => document.getElementById('MessageDialog').open, [], { message: 'a box' });
  const text = await page.text('MessageText');
  await page.click('#MessageOK');
  return text;
};

export default [
  {
    name: 'Zeichnen with the defaults: the desktop\'s segments, labels, description and n + 1 table lines',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.click('#PaintButton');
      await page.waitFor(() => document.querySelectorAll('#Memo tr').length > 0, [], { message: 'the table' });
      const table = await rows(page);
      assert.equal(table.length, 52);
      assert.deepEqual(table[0], ['x', 'y']);
      assert.deepEqual(table[1], ['-2', '28']);
      assert.deepEqual(table[2], ['-1,92', '21,11']);
      assert.deepEqual(table[4], ['-1,76', '9,924']);
      assert.deepEqual(table[26], ['3,253E-19', '-12']);
      assert.deepEqual(table[50], ['1,92', '93,1']);
      assert.equal(await page.evaluate(() => document.querySelectorAll('#Memo th').length), 2);
      const p = await picture(page);
      assert.deepEqual([p.width, p.height], [609, 569]);
      assert.deepEqual(p.lines[0], [0, 284, 609, 284]);
      assert.deepEqual(p.lines[1], [304, 569, 304, 0]);
      assert.deepEqual(p.lines[2], [0, 210, 12, 228]);
      assert.deepEqual(p.lines[3], [12, 228, 24, 244]);
      assert.deepEqual(p.lines.at(-1), [597, 39, 609, 0]);
      assert.equal(p.lines.length, 52);
      const labels = p.texts.filter((t) => t.opaque).map((t) => [t.text, t.x, t.y]);
      assert.deepEqual(labels, [['-2', 10, 289], ['2', 579, 289], ['108', 309, 20], ['-108', 309, 549]]);
      assert.match(await page.text('ImageDescription'),
                   /^Graph von f\(x\)=4x\^4\+4x\^3\+4x\^2\+4x-12 von x=-2 bis x=2, 50 Stützstellen\. /);
      assert.equal(await page.evaluate(() => document.getElementById('Image').getAttribute('role')), 'img');
    },
  },
  {
    name: 'Enter in f(x)=, a=, b= and Stützstellen: runs Zeichnen',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      const cases = [['FunktionEdit', 'x^2'], ['IntervalEdit1', '-1'], ['IntervalEdit2', '3'], ['StutzSpinEdit', '4']];
      for (const [id, text] of cases) {
        await page.fill(`#${id}`, text);
        await page.evaluate(() => document.querySelector('#Memo tbody').replaceChildren());
        await page.press(`#${id}`, 'Enter');
        await page.waitFor(() => document.querySelectorAll('#Memo tr').length > 0, [], { message: `Zeichnen from ${id}` });
        assert.equal(await page.evaluate(() => document.activeElement.id), id);
      }
      await page.press('#StutzSpinEdit', 'Enter');
      await page.waitFor(() => document.querySelectorAll('#Memo tr').length === 6, [], { message: 'n = 4' });
      assert.deepEqual((await rows(page))[1], ['-1', '1']);
    },
  },
  {
    name: 'the count fields take no letters, and the desktop\'s refusals of counts beyond the integers',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.fill('#IntervalSpinEdit', '1e3x5');
      assert.equal(await page.evaluate(() => document.getElementById('IntervalSpinEdit').value), '135');
      await page.fill('#StutzSpinEdit', '12345');
      assert.equal(await page.evaluate(() => document.getElementById('StutzSpinEdit').value), '123');
      await page.fill('#IntervalSpinEdit', '5000000000');
      await page.click('#IntegrationButton');
      assert.equal(await boxText(page), "'5000000000' ist kein gültiger Integerwert.");
      assert.equal(await page.evaluate(() => document.getElementById('IntervalSpinEdit').value), '5000000000');
      assert.equal(await page.evaluate(() => document.getElementById('IntegrationButton').disabled), true);
      await page.fill('#PrecisionSpinEdit', '99999999999');
      await page.click('#IterationButton');
      assert.equal(await boxText(page), "'99999999999' ist kein gültiger Integerwert.");
    },
  },
  {
    name: 'a count is held to its range when the field loses the focus, read as typed on Enter; Up, Down and the arrows step',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      const value = (id) => page.evaluate((field) => document.getElementById(field).value, id);
      await page.fill('#IntervalSpinEdit', '1');
      await page.press('#IntervalSpinEdit', 'Enter');
      await idle(page, 'IntegrationButton');
      assert.equal(await value('IntervalSpinEdit'), '1');
      await page.click('#IntegrationButton');
      await page.waitFor(() => document.getElementById('IntervalSpinEdit').value === '2', [], { message: 'held to 2' });
      await idle(page, 'IntegrationButton');
      await page.fill('#PrecisionSpinEdit', '20');
      await page.click('#IterationButton');
      await page.waitFor(() => document.getElementById('PrecisionSpinEdit').value === '14', [], { message: 'held to 14' });
      await page.fill('#StutzSpinEdit', '609');
      await page.press('#StutzSpinEdit', 'ArrowUp');
      await page.press('#StutzSpinEdit', 'ArrowDown');
      await page.waitFor(() => document.getElementById('StutzSpinEdit').value === '608', [], { message: 'up, down' });
      await page.fill('#StutzSpinEdit', '609');
      await page.press('#StutzSpinEdit', 'ArrowDown');
      await page.waitFor(() => document.getElementById('StutzSpinEdit').value === '608', [], { message: 'down' });
      await page.fill('#StutzSpinEdit', '-');
      await page.click('#StutzSpinEdit + .arrows button[data-step="1"]');
      await page.waitFor(() => document.getElementById('StutzSpinEdit').value === '2', [], { message: 'up from the minimum' });
      assert.equal(await page.evaluate(() => document.activeElement.id), 'StutzSpinEdit');
    },
  },
];
