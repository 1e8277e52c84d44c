// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's time per node for one rule on one thread (the
// chord trapezoids at 10^7 nodes unless told otherwise): under node with
// the speed program of the browser build (RuleSpeed.cpp), and in Debian's
// chromium, where a worker of its own calls the page's model as the page's
// worker does. Prints the first run of a fresh worker and the best of the
// warm ones.
// Usage: node bench/web/rule-speed.mjs [BUILD_WASM_FOLDER [NODES [RUNS [RULE]]]]
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const project = path.resolve(here, '..', '..');
const [build = path.join(project, 'build-wasm'), nodes = '10000000', runs = '5', rule = '2'] =
  process.argv.slice(2);
const site = path.join(build, 'web', 'site');

const speed = path.join(build, 'web', 'kurvilo_rule_speed.js');
if (fs.existsSync(speed)) {
  // The program counts subintervals: n - 1 inner nodes for the chord rule.
  const r = spawnSync('node', ['--no-experimental-fetch', speed, String(Number(nodes) - 1), runs, rule],
                      { encoding: 'utf8' });
  process.stdout.write(`node ${process.version}: ${r.stdout.split('\n')[0]}\n`);
} else {
  console.log(`no ${speed}: run scripts/build-web.sh first`);
}

// A static server for the site on a free port of 127.0.0.1.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript',
                '.wasm': 'application/wasm', '.css': 'text/css' };
const server = http.createServer((request, response) => {
  let file = path.join(site, path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)));
  if (fs.existsSync(file) && fs.statSync(file).isDirectory()) file = path.join(file, 'index.html');
  if (!file.startsWith(site) || !fs.existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  response.writeHead(200, { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream' });
  fs.createReadStream(file).pipe(response);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

// In the page: a worker that loads the model, runs the rule `runs` times
// on the default function and answers the milliseconds of each run.
async function measure(page) {
  return page.evaluate(async ({ nodes, runs, rule }) => {
    const base = new URL('.', location.href).href;
    const source = `
      importScripts('${base}kurvilo.js');
      createKurvilo({ locateFile: (file) => '${base}' + file }).then((m) => {
        const times = [];
        for (let k = 0; k < ${runs}; ++k) {
          const start = performance.now();
          m.ccall('KurviloIntegrate', 'string', ['string', 'string', 'string', 'number', 'string'],
                  ['4x^4+4x^3+4x^2+4x-12', '-2', '2', ${rule}, '${nodes}']);
          times.push(performance.now() - start);
        }
        postMessage(times);
      });`;
    const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    const times = await new Promise((resolve) => { worker.onmessage = (event) => resolve(event.data); });
    worker.terminate();
    return times;
  }, { nodes, runs, rule });
}

function report(engine, times) {
  const perNode = (ms) => (ms * 1e6 / Number(nodes)).toFixed(1);
  const best = Math.min(...times.slice(1));
  console.log(`${engine}: rule ${rule}, n = ${nodes}: first ${perNode(times[0])} ns/node, ` +
              `best ${perNode(Number.isFinite(best) ? best : times[0])} ns/node`);
}

try {
  const { chromium } = createRequire(path.join(project, 'web', 'package.json'))('playwright-core');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kurvilo-speed-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const page = context.pages()[0] ?? await context.newPage();
    await page.goto(url);
    report(`chromium ${context.browser()?.version() ?? ''}`.trim(), await measure(page));
  } finally {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
} catch (error) {
  console.log(`chromium: ${error.message.split('\n')[0]}`);
} finally {
  server.close();
}
