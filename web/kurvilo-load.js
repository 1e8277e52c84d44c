// SPDX-License-Identifier: GPL-3.0-or-later
// Says in the page why Kurvilo could not start, and what to do: opened as a
// file, an ES module that did not arrive as JavaScript, kurvilo.js or
// kurvilo.wasm missing or served as something else. A classic script, so
// that it runs where the modules do not; it also registers the service
// worker that keeps the site for offline use.
(() => {
  const prefix = 'Kurvilo konnte nicht geladen werden: ';
  let shown = false;

  function show(reason) {
    if (shown) return;
    shown = true;
    const put = () => {
      const box = document.createElement('div');
      box.id = 'LoadFailure';
      box.setAttribute('role', 'alert');
      box.textContent = prefix + reason;
      box.style.cssText = 'border:3px solid #a00000;background:#fff;color:#000;padding:0.8em;margin:0.5em 0;'
        + 'font:1.1em/1.4 sans-serif;max-width:40em';
      document.body.prepend(box);
      box.scrollIntoView?.();
    };
    if (document.body) put();
    else document.addEventListener('DOMContentLoaded', put);
  }

  // The reason a file of the site failed, asked of the server only after
  // the failure, so that a good load costs nothing.
  async function diagnose(file, kind) {
    let response;
    try {
      response = await fetch(file, { cache: 'no-store' });
    } catch {
      return `Die Datei ${file} ist nicht erreichbar. Bitte die Verbindung prüfen und die Seite neu laden.`;
    }
    const type = (response.headers.get('Content-Type') || 'kein Typ').split(';')[0];
    if (!response.ok)
      return `Die Datei ${file} fehlt auf dem Server (HTTP ${response.status}). `
        + 'Bitte alle Dateien der Seite zusammen in einen Ordner des Servers legen.';
    if (kind === 'wasm') {
      const head = new Uint8Array((await response.arrayBuffer()).slice(0, 4));
      if (head.join() !== '0,97,115,109')
        return `Die Datei ${file} ist kein WebAssembly-Modul (der Server schickt „${type}“). `
          + 'Bitte die Datei unverändert hochladen; der Server muss sie als application/wasm ausliefern.';
    } else if (!/javascript|ecmascript/.test(type)) {
      return `Der Server liefert ${file} als „${type}“ statt als JavaScript aus. `
        + 'Bitte den Server .js- und .mjs-Dateien als text/javascript ausliefern lassen.';
    }
    return null;
  }

  async function explain(files, fallback) {
    for (const [file, kind] of files) {
      const reason = await diagnose(file, kind);
      if (reason) {
        show(reason);
        return;
      }
    }
    show(fallback);
  }

  if (location.protocol === 'file:') {
    show('Die Seite ist als Datei geöffnet (file://); so lädt der Browser ihre Module nicht. '
      + 'Bitte die Seite über einen Webserver öffnen, etwa mit „./run.sh --web“ oder „python3 -m http.server“ '
      + 'im Ordner der Seite.');
    return;
  }

  // A module script that fails to load or to parse fires "error" on its
  // element, which does not bubble: caught on the way down.
  addEventListener('error', (event) => {
    const element = event.target;
    if (!(element instanceof HTMLScriptElement) || element.type !== 'module') return;
    const file = new URL(element.src, location.href).pathname.split('/').pop();
    explain([[file, 'js']], `Das Skript ${file} ließ sich nicht laden. Bitte die Seite neu laden; `
      + 'hilft das nicht, einen aktuellen Browser verwenden.');
  }, true);

  // The page calls this when a model worker cannot start (its script or
  // the module failed), with the browser's reason.
  globalThis.kurviloLoadFailed = (reason) => {
    explain([['kurvilo.js', 'js'], ['kurvilo.wasm', 'wasm']],
            `Das Rechenmodul ließ sich nicht starten${reason ? ` (${reason})` : ''}. `
            + 'Bitte die Seite neu laden; hilft das nicht, einen aktuellen Browser verwenden.');
  };

  // Offline use: the worker keeps every file of this build; registered once
  // the page has loaded, so that it does not compete with the first load.
  if ('serviceWorker' in navigator && isSecureContext)
    addEventListener('load', () => { navigator.serviceWorker.register('kurvilo-sw.js').catch(() => {}); });
})();
