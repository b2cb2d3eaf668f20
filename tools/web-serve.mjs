#!/usr/bin/env node
// Serves a folder of static files (the web build, build/web) over HTTP and
// prints the addresses to open: this machine's, and the local network's that
// a phone on the same network can reach.
//
//   node tools/web-serve.mjs [--port N] [--host ADDRESS] [FOLDER]
//   node tools/web-serve.mjs --compress FOLDER
//
// Only files inside FOLDER are served; nothing is written. Every file goes
// out compressed where the browser takes it (brotli, else gzip), with its
// type, an ETag for revalidation and "no-cache" (the browser asks again each
// time, and gets 304 Not Modified while the file is unchanged; offline play
// is the service worker's). The build compresses the page's files once at
// the highest levels (--compress: FILE.br and FILE.gz beside each, as other
// static servers take them too); a file without them, or whose compressed
// copy does not decode to it (left from another build), is compressed here
// instead, once per version, at a level that answers at once. Also imported
// by the browser tests (serveFolder).
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { createServer as createSecureServer } from 'node:https';
import { readdir, readFile, rename, stat, writeFile } from 'node:fs/promises';
import { networkInterfaces } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { brotliCompressSync, brotliDecompressSync, constants as zlib, gunzipSync, gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};
const ALREADY_COMPRESSED = new Set(['.png', '.br', '.gz']);
const worthCompressing = (file, size) => !ALREADY_COMPRESSED.has(path.extname(file)) && size > 256;

const ENCODINGS = {
  br: {
    best: (plain) => brotliCompressSync(plain, { params: {
      [zlib.BROTLI_PARAM_QUALITY]: zlib.BROTLI_MAX_QUALITY, [zlib.BROTLI_PARAM_LGWIN]: zlib.BROTLI_MAX_WINDOW_BITS,
      [zlib.BROTLI_PARAM_SIZE_HINT]: plain.length } }),
    quick: (plain) => brotliCompressSync(plain, { params: { [zlib.BROTLI_PARAM_QUALITY]: 9, [zlib.BROTLI_PARAM_SIZE_HINT]: plain.length } }),
    decode: brotliDecompressSync,
  },
  gzip: { best: (plain) => gzipSync(plain, { level: 9 }), quick: (plain) => gzipSync(plain, { level: 9 }), decode: gunzipSync },
};
const SUFFIX = { br: '.br', gzip: '.gz' };

/// The build's compressed copy of `plain` (FILE.br, FILE.gz) if it decodes to it; else null.
async function compressedCopy(file, encoding, plain) {
  let bytes;
  try {
    bytes = await readFile(file + SUFFIX[encoding]);
  } catch {
    return null;
  }
  try {
    if (ENCODINGS[encoding].decode(bytes).equals(plain)) return bytes;
  } catch {
  }
  console.warn(`web-serve: ${file}${SUFFIX[encoding]} is not ${path.basename(file)} compressed (left from another build?): ` +
               'compressing the file here instead');
  return null;
}

/// A file's bytes as sent: plain, gzip and brotli, found or made once per version (size and time).
const versions = new Map();
async function encodings(file, info) {
  const version = `${info.size}-${info.mtimeMs}`;
  const known = versions.get(file);
  if (known?.version === version) return known;
  const plain = await readFile(file);
  const entry = { version, plain, etag: `"${createHash('sha1').update(plain).digest('base64url').slice(0, 20)}"` };
  if (worthCompressing(file, plain.length))
    for (const encoding of Object.keys(ENCODINGS))
      entry[encoding] = (await compressedCopy(file, encoding, plain)) ?? ENCODINGS[encoding].quick(plain);
  versions.set(file, entry);
  return entry;
}

/// Writes FILE.br and FILE.gz beside each file of `folder` worth compressing, at the highest levels.
export async function compressFolder(folder) {
  const written = [];
  for (const name of (await readdir(folder)).sort()) {
    const file = path.join(folder, name);
    const info = await stat(file);
    if (!info.isFile() || !worthCompressing(file, info.size)) continue;
    const plain = await readFile(file);
    for (const [encoding, suffix] of Object.entries(SUFFIX)) {
      const bytes = ENCODINGS[encoding].best(plain);
      await writeFile(file + suffix + '.part', bytes);
      await rename(file + suffix + '.part', file + suffix);  // a reader never sees half a file
      written.push({ name: name + suffix, plain: plain.length, sent: bytes.length });
    }
  }
  return written;
}

/// The encoding to send: the smaller one the browser accepts (Accept-Encoding, q=0 refuses).
function chooseEncoding(accepted, entry) {
  const takes = new Set();
  for (const part of (accepted || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const q = params.map((p) => /^\s*q=([0-9.]+)/.exec(p)).find(Boolean);
    if (name && (!q || Number(q[1]) > 0)) takes.add(name);
  }
  if (entry.br && takes.has('br')) return 'br';
  if (entry.gzip && takes.has('gzip')) return 'gzip';
  return null;
}

/// Starts serving `folder`; resolves to the listening server. With `tls` (a
/// key and certificate, as node:https takes them) over HTTPS, as a public
/// host serves the page: browsers ask for brotli only over a secure connection.
export function serveFolder(folder, { port = 0, host = '127.0.0.1', tls = null } = {}) {
  const root = path.resolve(folder);
  const handle = async (request, response) => {
    try {
      const url = new URL(request.url, 'http://localhost');
      let file = path.normalize(path.join(root, decodeURIComponent(url.pathname)));
      if (file !== root && !file.startsWith(root + path.sep)) throw Object.assign(new Error('outside'), { code: 'ENOENT' });
      let info = await stat(file);
      if (info.isDirectory()) {
        file = path.join(file, 'index.html');
        info = await stat(file);
      }
      const entry = await encodings(file, info);
      const encoding = chooseEncoding(request.headers['accept-encoding'], entry);
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
        'ETag': entry.etag,
        'Vary': 'Accept-Encoding',
        'X-Content-Type-Options': 'nosniff',
      };
      if (request.headers['if-none-match'] === entry.etag) {
        response.writeHead(304, headers);
        response.end();
        return;
      }
      const body = encoding ? entry[encoding] : entry.plain;
      if (encoding) headers['Content-Encoding'] = encoding;
      headers['Content-Length'] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === 'HEAD' ? undefined : body);
    } catch (error) {
      response.writeHead(error.code === 'ENOENT' || error.code === 'EISDIR' ? 404 : 500, { 'Content-Type': 'text/plain' });
      response.end(error.code === 'ENOENT' ? 'not found\n' : 'error\n');
    }
  };
  const server = tls ? createSecureServer(tls, handle) : createServer(handle);
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

function localAddresses() {
  const found = [];
  for (const entries of Object.values(networkInterfaces()))
    for (const entry of entries || [])
      if (entry.family === 'IPv4' && !entry.internal) found.push(entry.address);
  return found;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url) && process.argv[2] === '--compress') {
  const folder = process.argv[3];
  try {
    await compressFolder(folder);
  } catch (error) {
    console.error(`web-serve: cannot compress ${folder}: ${error.message}`);
    process.exit(1);
  }
} else if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  let port = 8080, host = '0.0.0.0', folder = 'build/web';
  for (let i = 0; i < args.length; ++i) {
    if (args[i] === '--port') port = Number(args[++i]);
    else if (args[i] === '--host') host = args[++i];
    else folder = args[i];
  }
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`web-serve: --port needs a number from 0 to 65535`);
    process.exit(2);
  }
  try {
    await stat(path.join(folder, 'index.html'));
  } catch {
    console.error(`web-serve: ${folder}/index.html is missing (build the web version first: ./play --web)`);
    process.exit(2);
  }
  const server = await serveFolder(folder, { port, host }).catch((error) => {
    console.error(`web-serve: cannot listen on ${host}:${port}: ${error.message}`);
    process.exit(1);
  });
  const actual = server.address().port;
  console.log(`Serving ${path.resolve(folder)}`);
  console.log(`  on this machine:     http://localhost:${actual}/`);
  if (host === '0.0.0.0')
    for (const address of localAddresses()) console.log(`  on the local network: http://${address}:${actual}/   (open this on the phone)`);
  console.log('Press Ctrl+C to stop.');
}
