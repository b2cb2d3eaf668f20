#!/usr/bin/env node
// pack.mjs: writes the playable ads from the ad's program (its .js, .wasm and
// .data, built by the target ballgame_ad) and the page template:
//   OUT/mraid.html         for every MRAID container
//   OUT/meta.html          for Meta
//   OUT/google/index.html  for Google Ads (the build zips it as OUT/google.zip)
// Each is one HTML file: the page, the network's glue, the ad's flow and end
// card, and the program, its WebAssembly and its data gzip-compressed in
// base64 (unpacked in the browser by loader.js).
//
//   node pack.mjs --program ballgame_ad.js --shell shell.html --icon icon.png --android URL --ios URL --out DIR
// The end card shows the game's icon (as its icon painter made it) and its
// name, the page's <title>.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { packedProgram, packer, script } from './packing.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const MB = 1024 * 1024;

// What each network's file carries beyond the game, and the most it may weigh.
const NETWORKS = [
  { name: 'mraid', file: 'mraid.html', cap: 5 * MB, head: '<script src="mraid.js"></script>' },
  { name: 'meta', file: 'meta.html', cap: 2 * MB, head: '' },
  { name: 'google', file: 'google/index.html', cap: 5 * MB,
    head: '<meta name="ad.orientation" content="portrait">\n' +
          '<script src="https://tpc.googlesyndication.com/pagead/gadgets/html5/api/exitapi.js"></script>' },
];

const { fail, options: packOptions, read } = packer('pack.mjs');

function options() {
  const found = packOptions(['program', 'shell', 'icon', 'android', 'ios', 'out']);
  for (const key of ['android', 'ios']) {
    let url = null;
    try {
      url = new URL(found[key]);
    } catch {}
    if (!url || url.protocol !== 'https:') fail(`--${key} "${found[key]}" is not an https address of a store page`);
  }
  return found;
}

const ICON_LINK = '<link rel="icon" href="data:,">';  // the browser asks for no favicon

const o = options();
const shell = read(o.shell).toString('utf8');
if (!shell.includes('{{{ SCRIPT }}}')) fail(`${o.shell} has no {{{ SCRIPT }}} line`);
if (!/<head>\n/.test(shell) || !shell.includes('</head>')) fail(`${o.shell} has no <head> and </head>`);
const title = /<title>([^<]+)<\/title>/.exec(shell);
if (!title) fail(`${o.shell} has no <title>, the game's name`);

const glue = (file) => read(path.join(HERE, file)).toString('utf8');
const payload = packedProgram(read, o.program);
const config = {
  name: title[1],
  icon: `data:image/png;base64,${read(o.icon).toString('base64')}`,
  stores: { android: o.android, ios: o.ios },
};

for (const network of NETWORKS) {
  const body = [
    script(`window.ballgameAdConfig = ${JSON.stringify(config)};`),
    script(glue(`network-${network.name}.js`)),
    script(glue('flow.js')),
    script(glue('inflate.js')),
    payload,
    script(glue('loader.js')),
  ].join('\n');
  const page = shell
    .replace(/<head>\n/, (head) => head + (network.head ? `${network.head}\n` : '') + `${ICON_LINK}\n`)
    .replace('</head>', `<style>\n${glue('endcard.css')}</style>\n</head>`)
    .replace('{{{ DOWNLOADS }}}', '{}')  // the loading screen counts no downloads: everything is inside
    .replace('{{{ SITE_HEAD }}}', '')    // a served site's manifest and worker: nothing of the kind here
    .replace('{{{ SCRIPT }}}', () => body);
  const file = path.join(o.out, network.file);
  mkdirSync(path.dirname(file), { recursive: true });
  writeFileSync(file, page);
  const size = Buffer.byteLength(page);
  if (size > network.cap)
    fail(`${file} is ${(size / MB).toFixed(2)} MB, over the ${network.cap / MB} MB that ${network.name} takes`);
  console.log(`${file}: ${(size / MB).toFixed(2)} MB`);
}
