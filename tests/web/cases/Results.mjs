// SPDX-License-Identifier: GPL-3.0-or-later
// The commands on the page show what the desktop shows (the desktop
// transcript's "page" texts): every rule at n = 100, Newton with the
// defaults, a refused interval its message in a box; a run of 10^9 nodes
// stops on "Abbrechen".
import assert from 'node:assert/strict';
import path from 'node:path';

const done = (page, button) =>
  page.waitFor((id) => !document.getElementById(id).disabled, [button], { timeout: 60000, message: `${button} enabled` });

// Runs a command; the texts of the boxes it showed, each closed with "OK",
// joined by blanks.
async function run(page, button) {
  const messages = [];
  await page.click(`#${button}`);
  for (;;) {
    await page.waitFor((id) => !document.getElementById(id).disabled || document.getElementById('MessageDialog').open,
                       [button], { timeout: 60000, message: `${button} done` });
    if (!await page.evaluate(() => document.getElementById('MessageDialog').open)) break;
    messages.push(await page.text('MessageText'));
    await page.click('#MessageOK');
  }
  return messages.join(' ');
}

export default [
  {
    name: 'the desktop\'s names, captions, defaults and results',
    async run({ page, url, expected, out, engine }) {
      await page.open(url);
      const text = (id) => page.text(id);
      const captions = await page.evaluate(() =>
        [...document.querySelectorAll('#RadioGroup label')].map((label) => label.textContent.trim()));
      assert.deepEqual(captions, expected.captions);
      const values = await page.evaluate(() => [...document.querySelectorAll('#RadioGroup input')].map((i) => i.value));
      assert.deepEqual(values, ['0', '1', '2', '3', '4', '5', '6']);
      assert.equal(await text('IterationButton'), 'Iterieren');
      assert.equal(await text('IntegrationButton'), 'Integrieren');
      assert.equal(await text('CancelButton'), 'Abbrechen');
      const unlabelled = await page.evaluate(() => [...document.querySelectorAll('input')]
        .filter((i) => i.labels.length === 0).map((i) => i.id || i.value));
      assert.deepEqual(unlabelled, []);

      for (let rule = 0; rule < 7; ++rule) {
        await page.click(`#RadioGroup input[value="${rule}"]`);
        const shown = await run(page, 'IntegrationButton');
        const want = expected.integrate[rule];
        if (want.result) assert.equal(await text('IntegrationResultLabel'), want.result, `rule ${rule}`);
        assert.equal(shown, want.message, `rule ${rule}`);
      }
      await run(page, 'IterationButton');
      assert.equal(await text('IterationLabel'), expected.iterate.label);
      assert.equal(await text('IterationResultLabel'), expected.iterate.result);

      // A refused interval: its message in a box, the result stays.
      const before = await text('IntegrationResultLabel');
      await page.fill('#IntervalEdit1', '3');
      assert.equal(await run(page, 'IntegrationButton'), expected.reversed.message);
      assert.equal(await text('IntegrationResultLabel'), before);
      await page.fill('#IntervalEdit1', '-2');
      await page.screenshot(path.join(out, `kurvilo-page-${engine}.png`));
    },
  },
  {
    name: '10^9 nodes end on "Abbrechen", the page answering meanwhile',
    async run({ page, url, expected }) {
      await page.open(url);
      const text = (id) => page.text(id);
      // 10^6 nodes of the chord trapezoids, timed from the click to the label.
      await page.click('#RadioGroup input[value="2"]');
      await page.fill('#IntervalSpinEdit', '1000000');
      let start = Date.now();
      await run(page, 'IntegrationButton');
      console.log(`     10^6 nodes: ${Date.now() - start} ms, that is ${Date.now() - start} ns per node`);

      await page.fill('#IntervalSpinEdit', '1000000000');
      await page.click('#IntegrationButton');
      await new Promise((resolve) => setTimeout(resolve, 500));
      assert.equal(await page.evaluate(() => document.getElementById('IntegrationButton').disabled), true);
      await page.fill('#StartEdit', '1,5');  // the page stays responsive
      start = Date.now();
      await page.click('#CancelButton');
      await done(page, 'IntegrationButton');
      console.log(`     cancelled after ${Date.now() - start} ms`);
      assert.equal(await text('IntegrationResultLabel'), expected.cancelled);
      await page.fill('#IntervalSpinEdit', '100');
      await run(page, 'IntegrationButton');
      assert.equal(await text('IntegrationResultLabel'), expected.integrate[2].result);
    },
  },
];
