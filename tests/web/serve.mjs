// The page's server (tools/web-serve.mjs) as a browser meets it: every file
// of the built site goes out with its type, an ETag and no-cache, brotli or
// gzip as the browser takes them (the build's own compressed copies), and
// "not modified" once it has it; a compressed copy left from another build is
// never sent for the file it no longer matches.
//
//   node tests/web/serve.mjs [--site build/web]
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { test } from 'node:test';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';

import { compressFolder, serveFolder } from '../../tools/web-serve.mjs';
import { siteOption } from './browser.mjs';

const SITE = siteOption();

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png' };
const DECODE = { br: brotliDecompressSync, gzip: gunzipSync };

async function serving(folder, run) {
  const server = await serveFolder(folder);
  try {
    await run(`http://127.0.0.1:${server.address().port}/`);
  } finally {
    server.close();
  }
}

/// The body as sent and the headers (fetch would undo the compression and hide it).
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { 'accept-encoding': 'identity', ...headers } }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: new Headers(response.headers), raw: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

test('every file of the site goes out with its type, ETag and no-cache, compressed as the browser takes it', async () => {
  const files = readdirSync(SITE).filter((name) => !/\.(br|gz)$/.test(name));
  assert.ok(files.includes('index.wasm'), `${SITE} holds no built site`);
  await serving(SITE, async (base) => {
    for (const name of files) {
      const plain = readFileSync(path.join(SITE, name));
      const type = TYPES[path.extname(name)];
      assert.ok(type, `${name}: a file of a type this test does not know`);
      for (const [accepts, expected] of [['br, gzip', 'br'], ['gzip, deflate', 'gzip'], ['identity', null]]) {
        const { status, headers, raw } = await get(base + name, { 'accept-encoding': accepts });
        const what = `${name} for "${accepts}"`;
        assert.equal(status, 200, what);
        assert.ok(headers.get('content-type').startsWith(type), `${what}: ${headers.get('content-type')}`);
        assert.equal(headers.get('cache-control'), 'no-cache', what);
        assert.match(headers.get('etag') ?? '', /^"[^"]+"$/, what);
        assert.equal(Number(headers.get('content-length')), raw.length, what);
        // PNG files are compressed already; everything else goes out compressed.
        const encoding = name.endsWith('.png') || plain.length <= 256 ? null : expected;
        assert.equal(headers.get('content-encoding'), encoding, what);
        assert.ok((encoding ? DECODE[encoding](raw) : raw).equals(plain), `${what}: not the file's bytes`);
        if (encoding && expected && !name.endsWith('.webmanifest'))
          assert.ok(raw.equals(readFileSync(path.join(SITE, name + (encoding === 'br' ? '.br' : '.gz')))),
                    `${what}: not the build's compressed copy`);
        const again = await get(base + name, { 'accept-encoding': accepts, 'if-none-match': headers.get('etag') });
        assert.equal(again.status, 304, `${what}, asked again`);
      }
    }
  });
});

test('a compressed copy that is not of the file beside it is never sent for it', async () => {
  const folder = mkdtempSync(path.join(tmpdir(), 'ballgame-serve-'));
  const warnings = [], warn = console.warn;
  console.warn = (line) => warnings.push(line);
  try {
    const first = 'the first build\'s program '.repeat(100), second = 'the second build\'s program '.repeat(100);
    writeFileSync(path.join(folder, 'index.js'), first);
    await compressFolder(folder);
    writeFileSync(path.join(folder, 'index.js'), second);  // rebuilt, its copies left as they were
    writeFileSync(path.join(folder, 'index.js.gz'), 'not gzip at all');
    await serving(folder, async (base) => {
      for (const [accepts, decode] of [['br', brotliDecompressSync], ['gzip', gunzipSync]]) {
        const { headers, raw } = await get(base + 'index.js', { 'accept-encoding': accepts });
        assert.equal(headers.get('content-encoding'), accepts);
        assert.equal(decode(raw).toString(), second, accepts);
      }
    });
    assert.equal(warnings.length, 2, warnings.join('\n'));
    for (const suffix of ['.br', '.gz'])
      assert.ok(warnings.some((w) => w.includes(path.join(folder, 'index.js' + suffix))), warnings.join('\n'));
  } finally {
    console.warn = warn;
    rmSync(folder, { recursive: true, force: true });
  }
});
