// SPDX-License-Identifier: GPL-3.0-or-later
// The message and error boxes: a modal <dialog> with the text and one "OK"
// button, which has the focus; Enter, Escape and "OK" close it and the
// focus goes back where it was. Boxes shown while one is open wait for it,
// in order, as the desktop's boxes follow one another.

const $ = (id) => document.getElementById(id);
const queue = [];
let open = null;
let returnFocus = null;

function showNext() {
  if (open || queue.length === 0) return;
  open = queue.shift();
  const dialog = $('MessageDialog');
  returnFocus ??= document.activeElement;
  $('MessageText').textContent = open.text;
  dialog.showModal();
  $('MessageOK').focus();
}

function closed() {
  const done = open;
  open = null;
  if (queue.length === 0) {
    returnFocus?.focus?.();
    returnFocus = null;
  }
  done.resolve();
  showNext();
}

export function setUpDialog() {
  const dialog = $('MessageDialog');
  dialog.addEventListener('close', closed);
  // Escape closes through "cancel", which the dialog turns into "close".
}

// Resolves once the user has closed the box.
export function showMessage(text) {
  return new Promise((resolve) => {
    queue.push({ text, resolve });
    showNext();
  });
}

export async function showMessages(texts) {
  for (const text of texts) await showMessage(text);
}

export function dialogOpen() { return open !== null; }
