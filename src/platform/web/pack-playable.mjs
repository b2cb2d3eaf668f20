#!/usr/bin/env node
// pack-playable.mjs: writes the single-file playable from the page's own
// program (its .js, .wasm and .data, as the page serves them) and the page
// template: one HTML file that plays from disk, with the three parts inside
// gzip-compressed in base64 and unpacked by the browser (ad/loader.js, the
// ads' loader): no script of megabytes for the page's parser, the program
// compiled as it is unpacked, and its data handed over as already loaded.
//
//   node pack-playable.mjs --program index.js --shell shell.html --out ballgame-playable.html
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const HERE = path.dirname(fileURLToPath(import.meta.url));

function fail(message) {
  console.error(`pack-playable.mjs: ${message}`);
  process.exit(2);
}

function options() {
  const wanted = ['program', 'shell', 'out'];
  const found = {};
  const args = process.argv.slice(2);
  for (let i = 0; i < args.length; i += 2) {
    const key = args[i].replace(/^--/, '');
    if (!wanted.includes(key)) fail(`unknown option ${args[i]}`);
    if (i + 1 >= args.length) fail(`${args[i]} needs a value`);
    found[key] = args[i + 1];
  }
  for (const key of wanted) if (!found[key]) fail(`--${key} is missing`);
  return found;
}

const read = (file) => {
  try {
    return readFileSync(file);
  } catch (error) {
    fail(`${file}: cannot be read (${error.code ?? error.message})`);
  }
};
const script = (text) => `<script>\n${text.replace(/<\/script/gi, '<\\/script')}\n</script>`;
const packed = (id, bytes) =>
  `<script type="application/octet-stream" id="${id}">${gzipSync(bytes, { level: 9 }).toString('base64')}</script>`;

const o = options();
const base = o.program.replace(/\.js$/, '');
const shell = read(o.shell).toString('utf8');
if (!shell.includes('{{{ SCRIPT }}}')) fail(`${o.shell} has no {{{ SCRIPT }}} line`);
const glue = (file) => read(path.join(HERE, 'ad', file)).toString('utf8');
const body = [
  script(glue('inflate.js')),
  packed('ballgame-program', read(o.program)),
  packed('ballgame-wasm', read(`${base}.wasm`)),
  packed('ballgame-data', read(`${base}.data`)),
  script(glue('loader.js')),
].join('\n');
const page = shell
  .replace('{{{ DOWNLOADS }}}', '{}')  // the loading screen counts no downloads: everything is inside
  .replace('{{{ SITE_HEAD }}}', '')    // a served site's manifest and worker: nothing of the kind from disk
  .replace('{{{ SCRIPT }}}', () => body);
mkdirSync(path.dirname(path.resolve(o.out)), { recursive: true });
writeFileSync(o.out, page);
console.log(`${o.out}: ${(Buffer.byteLength(page) / (1024 * 1024)).toFixed(2)} MB`);
