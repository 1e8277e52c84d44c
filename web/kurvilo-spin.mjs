// SPDX-License-Identifier: GPL-3.0-or-later
// The count fields ("Stützstellen:", "Genauigkeit:", "Teilintervalle:"):
// what they take as typed characters, their limits and their steps are
// the model's (KurviloSpinFields); holding a text to the range when the
// field loses the focus and a step of the arrows or the Up and Down keys
// are the model's answers too. The page only applies them.

const $ = (id) => document.getElementById(id);

export class SpinFields {
  #model;
  #pending = [];

  constructor(model) { this.#model = model; }

  // Resolves once every hold and step asked for so far is in the fields,
  // so that a command reads what the field shows after its focus loss.
  settled() { return Promise.all(this.#pending.splice(0)); }

  #ask(field, request) {
    const change = request.then((answer) => {
      if (answer && answer.text !== undefined && answer.text !== field.value) field.value = answer.text;
    });
    this.#pending.push(change);
    return change;
  }

  async setUp() {
    const rules = await this.#model.call('KurviloSpinFields');
    for (const rule of rules) this.#wire($(rule.id), rule);
  }

  #wire(field, rule) {
    const accepted = new Set(rule.accepted);
    if (rule.maxLength > 0) field.maxLength = rule.maxLength;
    field.addEventListener('beforeinput', (event) => {
      if (!event.inputType.startsWith('insert')) return;
      const data = event.data ?? event.dataTransfer?.getData('text/plain') ?? '';
      if ([...data].some((c) => !accepted.has(c))) event.preventDefault();
    });
    // What slips past beforeinput (an input method's composition, say).
    field.addEventListener('input', () => {
      const kept = [...field.value].filter((c) => accepted.has(c)).join('');
      if (kept !== field.value) field.value = kept;
    });
    field.addEventListener('blur', (event) => {
      // Focus that leaves the page or goes to a menu or a box is no change
      // of control within the window.
      const to = event.relatedTarget;
      if (!document.hasFocus() || to?.closest?.('#MainMenu1, dialog')) return;
      this.#ask(field, this.#model.call('KurviloSpinHold', rule.id, field.value));
    });
    const step = (by) => this.#ask(field, this.#model.call('KurviloSpinStep', rule.id, field.value, by));
    field.addEventListener('keydown', (event) => {
      if (event.key === 'ArrowUp' || event.key === 'ArrowDown') {
        event.preventDefault();
        step(event.key === 'ArrowUp' ? 1 : -1);
      } else if (event.key === 'PageUp' || event.key === 'PageDown') {
        event.preventDefault();
      }
    });
    for (const arrow of field.parentElement.querySelectorAll('.arrows button')) {
      // The arrows leave the focus in the field, as a spin field's do.
      arrow.addEventListener('pointerdown', (event) => event.preventDefault());
      arrow.addEventListener('click', () => step(Number(arrow.dataset.step)));
    }
  }
}
