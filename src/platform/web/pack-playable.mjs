#!/usr/bin/env node
// pack-playable.mjs: writes the single-file playable from the page's own
// program (its .js, .wasm, .data and sounds.data, as the page serves them) and the page
// template: one HTML file that plays from disk, with the four parts inside
// gzip-compressed in base64 and unpacked by the browser (ad/loader.js, the
// ads' loader): no script of megabytes for the page's parser, the program
// compiled as it is unpacked, and its data handed over as already loaded.
//
//   node pack-playable.mjs --program index.js --sounds sounds.data --shell shell.html --out ballgame-playable.html
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { packedProgram, packer, script } from './ad/packing.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const { fail, options, read } = packer('pack-playable.mjs');

const o = options(['program', 'sounds', 'shell', 'out']);
const shell = read(o.shell).toString('utf8');
if (!shell.includes('{{{ SCRIPT }}}')) fail(`${o.shell} has no {{{ SCRIPT }}} line`);
const glue = (file) => read(path.join(HERE, 'ad', file)).toString('utf8');
const body = [
  script(glue('inflate.js')),
  packedProgram(read, o.program, o.sounds),
  script(glue('loader.js')),
].join('\n');
const page = shell
  .replace('{{{ DOWNLOADS }}}', '{}')  // the loading screen counts no downloads: everything is inside
  .replace('{{{ SITE_HEAD }}}', '')    // a served site's manifest and worker: nothing of the kind from disk
  .replace('{{{ SCRIPT }}}', () => body);
mkdirSync(path.dirname(path.resolve(o.out)), { recursive: true });
writeFileSync(o.out, page);
console.log(`${o.out}: ${(Buffer.byteLength(page) / (1024 * 1024)).toFixed(2)} MB`);
