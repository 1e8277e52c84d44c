// SPDX-License-Identifier: GPL-3.0-or-later
// The page in Debian's chromium: every rule at n = 100 and Newton with the
// defaults must show what the desktop shows (the desktop transcript's
// "page" texts), a refused interval its message in a box, a run of
// 10^9 nodes must stop on "Abbrechen"; writes a screenshot.
// Usage: node PageTest.mjs URL PROJECT_WEB_FOLDER OUTPUT_FOLDER
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';

const [url, projectWeb, out] = process.argv.slice(2);
const { chromium } = createRequire(path.join(projectWeb, 'package.json'))('playwright-core');
const expected = JSON.parse(fs.readFileSync(path.join(out, 'page-expected.json'), 'utf8'));

const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kurvilo-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
         '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  viewport: { width: 640, height: 900 },
});
let failed = false;
try {
  const page = context.pages()[0] ?? await context.newPage();
  page.on('pageerror', (error) => { console.log(`page error: ${error}`); failed = true; });
  await page.goto(url);
  await page.waitForFunction(() => document.documentElement.dataset.ready === 'true');
  const text = (id) => page.locator(`#${id}`).textContent();
  const done = (button) => page.waitForFunction((id) => !document.getElementById(id).disabled, button);
  // The texts of the boxes a command showed, each closed with "OK", joined
  // by blanks.
  let shownMessages = '';
  const run = async (button) => {
    const messages = [];
    await page.click(`#${button}`);
    for (;;) {
      await page.waitForFunction((id) => !document.getElementById(id).disabled ||
                                         document.getElementById('MessageDialog').open, button);
      if (!await page.evaluate(() => document.getElementById('MessageDialog').open)) break;
      messages.push(await text('MessageText'));
      await page.click('#MessageOK');
    }
    shownMessages = messages.join(' ');
  };

  // The desktop's names, captions and defaults; every field is labelled.
  const captions = await page.locator('#RadioGroup label').allTextContents();
  assert.deepEqual(captions.map((c) => c.trim()), expected.captions);
  const values = await page.locator('#RadioGroup input').evaluateAll((inputs) => inputs.map((i) => i.value));
  assert.deepEqual(values, ['0', '1', '2', '3', '4', '5', '6']);
  assert.equal(await text('IterationButton'), 'Iterieren');
  assert.equal(await text('IntegrationButton'), 'Integrieren');
  assert.equal(await text('CancelButton'), 'Abbrechen');
  const unlabelled = await page.evaluate(() => [...document.querySelectorAll('input')]
    .filter((i) => i.labels.length === 0).map((i) => i.id || i.value));
  assert.deepEqual(unlabelled, []);

  for (let rule = 0; rule < 7; ++rule) {
    await page.check(`#RadioGroup input[value="${rule}"]`);
    await run('IntegrationButton');
    const want = expected.integrate[rule];
    if (want.result) assert.equal(await text('IntegrationResultLabel'), want.result, `rule ${rule}`);
    assert.equal(shownMessages, want.message, `rule ${rule}`);
    console.log(`rule ${rule}: ${await text('IntegrationResultLabel')} ${shownMessages}`);
  }
  await run('IterationButton');
  assert.equal(await text('IterationLabel'), expected.iterate.label);
  assert.equal(await text('IterationResultLabel'), expected.iterate.result);

  // A refused interval: its message in the page, the result stays.
  const before = await text('IntegrationResultLabel');
  await page.fill('#IntervalEdit1', '3');
  await run('IntegrationButton');
  assert.equal(shownMessages, expected.reversed.message);
  assert.equal(await text('IntegrationResultLabel'), before);
  await page.fill('#IntervalEdit1', '-2');

  // 10^6 nodes of the chord trapezoids, timed from the click to the label.
  await page.check('#RadioGroup input[value="2"]');
  await page.fill('#IntervalSpinEdit', '1000000');
  let start = Date.now();
  await run('IntegrationButton');
  const million = Date.now() - start;
  console.log(`10^6 nodes in chromium: ${million} ms, that is ${million} ns per node`);

  // 10^9 nodes: the page answers meanwhile, "Abbrechen" ends the run.
  await page.fill('#IntervalSpinEdit', '1000000000');
  await page.click('#IntegrationButton');
  await page.waitForTimeout(500);
  assert.equal(await page.locator('#IntegrationButton').isDisabled(), true);
  await page.fill('#StartEdit', '1,5');  // the page stays responsive
  start = Date.now();
  await page.click('#CancelButton');
  await done('IntegrationButton');
  console.log(`cancelled after ${Date.now() - start} ms`);
  assert.equal(await text('IntegrationResultLabel'), expected.cancelled);
  await page.fill('#IntervalSpinEdit', '100');
  await run('IntegrationButton');
  assert.equal(await text('IntegrationResultLabel'), expected.integrate[2].result);

  await page.screenshot({ path: path.join(out, 'kurvilo-page.png'), fullPage: true });
} catch (error) {
  console.log(error);
  failed = true;
} finally {
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}
console.log(failed ? 'page test failed' : 'page test passed');
process.exit(failed ? 1 : 0);
