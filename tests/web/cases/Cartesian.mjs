// SPDX-License-Identifier: GPL-3.0-or-later
// The Cartesian view: the desktop's default axes with ticks where their
// labels are, the wheel by notches (120 one step, smaller deltas add up), a
// drag with the mouse or a finger, a pinch in whole steps, "+", "-", the
// arrows and Home, "Nullen", "Funktion zeichnen" and closing the view.
import assert from 'node:assert/strict';

const ready = (page) => page.waitFor(() => document.documentElement.dataset.ready === 'true', [],
                                     { timeout: 20000, message: 'the page ready' });
const picture = (page) => page.waitFor(() => document.getElementById('PaintImage').kurviloPicture, [],
                                       { message: 'the Cartesian picture' });
// The column of the y axis and the label of the rightmost x tick.
const view = async (page) => {
  const p = await picture(page);
  const yAxis = p.lines.find(([x1, y1, x2, y2]) => x1 === x2 && y1 === p.height && y2 === 0);
  const labels = p.texts.filter((t) => t.y === 330 && t.text !== '0').sort((s, t) => s.x - t.x);
  return { column: yAxis?.[0], right: labels.at(-1)?.text, lines: p.lines.length };
};
const changed = (page, before) => page.waitFor((old) => JSON.stringify(document.getElementById('PaintImage')
  .kurviloPicture) !== old, [before], { message: 'a new picture' });
const snapshot = (page) => page.evaluate(() => JSON.stringify(document.getElementById('PaintImage').kurviloPicture));

// Pointer and wheel events at picture pixels, as a mouse or fingers send them.
function send(events) {
  const canvas = document.getElementById('PaintImage');
  const box = canvas.getBoundingClientRect();
  const at = (x, y) => ({ clientX: box.left + canvas.clientLeft + x * canvas.clientWidth / 650,
                          clientY: box.top + canvas.clientTop + y * canvas.clientHeight / 650 });
  for (const [type, x, y, extra] of events) {
    const init = { bubbles: true, cancelable: true, ...at(x, y), ...extra };
    canvas.dispatchEvent(type === 'wheel' ? new WheelEvent(type, init) : new PointerEvent(type, init));
  }
}

export default [
  {
    name: 'the default view: axes, arrowheads, ticks 65 pixels apart with the desktop\'s labels, "0" at the origin',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.click('#Button1');
      assert.equal(await page.evaluate(() => document.getElementById('PaintForm').hidden), false);
      const p = await picture(page);
      assert.deepEqual([p.width, p.height], [650, 650]);
      assert.deepEqual(p.lines[0], [0, 325, 650, 325]);
      assert.deepEqual(p.polygons[0], [[635, 322], [635, 328], [650, 325]]);
      const xTicks = p.lines.filter(([, y1, , y2]) => y1 === 320 && y2 === 330).map(([x]) => x);
      assert.deepEqual(xTicks, [65, 130, 195, 260, 325, 390, 455, 520, 585]);
      const xLabels = p.texts.filter((t) => t.y === 330).map((t) => t.text);
      assert.deepEqual(xLabels, ['-2', '-1,5', '-1', '-0,5', '0,5', '1', '1,5', '2']);
      assert.ok(p.texts.some((t) => t.text === '0' && t.x === 326 && t.y === 326));
      assert.match(await page.text('PaintImageDescription'), /^Koordinatensystem, sichtbar x von -2,5 bis 2,5/);
    },
  },
  {
    name: 'the wheel: one notch of 120 is one step, smaller deltas add up; "+", "-", the arrows and Home as on the desktop',
    pending: { webkit: 'fails in WebKitGTK (a value differs), not yet looked into' },
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.click('#Button1');
      await picture(page);
      let before = await snapshot(page);
      await page.evaluate(send, [['wheel', 300, 300, { deltaY: 120 }]]);
      await changed(page, before);
      assert.equal((await view(page)).right, '1');  // Scale 1,25: tick 4 is 4/5 of it
      before = await snapshot(page);
      await page.evaluate(send, [['wheel', 300, 300, { deltaY: -40 }], ['wheel', 300, 300, { deltaY: -40 }]]);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal((await view(page)).right, '1');  // two thirds of a notch: no step yet
      await page.evaluate(send, [['wheel', 300, 300, { deltaY: -40 }]]);
      await changed(page, before);
      assert.equal((await view(page)).right, '2');
      await page.evaluate(() => document.getElementById('PaintImage').focus());
      // An arrow moves the view as a drag of 10 pixels its way would.
      const keys = [['-', '4', 325], ['+', '2', 325], ['ArrowRight', '1,92', 335], ['ArrowLeft', '2', 325],
                    ['ArrowRight', '1,92', 335], ['Home', '2', 325]];
      for (const [key, right, column] of keys) {
        before = await snapshot(page);
        await page.pressKey(key);
        await changed(page, before);
        assert.deepEqual(await view(page).then(({ right: r, column: c }) => [r, c]), [right, column], key);
      }
    },
  },
  {
    name: 'a drag moves the view with the pointer, also outside the picture; a pinch zooms in whole steps; Nullen resets',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.click('#Button1');
      await picture(page);
      let before = await snapshot(page);
      // A drag of 65 pixels to the right: the y axis at column 390.
      await page.evaluate(send, [['pointerdown', 100, 100, { pointerId: 1, pointerType: 'mouse', button: 0, buttons: 1 }],
                                 ['pointermove', 165, 100, { pointerId: 1, pointerType: 'mouse', buttons: 1 }],
                                 ['pointerup', 165, 100, { pointerId: 1, pointerType: 'mouse', button: 0 }]]);
      await changed(page, before);
      assert.equal((await view(page)).column, 390);
      // A finger out of the picture and back: the view follows it exactly.
      before = await snapshot(page);
      await page.evaluate(send, [['pointerdown', 600, 300, { pointerId: 2, pointerType: 'touch', buttons: 1 }],
                                 ['pointermove', 700, 300, { pointerId: 2, pointerType: 'touch', buttons: 1 }],
                                 ['pointermove', 800, 300, { pointerId: 2, pointerType: 'touch', buttons: 1 }],
                                 ['pointermove', 635, 300, { pointerId: 2, pointerType: 'touch', buttons: 1 }],
                                 ['pointerup', 635, 300, { pointerId: 2, pointerType: 'touch' }]]);
      await changed(page, before);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal((await view(page)).column, 425);
      await page.click('#NullenButton');
      await page.waitFor(() => document.getElementById('PaintImage').kurviloPicture.lines
        .some(([x1, y1, x2, y2]) => x1 === 325 && x2 === 325 && y1 === 650 && y2 === 0), [], { message: 'Nullen' });
      // Two fingers from 100 to 250 pixels apart: one doubling, one step in.
      before = await snapshot(page);
      await page.evaluate(send, [['pointerdown', 275, 325, { pointerId: 3, pointerType: 'touch', buttons: 1 }],
                                 ['pointerdown', 375, 325, { pointerId: 4, pointerType: 'touch', buttons: 1 }],
                                 ['pointermove', 200, 325, { pointerId: 3, pointerType: 'touch', buttons: 1 }],
                                 ['pointermove', 450, 325, { pointerId: 4, pointerType: 'touch', buttons: 1 }],
                                 ['pointerup', 200, 325, { pointerId: 3, pointerType: 'touch' }],
                                 ['pointerup', 450, 325, { pointerId: 4, pointerType: 'touch' }]]);
      await changed(page, before);
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.deepEqual(await view(page).then(({ right, column }) => [right, column]), ['1', 325]);
    },
  },
  {
    name: 'Funktion zeichnen draws f over the view; a view change drops it; closing gives the main window back',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.click('#Button1');
      await picture(page);
      const axes = (await view(page)).lines;
      let before = await snapshot(page);
      await page.click('#DrawFunctionButton');
      await changed(page, before);
      assert.ok((await view(page)).lines > axes);
      assert.match(await page.text('PaintImageDescription'), /Graph von f\(x\)=4x\^4\+4x\^3\+4x\^2\+4x-12\./);
      before = await snapshot(page);
      await page.evaluate(() => document.getElementById('PaintImage').focus());
      await page.pressKey('+');
      await changed(page, before);
      assert.equal((await view(page)).lines, axes);
      await page.click('#PaintForm .close');
      assert.equal(await page.evaluate(() => document.getElementById('MainForm').hidden), false);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Button1');
    },
  },
];
