// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's time per node for one rule on one thread (the
// chord trapezoids at 10^7 nodes unless told otherwise): under node with
// the speed program of the browser build (RuleSpeed.cpp), and in the
// browsers, where a worker of its own calls the page's model as the page's
// worker does: Debian's chromium through playwright-core, Firefox ESR
// (headless) and WebKitGTK's MiniBrowser (in an Xvfb of its own), which
// open a measuring page and post its times back. Prints the first run of
// a fresh worker and the best of the warm ones.
// Usage: node bench/web/rule-speed.mjs [BUILD_WASM_FOLDER [NODES [RUNS [RULE [FUNCTION]]]]]
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const project = path.resolve(here, '..', '..');
const [build = path.join(project, 'build-wasm'), nodes = '10000000', runs = '5', rule = '2',
       functionText = '4x^4+4x^3+4x^2+4x-12'] = process.argv.slice(2);
const site = path.join(build, 'web', 'site');

const speed = path.join(build, 'web', 'kurvilo_rule_speed.js');
if (functionText !== '4x^4+4x^3+4x^2+4x-12') {
  console.log('node: the speed program computes the default function only');
} else if (fs.existsSync(speed)) {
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
// The measuring worker's source: loads the model from `base`, runs the
// rule `runs` times on the default function, posts the milliseconds.
const workerSource = (base) => `
  importScripts('${base}kurvilo.js');
  createKurvilo({ locateFile: (file) => '${base}' + file }).then((m) => {
    const times = [];
    for (let k = 0; k < ${runs}; ++k) {
      const start = performance.now();
      m.ccall('KurviloIntegrate', 'string', ['string', 'string', 'string', 'number', 'string'],
              [${JSON.stringify(functionText)}, '-2', '2', ${rule}, '${nodes}']);
      times.push(performance.now() - start);
    }
    postMessage(times);
  });`;
// A page for browsers without a driver: it runs the worker and posts the
// times to /result.
const speedPage = `<!DOCTYPE html><meta charset="utf-8"><title>speed</title><script>
  const base = new URL('.', location.href).href;
  const source = ${JSON.stringify(workerSource('@BASE@'))}.replaceAll('@BASE@', base);
  const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
  worker.onmessage = (event) => fetch('/result', { method: 'POST', body: JSON.stringify(event.data) });
</script>`;
let resultArrived = () => {};
const server = http.createServer((request, response) => {
  if (request.url === '/speed.html') {
    response.writeHead(200, { 'Content-Type': 'text/html' }).end(speedPage);
    return;
  }
  if (request.url === '/result' && request.method === 'POST') {
    let body = '';
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => { response.writeHead(204).end(); resultArrived(JSON.parse(body)); });
    return;
  }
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
  return page.evaluate(async (source) => {
    const worker = new Worker(URL.createObjectURL(new Blob([source], { type: 'text/javascript' })));
    const times = await new Promise((resolve) => { worker.onmessage = (event) => resolve(event.data); });
    worker.terminate();
    return times;
  }, workerSource(url));
}

// A browser started on the measuring page, ended by its process id once
// the times have come (or after two minutes).
async function measureStarted(command, args, env = {}) {
  const times = new Promise((resolve) => {
    resultArrived = resolve;
    setTimeout(() => resolve(null), 120000);
  });
  const browser = spawn(command, [...args, `${url}speed.html`], { env: { ...process.env, ...env }, stdio: 'ignore' });
  const result = await times;
  browser.kill();
  return result;
}

function report(engine, times) {
  const perNode = (ms) => (ms * 1e6 / Number(nodes)).toFixed(1);
  const best = Math.min(...times.slice(1));
  console.log(`${engine}: f = ${functionText}, rule ${rule}, n = ${nodes}: first ${perNode(times[0])} ns/node, ` +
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
}

const version = (command) => spawnSync(command, ['--version'], { encoding: 'utf8' }).stdout.trim();
if (fs.existsSync('/usr/bin/firefox-esr')) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kurvilo-speed-firefox-'));
  const times = await measureStarted('/usr/bin/firefox-esr', ['--headless', '--no-remote', '--profile', profile]);
  if (times) report(version('/usr/bin/firefox-esr'), times);
  else console.log('firefox-esr: no result');
  fs.rmSync(profile, { recursive: true, force: true });
} else {
  console.log('firefox-esr: not installed');
}

const miniBrowser = ['/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
                     '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.0/MiniBrowser'].find((f) => fs.existsSync(f));
if (miniBrowser && fs.existsSync('/usr/bin/Xvfb')) {
  const display = `:${100 + (process.pid % 800)}`;
  const xvfb = spawn('/usr/bin/Xvfb', [display, '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
                     { stdio: 'ignore' });
  await new Promise((resolve) => setTimeout(resolve, 1000));
  const times = await measureStarted(miniBrowser, [], { DISPLAY: display });
  const pkg = spawnSync('dpkg-query', ['-W', '-f', '${Version}', 'libwebkit2gtk-4.1-0'], { encoding: 'utf8' });
  if (times) report(`WebKitGTK ${pkg.stdout.trim()}`.trim(), times);
  else console.log('WebKitGTK: no result');
  xvfb.kill();
} else {
  console.log('WebKitGTK: MiniBrowser or Xvfb not installed');
}
server.close();
