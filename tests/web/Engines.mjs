// SPDX-License-Identifier: GPL-3.0-or-later
// The three browser engines behind one small page interface, so that every
// page test runs unchanged in each: Debian's chromium through playwright-core,
// Firefox ESR through puppeteer-core over WebDriver BiDi, WebKitGTK's
// MiniBrowser through WebKitWebDriver and selenium-webdriver.
//
// The set-up that works as root without a desktop session (CI, a fresh
// chroot): chromium with --no-sandbox; Firefox headless as it is (puppeteer
// gives it a fresh profile); MiniBrowser needs a display, so an Xvfb of our
// own on a display number it picks itself (-displayfd), WebKit's bubblewrap
// sandbox off (it cannot set up its namespaces as root in a chroot), no
// accessibility bus and no compositing (no GPU).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';

export const engineNames = ['chromium', 'firefox', 'webkit'];

// The file the system's browser is started from, or null when not installed.
function firstExisting(patterns) {
  for (const pattern of patterns) {
    const dir = path.dirname(pattern);
    const base = path.basename(pattern);
    if (!dir.includes('*')) {
      if (fs.existsSync(pattern)) return pattern;
      continue;
    }
    // One wildcard folder level: /usr/lib/*/webkit2gtk-4.1/MiniBrowser
    const [head, tail] = dir.split('/*/');
    if (!fs.existsSync(head)) continue;
    for (const entry of fs.readdirSync(head).sort()) {
      const candidate = path.join(head, entry, tail, base);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  return null;
}

export const binaries = {
  chromium: () => firstExisting(['/usr/bin/chromium']),
  firefox: () => firstExisting(['/usr/bin/firefox-esr', '/usr/lib/firefox-esr/firefox-esr']),
  webkit: () => firstExisting(['/usr/lib/*/webkit2gtk-4.1/MiniBrowser', '/usr/lib/*/webkitgtk-6.0/MiniBrowser']),
};

async function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// An Xvfb on the first free display; resolves to { display, stop }.
export async function startXvfb() {
  const child = own(spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1920x1200x24', '-nolisten', 'tcp', '-noreset'],
                          { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] }));
  let log = '';
  child.stderr.on('data', (chunk) => { log += chunk; });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    child.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) resolve(`:${text.trim()}`);
    });
    child.on('exit', (code) => reject(new Error(`Xvfb ended (${code}): ${log}`)));
    setTimeout(() => reject(new Error(`Xvfb gave no display: ${log}`)), 10000);
  });
  return { display, stop: () => child.kill() };
}

// Xvfb and the WebDriver end with the test, also when it is stopped.
const children = new Set();
function own(child) {
  children.add(child);
  child.on('exit', () => children.delete(child));
  return child;
}
process.on('exit', () => { for (const child of children) child.kill(); });
for (const signal of ['SIGTERM', 'SIGINT']) process.on(signal, () => process.exit(1));

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// What every engine's page offers the tests. Functions given to evaluate run
// in the page: they may only use their arguments (plain JSON values).
class Page {
  async waitFor(fn, args = [], { timeout = 10000, message } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(fn, ...args);
      if (value) return value;
      if (Date.now() > end) throw new Error(`timed out waiting for ${message ?? fn.toString()}`);
      await wait(50);
    }
  }

  // The page loaded and its start-up done (the page sets data-ready).
  async open(url) {
    await this.goto(url);
    await this.waitFor(() => document.documentElement.dataset.ready === 'true', [],
                       { timeout: 30000, message: 'the page ready' });
  }

  text(id) {
    return this.evaluate((elementId) => document.getElementById(elementId)?.textContent ?? null, id);
  }
}

class PlaywrightPage extends Page {
  constructor(engine, page) {
    super();
    this.engine = engine;
    this.page = page;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  evaluate(fn, ...args) { return this.page.evaluate(([source, list]) => (0, eval)(`(${source})`)(...list), [fn.toString(), args]); }
  click(selector) { return this.page.click(selector); }
  async fill(selector, text) {
    await this.page.focus(selector);
    await this.page.keyboard.press('Control+A');
    if (text === '') await this.page.keyboard.press('Backspace');
    else await this.page.keyboard.type(text);
  }
  press(selector, key) { return this.page.press(selector, key); }
  pressKey(key) { return this.page.keyboard.press(key); }
  screenshot(file) { return this.page.screenshot({ path: file, fullPage: true }); }
  setViewport(width, height) { return this.page.setViewportSize({ width, height }); }
  addScript(source) { return this.page.addScriptTag({ content: source }); }
  setOffline(offline) { return this.page.context().setOffline(offline); }
  cdp() { return this.page.context().newCDPSession(this.page); }
  close() { return this.page.close(); }
}

class PuppeteerPage extends Page {
  constructor(engine, page) {
    super();
    this.engine = engine;
    this.page = page;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(String(error)));
  }

  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  evaluate(fn, ...args) { return this.page.evaluate((source, list) => (0, eval)(`(${source})`)(...list), fn.toString(), args); }
  click(selector) { return this.page.click(selector); }
  async fill(selector, text) {
    await this.page.focus(selector);
    await this.page.keyboard.down('Control');
    await this.page.keyboard.press('a');
    await this.page.keyboard.up('Control');
    if (text === '') await this.page.keyboard.press('Backspace');
    else await this.page.keyboard.type(text);
  }
  async press(selector, key) {
    await this.page.focus(selector);
    await this.page.keyboard.press(key);
  }
  pressKey(key) { return this.page.keyboard.press(key); }
  screenshot(file) { return this.page.screenshot({ path: file, fullPage: true }); }
  async setViewport(width, height) {
    try {
      await this.page.setViewport({ width, height });
    } catch (error) {
      // Debian 12's Firefox ESR knows no screen orientation override, which
      // puppeteer sends beside the viewport: the viewport itself is set.
      if (!String(error && error.message).includes('setScreenOrientationOverride')) throw error;
      await this.page.waitForFunction((w, h) => window.innerWidth === w && window.innerHeight === h, {},
                                      width, height);
    }
  }
  addScript(source) { return this.page.addScriptTag({ content: source }); }
  async setOffline(offline) {
    try {
      await this.page.setOfflineMode(offline);
    } catch (error) {
      // Debian 12's Firefox ESR has no network emulation; an offline case
      // has its server down meanwhile all the same.
      if (!String(error && error.message).includes('setNetworkConditions')) throw error;
    }
  }
  close() { return this.page.close(); }
}

class SeleniumPage extends Page {
  constructor(engine, driver, webdriver) {
    super();
    this.engine = engine;
    this.driver = driver;
    this.webdriver = webdriver;
    this.errors = [];
  }

  async goto(url) {
    await this.driver.get(url);
    // WebDriver returns at the load event; the others wait for it too.
    await this.waitFor(() => document.readyState === 'complete');
  }
  async reload() {
    await this.driver.navigate().refresh();
    await this.waitFor(() => document.readyState === 'complete');
  }
  async evaluate(fn, ...args) {
    // The asynchronous form, so that a function returning a promise is
    // awaited by every WebDriver, and a thrown error comes back as such. The
    // value as JSON text: WebKitWebDriver hands some objects the page made
    // back as null, where the other drivers copy them whole.
    const answer = await this.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       Promise.resolve().then(() => (${fn.toString()}).apply(null, Array.from(arguments).slice(0, -1)))
         .then((value) => done({ json: value === undefined ? 'null' : JSON.stringify(value) ?? 'null' }),
               (error) => done({ error: String(error) }));`,
      ...args);
    if (answer.error !== undefined) throw new Error(answer.error);
    return JSON.parse(answer.json);
  }
  element(selector) { return this.driver.findElement(this.webdriver.By.css(selector)); }
  async click(selector) {
    // WebDriver scrolls the element just into view, where a bar fixed at the
    // page's bottom may cover it: to the middle instead, as a user would.
    await this.evaluate((s) => document.querySelector(s)?.scrollIntoView({ block: 'center', inline: 'center' }), selector);
    await (await this.element(selector)).click();
  }
  keyOf(key) {
    const { Key } = this.webdriver;
    const named = {
      Enter: Key.ENTER, Escape: Key.ESCAPE, Tab: Key.TAB, Backspace: Key.BACK_SPACE, Space: ' ',
      ArrowUp: Key.ARROW_UP, ArrowDown: Key.ARROW_DOWN, ArrowLeft: Key.ARROW_LEFT, ArrowRight: Key.ARROW_RIGHT,
      Home: Key.HOME, End: Key.END, PageUp: Key.PAGE_UP, PageDown: Key.PAGE_DOWN,
    };
    if (key.startsWith('Shift+')) return Key.chord(Key.SHIFT, this.keyOf(key.slice(6)));
    return named[key] ?? key;
  }
  async fill(selector, text) {
    // WebKitWebDriver ignores Ctrl+A, and Element Send Keys puts the caret
    // at the end: select the text, then type over it as keys.
    await this.evaluate((s) => { const field = document.querySelector(s); field.focus(); field.select(); }, selector);
    await this.driver.actions().sendKeys(text === '' ? this.webdriver.Key.BACK_SPACE : text).perform();
  }
  async press(selector, key) { await (await this.element(selector)).sendKeys(this.keyOf(key)); }
  async pressKey(key) { await this.driver.actions().sendKeys(this.keyOf(key)).perform(); }
  async screenshot(file) { fs.writeFileSync(file, Buffer.from(await this.driver.takeScreenshot(), 'base64')); }
  async setViewport(width, height) {
    // The window's frame around the page, measured, then taken into account.
    const window = this.driver.manage().window();
    await window.setRect({ width, height });
    const [innerWidth, innerHeight] = await this.evaluate(() => [window.innerWidth, window.innerHeight]);
    await window.setRect({ width: 2 * width - innerWidth, height: 2 * height - innerHeight });
  }
  addScript(source) {
    return this.evaluate((text) => {
      const script = document.createElement('script');
      script.textContent = text;
      document.head.append(script);
    }, source);
  }
  setOffline() { throw new Error('offline mode is not offered by WebKitWebDriver'); }
  async close() { await this.driver.get('about:blank'); }
}

// Starts an engine; `web` is the folder holding node_modules.
export async function launch(name, web) {
  const require = createRequire(path.join(web, 'package.json'));
  const executablePath = binaries[name]();
  if (!executablePath) throw new Error(`${name} is not installed (scripts/install-deps.sh installs it)`);

  if (name === 'chromium') {
    const { chromium } = require('playwright-core');
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'kurvilo-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
      executablePath,
      headless: true,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync'],
      viewport: { width: 1280, height: 900 },
    });
    const first = context.pages()[0];
    let firstTaken = false;
    return {
      name, executablePath, context,
      async newPage() {
        const page = !firstTaken && first ? first : await context.newPage();
        firstTaken = true;
        return new PlaywrightPage(name, page);
      },
      async close() {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
      },
    };
  }

  if (name === 'firefox') {
    const puppeteer = require('puppeteer-core');
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath, headless: true,
      defaultViewport: { width: 1280, height: 900 },
      // Headless Firefox in a root session without a desktop: no content
      // sandbox to set up, no remote services.
      env: { ...process.env, MOZ_DISABLE_CONTENT_SANDBOX: '1', MOZ_DISABLE_GMP_SANDBOX: '1' },
      extraPrefsFirefox: { 'dom.serviceWorkers.enabled': true, 'app.update.enabled': false },
    });
    return {
      name, executablePath, browser,
      async newPage() { return new PuppeteerPage(name, await browser.newPage()); },
      close: () => browser.close(),
    };
  }

  if (name === 'webkit') {
    const webdriver = require('selenium-webdriver');
    const xvfb = await startXvfb();
    const port = await freePort();
    const env = {
      ...process.env,
      DISPLAY: xvfb.display,
      WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS: '1',
      WEBKIT_DISABLE_COMPOSITING_MODE: '1',
      NO_AT_BRIDGE: '1',
      GTK_A11Y: 'none',
      LIBGL_ALWAYS_SOFTWARE: '1',
    };
    delete env.WAYLAND_DISPLAY;
    const driverProcess = own(spawn('WebKitWebDriver', [`--port=${port}`], { env, stdio: ['ignore', 'ignore', 'pipe'] }));
    let driverLog = '';
    driverProcess.stderr.on('data', (chunk) => { driverLog += chunk; });
    const stop = () => { driverProcess.kill(); xvfb.stop(); };
    try {
      let driver;
      for (let attempt = 0; ; ++attempt) {
        try {
          driver = await new webdriver.Builder()
            .usingServer(`http://127.0.0.1:${port}`)
            .withCapabilities({
              browserName: 'MiniBrowser',
              'webkitgtk:browserOptions': { binary: executablePath, args: ['--automation'] },
            })
            .build();
          break;
        } catch (error) {
          if (attempt === 50) throw new Error(`WebKitWebDriver: ${error.message} ${driverLog}`);
          await wait(100);  // the driver is still starting
        }
      }
      await driver.manage().setTimeouts({ script: 90000, pageLoad: 60000 });
      const page = new SeleniumPage(name, driver, webdriver);
      await page.setViewport(1280, 900);
      return {
        name, executablePath, driver,
        async newPage() { return page; },
        async close() {
          await driver.quit().catch(() => {});
          stop();
        },
      };
    } catch (error) {
      stop();
      throw error;
    }
  }
  throw new Error(`unknown engine ${name}`);
}
