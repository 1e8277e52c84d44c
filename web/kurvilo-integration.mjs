// SPDX-License-Identifier: GPL-3.0-or-later
// The integration in a worker of its own, so that every other command
// answers while it runs; "Abbrechen" ends that worker and starts a fresh
// one. One run at a time.
import { ModelWorker } from './kurvilo-model.mjs';

export class Integration {
  #worker = null;
  #onFailure;
  #running = false;

  constructor(onFailure) { this.#onFailure = onFailure; }

  // The worker starts once the page has drawn its first picture, so that
  // its module does not share the network with the first one.
  warmUp() { this.#worker ??= new ModelWorker(this.#onFailure); }

  get running() { return this.#running; }

  // The bridge's answer, or null when the run was cancelled.
  async run(fields, rule, countText) {
    this.#running = true;
    this.warmUp();
    try {
      return await this.#worker.call('KurviloIntegrate', fields.function, fields.a, fields.b, rule, countText);
    } finally {
      this.#running = false;
    }
  }

  cancel() {
    if (!this.#running) return false;
    this.#worker.restart();
    return true;
  }
}
