// SPDX-License-Identifier: GPL-3.0-or-later
// A plain static web server for the page tests, as any host would serve the
// site: the usual MIME types, no special headers, the site under a sub-path.
// Other paths serve the same site wrongly, as a failed load test needs:
//   /kurvilo/app/     the site
//   /nowasm/          kurvilo.wasm missing (404)
//   /htmlwasm/        every missing file, kurvilo.wasm too, answered with
//                     index.html (a host's catch-all page)
//   /plainmodule/     the ES modules served as text/plain
// `down` makes every request fail as an unreachable network would;
// `rewrite` maps a file to a function that changes its text (a new build).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

export const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/vnd.microsoft.icon',
  '.css': 'text/css; charset=utf-8',
  '.gz': 'application/gzip',
};

export const sitePath = '/kurvilo/app/';

export async function serve(site) {
  const state = { down: false, requests: [], rewrite: {} };
  const server = http.createServer((request, response) => {
    if (state.down) {
      request.socket.destroy();
      return;
    }
    const url = new URL(request.url, 'http://127.0.0.1');
    state.requests.push(url.pathname);
    const [, variant, ...rest] = url.pathname.split('/');
    let relative = rest.join('/');
    if (variant === 'kurvilo' && rest[0] === 'app') relative = rest.slice(1).join('/');
    else if (!['nowasm', 'htmlwasm', 'plainmodule'].includes(variant)) relative = null;
    if (relative === '') relative = 'index.html';
    let file = relative === null ? null : path.join(site, path.normalize(relative));
    if (file && (!file.startsWith(site) || !fs.existsSync(file) || fs.statSync(file).isDirectory())) file = null;
    if (variant === 'nowasm' && relative === 'kurvilo.wasm') file = null;
    if (variant === 'htmlwasm' && (relative === 'kurvilo.wasm' || !file)) file = path.join(site, 'index.html');
    if (!file) {
      response.writeHead(404, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end('<!DOCTYPE html><title>404</title><p>Not found</p>');
      return;
    }
    let type = types[path.extname(file)] ?? 'application/octet-stream';
    if (variant === 'plainmodule' && file.endsWith('.mjs')) type = 'text/plain; charset=utf-8';
    let body = fs.readFileSync(file);
    const rewrite = state.rewrite[path.relative(site, file)];
    if (rewrite) body = Buffer.from(rewrite(body.toString('utf8')));
    response.writeHead(200, { 'Content-Type': type, 'Content-Length': body.length });
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin,
    state,
    url: (variant = sitePath) => origin + variant,
    close: () => new Promise((resolve) => { server.closeAllConnections?.(); server.close(resolve); }),
  };
}
