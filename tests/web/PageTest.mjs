// SPDX-License-Identifier: GPL-3.0-or-later
// Runs every page test (the cases/ folder's modules) in one browser engine
// against the built site, served by Server.mjs under a sub-path.
// A case module's default export is a list of tests:
//   { name, engines (optional: only these), expectsPageErrors (optional),
//     pending (optional: why it cannot pass yet, or { engine: why };
//     reported, not run),
//     run: async (t) => ... }
// where t holds page (Engines.mjs), engine, url (the site's address),
// server, site (the site's folder), web (the folder with node_modules), expected (the desktop transcript's page texts), out (a folder for
// screenshots) and newPage() for a further page of the same engine.
// Usage: node PageTest.mjs ENGINE SITE_FOLDER PROJECT_WEB_FOLDER OUTPUT_FOLDER
// KURVILO_WEB_ONLY=regex runs only the tests whose names match.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch } from './Engines.mjs';
import { serve } from './Server.mjs';

const [engineName, site, projectWeb, out] = process.argv.slice(2);
const here = path.dirname(fileURLToPath(import.meta.url));
const expected = JSON.parse(fs.readFileSync(path.join(out, 'page-expected.json'), 'utf8'));
// A case that hangs (a browser that stopped answering) fails by itself
// instead of running into the whole test's time limit.
const testLimit = 120000;
const only = process.env.KURVILO_WEB_ONLY ? new RegExp(process.env.KURVILO_WEB_ONLY) : null;

const tests = [];
for (const file of fs.readdirSync(path.join(here, 'cases')).filter((f) => f.endsWith('.mjs')).sort()) {
  const cases = (await import(path.join(here, 'cases', file))).default;
  for (const test of cases) tests.push({ ...test, name: `${path.basename(file, '.mjs')}: ${test.name}` });
}

// A step of the clean-up that a browser which stopped answering cannot hold up.
const within = (promise, ms = 20000) => Promise.race([
  Promise.resolve(promise).catch(() => {}), new Promise((resolve) => setTimeout(resolve, ms).unref()),
]);

const server = await serve(path.resolve(site));
const engine = await launch(engineName, projectWeb);
let passed = 0;
let failed = 0;
let skipped = 0;
let pending = 0;
try {
  for (const test of tests) {
    if ((only && !only.test(test.name)) || (test.engines && !test.engines.includes(engineName))) {
      ++skipped;
      continue;
    }
    const why = typeof test.pending === 'object' ? test.pending[engineName] : test.pending;
    if (why) {
      ++pending;
      console.log(`PENDING ${test.name}: ${why}`);
      continue;
    }
    const started = Date.now();
    let page;
    const extraPages = [];
    try {
      server.state.down = false;
      server.state.rewrite = {};
      let timer;
      const limit = new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error(`no end after ${testLimit / 1000} s`)), testLimit);
      });
      limit.catch(() => {});
      await Promise.race([limit, (async () => {
        page = await engine.newPage();
        await page.setViewport(1280, 900);  // WebKit's one window keeps the last test's size
        server.state.down = false;
      })()]);
      await Promise.race([limit, test.run({
        page, engine: engineName, server, url: server.url(), site: path.resolve(site), web: projectWeb, expected, out,
        async newPage() {
          const extra = await engine.newPage();
          extraPages.push(extra);
          return extra;
        },
      })]).finally(() => clearTimeout(timer));
      clearTimeout(timer);
      if (page.errors.length && !test.expectsPageErrors) throw new Error(`errors in the page: ${page.errors.join('; ')}`);
      ++passed;
      console.log(`ok   ${test.name} (${Date.now() - started} ms)`);
    } catch (error) {
      ++failed;
      console.log(`FAIL ${test.name}: ${error.stack ?? error}`);
      await within(page?.screenshot(path.join(out, `failed-${engineName}-${test.name.replace(/\W+/g, '-')}.png`)));
    } finally {
      server.state.down = false;
      for (const extra of extraPages) if (extra !== page) await within(extra.close());
      await within(page?.close());
    }
  }
} finally {
  await within(engine.close());
  await server.close();
}
console.log(`${engineName}: ${passed} passed, ${failed} failed, ${skipped + pending} skipped${pending ? ` (${pending} pending)` : ''}`);
process.exit(failed || !passed ? 1 : 0);
