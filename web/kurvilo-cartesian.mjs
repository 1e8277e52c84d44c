// SPDX-License-Identifier: GPL-3.0-or-later
// The Cartesian view's input: the wheel by notches (120 one step, smaller
// deltas add up), a drag with the mouse or one finger, a pinch of two
// fingers in whole steps, "+", "-", the arrows and Home on the picture,
// "Nullen" and "Funktion zeichnen". The view itself (its state, the
// operations and the picture) is the model's; each input is one call, and
// the picture shows the last answer.

const $ = (id) => document.getElementById(id);
// The model's CartesianKey, by the key's name.
const Key = { '+': 0, '-': 1, ArrowLeft: 2, ArrowRight: 3, ArrowUp: 4, ArrowDown: 5, Home: 6 };

export function setUpCartesian({ model, picture, fields, report }) {
  const canvas = $('PaintImage');
  let latest = 0;
  let shown = 0;
  const call = async (...args) => {
    const ticket = ++latest;
    const answer = await model.call('KurviloCartesian', ...args);
    if (!answer || ticket < shown) return;
    shown = ticket;
    if (answer.picture) picture.show(answer.picture);
    if (answer.description !== undefined) $('PaintImageDescription').textContent = answer.description;
    await report(answer);
  };
  const op = (name, a = 0, b = 0, c = 0) => call(name, a, b, c, '', '', '', '');

  // The view as it is (drawn at start-up, kept while hidden).
  const refresh = () => op('show');

  // WheelEvent deltas are "down" positive; the desktop's notches count up.
  canvas.addEventListener('wheel', (event) => {
    event.preventDefault();
    const perUnit = [1, 40, 120][event.deltaMode] ?? 1;
    op('wheel', Math.round(-event.deltaY * perUnit));
  }, { passive: false });

  const pointers = new Map();
  let pinch = null;
  const distance = () => {
    const [p, q] = [...pointers.values()];
    return Math.hypot(p.x - q.x, p.y - q.y);
  };
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse' && event.button !== 0) return;
    try {
      canvas.setPointerCapture(event.pointerId);
    } catch {
      // A pointer the browser does not track (a synthetic one) moves on.
    }
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pointers.size === 2) {
      pinch = { start: distance(), steps: 0 };
      return;
    }
    // The drag measures from where it began.
    const { x, y } = picture.toPicture(event.clientX, event.clientY);
    op('move', x, y, 0);
  });
  canvas.addEventListener('pointermove', (event) => {
    const { x, y } = picture.toPicture(event.clientX, event.clientY);
    if (!pointers.has(event.pointerId)) {
      if (event.pointerType === 'mouse') op('move', x, y, 0);
      return;
    }
    pointers.set(event.pointerId, { x: event.clientX, y: event.clientY });
    if (pinch) {
      if (pointers.size < 2) return;
      // Each doubling of the fingers' distance is one step in.
      const steps = Math.trunc(Math.log2(distance() / pinch.start));
      for (; pinch.steps < steps; ++pinch.steps) op('key', Key['+']);
      for (; pinch.steps > steps; --pinch.steps) op('key', Key['-']);
      return;
    }
    op('move', x, y, 1);
  });
  const lift = (event) => {
    pointers.delete(event.pointerId);
    if (pointers.size === 0) pinch = null;
  };
  canvas.addEventListener('pointerup', lift);
  canvas.addEventListener('pointercancel', lift);

  canvas.addEventListener('keydown', (event) => {
    const key = Key[event.key];
    if (key === undefined || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    op('key', key);
  });

  $('NullenButton').addEventListener('click', () => op('reset'));
  $('DrawFunctionButton').addEventListener('click', async () => {
    const f = await fields();
    call('draw', 0, 0, 0, f.function, f.a, f.b, f.count);
  });
  return { refresh };
}
