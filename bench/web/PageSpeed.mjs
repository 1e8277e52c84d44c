// SPDX-License-Identifier: GPL-3.0-or-later
// The page's speed in Debian's chromium, as a user on a school network
// meets it: the cold load to the first plot at 10 Mbit/s with 40 ms round
// trip (chromium's network throttling, no cache), "Zeichnen" with 609
// samples until the plot and the table are on the screen, and the site's
// size as a static server that compresses sends it.
// Usage: node PageSpeed.mjs SITE_FOLDER PROJECT_WEB_FOLDER
import fs from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import zlib from 'node:zlib';

const [site, projectWeb] = process.argv.slice(2);
const { chromium } = createRequire(path.join(projectWeb, 'package.json'))('playwright-core');
const types = { '.html': 'text/html', '.mjs': 'text/javascript', '.js': 'text/javascript', '.css': 'text/css',
                '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
                '.png': 'image/png', '.svg': 'image/svg+xml', '.gz': 'application/gzip' };
const compressed = new Map();
const gzip = (file) => {
  if (!compressed.has(file)) compressed.set(file, zlib.gzipSync(fs.readFileSync(file), { level: 9 }));
  return compressed.get(file);
};

// The files the page loads (the source archive is a download of its own).
let siteBytes = 0;
for (const name of fs.readdirSync(site, { recursive: true })) {
  if (name.endsWith('.tar.gz') || fs.statSync(path.join(site, name)).isDirectory()) continue;
  siteBytes += name.endsWith('.png') ? fs.statSync(path.join(site, name)).size : gzip(path.join(site, name)).length;
}

const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html');
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site) || !fs.existsSync(file)) {
    response.writeHead(404).end();
    return;
  }
  const type = types[path.extname(file)] ?? 'application/octet-stream';
  if (type.startsWith('image/png') || type === 'application/gzip') {
    response.writeHead(200, { 'Content-Type': type }).end(fs.readFileSync(file));
    return;
  }
  response.writeHead(200, { 'Content-Type': type, 'Content-Encoding': 'gzip' }).end(gzip(file));
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const browser = await chromium.launch({ executablePath: '/usr/bin/chromium', args: ['--no-sandbox', '--disable-gpu'] });
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
const loads = [];
const paints = [];
const measurePaint = process.env.KURVILO_NO_PAINT === undefined;
for (let run = 0; run < 5; ++run) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8,
  });
  await page.goto(url);
  await page.waitForFunction(() => performance.getEntriesByName('kurvilo:first-plot').length > 0, null, { timeout: 30000 });
  loads.push(await page.evaluate(() => performance.getEntriesByName('kurvilo:first-plot')[0].startTime));
  if (measurePaint) {
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  await page.fill('#StutzSpinEdit', '609');
  for (let i = 0; i < 5; ++i) {
    await page.evaluate(() => performance.clearMeasures());
    await page.click('#PaintButton');
    await page.waitForFunction(() => performance.getEntriesByName('kurvilo:paint', 'measure').length > 0);
    paints.push(await page.evaluate(() => performance.getEntriesByName('kurvilo:paint', 'measure')[0].duration));
  }
  const rows = await page.evaluate(() => document.querySelectorAll('#Memo tr').length);
  if (rows !== 611) console.log(`warning: the table has ${rows} rows, not 611`);
  }
  await context.close();
}
await browser.close();
server.close();
console.log(`cold load to the first plot (10 Mbit/s, 40 ms): median ${median(loads).toFixed(0)} ms of ${loads.map((v) => v.toFixed(0)).join(', ')}`);
if (measurePaint) console.log(`Zeichnen with 609 samples, click to the screen: median ${median(paints).toFixed(1)} ms of ${paints.length}`);
console.log(`site compressed: ${(siteBytes / 1000).toFixed(1)} kB`);
