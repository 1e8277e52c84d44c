// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: each caption a button that opens its entries (Enter,
// Space or Down opens on the first entry, Up on the last; Up and Down move,
// Home and End jump, Escape closes back to the caption, Left and Right go
// to the neighbouring menu). On a phone the captions sit behind "Menü".

const $ = (id) => document.getElementById(id);

function entriesOf(list) {
  return [...list.querySelectorAll('[role="menuitem"]')].filter((entry) => !entry.disabled);
}

export function setUpMenus(actions) {
  const captions = [...document.querySelectorAll('#MenuBar [aria-haspopup="menu"]')];
  const toggle = $('MenuToggle');
  let openCaption = null;

  const close = (focusCaption) => {
    if (!openCaption) return;
    const caption = openCaption;
    openCaption = null;
    caption.setAttribute('aria-expanded', 'false');
    $(caption.getAttribute('aria-controls')).hidden = true;
    if (focusCaption) caption.focus();
  };
  const open = (caption, which) => {
    if (openCaption !== caption) close(false);
    openCaption = caption;
    caption.setAttribute('aria-expanded', 'true');
    const list = $(caption.getAttribute('aria-controls'));
    list.hidden = false;
    const entries = entriesOf(list);
    (which === 'last' ? entries.at(-1) : entries[0])?.focus();
  };
  const neighbour = (caption, by) => captions[(captions.indexOf(caption) + by + captions.length) % captions.length];

  for (const caption of captions) {
    const list = $(caption.getAttribute('aria-controls'));
    caption.addEventListener('click', () => (openCaption === caption ? close(true) : open(caption, 'first')));
    caption.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowDown') open(caption, 'first');
      else if (event.key === 'ArrowUp') open(caption, 'last');
      else return;
      event.preventDefault();
    });
    list.addEventListener('keydown', (event) => {
      const entries = entriesOf(list);
      const at = entries.indexOf(document.activeElement);
      const move = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: entries.length - 1 }[event.key];
      if (move !== undefined) entries[(move + entries.length) % entries.length].focus();
      else if (event.key === 'Escape') close(true);
      else if (event.key === 'ArrowRight' || event.key === 'ArrowLeft')
        open(neighbour(caption, event.key === 'ArrowRight' ? 1 : -1), 'first');
      else if (event.key === 'Tab') close(false);
      else return;
      if (event.key !== 'Tab') event.preventDefault();
      // An open menu takes its Escape; the phone's menu stays open.
      event.stopPropagation();
    });
    for (const entry of list.querySelectorAll('[role="menuitem"]'))
      entry.addEventListener('click', () => {
        close(true);
        if (!toggle.hidden && getComputedStyle(toggle).display !== 'none') setMenuShown(false);
        actions[entry.id]?.(entry);
      });
  }
  // A click or focus elsewhere closes the open menu.
  document.addEventListener('pointerdown', (event) => {
    if (openCaption && !openCaption.parentElement.contains(event.target)) close(false);
  });
  document.addEventListener('focusin', (event) => {
    if (openCaption && !openCaption.parentElement.contains(event.target)) close(false);
  });

  const setMenuShown = (shown) => {
    toggle.setAttribute('aria-expanded', String(shown));
    $('MenuBar').classList.toggle('shown', shown);
  };
  // Escape on a caption closes the phone's menu back to its button.
  $('MenuBar').addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' || openCaption || toggle.getAttribute('aria-expanded') !== 'true') return;
    setMenuShown(false);
    toggle.focus();
  });
  toggle.addEventListener('click', () => {
    const shown = toggle.getAttribute('aria-expanded') !== 'true';
    setMenuShown(shown);
    if (shown) captions[0].focus();
  });
}
