// SPDX-License-Identifier: GPL-3.0-or-later
// After one visit the page reloads and computes with the server gone (and,
// where the engine offers it, in the browser's offline mode); a new build
// on the server is taken on the next load, its files on the load after.
import assert from 'node:assert/strict';

const controlled = (page) => page.waitFor(() => navigator.serviceWorker?.controller?.state === 'activated', [],
                                          { timeout: 30000, message: 'the service worker in control' });
// This copy's caches: named by the worker's scope, the site's folder.
const caches = (page) => page.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith(`kurvilo ${new URL('./', location.href)} `)));

async function integrate(page) {
  await page.click('#IntegrationButton');
  await page.waitFor(() => !document.getElementById('IntegrationButton').disabled && document.getElementById('IntegrationResultLabel').textContent,
                     [], { timeout: 30000, message: 'the integration' });
  return page.text('IntegrationResultLabel');
}

export default [
  {
    name: 'the page reloads offline after one visit',
    // WebKitGTK (2.50) serves the page's own files from the service worker
    // but sends a dedicated worker's importScripts to the network, so the
    // model cannot start offline there.
    engines: ['chromium', 'firefox'],
    async run({ page, url, server, expected }) {
      await page.open(url);
      await controlled(page);
      assert.equal((await caches(page)).length, 1);
      await page.evaluate(() => { window.kurviloBeforeReload = true; });
      server.state.down = true;
      // The browser's own offline mode too.
      await page.setOffline(true);
      try {
        await page.reload();
        await page.waitFor(() => document.documentElement.dataset.ready === 'true', [], { message: 'the page ready' });
        assert.equal(await page.evaluate(() => window.kurviloBeforeReload ?? null), null, 'a new document');
        assert.equal(await page.evaluate(() => document.getElementById('LoadFailure')?.textContent ?? null), null);
        assert.equal(await integrate(page), expected.integrate[0].result);
      } finally {
        await page.setOffline(false);
      }
    },
  },
  {
    name: 'a new build is taken on the next load',
    async run({ page, url, server }) {
      await page.open(url);
      await controlled(page);
      const [before] = await caches(page);
      // The same site with another fingerprint and a changed page.
      server.state.rewrite = {
        'kurvilo-sw.js': (text) => text.replace(/const build = '([0-9a-f]+)'/, "const build = '$1-neu'"),
        'index.html': (text) => text.replace('<title>', '<meta name="kurvilo-test" content="neu"><title>'),
      };
      await page.reload();
      for (const end = Date.now() + 30000; ;) {
        const names = await caches(page);
        if (names.length === 1 && names[0] !== before && names[0].endsWith('-neu')) break;
        assert.ok(Date.now() < end, `the new build's cache alone: ${names}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      await page.reload();
      assert.equal(await page.evaluate(() => document.querySelector('meta[name="kurvilo-test"]')?.content ?? null), 'neu');
    },
  },
];
