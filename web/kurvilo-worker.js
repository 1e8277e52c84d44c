// SPDX-License-Identifier: GPL-3.0-or-later
// One instance of the model in its own thread: calls the bridge's C
// functions by name, one request at a time, in order. Every answer is the
// function's text (JSON). The page runs two of these: one for the
// commands that answer at once, one for the integration.
importScripts('kurvilo.js');
const model = createKurvilo();

onmessage = async (event) => {
  const { id, name, args } = event.data;
  let m;
  try {
    m = await model;
  } catch (error) {
    postMessage({ id, failure: String(error) });
    return;
  }
  const types = args.map((a) => (typeof a === 'number' ? 'number' : 'string'));
  try {
    postMessage({ id, answer: m.ccall(name, 'string', types, args) });
  } catch (error) {
    postMessage({ id, missing: `${name}: ${error}` });
  }
};
