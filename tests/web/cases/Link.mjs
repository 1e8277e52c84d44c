// SPDX-License-Identifier: GPL-3.0-or-later
// The shared link: the fragment fills every field and the rule and runs
// nothing; typing rewrites it; "Link kopieren" copies the address with it,
// and that address restores every field in a fresh page. Nothing is kept in
// the browser's storage.
import assert from 'node:assert/strict';

const fields = ['FunktionEdit', 'IntervalEdit1', 'IntervalEdit2', 'StutzSpinEdit', 'StartEdit',
                'PrecisionSpinEdit', 'IntervalSpinEdit'];
const values = (page) => page.evaluate((ids) => ({
  fields: Object.fromEntries(ids.filter((id) => document.getElementById(id)).map((id) => [id, document.getElementById(id).value])),
  rule: document.querySelector('#RadioGroup input:checked')?.value ?? null,
}), fields);
const results = (page) => page.evaluate(() => ['IterationLabel', 'IterationResultLabel', 'IntegrationResultLabel']
  .map((id) => document.getElementById(id).textContent.trim()).join('') + (document.getElementById('Memo').tBodies[0]?.rows.length || ''));
const stored = (page) => page.evaluate(async () => ({
  local: localStorage.length,
  session: sessionStorage.length,
  cookie: document.cookie,
  databases: indexedDB.databases ? (await indexedDB.databases()).length : 0,
}));

export default [
  {
    name: 'a link fills every field and runs nothing; the copied link restores them',
    async run({ page, url, newPage }) {
      const link = `${url}#f=0,5x^3-2x+1&a=-1,5&b=2,25&st=120&x=0,75&g=12&v=5&n=60`;
      await page.open(link);
      const opened = await values(page);
      assert.deepEqual(
        { f: opened.fields.FunktionEdit, a: opened.fields.IntervalEdit1, b: opened.fields.IntervalEdit2,
          x: opened.fields.StartEdit, g: opened.fields.PrecisionSpinEdit, n: opened.fields.IntervalSpinEdit, v: opened.rule },
        { f: '0,5x^3-2x+1', a: '-1,5', b: '2,25', x: '0,75', g: '12', n: '60', v: '5' });
      if ('StutzSpinEdit' in opened.fields) assert.equal(opened.fields.StutzSpinEdit, '120');
      assert.equal(await results(page), '', 'nothing ran');

      // Typed, the fragment follows; a character that the fragment needs
      // escaped comes back as typed.
      await page.fill('#FunktionEdit', 'x^2 & 3');
      await page.click('#RadioGroup input[value="2"]');
      const hash = await page.evaluate(() => location.hash);
      assert.match(hash, /(^#|&)f=x\^2%20%26%203(&|$)/);
      assert.match(hash, /&v=2(&|$)/);
      await page.fill('#FunktionEdit', '4x^4+4x^3+4x^2+4x-12');

      // "Link kopieren", with the clipboard watched.
      await page.evaluate(() => {
        Object.defineProperty(navigator.clipboard, 'writeText', {
          configurable: true, value: async (text) => { window.kurviloCopied = text; },
        });
      });
      await page.click('#Datei1');
      await page.click('#LinkKopieren1');
      const copied = await page.waitFor(() => window.kurviloCopied, [], { message: 'the copied link' });
      assert.equal(copied, await page.evaluate(() => location.href));
      const before = await values(page);
      assert.deepEqual(await stored(page), { local: 0, session: 0, cookie: '', databases: 0 });

      const other = await newPage();
      await other.open(url);  // first the page without a link, then the link: a new analysis
      await other.open(copied);
      await other.reload();
      assert.deepEqual(await values(other), before);
      assert.equal(await results(other), '', 'nothing ran');
    },
  },
];
