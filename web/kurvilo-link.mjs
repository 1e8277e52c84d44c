// SPDX-License-Identifier: GPL-3.0-or-later
// The analysis as a link: the fields and the selected rule live in the
// address's fragment (#f=…&a=…&b=…), rewritten as the user types, so that
// the address is always the link to what is on the screen. Opening such a
// link fills the fields and runs nothing. Nothing goes into the browser's
// storage: the address is the only state.

// Short key → field id; "v" is the rule (the radio group's value).
export const fieldKeys = {
  f: 'FunktionEdit',
  a: 'IntervalEdit1',
  b: 'IntervalEdit2',
  st: 'StutzSpinEdit',
  x: 'StartEdit',
  g: 'PrecisionSpinEdit',
  n: 'IntervalSpinEdit',
};
const ruleKey = 'v';
const rules = () => [...document.querySelectorAll('#RadioGroup input[type="radio"]')];

// Percent-escapes only what would break the fragment's pairs, so that a
// function stays readable in the link: "f=4x^4+4x^3-12&x=1,5".
function encode(text) {
  return encodeURIComponent(text).replace(/%(2B|5E|2C|3A|40|2F|3F|24|21|27|28|29|2A|3B|7C|5B|5D)/g,
                                          (_, hex) => String.fromCharCode(parseInt(hex, 16)));
}

export function fragmentOf(values) {
  return Object.entries(values).map(([key, value]) => `${key}=${encode(value)}`).join('&');
}

export function parseFragment(hash) {
  const values = {};
  for (const pair of hash.replace(/^#/, '').split('&')) {
    const equals = pair.indexOf('=');
    if (equals <= 0) continue;
    try {
      values[pair.slice(0, equals)] = decodeURIComponent(pair.slice(equals + 1));
    } catch {
      // A malformed escape: that field stays as it is.
    }
  }
  return values;
}

function currentValues() {
  const values = {};
  for (const [key, id] of Object.entries(fieldKeys)) {
    const field = document.getElementById(id);
    if (field) values[key] = field.value;
  }
  const rule = rules().find((radio) => radio.checked);
  if (rule) values[ruleKey] = rule.value;
  return values;
}

// The fields from the link; unknown keys and values that fit no field are
// left out, and no command runs.
export function applyFragment(hash = location.hash) {
  const values = parseFragment(hash);
  for (const [key, id] of Object.entries(fieldKeys)) {
    const field = document.getElementById(id);
    if (field && key in values) field.value = values[key];
  }
  if (ruleKey in values) {
    const rule = rules().find((radio) => radio.value === values[ruleKey]);
    if (rule) rule.checked = true;
  }
}

// replaceState: a key press is no step back in the browser's history.
export function updateFragment() {
  const fragment = fragmentOf(currentValues());
  if (location.hash.slice(1) !== fragment) history.replaceState(history.state, '', `#${fragment}`);
}

export function link() {
  updateFragment();
  return location.href;
}

function announce(text) {
  let status = document.getElementById('LinkStatus');
  if (!status) {
    status = document.createElement('p');
    status.id = 'LinkStatus';
    status.setAttribute('role', 'status');
    status.style.cssText = 'position:fixed;bottom:1em;left:50%;transform:translateX(-50%);margin:0;padding:0.5em 1em;'
      + 'background:#1a1a1a;color:#fff;border-radius:0.3em;font:inherit;z-index:10';
    (document.querySelector('main') ?? document.body).append(status);
  }
  status.hidden = false;
  status.textContent = text;
  clearTimeout(announce.timer);
  announce.timer = setTimeout(() => { status.hidden = true; status.textContent = ''; }, 4000);
}

// "Link kopieren": the address with the fields into the clipboard; where
// the clipboard is refused, the link is selected in a prompt-free field.
export async function copyLink() {
  const text = link();
  try {
    await navigator.clipboard.writeText(text);
  } catch {
    const field = document.createElement('textarea');
    field.value = text;
    field.setAttribute('aria-hidden', 'true');
    field.style.cssText = 'position:fixed;opacity:0';
    document.body.append(field);
    field.select();
    const copied = document.execCommand('copy');
    field.remove();
    if (!copied) {
      announce('Der Link konnte nicht kopiert werden; er steht in der Adresszeile.');
      return false;
    }
  }
  announce('Der Link ist kopiert.');
  return true;
}

applyFragment();
addEventListener('hashchange', () => applyFragment());
document.addEventListener('input', (event) => {
  if (event.target.closest?.('#RadioGroup') || Object.values(fieldKeys).includes(event.target.id)) updateFragment();
});
document.addEventListener('change', (event) => {
  if (event.target.closest?.('#RadioGroup')) updateFragment();
});
// The "Datei" menu's entry.
document.addEventListener('kurvilo:copy-link', () => copyLink());
