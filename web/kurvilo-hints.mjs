// SPDX-License-Identifier: GPL-3.0-or-later
// The status line: the long hint of the control that has the focus, or of
// the one under the pointer, as the desktop's status bar shows it, so that
// a touch user reads it too; the short hint (the Romberg notice), which the
// desktop shows as a tooltip, beside it.

const $ = (id) => document.getElementById(id);

function hintOf(element) {
  const owner = element?.closest?.('[aria-describedby]');
  if (!owner || !owner.closest('#MainForm')) return null;
  const hint = $(owner.getAttribute('aria-describedby').split(' ')[0]);
  if (!hint || !hint.closest('#Hints')) return null;
  const long = hint.querySelector('.long');
  return { long: (long ?? hint).textContent, short: hint.querySelector('.short')?.textContent ?? '' };
}

export function setUpHints() {
  let focused = null;
  const show = (hint) => {
    $('StatusPanel').textContent = hint?.long ?? '';
    $('StatusNote').textContent = hint?.short ?? '';
  };
  document.addEventListener('focusin', (event) => {
    focused = hintOf(event.target);
    show(focused);
  });
  document.addEventListener('focusout', () => {
    focused = null;
    show(null);
  });
  // A mouse over a control shows its hint; leaving it shows the focused one's.
  document.addEventListener('pointerover', (event) => {
    if (event.pointerType === 'mouse') show(hintOf(event.target) ?? focused);
  });
  // A tap shows the hint of what it touched, also of a button, which a
  // touch does not focus everywhere.
  document.addEventListener('pointerdown', (event) => {
    if (event.pointerType !== 'mouse') show(hintOf(event.target) ?? focused);
  });
}
