// SPDX-License-Identifier: GPL-3.0-or-later
// After one visit the page reloads and computes with the server gone (and,
// where the engine offers it, in the browser's offline mode); a new build
// on the server is taken on the next load, its files on the load after.
import assert from 'node:assert/strict';

const controlled = (page) => page.waitFor(() => navigator.serviceWorker?.controller?.state === 'activated', [],
                                          { timeout: 30000, message: 'the service worker in control' });
const caches = (page) => page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith('kurvilo ')));

async function integrate(page) {
  await page.click('#IntegrationButton');
  await page.waitFor(() => !document.getElementById('IntegrationButton').disabled && document.getElementById('IntegrationResultLabel').textContent,
                     [], { timeout: 30000, message: 'the integration' });
  return page.text('IntegrationResultLabel');
}

export default [
  {
    name: 'the page reloads offline after one visit',
    async run({ page, url, server, expected, engine }) {
      await page.goto(url);
      await controlled(page);
      assert.equal((await caches(page)).length, 1);
      await page.evaluate(() => { window.kurviloBeforeReload = true; });
      server.state.down = true;
      // The browser's own offline mode where the driver switches it.
      if (engine !== 'webkit') await page.setOffline(true);
      try {
        await page.reload();
        assert.equal(await page.evaluate(() => window.kurviloBeforeReload ?? null), null, 'a new document');
        assert.equal(await page.evaluate(() => document.getElementById('LoadFailure')), null);
        assert.equal(await integrate(page), expected.integrate[0].result);
      } finally {
        if (engine !== 'webkit') await page.setOffline(false);
      }
    },
  },
  {
    name: 'a new build is taken on the next load',
    async run({ page, url, server }) {
      await page.goto(url);
      await controlled(page);
      const [before] = await caches(page);
      // The same site with another fingerprint and a changed page.
      server.state.rewrite = {
        'kurvilo-sw.js': (text) => text.replace(/const build = '([0-9a-f]+)'/, "const build = '$1-neu'"),
        'index.html': (text) => text.replace('<title>', '<meta name="kurvilo-test" content="neu"><title>'),
      };
      await page.reload();
      await page.waitFor(async () => (await caches.keys()).some((name) => name.endsWith('-neu')), [],
                         { timeout: 30000, message: 'the new build\'s cache' });
      await page.waitFor(async () => (await caches.keys()).filter((name) => name.startsWith('kurvilo ')).length === 1, [],
                         { timeout: 30000, message: 'the old build\'s cache gone' });
      assert.notEqual((await caches(page))[0], before);
      await page.reload();
      assert.equal(await page.evaluate(() => document.querySelector('meta[name="kurvilo-test"]')?.content ?? null), 'neu');
    },
  },
];
