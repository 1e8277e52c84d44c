// SPDX-License-Identifier: GPL-3.0-or-later
// The page's states that the accessibility test (cases/Accessibility.mjs)
// checks, each reached from a fresh load as a user would. A state names
// what it needs on the page (`needs`, a CSS selector); until the page has
// it, the state is reported as not yet there instead of checked. `leave`
// (optional) ends the state, a running integration say.
const visible = (id) => {
  const element = document.getElementById(id);
  return element && !element.hidden && element.getClientRects().length > 0;
};

// A menu entry as a user picks it; on a phone the menus are behind "Menü".
async function openMenu(page, menu, entry) {
  if (await page.evaluate(visible, 'MenuToggle')) await page.click('#MenuToggle');
  await page.click(`#${menu}`);
  await page.click(`#${entry}`);
}

export const states = [
  {
    name: 'start',
    async enter() {},
  },
  {
    name: 'results',
    async enter(page) {
      // "Zeichnen" joins once the model's bridge draws.
      for (const button of ['IterationButton', 'IntegrationButton']) {
        await page.click(`#${button}`);
        await page.waitFor((id) => !document.getElementById(id).disabled, [button], { timeout: 30000 });
      }
    },
  },
  {
    name: 'error dialog',
    needs: '#MessageDialog',
    async enter(page) {
      await page.fill('#IntervalEdit1', '3');
      await page.click('#IntegrationButton');
      await page.waitFor(() => document.getElementById('MessageDialog').open, [], { timeout: 30000 });
    },
  },
  {
    name: 'running',
    async enter(page) {
      await page.fill('#IntervalSpinEdit', '1000000000');
      await page.click('#RadioGroup input[value="2"]');
      await page.click('#IntegrationButton');
      await page.waitFor(() => document.getElementById('IntegrationButton').disabled, [], { timeout: 30000 });
    },
    async leave(page) {
      await page.click('#CancelButton');
      await page.waitFor(() => !document.getElementById('IntegrationButton').disabled, [], { timeout: 30000 });
    },
  },
  {
    name: 'Cartesian view',
    needs: '#PaintForm',
    async enter(page) {
      await page.click('#Button1');
      await page.waitFor(visible, ['PaintForm'], { timeout: 30000 });
    },
  },
  {
    name: 'help',
    needs: '#HelpForm',
    async enter(page) {
      await openMenu(page, 'N1', 'Hilfe1');
      await page.waitFor(visible, ['HelpForm'], { timeout: 30000 });
      // The texts come from the model a moment after the view.
      await page.waitFor(() => document.getElementById('HelpLabel1').textContent !== '', [], { timeout: 30000 });
    },
  },
  {
    name: 'info',
    needs: '#InfoBox',
    async enter(page) {
      await openMenu(page, 'N1', 'Info1');
      await page.waitFor(visible, ['InfoBox'], { timeout: 30000 });
      await page.waitFor(() => document.getElementById('InfoLabel').textContent !== '', [], { timeout: 30000 });
    },
  },
];

// A phone and a laptop.
export const viewports = [
  { name: 'phone', width: 390, height: 844 },
  { name: 'laptop', width: 1366, height: 768 },
];

// What axe-core still finds on the page, by state: each an open fault of
// the page to mend. The test fails on any violation not listed here, and on
// a listed one that is gone, so that this list only shrinks. A state's
// entry is a list of rule ids, or an object of lists for one engine
// ('webkit') or one engine on one viewport ('webkit laptop').
export const knownViolations = {};
