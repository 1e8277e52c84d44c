// SPDX-License-Identifier: GPL-3.0-or-later
// The model in its own thread, so that the page stays responsive during a
// long run. One request at a time, answered in order.
importScripts('kurvilo.js');
const model = createKurvilo();
const text = 'string';

onmessage = async (event) => {
  const m = await model;
  const r = event.data;
  let answer;
  if (r.command === 'iterate') {
    answer = m.ccall('KurviloIterate', text, [text, text, text, text, text],
                     [r.function, r.a, r.b, r.start, r.precision]);
  } else if (r.command === 'integrate') {
    answer = m.ccall('KurviloIntegrate', text, [text, text, text, 'number', text],
                     [r.function, r.a, r.b, r.rule, r.count]);
  } else {
    answer = m.ccall('KurviloCancelledText', text, [], []);
  }
  postMessage({ id: r.id, answer });
};
