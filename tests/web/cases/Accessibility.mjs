// SPDX-License-Identifier: GPL-3.0-or-later
// axe-core with every rule it has, those it leaves off by default too (the
// AAA contrast of 7:1, target size, the experimental rules): no violation in
// any state of States.mjs, on a phone and on a laptop (beyond the ones
// States.mjs lists as known, still to be mended).
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { knownViolations, states, viewports } from '../States.mjs';

function axeSource(web) {
  const require = createRequire(path.join(web, 'package.json'));
  return fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
}

// In the page: every rule by name, each switched on.
const check = () => {
  const rules = window.axe.getRules().map((rule) => rule.ruleId);
  return window.axe.run(document, {
    runOnly: { type: 'rule', values: rules },
    rules: Object.fromEntries(rules.map((id) => [id, { enabled: true }])),
    resultTypes: ['violations'],
  }).then((result) => ({
    rules: rules.length,
    violations: result.violations.map((v) => ({
      id: v.id, impact: v.impact, help: v.help, nodes: v.nodes.slice(0, 5).map((n) => `${n.target.join(' ')}: ${n.failureSummary}`),
    })),
  }));
};

export default viewports.map((viewport) => ({
  name: `axe-core, every rule, ${viewport.name} (${viewport.width}×${viewport.height})`,
  async run({ page, url, web, engine }) {
    const source = axeSource(web);
    const failures = [];
    for (const state of states) {
      await page.goto('about:blank');
      await page.setViewport(viewport.width, viewport.height);
      await page.open(url);
      if (state.needs && !await page.evaluate((selector) => !!document.querySelector(selector), state.needs)) {
        console.log(`     ${viewport.name}, ${state.name}: not on the page yet (${state.needs})`);
        continue;
      }
      await state.enter(page);
      await page.addScript(source);
      const { rules, violations } = await page.evaluate(check);
      console.log(`     ${viewport.name}, ${state.name}: ${rules} rules, ${violations.length} violated`
                  + violations.map((v) => `\n       ${v.id}: ${v.nodes.join('; ')}`).join(''));
      const listed = knownViolations[state.name] ?? [];
      const known = Array.isArray(listed) ? listed : listed[`${engine} ${viewport.name}`] ?? listed[engine] ?? [];
      for (const v of violations)
        if (!known.includes(v.id)) failures.push(`${state.name}: ${v.id} (${v.impact}) ${v.help}\n        ${v.nodes.join('\n        ')}`);
      for (const id of known)
        if (!violations.some((v) => v.id === id)) failures.push(`${state.name}: ${id} is mended: take it off knownViolations`);
      if (state.leave) await state.leave(page);
    }
    assert.equal(failures.length, 0, `axe-core found:\n      ${failures.join('\n      ')}`);
  },
}));
