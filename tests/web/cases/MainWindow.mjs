// SPDX-License-Identifier: GPL-3.0-or-later
// The main window on the page as a user meets it: the message box, the
// commands during an integration, Enter held down, the Tab order, the
// status line's hints, the menus and the views of help and info.
import assert from 'node:assert/strict';

const ready = (page) => page.waitFor(() => document.documentElement.dataset.ready === 'true', [],
                                     { timeout: 20000, message: 'the page ready' });
const enabled = (page, id) => page.waitFor((button) => !document.getElementById(button).disabled, [id],
                                           { timeout: 20000, message: `${id} enabled` });
const dialogOpen = (page) => page.evaluate(() => document.getElementById('MessageDialog').open);
const focused = (page) => page.evaluate(() => document.activeElement?.id ?? '');

// Key events as a held key sends them: one press, repeats, one release.
function holdKey(id, repeats) {
  const field = document.getElementById(id);
  const key = (type, repeat) => field.dispatchEvent(new KeyboardEvent(type, { key: 'Enter', repeat, bubbles: true }));
  key('keydown', false);
  for (let i = 0; i < repeats; ++i) key('keydown', true);
  key('keyup', false);
}

export default [
  {
    name: 'a message box is a modal dialog: OK has the focus, Enter and Escape close it, the focus goes back',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.fill('#IntervalEdit1', '3');
      for (const key of ['Enter', 'Escape']) {
        await page.press('#StartEdit', 'Enter');
        await page.waitFor(() => document.getElementById('MessageDialog').open, [], { message: 'the box' });
        assert.equal(await page.text('MessageText'), 'a muss kleiner als b sein.');
        assert.equal(await page.text('MessageCaption'), 'Kurvilo');
        assert.equal(await focused(page), 'MessageOK');
        assert.equal(await page.evaluate(() => document.querySelector('#MessageDialog button:not([hidden])').textContent), 'OK');
        assert.equal(await page.evaluate(() => document.getElementById('MessageDialog').matches(':modal')), true);
        await page.pressKey(key);
        await page.waitFor(() => !document.getElementById('MessageDialog').open, [], { message: `${key} closes` });
        assert.equal(await focused(page), 'StartEdit');
      }
      // The refusal left the button enabled.
      assert.equal(await page.evaluate(() => document.getElementById('IterationButton').disabled), false);
    },
  },
  {
    name: 'Iterieren answers during a running integration, and Abbrechen ends the integration',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.click('#IterationButton');
      await enabled(page, 'IterationButton');
      const alone = await page.text('IterationResultLabel');
      assert.match(alone, /^Lösung: /);
      await page.evaluate(() => { document.getElementById('IterationResultLabel').textContent = ''; });
      await page.fill('#IntervalSpinEdit', '1000000000');
      await page.click('#IntegrationButton');
      await page.waitFor(() => document.getElementById('IntegrationButton').disabled, [], { message: 'running' });
      const start = Date.now();
      await page.click('#IterationButton');
      await page.waitFor(() => document.getElementById('IterationResultLabel').textContent !== '', [],
                         { message: 'the Newton result during the integration' });
      const took = Date.now() - start;
      assert.equal(await page.text('IterationResultLabel'), alone);
      assert.ok(took < 2000, `Iterieren took ${took} ms during the integration`);
      assert.equal(await page.evaluate(() => document.getElementById('IntegrationButton').disabled), true);
      await page.click('#CancelButton');
      await enabled(page, 'IntegrationButton');
      assert.equal(await page.text('IntegrationResultLabel'), 'Die Berechnung wurde abgebrochen.');
      // Iterieren again after the cancel: nothing was lost.
      await page.fill('#StartEdit', '-1,5');
      await page.click('#IterationButton');
      await page.waitFor(() => document.getElementById('IterationResultLabel').textContent.startsWith('Lösung: -'),
                         [], { message: 'the second Newton result' });
    },
  },
  {
    name: 'a held Enter runs its command once per press, on the release in the same field',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.fill('#IntervalEdit1', '3');
      await page.evaluate(holdKey, 'StartEdit', 8);
      await page.waitFor(() => document.getElementById('MessageDialog').open, [], { message: 'one box' });
      await page.pressKey('Enter');
      await page.waitFor(() => !document.getElementById('MessageDialog').open, [], { message: 'closed' });
      // No second box follows: the repeats ran nothing.
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal(await dialogOpen(page), false);
      // A release without its press in the field (the box's Enter) runs nothing.
      await page.evaluate(() => document.getElementById('StartEdit')
        .dispatchEvent(new KeyboardEvent('keyup', { key: 'Enter', bubbles: true })));
      await new Promise((resolve) => setTimeout(resolve, 300));
      assert.equal(await dialogOpen(page), false);
    },
  },
  {
    name: 'Tab goes through the controls in the desktop\'s order',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.evaluate(() => document.getElementById('FunktionEdit').focus());
      const order = ['FunktionEdit'];
      for (let i = 0; i < 13; ++i) {
        await page.pressKey('Tab');
        const id = await page.evaluate(() => {
          const e = document.activeElement;
          return e.name === 'rule' ? `rule${e.value}` : e.id;
        });
        order.push(id);
      }
      // The results are heard as they appear.
      assert.deepEqual(await page.evaluate(() => ['IterationLabel', 'IterationResultLabel', 'IntegrationResultLabel']
        .map((id) => document.getElementById(id).getAttribute('aria-live'))), ['polite', 'polite', 'polite']);
      assert.deepEqual(order, ['FunktionEdit', 'IntervalEdit1', 'IntervalEdit2', 'PaintButton', 'StutzSpinEdit',
                               'StartEdit', 'IterationButton', 'PrecisionSpinEdit', 'rule0', 'IntervalSpinEdit',
                               'IntegrationButton', 'CancelButton', 'MemoScroll', 'Button1']);
    },
  },
  {
    name: 'the status line shows the focused control\'s hint, the Romberg notice beside the rules\'',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      const cases = [
        ['IntervalEdit2', 'Ende des Intervalls.', ''],
        ['PaintButton', 'Zeichnet den Graphen der Funktion und gibt die entsprechenden Funktionswerte aus.', ''],
        ['#RadioGroup input', 'Wählen Sie hier das zu benutzende Verfahren zur numerischen Integration aus.',
         'HINWEIS: Beim Rombergverfahren müssen weitaus weniger Teilintervalle genutzt werden!'],
        ['IntervalSpinEdit', 'Geben Sie hier die Anzahl der Teilintervalle ein. Der Wert muss zwischen zwei und einer Milliarde liegen.',
         'HINWEIS: Beim Rombergverfahren müssen weitaus weniger Teilintervalle genutzt werden!'],
        ['CancelButton', '', ''],
      ];
      for (const [target, hint, note] of cases) {
        await page.evaluate((t) => (t.startsWith('#') ? document.querySelector(t) : document.getElementById(t)).focus(), target);
        assert.equal(await page.text('StatusPanel'), hint, target);
        assert.equal(await page.text('StatusNote'), note, target);
      }
    },
  },
  {
    name: 'the menus open their entries; Optionen selects the rule, Alle Buttons aktivieren enables the buttons',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      const captions = await page.evaluate(() => [...document.querySelectorAll('#MenuBar [aria-haspopup]')]
        .map((b) => b.textContent));
      assert.deepEqual(captions, ['Datei', 'Optionen', 'Extras', '?']);
      await page.click('#Optionen1');
      assert.equal(await page.evaluate(() => document.getElementById('Optionen1').getAttribute('aria-expanded')), 'true');
      assert.equal(await focused(page), 'Rechteckverfahren1');
      for (let i = 0; i < 6; ++i) await page.pressKey('ArrowDown');
      assert.equal(await focused(page), 'Rombergverfahren1');
      await page.pressKey('Enter');
      assert.equal(await page.evaluate(() => document.querySelector('#RadioGroup input:checked').value), '6');
      assert.equal(await page.evaluate(() => document.getElementById('OptionenMenu').hidden), true);
      assert.equal(await focused(page), 'Optionen1');
      const datei = await page.evaluate(() => [...document.querySelectorAll('#DateiMenu [role="menuitem"]')]
        .map((b) => b.textContent));
      assert.ok(datei.includes('Alle Buttons aktivieren') && datei.includes('Link kopieren'), datei.join());
      // An error leaves its button disabled until "Alle Buttons aktivieren".
      await page.fill('#StartEdit', 'abc');
      await page.click('#IterationButton');
      await page.waitFor(() => document.getElementById('MessageDialog').open, [], { message: 'the error box' });
      assert.equal(await page.text('MessageText'), "'abc' ist kein gültiger Gleitkommawert.");
      await page.click('#MessageOK');
      assert.equal(await page.evaluate(() => document.getElementById('IterationButton').disabled), true);
      await page.click('#Datei1');
      await page.click('#EnableAll');
      assert.equal(await page.evaluate(() => document.getElementById('IterationButton').disabled), false);
    },
  },
  {
    name: 'help and info are views with the desktop\'s texts; closing one gives the focus back',
    async run({ page, url }) {
      await page.goto(url);
      await ready(page);
      await page.waitFor(() => document.getElementById('InfoLabel').textContent !== '', [], { message: 'the texts' });
      await page.click('#N1');
      await page.click('#Hilfe1');
      assert.equal(await page.evaluate(() => document.getElementById('MainForm').hidden), true);
      assert.equal(await page.evaluate(() => document.getElementById('HelpMemo1').value.split('\n')[0]),
                   'Malzeichen werden weggelassen.');
      assert.equal(await page.text('HelpLabel1'), 'Hinweise zur Funktionseingabe:');
      await page.pressKey('Escape');
      assert.equal(await page.evaluate(() => document.getElementById('MainForm').hidden), false);
      assert.equal(await focused(page), 'N1');
      await page.click('#N1');
      await page.click('#Info1');
      assert.match(await page.text('InfoLabel'), /^Kurvilo - Version \d/);
      assert.match(await page.text('BuildLabel'), /GNU General Public License, Version 3 oder später/);
      assert.match(await page.evaluate(() => document.getElementById('SourceLink').getAttribute('href')), /\.tar\.gz$/);
      await page.click('#OKButton');
      assert.equal(await focused(page), 'N1');
    },
  },
];
