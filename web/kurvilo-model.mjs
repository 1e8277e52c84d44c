// SPDX-License-Identifier: GPL-3.0-or-later
// A worker with its own instance of the model, called like a function:
// `await worker.call('KurviloPaint', ...texts)` gives the bridge's answer,
// parsed. Requests are answered in the order they were sent.

export class ModelWorker {
  #worker;
  #pending = new Map();
  #nextId = 0;
  #onFailure;

  constructor(onFailure) {
    this.#onFailure = onFailure;
    this.#start();
  }

  #start() {
    this.#worker = new Worker(new URL('kurvilo-worker.js', import.meta.url));
    this.#worker.onmessage = (event) => {
      const { id, answer, failure, missing } = event.data;
      const request = this.#pending.get(id);
      this.#pending.delete(id);
      if (missing !== undefined) {
        request?.reject(new Error(missing));
      } else if (failure !== undefined) {
        this.#onFailure?.(failure);
        request?.reject(new Error(failure));
      } else {
        request?.resolve(JSON.parse(answer));
      }
    };
    this.#worker.onerror = (event) => {
      event.preventDefault();
      this.#onFailure?.(event.message || 'kurvilo.js');
    };
  }

  call(name, ...args) {
    return new Promise((resolve, reject) => {
      const id = this.#nextId++;
      this.#pending.set(id, { resolve, reject });
      this.#worker.postMessage({ id, name, args });
    });
  }

  // Ends whatever the worker is doing; requests still open are answered
  // with null. A fresh instance takes the next call.
  restart() {
    this.#worker.terminate();
    for (const request of this.#pending.values()) request.resolve(null);
    this.#pending.clear();
    this.#start();
  }
}
