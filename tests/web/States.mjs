// SPDX-License-Identifier: GPL-3.0-or-later
// The page's states that the accessibility test (cases/Accessibility.mjs)
// checks, each reached from a fresh load as a user would. A state names
// what it needs on the page (`needs`, a CSS selector); until the page has
// it, the state is reported as not yet there instead of checked. `leave`
// (optional) ends the state, a running integration say.
export const states = [
  {
    name: 'start',
    async enter() {},
  },
  {
    name: 'results',
    async enter(page) {
      for (const button of ['PaintButton', 'IterationButton', 'IntegrationButton']) {
        if (!await page.evaluate((id) => !!document.getElementById(id), button)) continue;
        await page.click(`#${button}`);
        await page.waitFor((id) => !document.getElementById(id).disabled, [button], { timeout: 30000 });
      }
    },
  },
  {
    name: 'error dialog',
    needs: 'dialog',
    async enter(page) {
      await page.fill('#IntervalEdit1', '3');
      await page.click('#IntegrationButton');
      await page.waitFor(() => document.querySelector('dialog[open]'), [], { timeout: 30000 });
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
    needs: '#Button1',
    async enter(page) {
      await page.click('#Button1');
      await page.waitFor(() => {
        const view = document.getElementById('PaintForm');
        return view && !view.hidden && view.getClientRects().length > 0;
      }, [], { timeout: 30000 });
    },
  },
  {
    name: 'help',
    needs: '#HelpView',
    async enter(page) {
      await page.evaluate(() => document.querySelector('[data-view="HelpView"], #HilfeItem')?.click());
      await page.waitFor(() => document.getElementById('HelpView')?.getClientRects().length > 0, [], { timeout: 30000 });
    },
  },
  {
    name: 'info',
    needs: '#InfoView',
    async enter(page) {
      await page.evaluate(() => document.querySelector('[data-view="InfoView"], #InfoItem')?.click());
      await page.waitFor(() => document.getElementById('InfoView')?.getClientRects().length > 0, [], { timeout: 30000 });
    },
  },
];

// A phone and a laptop.
export const viewports = [
  { name: 'phone', width: 390, height: 844 },
  { name: 'laptop', width: 1366, height: 768 },
];
