// SPDX-License-Identifier: GPL-3.0-or-later
// The page's layouts: the desktop's arrangement from 1280 px, the groups,
// the plot at full width and the table below it on a tablet and a phone,
// nothing cut or scrolled sideways at 320 px (a 1280 px screen at 400 %
// zoom), targets of at least 24 x 24 CSS pixels, the menus behind "Menü"
// on a phone.
import assert from 'node:assert/strict';

const ready = (page) => page.waitFor(() => document.documentElement.dataset.ready === 'true', [],
                                     { timeout: 20000, message: 'the page ready' });

// Every visible element that reaches past the right edge of the view.
function overflowing() {
  const width = document.documentElement.clientWidth;
  const out = [];
  for (const e of document.querySelectorAll('body *')) {
    const box = e.getBoundingClientRect();
    if (box.width === 0 || getComputedStyle(e).visibility === 'hidden') continue;
    if (e.closest('.visually-hidden, [hidden]')) continue;
    if (box.right > width + 0.5) out.push(`${e.id || e.tagName} ${Math.round(box.right)}`);
  }
  return { scroll: document.documentElement.scrollWidth - width, out };
}

function smallTargets(least) {
  const small = [];
  for (const e of document.querySelectorAll('button, input, [tabindex="0"], a')) {
    const box = e.getBoundingClientRect();
    if (box.width === 0 || e.closest('[hidden]')) continue;
    // A radio button's target is its whole label.
    const target = e.type === 'radio' ? e.closest('label').getBoundingClientRect() : box;
    // Links inside a line of text are exempt.
    if (e.tagName === 'A' && e.closest('p')) continue;
    if (target.width < least - 0.5 || target.height < least - 0.5)
      small.push(`${e.id || e.textContent || e.value} ${Math.round(target.width)}x${Math.round(target.height)}`);
  }
  return small;
}

const box = (id) => {
  const b = document.getElementById(id).getBoundingClientRect();
  return { left: b.left, top: b.top, right: b.right, bottom: b.bottom, width: b.width };
};

export default [
  {
    name: 'nothing is cut or scrolled sideways from 320 px on, in the main window and the views',
    async run({ page, url }) {
      for (const width of [320, 390, 820, 1366]) {
        await page.setViewport(width, 800);
        await page.goto(url);
        await ready(page);
        const { scroll, out } = await page.evaluate(overflowing);
        assert.equal(scroll, 0, `${width} px: ${out.join(', ')}`);
        assert.deepEqual(out, [], `${width} px`);
        for (const [menu, entry] of [['N1', 'Hilfe1'], ['N1', 'Info1']]) {
          if (width < 600) await page.click('#MenuToggle');
          await page.click(`#${menu}`);
          await page.click(`#${entry}`);
          const view = await page.evaluate(overflowing);
          assert.equal(view.scroll, 0, `${width} px ${entry}: ${view.out.join(', ')}`);
          await page.pressKey('Escape');
        }
        await page.click('#Button1');
        const cartesian = await page.evaluate(overflowing);
        assert.equal(cartesian.scroll, 0, `${width} px PaintForm: ${cartesian.out.join(', ')}`);
      }
    },
  },
  {
    name: 'every target is at least 24 x 24 CSS pixels',
    async run({ page, url }) {
      for (const width of [320, 1366]) {
        await page.setViewport(width, 800);
        await page.goto(url);
        await ready(page);
        assert.deepEqual(await page.evaluate(smallTargets, 24), [], `${width} px`);
      }
    },
  },
  {
    name: 'on a touch screen every target is at least 44 x 44 CSS pixels',
    async run({ page, url }) {
      // Touch emulation is chromium's (DevTools protocol); the other
      // engines have no touch screen to offer headless.
      if (!page.cdp) return;
      const cdp = await page.cdp();
      await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
      for (const width of [390, 820]) {
        await page.setViewport(width, 900);
        await page.goto(url);
        await ready(page);
        assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true);
        assert.deepEqual(await page.evaluate(smallTargets, 44), [], `${width} px`);
      }
    },
  },
  {
    name: 'from 1280 px fields, plot and table stand side by side; narrower the plot spans the width, the table below',
    async run({ page, url }) {
      await page.setViewport(1366, 768);
      await page.goto(url);
      await ready(page);
      let [fields, image, table] = await Promise.all(['Fields', 'Image', 'MemoScroll'].map((id) => page.evaluate(box, id)));
      assert.ok(fields.right <= image.left && image.right <= table.left, JSON.stringify({ fields, image, table }));
      assert.ok(Math.abs(fields.top - image.top) < 40 && Math.abs(image.top - table.top) < 40);
      for (const [width, height] of [[820, 1180], [390, 844]]) {
        await page.setViewport(width, height);
        [fields, image, table] = await Promise.all(['Fields', 'Image', 'MemoScroll'].map((id) => page.evaluate(box, id)));
        assert.ok(image.top >= fields.bottom && table.top >= image.bottom, `${width} px`);
        assert.ok(image.width >= width - 40, `${width} px: the plot ${image.width} px wide`);
      }
      // On a phone the menus are behind "Menü".
      assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('Datei1')).display !== 'none' &&
                                             document.getElementById('Datei1').getBoundingClientRect().width > 0), false);
      await page.click('#MenuToggle');
      await page.click('#Datei1');
      assert.equal(await page.evaluate(() => document.getElementById('EnableAll').getBoundingClientRect().width > 0), true);
    },
  },
  {
    name: 'the canvas is sharp: its pixels are the CSS size times the pixel ratio',
    async run({ page, url }) {
      await page.setViewport(820, 1180);
      await page.goto(url);
      await ready(page);
      const sizes = await page.evaluate(() => {
        const canvas = document.getElementById('Image');
        return { css: canvas.clientWidth, pixels: canvas.width, ratio: devicePixelRatio };
      });
      assert.ok(Math.abs(sizes.pixels - sizes.css * sizes.ratio) <= 1, JSON.stringify(sizes));
    },
  },
];
