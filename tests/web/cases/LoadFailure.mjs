// SPDX-License-Identifier: GPL-3.0-or-later
// A failed load says what is wrong and what to do, in German: kurvilo.wasm
// missing, kurvilo.wasm answered with a web page, the modules served as
// plain text, the page opened as a file; without JavaScript the noscript
// text says that Kurvilo needs it.
import assert from 'node:assert/strict';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const prefix = 'Kurvilo konnte nicht geladen werden: ';

async function failure(page) {
  return page.waitFor(() => document.getElementById('LoadFailure')?.textContent, [],
                      { timeout: 20000, message: 'the load failure message' });
}

const served = [
  ['kurvilo.wasm missing', '/nowasm/', /kurvilo\.wasm fehlt auf dem Server \(HTTP 404\)/],
  ['kurvilo.wasm answered with a web page', '/htmlwasm/', /kurvilo\.wasm ist kein WebAssembly-Modul \(der Server schickt „text\/html“\)/],
  ['the modules served as plain text', '/plainmodule/', /kurvilo-[a-z]+\.mjs als „text\/plain“ statt als JavaScript/],
];

export default [
  ...served.map(([name, variant, reason]) => ({
    name,
    expectsPageErrors: true,
    async run({ page, server }) {
      await page.goto(server.url(variant));
      const text = await failure(page);
      assert.ok(text.startsWith(prefix), text);
      assert.match(text, reason);
      assert.match(text, /Bitte /);  // what to do
      assert.equal(await page.evaluate(() => document.getElementById('LoadFailure').getAttribute('role')), 'alert');
    },
  })),
  {
    name: 'opened as a file',
    expectsPageErrors: true,
    async run({ page, site }) {
      await page.goto(pathToFileURL(path.join(site, 'index.html')).href);
      const text = await failure(page);
      assert.ok(text.startsWith(`${prefix}Die Seite ist als Datei geöffnet (file://)`), text);
      assert.match(text, /\.\/run\.sh --web/);
    },
  },
  {
    name: 'the noscript text',
    async run({ page, url }) {
      await page.goto(url);
      // With JavaScript on, the noscript element holds its content as text.
      const text = (await page.evaluate(() => document.querySelector('noscript')?.textContent ?? '')).replace(/<[^>]*>/g, '');
      assert.match(text, /^Kurvilo braucht JavaScript\./);
      assert.equal(await page.evaluate(() => document.getElementById('LoadFailure')), null);
    },
  },
];
