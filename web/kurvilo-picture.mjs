// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of the model (the main plot, the Cartesian view) on a canvas:
// the model's geometry in picture pixels (lines between integer points,
// filled arrowheads, texts at their top-left corner) scaled to the space
// the layout gives the canvas, at the device's pixel ratio. The canvas is
// redrawn whenever its size or the pixel ratio changes.

const FontPixels = 11;  // the window font's height in picture pixels

export class Picture {
  #canvas;
  #geometry = null;
  #drawn = { width: 0, height: 0 };

  constructor(canvas) {
    this.#canvas = canvas;
    new ResizeObserver(() => this.#draw()).observe(canvas);
    const watchRatio = () => {
      matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener('change', () => {
        this.#draw(true);
        watchRatio();
      }, { once: true });
    };
    watchRatio();
  }

  get geometry() { return this.#geometry; }

  show(geometry) {
    this.#geometry = geometry;
    // What the canvas shows, in the model's terms, for anyone who asks.
    this.#canvas.kurviloPicture = geometry;
    this.#draw(true);
  }

  // Picture pixels of a point of the canvas's box (for the pointer).
  toPicture(clientX, clientY) {
    const canvas = this.#canvas;
    const box = canvas.getBoundingClientRect();
    const g = this.#geometry;
    return {
      x: Math.floor((clientX - box.left - canvas.clientLeft) * g.width / canvas.clientWidth),
      y: Math.floor((clientY - box.top - canvas.clientTop) * g.height / canvas.clientHeight),
    };
  }

  #draw(always = false) {
    const g = this.#geometry;
    if (!g) return;
    const canvas = this.#canvas;
    const ratio = devicePixelRatio || 1;
    // The content box: the border is no part of the picture.
    const shown = canvas.clientWidth;
    if (shown === 0) return;
    const width = Math.round(shown * ratio);
    const height = Math.round(width * g.height / g.width);
    if (!always && width === this.#drawn.width && height === this.#drawn.height) return;
    canvas.width = width;
    canvas.height = height;
    this.#drawn = { width, height };
    const k = width / g.width;
    const c = canvas.getContext('2d');
    c.fillStyle = '#fff';
    c.fillRect(0, 0, width, height);
    c.strokeStyle = '#000';
    c.fillStyle = '#000';
    // At least one CSS pixel wide, however small the picture is shown.
    c.lineWidth = Math.max(k, ratio);
    c.lineCap = 'butt';
    // A pixel's centre is its integer position plus a half.
    const at = (v) => (v + 0.5) * k;
    c.beginPath();
    for (const [x1, y1, x2, y2] of g.lines) {
      c.moveTo(at(x1), at(y1));
      c.lineTo(at(x2), at(y2));
    }
    c.stroke();
    for (const points of g.polygons) {
      c.beginPath();
      points.forEach(([x, y], i) => (i ? c.lineTo(at(x), at(y)) : c.moveTo(at(x), at(y))));
      c.closePath();
      c.fill();
      c.stroke();
    }
    // Texts stay readable where the picture is shown small.
    const font = Math.max(FontPixels * k, 11 * ratio);
    c.font = `${font}px sans-serif`;
    c.textBaseline = 'top';
    for (const { x, y, text, opaque } of g.texts) {
      const w = c.measureText(text).width;
      let left = x * k;
      // No label is cut at the right edge.
      if (left + w > width - 2 * k) left = width - 2 * k - w;
      const top = y * k;
      if (opaque) {
        c.fillStyle = '#fff';
        c.fillRect(left, top, w, font * 1.15);
      }
      c.fillStyle = '#000';
      c.fillText(text, left, top + font * 0.05);
    }
  }
}
